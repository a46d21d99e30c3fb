#pragma once
// Draws a species' range map with QPainter: every province and state filled by the look of
// its status, the current region outlined, markers for the regions too small to see, a
// legend and the species' name. Needs Qt Gui only, so the window, featherly-query and the
// printed guide draw the same map.
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "map/rangelook.h"
#include "map/regionmap.h"

class QPainter;

namespace featherly {

struct MapPaintOptions {
    QString title;  // drawn at the top right when not empty
    bool legend = true;
    int currentRegion = -1;  // outlined
    int hoverRegion = -1;    // outlined lightly
};

class MapPainter {
public:
    explicit MapPainter(const RegionMap& map);

    // Fits the map into `area` (device pixels), keeping its proportions.
    void setArea(const QRectF& area);
    QRectF area() const { return area_; }
    // The height a map `width` pixels wide needs.
    double heightForWidth(double width) const;

    void paint(QPainter& painter, const SpeciesRange& range, const MapPaintOptions& options) const;

    // The region under a point of the area, markers first; -1 over water.
    int regionAt(QPointF point) const;
    QPointF toDevice(MapPoint p) const;
    MapPoint toMap(QPointF p) const;

    // The regions too small to see or hit at a window's scale, drawn as a marker with a line
    // to where they are.
    struct Marker {
        int code;
        QPointF centre;  // device pixels
        double radius;
        QPointF target;  // the region's inside point
    };
    const std::vector<Marker>& markers() const { return markers_; }
    static bool isTiny(int code);

    // The key to the colours, on its own: its size and its drawing for text `textSize`
    // pixels high. Below the colours it shows the grid of the Arctic islands and says that
    // ranges are drawn by whole state and province.
    static QSizeF legendSize(double textSize);
    static void paintLegend(QPainter& painter, QPointF topLeft, double textSize);

private:
    const RegionMap& map_;
    QRectF area_;
    double scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    std::vector<QPainterPath> paths_;  // device pixels, in code order
    QPainterPath islands_;             // the Arctic islands of the combined territories
    std::vector<Marker> markers_;
};

}  // namespace featherly
