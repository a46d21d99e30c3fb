/*
 * Draws a species' range over the region map and tells which region lies under a point. setArea()
 * does the geometry once per area: it fits the map, then builds a path per region, the island
 * overlay and the markers, all in device coordinates. paint() and regionAt() only read that
 * result, so setArea() has to come first, and a repaint for a new species or hover costs no new
 * geometry. The legend is measured and drawn by static methods that share one set of metrics.
 */
#include "map/paint/mappainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace featherly {

namespace {

// Plain RRGGBB values: QColor ignores the alpha byte of a QRgb and makes the colour opaque.
constexpr QRgb Sea = 0xeef4f8;
constexpr QRgb Border = 0x8c8a84;
constexpr QRgb Current = 0x101010;

// Where the markers of the tiny regions sit, from the region's inside point, in marker
// radii: out to sea, clear of each other and of the coast.
struct MarkerPlace {
    int code;
    double dx, dy;
};
// Offsets are in device directions, y down, so a negative dy is north. With a radius of 5, Prince
// Edward Island's marker sits 2.5 to the right of its inside point and 16 above it.
constexpr MarkerPlace MarkerPlaces[] = {
    {9, 0.5, -3.2},  // Prince Edward Island: north, in the Gulf of St. Lawrence
    {50, 3.4, 1.4},  // Rhode Island: south-east, off Block Island
    {19, 4.4, 0.6},  // Delaware: east, off Cape Henlopen
    {20, 5.6, 3.2},  // Dist. of Columbia: east and south, below Delaware's marker
};

// The Northwest Territories region stands for Nunavut as well, and its one status is given for
// both territories together: the Arctic islands carry a grid, which the legend explains, so
// that no one reads that status as one for every island.
constexpr int CombinedTerritoriesCode = 0;
constexpr QRgb IslandInk = 0x6e6a60;
const char* const IslandCaption = "Arctic islands: status given for the Northwest Territories";
const char* const WholeRegionNote = "Ranges are drawn by whole state and province.";

// Only the lines of the grid are painted, so the status colour beneath shows through.
QBrush islandBrush() { return QBrush(QColor(IslandInk), Qt::CrossPattern); }

// Even-odd test: each edge crossed by a ray running right from the point flips the answer.
// Comparing both ends with the same strict test counts a corner shared by two edges once and skips
// level edges, which would otherwise divide by zero. An empty ring contains nothing, as the loop
// does not run.
bool ringContains(const std::vector<MapPoint>& ring, MapPoint p) {
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const MapPoint a = ring[i], b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Shoelace formula; the absolute value makes the direction of the ring irrelevant. A unit square
// sums to 2 or -2 and gives 1.
double ringArea(const std::vector<MapPoint>& ring) {
    double twice = 0;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        twice += double(ring[j].x) * ring[i].y - double(ring[i].x) * ring[j].y;
    return std::abs(twice) / 2;
}

QBrush patternBrush(RangePattern pattern, QColor ink) {
    switch (pattern) {
        case RangePattern::Hatch:
            return QBrush(ink, Qt::BDiagPattern);
        case RangePattern::Dots:
            return QBrush(ink, Qt::Dense6Pattern);
        case RangePattern::SparseDots:
            return QBrush(ink, Qt::Dense7Pattern);
        case RangePattern::Solid:
            break;
    }
    // Solid yields a brush that paints nothing; fillStyled() has already laid the colour.
    return QBrush();
}

// The colour goes down first because a pattern brush leaves gaps. Regions, markers and legend
// swatches all come through here, which keeps the legend true to the map.
void fillStyled(QPainter& painter, const QPainterPath& path, const RegionStyle& style) {
    painter.fillPath(path, QColor(QRgb(style.fill)));
    if (style.pattern != RangePattern::Solid)
        painter.fillPath(path, patternBrush(style.pattern, QColor(QRgb(style.ink))));
}

void fillStyled(QPainter& painter, const QRectF& rect, const RegionStyle& style) {
    QPainterPath path;
    path.addRect(rect);
    fillStyled(painter, path, style);
}

}  // namespace

MapPainter::MapPainter(const RegionMap& map) : map_(map) {}

bool MapPainter::isTiny(int code) {
    return std::any_of(std::begin(MarkerPlaces), std::end(MarkerPlaces),
                       [code](const MarkerPlace& m) { return m.code == code; });
}

// The height at which the map fills the width with no margin: bounds of 200 by 150 at a width of
// 400 give 300.
double MapPainter::heightForWidth(double width) const {
    return width * map_.bounds.height() / map_.bounds.width();
}

void MapPainter::setArea(const QRectF& area) {
    // The second test lets the first call through even when the area equals the initial one.
    if (area == area_ && !paths_.empty()) return;
    area_ = area;
    const MapBox& b = map_.bounds;
    // The smaller scale shows the whole map, centred. Bounds of 100 by 50 in an area of 400 by 300
    // allow 4 and 6; 4 is taken, the map is 200 high and 50 stays free above and below.
    scale_ = std::min(area.width() / b.width(), area.height() / b.height());
    offsetX_ = area.left() + (area.width() - b.width() * scale_) / 2 - b.left * scale_;
    // Map y grows upwards and device y downwards, so the top bound is added here where the left
    // one is subtracted above.
    offsetY_ = area.top() + (area.height() - b.height() * scale_) / 2 + b.top * scale_;
    // paths_ runs parallel to map_.regions; paint() uses the same index for both.
    paths_.assign(map_.regions.size(), QPainterPath());
    for (size_t k = 0; k < map_.regions.size(); ++k) {
        QPainterPath& path = paths_[k];
        // With odd-even filling, a ring inside another cuts a hole, whatever direction it runs in.
        path.setFillRule(Qt::OddEvenFill);
        for (const auto& ring : map_.regions[k].rings) {
            QPolygonF polygon;
            polygon.reserve(static_cast<qsizetype>(ring.size()) + 1);
            for (MapPoint p : ring) polygon.append(toDevice(p));
            // addPolygon() does not close the figure; without the repeated point the outline would
            // lack its last edge.
            polygon.append(polygon.front());
            path.addPolygon(polygon);
        }
    }
    // The islands: every ring of the combined territories outside their largest one (the
    // mainland); its own holes, the lakes, stay out.
    islands_ = QPainterPath();
    islands_.setFillRule(Qt::OddEvenFill);
    if (const RegionShape* territories = map_.find(CombinedTerritoriesCode);
        territories && !territories->rings.empty()) {
        const auto& rings = territories->rings;
        const auto mainland = std::max_element(
            rings.begin(), rings.end(),
            [](const auto& a, const auto& b) { return ringArea(a) < ringArea(b); });
        for (auto ring = rings.begin(); ring != rings.end(); ++ring) {
            // One point decides for the whole ring, which holds as long as rings do not cross. A
            // lake on an island passes this test too, and odd-even filling then cuts it out.
            if (ring == mainland || ring->empty() || ringContains(*mainland, ring->front()))
                continue;
            QPolygonF polygon;
            for (MapPoint p : *ring) polygon.append(toDevice(p));
            polygon.append(polygon.front());
            islands_.addPolygon(polygon);
        }
    }
    markers_.clear();
    // The radius follows the width within limits: 560 gives about 5.1, anything under 385 gives
    // 3.5 and anything over 990 gives 9.
    const double radius = std::clamp(area.width() / 110.0, 3.5, 9.0);
    for (const MarkerPlace& place : MarkerPlaces) {
        const RegionShape* shape = map_.find(place.code);
        if (!shape) continue;
        const QPointF target = toDevice(shape->inside);
        markers_.push_back(
            {place.code, target + QPointF(place.dx, place.dy) * radius, radius, target});
    }
}

// Exact inverse of toMap(), apart from rounding to float there: a change to one needs the same
// change in the other.
QPointF MapPainter::toDevice(MapPoint p) const {
    return {offsetX_ + p.x * scale_, offsetY_ - p.y * scale_};
}

MapPoint MapPainter::toMap(QPointF p) const {
    return {static_cast<float>((p.x() - offsetX_) / scale_),
            static_cast<float>((offsetY_ - p.y()) / scale_)};
}

// Markers are tested before the map because they are drawn over it, away from their own region.
// The reach is 1.5 beyond the radius to make them easier to hit, and squares are compared to save
// a root.
int MapPainter::regionAt(QPointF point) const {
    for (const Marker& m : markers_) {
        const QPointF d = point - m.centre;
        if (d.x() * d.x() + d.y() * d.y() <= (m.radius + 1.5) * (m.radius + 1.5)) return m.code;
    }
    return featherly::regionAt(map_, toMap(point));
}

void MapPainter::paint(QPainter& painter, const SpeciesRange& range,
                       const MapPaintOptions& options) const {
    painter.save();
    painter.fillRect(area_, QColor(Sea));
    // The fills are drawn without antialiasing, which is most of the time saved in drawing a
    // map; the antialiased outlines drawn over them hide the steps along every edge.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (size_t k = 0; k < paths_.size(); ++k) {
        const int code = map_.regions[k].code;
        fillStyled(painter, paths_[k], styleOf(range.look(code)));
    }
    // The grid goes over the status colours but under the borders drawn next.
    painter.fillPath(islands_, islandBrush());
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen border(QColor(Border), 0.6);
    // A cosmetic pen keeps its width whatever scale the painter has.
    border.setCosmetic(true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(border);
    for (const QPainterPath& path : paths_) painter.drawPath(path);

    auto outline = [&](int code, QColor colour, double width) {
        if (code < 0 || code >= static_cast<int>(paths_.size())) return;
        QPen pen(colour, width);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(paths_[static_cast<size_t>(code)]);
    };
    // An area 560 wide gives 1.4 for the hovered region and 2.8 for the current one; up to 400 the
    // line stays at 1. The current region is drawn last, so it wins when both are the same.
    const double line = std::max(1.0, area_.width() / 400.0);
    outline(options.hoverRegion, QColor(0x50, 0x50, 0x50), line);
    outline(options.currentRegion, QColor(Current), 2 * line);

    for (const Marker& m : markers_) {
        painter.setPen(QPen(QColor(Border), 0.8));
        // The line to the region runs to the marker's centre and is drawn first, so the filled dot
        // covers its inner end.
        painter.drawLine(m.target, m.centre);
        QPainterPath dot;
        dot.addEllipse(m.centre, m.radius, m.radius);
        fillStyled(painter, dot, styleOf(range.look(m.code)));
        // Current is tested before hover here too, matching the order of the outlines above.
        const bool current = m.code == options.currentRegion;
        painter.setPen(current ? QPen(QColor(Current), 2 * line)
                               : QPen(QColor(m.code == options.hoverRegion ? 0x505050 : Border),
                                      m.code == options.hoverRegion ? line : 0.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(dot);
    }

    const double w = area_.width();
    if (!options.title.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(static_cast<int>(std::clamp(w / 26, 9.0, 30.0)));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0x20, 0x20, 0x40));
        const QRectF box = area_.adjusted(w * 0.02, w * 0.01, -w * 0.02, 0);
        painter.drawText(box, Qt::AlignTop | Qt::AlignRight | Qt::TextWordWrap, options.title);
    }
    if (options.legend) {
        const double textSize = std::clamp(w / 48, 7.0, 16.0);
        // The size is needed before drawing, since the legend stands on the bottom edge and
        // paintLegend() takes its top left corner.
        const QSizeF size = legendSize(textSize);
        paintLegend(painter,
                    QPointF(area_.left() + w * 0.015, area_.bottom() - w * 0.015 - size.height()),
                    textSize);
    }
    painter.restore();
}

namespace {

QFont legendFont(double textSize) {
    QFont font;
    font.setPixelSize(static_cast<int>(textSize));
    return font;
}

struct LegendMetrics {
    double row, swatch, pad, textWidth;
    double islandHeight, noteHeight;  // the wrapped texts below the colours
};

// Both legendSize() and paintLegend() take their measures from here, so the box and what is drawn
// in it agree. The longest caption of the colour entries sets the text width.
LegendMetrics legendMetrics(double textSize) {
    const QFontMetricsF metrics(legendFont(textSize));
    LegendMetrics m;
    m.row = metrics.height() * 1.15;
    m.swatch = metrics.height() * 0.9;
    m.pad = m.row * 0.4;
    m.textWidth = 0;
    for (const auto& e : legendEntries())
        m.textWidth =
            std::max(m.textWidth, metrics.horizontalAdvance(QString::fromUtf8(e.caption)));
    // The two longer texts wrap within the legend's width rather than widen it.
    auto wrapped = [&](const char* text, double width) {
        return metrics
            .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, QString::fromUtf8(text))
            .height();
    };
    // The wrapped text gets the same slack as a row, and never less than one row. With a font
    // height of 10 a row is 11.5, and a caption wrapped to 20 takes 21.5.
    m.islandHeight =
        std::max(m.row, wrapped(IslandCaption, m.textWidth) + m.row - metrics.height());
    // The note has no swatch, so it may also use the swatch's width and the gap after it.
    m.noteHeight = wrapped(WholeRegionNote, m.swatch + m.pad + m.textWidth);
    return m;
}

}  // namespace

