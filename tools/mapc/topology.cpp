/*
 * Rasterises region outlines into a grid of byte labels, repairs that grid, and turns the borders
 * between labels back into polygons. The filling and repair methods share one array of cells in
 * which 0 is water, so outlines go in first, repairs follow, and tracing or point finding comes
 * last because it takes the grid as it stands. Tracing turns cell edges into arcs, arcs into
 * simplified point lists, and those into rings for each label. Reads outside the grid give water,
 * so borders close at the rim without special cases.
 */
#include "mapc/topology.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <unordered_map>

namespace featherly::mapc {

// Sizes are rounded up and get four cells of water on each side: a box 9,000 m wide with 2,000 m
// cells needs 5 columns and becomes 13. The left edge moves west and the top edge north, because
// map y grows upward while rows count down.
LabelGrid::LabelGrid(MapBox box, double cell) : cell_(cell) {
    constexpr int Margin = 4;
    width_ = static_cast<int>(std::ceil(box.width() / cell)) + 2 * Margin;
    height_ = static_cast<int>(std::ceil(box.height() / cell)) + 2 * Margin;
    left_ = box.left - Margin * cell;
    top_ = box.top + Margin * cell;
    cells_.assign(static_cast<size_t>(width_) * height_, 0);
}

MapPoint LabelGrid::corner(int i, int j) const {
    return {static_cast<float>(left_ + i * cell_), static_cast<float>(top_ - j * cell_)};
}

// A scanline fill. Every ring adds its crossings to the same per-row lists before anything is
// filled, so a ring inside another cancels it and becomes a hole.
void LabelGrid::fill(const Outline& outline) {
    std::vector<std::vector<double>> crossings(static_cast<size_t>(height_));
    for (const auto& ring : outline.rings) {
        const size_t n = ring.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            // In cell units, with row centres at whole numbers.
            const double ay = (top_ - ring[i].y) / cell_ - 0.5;
            const double by = (top_ - ring[j].y) / cell_ - 0.5;
            const double ax = (ring[i].x - left_) / cell_ - 0.5;
            const double bx = (ring[j].x - left_) / cell_ - 0.5;
            // Rows whose centres lie between the ends of the edge, cut to the grid: an edge from
            // 1.2 to 3.7 visits rows 2 and 3.
            const int r0 = std::max(0, static_cast<int>(std::ceil(std::min(ay, by))));
            const int r1 = std::min(height_ - 1, static_cast<int>(std::floor(std::max(ay, by))));
            for (int r = r0; r <= r1; ++r) {
                if ((ay > r) == (by > r)) continue;  // half-open: a vertex on the row counts once
                // The test above also skips level edges, so by - ay is not zero here.
                crossings[static_cast<size_t>(r)].push_back(ax + (r - ay) * (bx - ax) / (by - ay));
            }
        }
    }
    for (int r = 0; r < height_; ++r) {
        auto& xs = crossings[static_cast<size_t>(r)];
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Sorted crossings pair up as enter and leave. A span from 2.3 to 5.0 fills columns 3
            // and 4, and a neighbour that starts at 5.0 takes column 5, so a shared edge is
            // neither filled twice nor left open.
            const int c0 = std::max(0, static_cast<int>(std::ceil(xs[k])));
            const int c1 = std::min(width_ - 1, static_cast<int>(std::ceil(xs[k + 1])) - 1);
            for (int c = c0; c <= c1; ++c)
                if (at(c, r) == 0) set(c, r, static_cast<uint8_t>(outline.label));
        }
    }
}

// Each pass reads cells_ and writes a copy, so a cell filled in this pass cannot make its
// neighbour qualify until the next one.
void LabelGrid::closeSlivers() {
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint8_t> next = cells_;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                if (at(x, y)) continue;
                const uint8_t w = at(x - 1, y), e = at(x + 1, y), n = at(x, y - 1),
                              s = at(x, y + 1);
                // The two sides must differ: 3 0 7 becomes 3 3 7, but 3 0 3 stays, which keeps
                // narrow inlets within one region. In 3 0 0 7 neither empty cell sees both labels,
                // so a wider gap stays open along that row.
                if (w && e && w != e)
                    next[index(x, y)] = w;
                else if (n && s && n != s)
                    next[index(x, y)] = n;
            }
        cells_.swap(next);
    }
}

