#pragma once
// Turning overlapping, separately digitised outlines into a map whose neighbours share their
// borders exactly, then simplifying each border once.
//
// The outlines are drawn into a grid of labelled cells (one label per region, 0 for water),
// which settles every sliver and overlap between neighbours in one place; the borders between
// differently labelled cells are then followed as arcs from one junction (a corner where three
// or more labels meet) to the next. Each arc is simplified once, with its end points fixed,
// and every region's rings are put together from the arcs it lies beside, so two neighbours
// are drawn along the very same points.
#include <cstdint>
#include <vector>

#include "map/regionmap.h"

namespace featherly::mapc {

struct Outline {
    int label = 0;                             // 1..255
    std::vector<std::vector<MapPoint>> rings;  // projected metres
};

class LabelGrid {
public:
    // A grid of `cell` metres covering `box` with a margin of water.
    LabelGrid(MapBox box, double cell);

    int width() const { return width_; }
    int height() const { return height_; }
    double cell() const { return cell_; }
    uint8_t at(int x, int y) const {
        return x < 0 || y < 0 || x >= width_ || y >= height_ ? 0 : cells_[index(x, y)];
    }
    void set(int x, int y, uint8_t label) { cells_[index(x, y)] = label; }

    // Labels the cells whose centres lie inside `outline` (even-odd over its rings), leaving
    // cells already labelled by an earlier outline as they are.
    void fill(const Outline& outline);
    // Closes the one-cell slivers left between neighbours that were digitised apart.
    void closeSlivers();
    // Gives every island, lake or stray piece smaller than `minCells` to the label around it,
    // keeping each region's largest piece whatever its size.
    void dropSmallPieces(int minCells);

    // The metre coordinates of grid corner (i, j); j counts down from the top edge.
    MapPoint corner(int i, int j) const;
    // A cell of `label` as far from any other label as the grid allows, as metres.
    MapPoint deepestPoint(int label) const;

private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    int width_ = 0, height_ = 0;
    double cell_ = 1, left_ = 0, top_ = 0;
    std::vector<uint8_t> cells_;
};

// The rings of every label of `grid`, their shared borders simplified once by Douglas-Peucker
// with `tolerance` metres. Element k holds label k's rings (element 0 is empty).
std::vector<std::vector<std::vector<MapPoint>>> traceRegions(const LabelGrid& grid,
                                                             double tolerance);

// Douglas-Peucker on an open polyline: keeps both ends and every point needed so that no
// dropped point lies further than `tolerance` from the line kept.
std::vector<MapPoint> simplifyLine(const std::vector<MapPoint>& line, double tolerance);

}  // namespace featherly::mapc