QSizeF MapPainter::legendSize(double textSize) {
    const LegendMetrics m = legendMetrics(textSize);
    // Across, the three pads are the left edge, the gap after the swatch and the right edge. Down,
    // one pad parts the island entry from the note and two are the top and bottom edges.
    // paintLegend() steps through the same sums, so a new entry must be added in both.
    return {m.swatch + m.pad * 3 + m.textWidth,
            m.row * legendEntries().size() + m.islandHeight + m.pad + m.noteHeight + 2 * m.pad};
}

void MapPainter::paintLegend(QPainter& painter, QPointF topLeft, double textSize) {
    painter.save();
    const LegendMetrics m = legendMetrics(textSize);
    QFont font = painter.font();
    // paint() leaves the title's bold font set on the painter, which would make the captions wider
    // than measured.
    font.setBold(false);
    font.setPixelSize(static_cast<int>(textSize));
    painter.setFont(font);
    const QRectF box(topLeft, legendSize(textSize));
    painter.setPen(QPen(QColor(Border), 0.8));
    // Slightly transparent, so the map shows faintly through the box.
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(box);
    // y is the top of the next entry and moves down as each is drawn.
    double y = box.top() + m.pad;
    for (const auto& e : legendEntries()) {
        const QRectF sw(box.left() + m.pad, y + (m.row - m.swatch) / 2, m.swatch, m.swatch);
        fillStyled(painter, sw, e.style);
        painter.setPen(QPen(QColor(Border), 0.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(sw);
        painter.setPen(QColor(0x20, 0x20, 0x20));
        painter.drawText(QRectF(sw.right() + m.pad, y, m.textWidth + m.pad, m.row),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(e.caption));
        y += m.row;
    }
    const QRectF sw(box.left() + m.pad, y + (m.row - m.swatch) / 2, m.swatch, m.swatch);
    // The grid lies over the style of a default look, layered as on the map: colour first, then
    // the lines.
    fillStyled(painter, sw, styleOf({}));
    painter.fillRect(sw, islandBrush());
    painter.setPen(QPen(QColor(Border), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(sw);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    // Wrapped text is aligned to the top, so it starts lower by half the row's slack; its first
    // line then sits level with the swatch, as the centred captions above do.
    painter.drawText(QRectF(sw.right() + m.pad, y + (m.row - QFontMetricsF(font).height()) / 2,
                            m.textWidth, m.islandHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromUtf8(IslandCaption));
    y += m.islandHeight + m.pad;
    painter.drawText(QRectF(box.left() + m.pad, y, m.swatch + m.pad + m.textWidth, m.noteHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromUtf8(WholeRegionNote));
    painter.restore();
}

}  // namespace featherly