// Splits the grid into pieces of equal label joined by their sides, then relabels the small ones.
// Water is treated like any other label, so small lakes vanish and the largest stretch of water is
// kept. Cells that touch only at a corner belong to different pieces.
void LabelGrid::dropSmallPieces(int minCells) {
    std::vector<int32_t> piece(cells_.size(), -1);
    struct Piece {
        uint8_t label;
        int size;
        size_t seed;
    };
    std::vector<Piece> pieces;
    std::deque<size_t> queue;
    for (size_t start = 0; start < cells_.size(); ++start) {
        if (piece[start] >= 0) continue;
        const auto id = static_cast<int32_t>(pieces.size());
        const uint8_t label = cells_[start];
        pieces.push_back({label, 0, start});
        piece[start] = id;
        queue.push_back(start);
        while (!queue.empty()) {
            const size_t k = queue.front();
            queue.pop_front();
            // One piece is flooded to the end before the next is added, so the last entry is the
            // one being counted.
            ++pieces.back().size;
            const int x = static_cast<int>(k % width_), y = static_cast<int>(k / width_);
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int d = 0; d < 4; ++d) {
                if (nx[d] < 0 || ny[d] < 0 || nx[d] >= width_ || ny[d] >= height_) continue;
                const size_t m = index(nx[d], ny[d]);
                if (piece[m] < 0 && cells_[m] == label) {
                    piece[m] = id;
                    queue.push_back(m);
                }
            }
        }
    }
    std::vector<int> largest(256, -1);
    for (size_t i = 0; i < pieces.size(); ++i) {
        int& best = largest[pieces[i].label];
        // On equal sizes the piece found first stays the largest.
        if (best < 0 || pieces[i].size > pieces[static_cast<size_t>(best)].size)
            best = static_cast<int>(i);
    }
    // Each small piece takes the label that borders it most.
    std::vector<uint8_t> newLabel(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) newLabel[i] = pieces[i].label;
    std::vector<std::array<int, 256>> votes;
    std::unordered_map<int32_t, size_t> voteOf;
    for (size_t k = 0; k < cells_.size(); ++k) {
        const int32_t id = piece[k];
        const Piece& p = pieces[static_cast<size_t>(id)];
        // A row of 256 counters is set up just for pieces that will change, since most of the
        // memory would otherwise go to pieces that keep their label.
        if (p.size >= minCells || largest[p.label] == id) continue;
        auto [it, added] = voteOf.try_emplace(id, votes.size());
        if (added) votes.push_back({});
        const int x = static_cast<int>(k % width_), y = static_cast<int>(k / width_);
        const int nx[4] = {x - 1, x + 1, x, x};
        const int ny[4] = {y, y, y - 1, y + 1};
        for (int d = 0; d < 4; ++d) {
            const uint8_t l = at(nx[d], ny[d]);
            // One vote for each cell side on the border, with the rim of the grid voting for
            // water. The labels are those from before any change, as cells_ is rewritten after the
            // voting is over.
            if (l != p.label) ++votes[it->second][l];
        }
    }
    for (auto [id, v] : voteOf) {
        const auto& count = votes[v];
        // max_element returns the first of equal counts, so a tie goes to the lower label, and to
        // water before any region.
        newLabel[static_cast<size_t>(id)] =
            static_cast<uint8_t>(std::max_element(count.begin(), count.end()) - count.begin());
    }
    for (size_t k = 0; k < cells_.size(); ++k) cells_[k] = newLabel[static_cast<size_t>(piece[k])];
}

MapPoint LabelGrid::deepestPoint(int label) const {
    // Chamfer distance (3 across, 4 diagonally) to the nearest cell of another label.
    std::vector<int> d(cells_.size());
    // The start value is larger than any real distance and still leaves room to add 4 without
    // overflow. Cells of other labels, and the outside of the grid, are 0.
    for (size_t k = 0; k < cells_.size(); ++k) d[k] = cells_[k] == label ? 1 << 28 : 0;
    auto get = [&](int x, int y) {
        return x < 0 || y < 0 || x >= width_ || y >= height_ ? 0 : d[index(x, y)];
    };
    // The first sweep carries distances down from the top left, the second back up from the bottom
    // right; each uses neighbours it has already visited, so two sweeps are enough.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            int& v = d[index(x, y)];
            v = std::min({v, get(x - 1, y) + 3, get(x, y - 1) + 3, get(x - 1, y - 1) + 4,
                          get(x + 1, y - 1) + 4});
        }
    for (int y = height_ - 1; y >= 0; --y)
        for (int x = width_ - 1; x >= 0; --x) {
            int& v = d[index(x, y)];
            v = std::min({v, get(x + 1, y) + 3, get(x, y + 1) + 3, get(x + 1, y + 1) + 4,
                          get(x - 1, y + 1) + 4});
        }
    // If no cell has the label, all distances are 0 and the top left cell is chosen, so the label
    // should be present in the grid.
    const size_t best = static_cast<size_t>(std::max_element(d.begin(), d.end()) - d.begin());
    const MapPoint c = corner(static_cast<int>(best % width_), static_cast<int>(best / width_));
    // corner gives the top left of the cell; half a cell right and down is its centre.
    return {static_cast<float>(c.x + cell_ / 2), static_cast<float>(c.y - cell_ / 2)};
}

