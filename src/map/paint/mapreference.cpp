// The small Qt program scripts/bench.sh sets `featherly-query map` beside: the same outlines
// read from regions.map, each region filled with one colour and outlined, into an image as
// wide as the map command's, saved as a PNG. No title, legend or markers, no application
// object: the floor of drawing these polygons to a file with Qt.
//   featherly_map_reference REGIONS.MAP OUT.PNG [WIDTH]
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "map/regionmap.h"

int main(int argc, char** argv) {
    using namespace featherly;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s REGIONS.MAP OUT.PNG [WIDTH]\n", argv[0]);
        return 2;
    }
    FileError error;
    const auto map = readMapFile(argv[1], &error);
    if (!map) {
        std::fprintf(stderr, "%s\n", error.message().c_str());
        return 1;
    }
    const int width = argc > 3 ? std::atoi(argv[3]) : 800;
    const MapBox& b = map->bounds;
    const double scale = width / double(b.width());
    const int height = static_cast<int>(std::ceil(b.height() * scale));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xee, 0xf4, 0xf8));
    {
        QPainter p(&image);
        QPen pen(QColor(0x8c, 0x8a, 0x84), 0.6);
        pen.setCosmetic(true);
        for (const RegionShape& region : map->regions) {
            QPainterPath path;
            path.setFillRule(Qt::OddEvenFill);
            for (const auto& ring : region.rings) {
                QPolygonF polygon;
                for (MapPoint m : ring)
                    polygon.append(QPointF((m.x - b.left) * scale, (b.top - m.y) * scale));
                path.addPolygon(polygon);
                path.closeSubpath();
            }
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillPath(path, QColor::fromHsv((region.code * 47) % 360, 60, 230));
            p.setRenderHint(QPainter::Antialiasing, true);
            p.strokePath(path, pen);
        }
    }
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