namespace {

// The foot of the perpendicular is clamped to the segment, and a segment of no length counts as
// its first point.
double distanceToSegment(MapPoint p, MapPoint a, MapPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Marks the inner point furthest from the chord and repeats on both halves, until the furthest is
// within the tolerance. The caller has to mark first and last itself.
void keepFurthest(const std::vector<MapPoint>& line, size_t first, size_t last, double tolerance,
                  std::vector<bool>& keep) {
    if (last <= first + 1) return;
    double worst = -1;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i) {
        const double d = distanceToSegment(line[i], line[first], line[last]);
        if (d > worst) worst = d, at = i;
    }
    if (worst <= tolerance) return;
    keep[at] = true;
    keepFurthest(line, first, at, tolerance, keep);
    keepFurthest(line, at, last, tolerance, keep);
}

// Corners are packed as j * (width + 1) + i.
struct Arc {
    // The first and last corners are equal for a closed border. The labels are those beside the
    // arc when it is walked from front to back.
    std::vector<int64_t> corners;
    uint8_t left = 0, right = 0;
    std::vector<MapPoint> points;  // simplified
};

}  // namespace

std::vector<MapPoint> simplifyLine(const std::vector<MapPoint>& line, double tolerance) {
    if (line.size() <= 2) return line;
    std::vector<bool> keep(line.size(), false);
    keep.front() = keep.back() = true;
    keepFurthest(line, 0, line.size() - 1, tolerance, keep);
    std::vector<MapPoint> out;
    for (size_t i = 0; i < line.size(); ++i)
        if (keep[i]) out.push_back(line[i]);
    return out;
}

std::vector<std::vector<std::vector<MapPoint>>> traceRegions(const LabelGrid& grid,
                                                             double tolerance) {
    const int W = grid.width(), H = grid.height();
    const int64_t stride = W + 1;
    // Horizontal edge h(i, j): from corner (i, j) to (i + 1, j), between cells (i, j - 1)
    // above and (i, j) below. Vertical edge v(i, j): from (i, j) to (i, j + 1), between cells
    // (i - 1, j) and (i, j).
    auto hBoundary = [&](int i, int j) {
        return i >= 0 && i < W && j >= 0 && j <= H && grid.at(i, j - 1) != grid.at(i, j);
    };
    auto vBoundary = [&](int i, int j) {
        return i >= 0 && i <= W && j >= 0 && j < H && grid.at(i - 1, j) != grid.at(i, j);
    };
    std::vector<bool> hSeen(static_cast<size_t>(W) * (H + 1)),
        vSeen(static_cast<size_t>(W + 1) * H);
    auto hIdx = [&](int i, int j) { return static_cast<size_t>(j) * W + i; };
    auto vIdx = [&](int i, int j) { return static_cast<size_t>(j) * (W + 1) + i; };
    // Counts the border edges that meet at a corner. Two is an ordinary point of a border; three
    // or four is a junction, and four also occurs where two labels meet like squares of a
    // chessboard.
    auto degree = [&](int i, int j) {
        return hBoundary(i, j) + hBoundary(i - 1, j) + vBoundary(i, j) + vBoundary(i, j - 1);
    };

    // One step from corner (i, j) in direction d (0 east, 1 south, 2 west, 3 north), if that
    // edge is an unseen border; marks it seen and gives the labels left and right of travel.
    auto step = [&](int& i, int& j, int d, uint8_t* left, uint8_t* right) {
        switch (d) {
            case 0:
                if (!hBoundary(i, j) || hSeen[hIdx(i, j)]) return false;
                hSeen[hIdx(i, j)] = true;
                if (left) *left = grid.at(i, j - 1), *right = grid.at(i, j);
                ++i;
                return true;
            case 2:
                if (!hBoundary(i - 1, j) || hSeen[hIdx(i - 1, j)]) return false;
                hSeen[hIdx(i - 1, j)] = true;
                if (left) *left = grid.at(i - 1, j), *right = grid.at(i - 1, j - 1);
                --i;
                return true;
            case 1:
                if (!vBoundary(i, j) || vSeen[vIdx(i, j)]) return false;
                vSeen[vIdx(i, j)] = true;
                if (left) *left = grid.at(i, j), *right = grid.at(i - 1, j);
                ++j;
                return true;
            default:
                if (!vBoundary(i, j - 1) || vSeen[vIdx(i, j - 1)]) return false;
                vSeen[vIdx(i, j - 1)] = true;
                if (left) *left = grid.at(i - 1, j - 1), *right = grid.at(i, j - 1);
                --j;
                return true;
        }
    };

    std::vector<Arc> arcs;
    // Follows one arc from a corner and stores it, or stores nothing if the first edge is no
    // border or already used. The labels are read on the first step, since they cannot change
    // before a junction.
    auto walk = [&](int i, int j, int firstDirection) {
        Arc arc;
        const int si = i, sj = j;
        arc.corners.push_back(j * stride + i);
        if (!step(i, j, firstDirection, &arc.left, &arc.right)) return;
        arc.corners.push_back(j * stride + i);
        while (!(i == si && j == sj) && degree(i, j) == 2) {
            bool moved = false;
            // At a corner of degree two the edge just walked is marked seen, so one direction at
            // most can succeed.
            for (int d = 0; d < 4 && !moved; ++d) moved = step(i, j, d, nullptr, nullptr);
            if (!moved) break;
            arc.corners.push_back(j * stride + i);
        }
        arcs.push_back(std::move(arc));
    };
    // Junctions come first so that arcs run from junction to junction; a walk begun halfway would
    // cut a shared border in two and fix a needless point there.
    for (int j = 0; j <= H; ++j)
        for (int i = 0; i <= W; ++i)
            if (degree(i, j) > 2)
                for (int d = 0; d < 4; ++d) walk(i, j, d);
    // What is left are closed borders that meet no junction: islands, lakes, and regions that
    // have a single neighbour all round.
    for (int j = 0; j <= H; ++j)
        for (int i = 0; i <= W; ++i)
            for (int d = 0; d < 4; ++d) walk(i, j, d);

    for (Arc& arc : arcs) {
        std::vector<MapPoint> line;
        line.reserve(arc.corners.size());
        for (int64_t c : arc.corners)
            line.push_back(grid.corner(static_cast<int>(c % stride), static_cast<int>(c / stride)));
        // A closed line has equal ends, so its chord has no length. Splitting it at the furthest
        // point gives two open halves to simplify.
        if (arc.corners.front() == arc.corners.back() && line.size() > 3) {
            // A closed border: fix its start and the point furthest from it.
            size_t far = 0;
            double best = -1;
            for (size_t k = 0; k < line.size(); ++k) {
                const double dx = line[k].x - line[0].x, dy = line[k].y - line[0].y;
                if (dx * dx + dy * dy > best) best = dx * dx + dy * dy, far = k;
            }
            auto a = simplifyLine({line.begin(), line.begin() + far + 1}, tolerance);
            auto b = simplifyLine({line.begin() + far, line.end()}, tolerance);
            // Both halves contain the splitting point, so the second leaves it out.
            a.insert(a.end(), b.begin() + 1, b.end());
            arc.points = std::move(a);
        } else {
            arc.points = simplifyLine(line, tolerance);
        }
    }

    // Each region's rings, from its arcs oriented so that the region lies on their left.
    std::vector<std::vector<std::vector<MapPoint>>> result(256);
    for (int label = 1; label < 256; ++label) {
        struct Use {
            size_t arc;
            bool reversed;
        };
        // Arcs keyed by the corner where they start when walked with the region on the left; an
        // arc with the region on its right is used backwards and so starts at its last corner.
        std::multimap<int64_t, Use> byStart;
        std::vector<Use> uses;
        for (size_t k = 0; k < arcs.size(); ++k) {
            if (arcs[k].left == label) byStart.insert({arcs[k].corners.front(), {k, false}});
            if (arcs[k].right == label) byStart.insert({arcs[k].corners.back(), {k, true}});
        }
        while (!byStart.empty()) {
            auto it = byStart.begin();
            const int64_t start = it->first;
            std::vector<MapPoint> ring;
            int64_t at = start;
            while (it != byStart.end()) {
                const Use use = it->second;
                byStart.erase(it);
                const Arc& arc = arcs[use.arc];
                std::vector<MapPoint> pts = arc.points;
                if (use.reversed) std::reverse(pts.begin(), pts.end());
                // Each further arc begins at the point where the ring ends, which is already
                // there.
                ring.insert(ring.end(), pts.begin() + (ring.empty() ? 0 : 1), pts.end());
                at = use.reversed ? arc.corners.front() : arc.corners.back();
                if (at == start) break;
                it = byStart.find(at);
            }
            if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
            // A small island may shrink to its two fixed points; it has no area left and is
            // dropped. Outer rings and holes are stored alike and differ in their direction.
            if (ring.size() >= 3) result[static_cast<size_t>(label)].push_back(std::move(ring));
        }
    }
    return result;
}

}  // namespace featherly::mapc
