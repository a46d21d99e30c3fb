/*
 * Turns a body template and a plumage into a picture of a bird, facing left, or into a map of the
 * same picture whose red channel holds region numbers. layOut resolves the template into
 * model-space paths (build for a resting bird, buildFlight for a flying one), then adds ground,
 * water or trunk positions and the scale that fits the picture. drawLaidOut sets the painter to
 * model units and hands the geometry to an Artist, which paints from back to front, so later calls
 * cover earlier ones. Colours are settled once, by resolve, before painting begins. Pattern marks
 * come from a seeded generator, so the scatter follows from the seed in the options.
 */
#include "paint/birdpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>

namespace featherly::paint {

namespace {

constexpr double Pi = 3.14159265358979323846;

// The fallback serves an empty name and a name the palette does not hold alike. Callers that pass
// an empty QColor therefore get an invalid colour back for an unknown name, not a neighbouring
// part's colour.
QColor named(const std::string& name, const QColor& fallback) {
    if (name.empty()) return fallback;
    const PaletteColour* c = findColour(name);
    return c ? QColor(c->r, c->g, c->b) : fallback;
}

// ---- Colours -------------------------------------------------------------------------------

struct Colours {
    // Indexed by the numeric value of Part, so PartCount must exceed the largest Part. Once
    // resolve has run there is an entry for the parts the plumage left out too.
    std::array<QColor, PartCount> part;
    // Remembers whether the plumage itself named the foreneck. The array cannot tell, since an
    // unnamed foreneck has been given the throat's colour by then; drawBody paints one foreneck
    // colour when this is set and a breast and throat split when it is not.
    bool foreneckGiven = false;

    const QColor& operator[](Part p) const { return part[static_cast<size_t>(p)]; }
};

// Fills in unnamed parts from their neighbours. A plumage that names just a black crown gets a
// black back, nape, face, rump and tail, wings of the same black, and a white throat, breast and
// belly from the fallback. The bill, legs and eye have fixed colours of their own to fall back on.
Colours resolve(const Plumage& pl) {
    auto given = [&](Part p) { return pl.part(p); };
    // The first part in the list with a name decides, even if the palette lacks that name: the
    // search does not go on to the next part. The fallback is used when the whole list is unnamed.
    auto first = [&](std::initializer_list<Part> parts, const char* fallback) {
        for (Part p : parts)
            if (!given(p).empty()) return named(given(p), QColor());
        return named(fallback, QColor());
    };
    // The order of the assignments below matters, because a part borrows from parts already
    // settled: back before crown, crown before nape and face, throat before breast, breast before
    // belly, belly before flanks and undertail, rump before tail. Moving a borrower above its
    // source would make it copy an unset colour.
    Colours c;
    auto set = [&](Part p, QColor colour) { c.part[static_cast<size_t>(p)] = colour; };
    set(Part::Back, first({Part::Back, Part::Wings, Part::Rump, Part::Nape, Part::Crown}, "brown"));
    set(Part::Crown,
        given(Part::Crown).empty()
            ? (given(Part::Nape).empty() ? c[Part::Back] : named(given(Part::Nape), {}))
            : named(given(Part::Crown), {}));
    set(Part::Nape, given(Part::Nape).empty() ? c[Part::Crown] : named(given(Part::Nape), {}));
    set(Part::Face, given(Part::Face).empty() ? c[Part::Crown] : named(given(Part::Face), {}));
    set(Part::Throat, first({Part::Throat, Part::Breast, Part::Belly}, "white"));
    set(Part::Breast,
        given(Part::Breast).empty()
            ? (given(Part::Belly).empty() ? c[Part::Throat] : named(given(Part::Belly), {}))
            : named(given(Part::Breast), {}));
    set(Part::Belly, given(Part::Belly).empty() ? c[Part::Breast] : named(given(Part::Belly), {}));
    set(Part::Flanks,
        given(Part::Flanks).empty() ? c[Part::Belly] : named(given(Part::Flanks), {}));
    set(Part::Undertail,
        given(Part::Undertail).empty() ? c[Part::Belly] : named(given(Part::Undertail), {}));
    set(Part::Rump, given(Part::Rump).empty() ? c[Part::Back] : named(given(Part::Rump), {}));
    set(Part::Wings, given(Part::Wings).empty() ? c[Part::Back] : named(given(Part::Wings), {}));
    set(Part::Flight,
        given(Part::Flight).empty() ? c[Part::Wings].darker(112) : named(given(Part::Flight), {}));
    set(Part::Tail, given(Part::Tail).empty() ? c[Part::Rump] : named(given(Part::Tail), {}));
    set(Part::Hindneck,
        given(Part::Hindneck).empty() ? c[Part::Nape] : named(given(Part::Hindneck), {}));
    // Must be settled before the next line, which reads it to choose between the plumage's own
    // foreneck colour and the throat's.
    c.foreneckGiven = !given(Part::Foreneck).empty();
    set(Part::Foreneck, c.foreneckGiven ? named(given(Part::Foreneck), {}) : c[Part::Throat]);
    set(Part::Bill, named(given(Part::Bill), QColor(0x4A, 0x4A, 0x4C)));
    set(Part::Legs, named(given(Part::Legs), QColor(0x6A, 0x64, 0x60)));
    set(Part::Eye, named(given(Part::Eye), QColor(0x20, 0x18, 0x14)));
    return c;
}

// A mark's colour: its own, or the part it borrows ("@crown").
QColor markColour(const Plumage& pl, const Colours& c, const std::string& mark) {
    // A borrowed colour is looked up among the resolved parts, so "@crown" works even when the
    // plumage names no crown and the crown itself was borrowed from the nape or back.
    const std::string name = pl.mark(mark);
    // A lone "@" is too short to name a part and goes on to the palette lookup. An "@" followed by
    // an unknown part name ends up as the crown colour.
    if (name.size() > 1 && name[0] == '@') {
        for (size_t i = 0; i < PartCount; ++i)
            if (name.substr(1) == partName(static_cast<Part>(i))) return c.part[i];
        return c[Part::Crown];
    }
    return named(name, QColor(0x22, 0x22, 0x24));
}

QColor outlineOf(const QColor& fill) {
    // A darker line of the fill's own hue reads as a drawn edge; white needs a grey.
    QColor d = fill.darker(fill.lightness() > 200 ? 175 : 160);
    // Slightly see-through, so that a line lets a little of the fill beneath it show. In the
    // region map ink replaces the whole colour, alpha included, and the line is opaque.
    d.setAlpha(235);
    return d;
}

// ---- Geometry -----------------------------------------------------------------------------

QTransform frame(QPointF origin, QPointF xAxis, QPointF yAxis) {
    // The local point (1, 0) lands at origin + xAxis and (0, 1) at origin + yAxis. With axes of
    // length one the local units stay model units, which is why the bill and tail measure their
    // lengths directly in this frame.
    return QTransform(xAxis.x(), xAxis.y(), yAxis.x(), yAxis.y(), origin.x(), origin.y());
}

// With y running down the picture, positive angles turn clockwise on screen: 0 points right,
// towards the tail, and 90 points down.
QPointF unit(double degrees) {
    return {std::cos(degrees * Pi / 180), std::sin(degrees * Pi / 180)};
}

double length(QPointF p) { return std::hypot(p.x(), p.y()); }

QPointF bezier(QPointF a, QPointF b, QPointF c, QPointF d, double t) {
    const double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

QPainterPath polygonPath(const QPolygonF& polygon) {
    QPainterPath path;
    path.addPolygon(polygon);
    // addPolygon leaves the outline open where the last point is not the first; closing it gives a
    // later stroke its final edge as well.
    path.closeSubpath();
    return path;
}

QPainterPath ellipsePath(QPointF centre, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

// A smooth closed outline through points (Catmull-Rom turned into cubic segments).
QPainterPath smoothClosed(const std::vector<QPointF>& pts, double tension = 1.0) {
    QPainterPath path;
    const size_t n = pts.size();
    // Fewer than three points enclose no area, so the result is an empty path, which fills and
    // strokes as nothing.
    if (n < 3) return path;
    path.moveTo(pts[0]);
    // The curve passes through the given points; the handle at a point is a sixth of the step
    // between its two neighbours. For neighbours (0, 0) and (12, 6) around (6, 0) the handle is
    // (2, 1), so the outgoing control point is (8, 1). A smaller tension shortens the handles and
    // sharpens the corners. Adding n - 1 before the modulo keeps the unsigned index from wrapping
    // below zero at i = 0.
    for (size_t i = 0; i < n; ++i) {
        const QPointF p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n],
                      p3 = pts[(i + 2) % n];
        path.cubicTo(p1 + (p2 - p0) * (tension / 6), p2 - (p3 - p1) * (tension / 6), p2);
    }
    path.closeSubpath();
    return path;
}

QPainterPath smoothOpen(const std::vector<QPointF>& pts) {
    QPainterPath path;
    const size_t n = pts.size();
    if (n < 2) return path;
    path.moveTo(pts[0]);
    // The end points stand in for their own missing neighbours, which flattens the curve towards
    // the ends. With just two points both handles lie on the segment, so the result is a straight
    // line; line() relies on this for bones and feather lines.
    for (size_t i = 0; i + 1 < n; ++i) {
        const QPointF p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1],
                      p3 = pts[std::min(n - 1, i + 2)];
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    return path;
}

// A band of constant width along a polyline of points, as a closed area.
QPainterPath band(const std::vector<QPointF>& pts, double width) {
    // The round caps carry the area half a width past both end points, so a head band starting at
    // the bill side reaches a little further forward than its first point. Fewer than two points
    // give an empty area.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(smoothOpen(pts));
}

// A leg in the geometry has at least a hip and a foot: build skips the pushing altogether when
// there are no legs to show. layOut depends on that when it takes the last bone point without
// checking.
struct Leg {
    std::vector<QPointF> bone;  // hip to foot
    std::vector<std::vector<QPointF>> toes;
    // The far leg is painted darker and before the body, and in the region map it does not count
    // as legs.
    bool far = false;
};

// Model space has y pointing down and the bird facing left. Body-local and head-local points are
// measured on a unit circle, with negative x towards the bill and negative y upwards; the
// transforms here turn them into model space, and the paths are stored already transformed.
struct Geometry {
    // The template actually used. For a flying bird it is the flattened copy made by buildFlight,
    // not the caller's shape, so drawing code must read proportions from here.
    BodyShape s;
    QTransform body, head, tailFrame, billFrame;
    QPainterPath bodyPath, headPath, tube, foreTube, hindTube, silhouette;
    // Four parallel lists with one entry per sample along the neck, from body to head. front and
    // back are the neck's two edges at the same sample as spine, and widths is the distance
    // between them; neckSlice indexes them together.
    std::vector<QPointF> spine, front, back;
    std::vector<double> widths;
    // Where the neck leaves the body oval and where it enters the head, as fractions along the
    // spine. Collars, necklaces and neck patterns are placed between these two, so they stay on
    // the visible neck whatever its length.
    double tBody = 0.3, tHead = 0.7;
    QPainterPath tail, wing, crest, extras;
    QPainterPath billUpper, billLower;
    // Length and base depth of the bill in model units, the same units as billFrame, so bill marks
    // can be placed as fractions of them.
    double billL = 0, billD = 0, lowerL = 0;
    QPointF eye;
    double eyeR = 2;
    std::vector<Leg> legs;
    // Left at zero by build: layOut sets the ones the pose needs, along with birdBounds, once the
    // legs and the body are placed. The environment can be drawn only after that.
    double groundY = 0, waterY = 0, perchY = 0, trunkX = 0;
    QRectF birdBounds;
    // A flight picture: the spread wings in the picture's frame, far (upper) and near
    // (lower), and the wing-local outline functions their patterns are cut from.
    bool flying = false;
    struct SpreadWing {
        QTransform frame;  // wing-local (out along the span, back along the chord) -> model
        QPainterPath path;
    };
    SpreadWing wings[2];
    // Legs trailing under the tail, reaching past its tip (a Wilson's Storm-Petrel's): drawn
    // only when the plumage gives the feet their colour.
    std::vector<QPointF> trailingLegs[2];
    // Distances along the span (wristS) and offsets towards the tail (wristX, tipX, wristTE), in
    // model units before foreshortening. The wing is an arm up to wristS and a hand from there to
    // span, and both edges end at tipX.
    double span = 0, chord = 0, wristS = 0, wristX = 0, tipX = 0, wristTE = 0;
    // Leading and trailing edge of the wing at `s` along the span, as rearward offsets.
    double leading(double s) const {
        // Clamping lets the bands in drawSpreadWing run a little past root and tip, from -0.1 to
        // 1.05 of the span: beyond the wing they go on with the edge offset of the root or the
        // tip.
        s = std::clamp(s, 0.0, span);
        if (s <= wristS) return wristX * s / std::max(1e-9, wristS);
        return wristX + (tipX - wristX) * (s - wristS) / std::max(1e-9, span - wristS);
    }
    double trailing(double s) const {
        s = std::clamp(s, 0.0, span);
        // Along the arm the edge runs straight from the full chord at the body to wristTE, where
        // the hand's formula below also starts (t = 0), so the two pieces join without a step.
        if (s <= wristS) return chord + (wristTE - chord) * s / std::max(1e-9, wristS);
        const double t = (s - wristS) / std::max(1e-9, span - wristS);
        // The primaries' tips bow out behind the straight line from wrist to tip, so the
        // hand stays broad and ends in a point.
        return wristTE + (tipX - wristTE) * t + 0.28 * chord * std::pow(std::sin(Pi * t), 0.9);
    }
};

// The line between upperparts and underparts in body-local coordinates.
std::vector<QPointF> splitLine(double shift) {
    // Heights are in half-depths of the body and the line starts high at the breast and drops
    // towards the tail. A positive shift lowers it, giving more upperparts; a negative one raises
    // it. The x values must stay in rising order, because splitAt searches them segment by
    // segment, and they run past the oval's -1 and 1 so that the areas cut from the line cover it
    // to its ends.
    return {{-1.7, -0.6 + shift}, {-1.0, -0.38 + shift}, {-0.5, -0.08 + shift}, {0.0, 0.1 + shift},
            {0.5, 0.2 + shift},   {1.0, 0.2 + shift},    {1.8, 0.1 + shift}};
}

// The bottom corners at 2.5 lie far outside the oval, whose edge is at 1, so callers must clip.
// Sharing splitLine with upperPolygon makes the two areas meet exactly along the side line.
QPolygonF underPolygon(double shift) {
    QPolygonF poly;
    for (QPointF p : splitLine(shift)) poly << p;
    poly << QPointF(1.8, 2.5) << QPointF(-1.7, 2.5);
    return poly;
}

QPolygonF upperPolygon(double shift) {
    QPolygonF poly;
    for (QPointF p : splitLine(shift)) poly << p;
    poly << QPointF(1.8, -2.5) << QPointF(-1.7, -2.5);
    return poly;
}

// Height of the side line at u by linear interpolation: with no shift, u = 0.25 lies halfway
// between 0.1 at 0 and 0.2 at 0.5 and gives 0.15. A u outside -1.7 to 1.8, on either side, gets
// the height of the tail end.
double splitAt(double u, double shift) {
    const auto line = splitLine(shift);
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        if (u >= line[i].x() && u <= line[i + 1].x()) {
            const double f = (u - line[i].x()) / (line[i + 1].x() - line[i].x());
            return line[i].y() + f * (line[i + 1].y() - line[i].y());
        }
    }
    return line.back().y();
}

// A region of body-local coordinates between two u values, below the side line.
QPolygonF underSlice(double u0, double u1, double shift, double vBottom = 2.5,
                     double slant = 0.15) {
    QPolygonF poly;
    const int steps = 8;
    // Nine points follow the side line, lifted by 0.02 so that the slice overlaps the upperparts a
    // little and no seam shows between them. The slant pushes just the bottom corners towards the
    // tail, which tilts both the front and rear edge of the slice.
    for (int i = 0; i <= steps; ++i) {
        const double u = u0 + (u1 - u0) * i / steps;
        poly << QPointF(u, splitAt(u, shift) - 0.02);
    }
    poly << QPointF(u1 + slant, vBottom) << QPointF(u0 + slant, vBottom);
    return poly;
}

// Shapes the two mandibles from edge curves and stores them in model space. It needs g.s and
// g.head to be set, since the bill's size is measured in head radii and its base lies on the
// mapped head.
void buildBill(Geometry& g) {
    const BodyShape& s = g.s;
    const double r = s.headR;
    g.billL = s.billLen * r;
    g.billD = s.billDepth * r;
    const double L = g.billL, D = g.billD;
    // The base sits on the front of the head, a little below its middle.
    const QPointF base = g.head.map(QPointF(-0.9, 0.12));
    // The head's tilt is added because billFrame is built in model space and does not inherit the
    // head's rotation. A positive angle dips the bill: at 0 the direction is straight left, at 90
    // straight down, and the second axis is the one pointing to the bill's underside.
    const double phi = (s.billAngle + s.headTilt) * Pi / 180;
    const QPointF dir(-std::cos(phi), std::sin(phi));
    const QPointF down(dir.y(), -dir.x());
    g.billFrame = frame(base, dir, down);

    // Each kind gives its upper edge, gape line and lower edge as functions of x in [0, 1]
    // (fractions of L), in units of D, and the lengths of the two mandibles.
    std::function<double(double)> top, gape, bottom;
    double upperLen = 1.0, lowerLen = 1.0;
    // The edge curves are later multiplied by D, so dividing by D here makes the bend depend on
    // the length alone: 1.6 * billCurve * L * x * x. With billCurve 0.1 and L 20 the tip drops 3.2
    // units, however deep the bill is. This lambda and several edge curves hold references to
    // locals, which is fine as long as they are called before buildBill returns.
    auto droop = [&](double x) { return s.billCurve * L / D * x * x * 1.6; };
    // A case must assign top, gape and bottom. A bill kind left without one would reach the
    // mandible code with empty functions, and calling an empty std::function throws.
    switch (s.bill) {
        case BillKind::Conical:
        case BillKind::Chicken:
            // Upper and lower edge start half a depth either side of the axis and close to a
            // point. The fowl's bill adds a quarter depth of down-turn to the upper edge and gape
            // at the tip and shortens the lower mandible, so the upper one overhangs.
            top = [&](double x) {
                return -0.5 * (1 - x) + 0.12 * x * (1 - x) + droop(x) +
                       (s.bill == BillKind::Chicken ? 0.25 * x * x : 0);
            };
            gape = [&](double x) {
                return 0.02 + 0.05 * x + droop(x) +
                       (s.bill == BillKind::Chicken ? 0.25 * x * x : 0);
            };
            bottom = [&](double x) { return 0.5 * (1 - x) + droop(x) + 0.05 * x; };
            lowerLen = s.bill == BillKind::Chicken ? 0.8 : 0.97;
            break;
        case BillKind::Thin:
        case BillKind::Flat:
        case BillKind::Dagger:
        case BillKind::Probe:
        case BillKind::Decurved:
        case BillKind::Upturned: {
            // The exponent sets how long the bill keeps its depth. Halfway along, 1.0 leaves 50
            // percent of the base depth, 0.8 leaves 57 and 0.45 leaves 73, before the blunt share.
            // That share keeps 12 percent of the depth at a probing bill's tip, where the others
            // end in a point.
            const double p =
                s.bill == BillKind::Probe ? 0.45 : (s.bill == BillKind::Dagger ? 1.0 : 0.8);
            const double blunt = s.bill == BillKind::Probe ? 0.12 : 0.0;
            top = [=](double x) {
                return -0.5 * (blunt + (1 - blunt) * std::pow(1 - x, p)) + droop(x);
            };
            gape = [=](double x) { return 0.0 + droop(x); };
            bottom = [=](double x) {
                return 0.5 * (blunt + (1 - blunt) * std::pow(1 - x, p)) + droop(x);
            };
            if (s.bill == BillKind::Flat) lowerLen = 0.95;
            break;
        }
        case BillKind::Hooked:
        case BillKind::Tube:
        case BillKind::Parrot: {
            // The hook grows with the cube of x, so it stays near the tip: for the 0.65 value the
            // upper edge is lowered by 0.09 depths halfway along but 0.72 at the end. There it
            // lies below the gape line, which ends at 0.3, and so bends over the shorter lower
            // mandible.
            const double hook =
                s.bill == BillKind::Parrot ? 0.9 : (s.bill == BillKind::Tube ? 0.45 : 0.65);
            top = [=](double x) {
                return -0.5 * (1 - x) + hook * std::pow(x, 3.0) * 1.1 + droop(x) -
                       0.12 * x * (1 - x) * (s.bill == BillKind::Parrot ? 2 : 0);
            };
            gape = [=](double x) { return 0.1 + 0.2 * x + droop(x); };
            bottom = [=](double x) { return 0.5 * (1 - x) + 0.2 * x + droop(x); };
            lowerLen = s.bill == BillKind::Parrot ? 0.7 : 0.8;
            break;
        }
        case BillKind::Duck:
        case BillKind::Goose: {
            const bool goose = s.bill == BillKind::Goose;
            // A duck's bill narrows quickly and then holds its depth: the taper falls from 0.5 to
            // 0.2 at x = 0.4 and stays there. A goose's narrows evenly to 0.28 over the whole
            // length.
            top = [=](double x) {
                const double taper = goose ? 0.5 - 0.22 * x : 0.5 - 0.3 * std::min(1.0, x * 2.5);
                return -taper + 0.1 * std::sin(x * Pi) - (x > 0.85 ? (x - 0.85) * 1.4 : 0);
            };
            gape = [=](double x) {
                return (goose ? 0.12 : 0.1) + 0.05 * std::sin(x * Pi) -
                       (x > 0.9 ? (x - 0.9) * 2 : 0);
            };
            bottom = [=](double x) {
                const double taper = goose ? 0.5 - 0.15 * x : 0.5 - 0.28 * std::min(1.0, x * 2.5);
                return taper - (x > 0.85 ? (x - 0.85) * 1.8 : 0);
            };
            break;
        }
        case BillKind::Spoon:
            // The extra term is zero at x = 0.7 and again at the tip, with its peak of about 0.16
            // depths at 0.85, which swells the end of an otherwise tapering bill into a rounded
            // blade. The lower edge mirrors it.
            top = [](double x) {
                return -0.5 * (1 - x) - 0.06 - (x > 0.7 ? (x - 0.7) * 1.8 * (1 - x) * 4 : 0);
            };
            gape = [](double) { return 0.0; };
            bottom = [](double x) {
                return 0.5 * (1 - x) + 0.06 + (x > 0.7 ? (x - 0.7) * 1.8 * (1 - x) * 4 : 0);
            };
            break;
        case BillKind::Pouch:
            top = [](double x) { return -0.5 * (1 - x) - 0.18 + (x > 0.92 ? (x - 0.92) * 4 : 0); };
            gape = [](double x) { return 0.05 + (x > 0.92 ? (x - 0.92) * 4 : 0); };
            // The pouch hangs deepest at x = 0.4, where the lower edge reaches 0.4 + 2.2 * 0.6 =
            // 1.72 depths. From 0.8 onwards the sine part is switched off and a plain edge at 0.4
            // remains.
            bottom = [](double x) {
                return 0.4 + 2.2 * std::sin(std::min(1.0, x / 0.8) * Pi) * (x < 0.8 ? 1 : 0) * 0.6;
            };
            lowerLen = 0.98;
            break;
        case BillKind::Pigeon:
            top = [](double x) {
                return -0.5 * (1 - x) - (x < 0.35 ? 0.18 * std::sin(x / 0.35 * Pi) : 0) +
                       0.25 * x * x;
            };
            gape = [](double x) { return 0.05 + 0.2 * x * x; };
            bottom = [](double x) { return 0.45 * (1 - x) + 0.2 * x * x; };
            lowerLen = 0.9;
            break;
        case BillKind::Puffin:
            top = [](double x) { return -0.5 * (1 - x) + 0.25 * x * x; };
            gape = [](double x) { return 0.05 + 0.15 * x; };
            bottom = [](double x) { return 0.5 * (1 - x) + 0.2 * x; };
            lowerLen = 0.9;
            break;
        case BillKind::Skimmer:
            top = [](double x) { return -0.5 * (1 - x) * 1.0 + 0.1 * x; };
            gape = [](double x) { return 0.0 + 0.1 * x; };
            bottom = [](double x) { return 0.5 * (1 - x) + 0.1 * x; };
            // The upper mandible stops at 0.72 of the length, where it is still 0.14 depths thick,
            // and the lower one runs on to the full length beyond it.
            upperLen = 0.72;
            break;
        case BillKind::Bent:
            // The same squared term, starting at x = 0.45, is added to the upper edge, the gape
            // and the lower edge. The whole bill therefore kinks downwards together, by about 1.5
            // depths at the tip, and keeps its thickness through the bend.
            top = [](double x) {
                return -0.5 * (1 - 0.5 * x) + (x > 0.45 ? (x - 0.45) * (x - 0.45) * 5.0 : 0);
            };
            gape = [](double x) { return 0.05 + (x > 0.45 ? (x - 0.45) * (x - 0.45) * 5.0 : 0); };
            bottom = [](double x) {
                return 0.5 * (1 - 0.6 * x) + (x > 0.45 ? (x - 0.45) * (x - 0.45) * 5.0 : 0);
            };
            break;
        case BillKind::Gull:
            // Nearly parallel-sided; the culmen turns down over the tip and the lower edge
            // bulges at the gonys, where the big gulls carry their red spot.
            top = [](double x) {
                return -0.5 + 0.22 * x + (x > 0.78 ? (x - 0.78) * (x - 0.78) * 9.0 : 0);
            };
            gape = [](double x) { return 0.04 + 0.12 * x; };
            bottom = [](double x) {
                return x < 0.72 ? 0.46 - 0.06 * x / 0.72 : 0.4 - (x - 0.72) / 0.28 * 0.28;
            };
            lowerLen = 0.94;
            break;
        case BillKind::Crossed:
            // The cubed terms drive the edges past each other near the end: at the tip the upper
            // edge is at 0.7, below the gape, and the lower edge at -0.35, above it, so the two
            // tips cross.
            top = [](double x) { return -0.5 * (1 - x) + 0.7 * std::pow(x, 3); };
            gape = [](double x) { return 0.05 + 0.1 * x; };
            bottom = [](double x) { return 0.5 * (1 - x) - 0.45 * std::pow(x, 3) + 0.1 * x; };
            break;
    }

    auto mandible = [&](const std::function<double(double)>& outer,
                        const std::function<double(double)>& inner, double len) {
        QPolygonF poly;
        const int n = 24;
        // Goes out along the outer edge and back along the gape. The length cuts the curves off at
        // x = len and does not squeeze them, so a shorter mandible still lies along the same gape
        // line as the longer one.
        for (int i = 0; i <= n; ++i) {
            const double x = len * i / n;
            poly << QPointF(x * L, outer(x) * D);
        }
        for (int i = n; i >= 0; --i) {
            const double x = len * i / n;
            poly << QPointF(x * L, inner(x) * D);
        }
        // Start a little inside the head so the bill seems to grow out of it.
        poly << QPointF(-0.15 * r, inner(0) * D) << QPointF(-0.15 * r, outer(0) * D);
        return g.billFrame.map(polygonPath(poly));
    };
    g.billUpper = mandible(top, gape, upperLen);
    g.billLower = mandible(bottom, gape, lowerLen);
    g.lowerL = lowerLen;
}

// Builds the resting bird's geometry in model space, apart from the positions that layOut adds.
// The transforms come first because neck, tail, wing, bill and legs are all hung on them. With
// hood set, the head outline grows before the silhouette is joined, so the hood is clipped, shaded
// and outlined as part of the head.
Geometry build(const BodyShape& shape, bool hood) {
    Geometry g;
    g.s = shape;
    const BodyShape& s = g.s;
    // QTransform applies the last call to a point first: the unit circle is stretched to bodyA by
    // bodyB and then tilted. In the opposite order the tilted body would be skewed. The head below
    // follows the same rule, with the move to its position applied last.
    g.body.rotate(s.tilt);
    g.body.scale(s.bodyA, s.bodyB);
    g.head.translate(s.head.x(), s.head.y());
    g.head.rotate(-s.headTilt);
    g.head.scale(s.headR, s.headR * s.headSquash);

    g.bodyPath = g.body.map(ellipsePath({0, 0}, 1, 1));
    g.headPath = g.head.map(ellipsePath({0, 0}, 1, 1));
    if (hood) g.headPath = g.headPath.united(g.head.map(ellipsePath({0.4, -0.28}, 0.92, 0.92)));

    // Neck tube along a cubic spine from the body to the head centre.
    const QPointF p0 = g.body.map(s.neckRoot), p3 = s.head;
    // The control points sit at one and two thirds of the straight line from body to head, so with
    // both bends zero the neck is straight. A bend shifts its control point in model units.
    const QPointF p1 = p0 + (p3 - p0) / 3 + s.neckBend1, p2 = p0 + (p3 - p0) * 2 / 3 + s.neckBend2;
    // The template gives the neck's ends as shares of the body's half-depth and the head's
    // half-height; the factor 2 makes full widths of them.
    const double w0 = s.neckBase * 2 * s.bodyB, w1 = s.neckTop * 2 * s.headR * s.headSquash;
    const int n = 32;
    const QTransform bodyInv = g.body.inverted(), headInv = g.head.inverted();
    bool outOfBody = false, inHead = false;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const QPointF p = bezier(p0, p1, p2, p3, t);
        // The direction of the neck is taken from two points 0.01 either side of t. Clamping turns
        // this into a one-sided difference at the two ends, where the neighbour would lie off the
        // curve.
        const QPointF a = bezier(p0, p1, p2, p3, std::max(0.0, t - 0.01));
        const QPointF b = bezier(p0, p1, p2, p3, std::min(1.0, t + 0.01));
        QPointF d = b - a;
        d /= std::max(1e-9, length(d));
        // For a neck rising straight up, d is (0, -1) and this normal is (-1, 0), towards the
        // bill. Flipping its sign would swap the throat and nape sides of the neck.
        const QPointF frontNormal(d.y(), -d.x());
        const double w = w0 + (w1 - w0) * std::pow(t, 0.8);
        g.spine.push_back(p);
        g.widths.push_back(w);
        g.front.push_back(p + frontNormal * (w / 2));
        g.back.push_back(p - frontNormal * (w / 2));
        // Mapping the sample back into the body's and head's own coordinates turns the test
        // against a tilted, squashed oval into a comparison with the unit circle. Just the first
        // crossing is kept for both.
        const QPointF lb = bodyInv.map(p), lh = headInv.map(p);
        if (!outOfBody && lb.x() * lb.x() + lb.y() * lb.y() > 1) {
            outOfBody = true;
            g.tBody = t;
        }
        if (!inHead && lh.x() * lh.x() + lh.y() * lh.y() < 1) {
            inHead = true;
            g.tHead = t;
        }
    }
    if (!outOfBody) g.tBody = 0.45;
    if (!inHead) g.tHead = 0.9;
    // A head sunk into the shoulders can be entered before the neck has left the body. Moving
    // tHead up past tBody keeps a stretch between them for the marks placed by fractions: with
    // tBody 0.45 and tHead 0.3 it becomes 0.55.
    if (g.tHead <= g.tBody) g.tHead = std::min(1.0, g.tBody + 0.1);
    {
        QPolygonF tube, fore, hind;
        for (const auto& p : g.front) tube << p;
        for (auto it = g.back.rbegin(); it != g.back.rend(); ++it) tube << *it;
        // The halves reach well beyond the edges, since they are only ever used clipped.
        for (size_t i = 0; i < g.spine.size(); ++i)
            fore << g.spine[i] + (g.front[i] - g.spine[i]) * 1.6;
        for (auto it = g.spine.rbegin(); it != g.spine.rend(); ++it) fore << *it;
        for (size_t i = 0; i < g.spine.size(); ++i)
            hind << g.spine[i] + (g.back[i] - g.spine[i]) * 1.6;
        for (auto it = g.spine.rbegin(); it != g.spine.rend(); ++it) hind << *it;
        // The tube is the neck's true outline, while the two halves are wider than the neck. Code
        // that fills a half must be clipped to the silhouette or intersect it with another area,
        // or colour will spill outside the bird.
        g.tube = polygonPath(tube);
        g.foreTube = polygonPath(fore);
        g.hindTube = polygonPath(hind);
    }
    // Joining the three parts into one outline removes the edges inside the bird, so the final
    // stroke runs round it without crossing the neck or the head. The same path is the clip for
    // body colours and shading.
    g.silhouette = g.bodyPath.united(g.tube).united(g.headPath).simplified();

    // Tail.
    {
        const QPointF root = g.body.map(s.tailRoot);
        // The tail angle is added to the body's tilt, so a bird that leans takes its tail with it.
        // At a total of 0 the tail points right and the frame's second axis points down.
        const QPointF dir = unit(s.tilt + s.tailAngle);
        const QPointF down(-dir.y(), dir.x());
        g.tailFrame = frame(root, dir, down);
        const double L = s.tailLen, wb = s.tailBase / 2, wt = s.tailTip / 2;
        // Start inside the body so the root is covered.
        const double start = -s.bodyA * 0.25;
        std::vector<QPointF> pts;
        pts.push_back({start, -wb * 0.9});
        // The points run from the upper root along the upper edge to the tip and back along the
        // lower edge; the closing root point follows after the switch. Changing the order within a
        // case would make the polygon cross itself. A forked tail cuts in to 0.42 of its length, a
        // notched one just to 0.9.
        switch (s.tail) {
            case TailKind::Square:
            case TailKind::Fan:
                pts.push_back({L * 0.5, -(wb + wt) / 2});
                pts.push_back({L, -wt});
                pts.push_back({L + 0.5, 0});
                pts.push_back({L, wt});
                pts.push_back({L * 0.5, (wb + wt) / 2});
                break;
            case TailKind::Notched:
                pts.push_back({L * 0.5, -(wb + wt) / 2});
                pts.push_back({L, -wt});
                pts.push_back({L * 0.9, 0});
                pts.push_back({L, wt});
                pts.push_back({L * 0.5, (wb + wt) / 2});
                break;
            case TailKind::Forked:
                pts.push_back({L * 0.45, -(wb + wt) / 2 * 0.9});
                pts.push_back({L, -wt});
                pts.push_back({L * 0.97, -wt + 1.2});
                pts.push_back({L * 0.42, 0});
                pts.push_back({L * 0.97, wt - 1.2});
                pts.push_back({L, wt});
                pts.push_back({L * 0.45, (wb + wt) / 2 * 0.9});
                break;
            case TailKind::Rounded:
                pts.push_back({L * 0.6, -(wb + wt) / 2});
                pts.push_back({L * 0.93, -wt * 0.8});
                pts.push_back({L, 0});
                pts.push_back({L * 0.93, wt * 0.8});
                pts.push_back({L * 0.6, (wb + wt) / 2});
                break;
            case TailKind::Pointed:
                pts.push_back({L * 0.5, -(wb + wt) / 2});
                pts.push_back({L, 0});
                pts.push_back({L * 0.5, (wb + wt) / 2});
                break;
            case TailKind::Wedge:
                pts.push_back({L * 0.55, -wb});
                pts.push_back({L * 0.85, -wt * 0.8});
                pts.push_back({L, 0});
                pts.push_back({L * 0.85, wt * 0.8});
                pts.push_back({L * 0.55, wb});
                break;
        }
        pts.push_back({start, wb * 0.9});
        QPolygonF poly;
        for (const auto& p : pts) poly << p;
        g.tail = g.tailFrame.map(polygonPath(poly));
    }

    // Folded wing.
    {
        const double f = s.wingFront, tu = s.wingTipU, tv = s.wingTipV, top = s.wingTop,
                     bot = s.wingBottom;
        QPainterPath w;
        // The outline starts and ends here: along the upper edge, out to the folded tip at
        // (wingTipU, wingTipV), then back along the lower edge at wingBottom. It is drawn in
        // body-local coordinates, so the wing tilts and stretches with the body.
        const QPointF shoulder(f, top * 0.55);
        w.moveTo(shoulder);
        w.cubicTo(QPointF(f + 0.15, top * 1.05), QPointF(0.35, top * 1.02),
                  QPointF(0.9, top * 0.78 + tv * 0.2));
        w.cubicTo(QPointF(tu - 0.3, top * 0.45 + tv * 0.6), QPointF(tu - 0.08, tv - 0.1),
                  QPointF(tu, tv));
        w.cubicTo(QPointF(tu - 0.25, tv + 0.1), QPointF(0.7, bot * 0.95), QPointF(0.2, bot));
        w.cubicTo(QPointF(-0.2, bot * 1.05), QPointF(f - 0.02, bot * 0.5), shoulder);
        w.closeSubpath();
        g.wing = g.body.map(w);
    }

    buildBill(g);

    // Eye.
    g.eye = g.head.map(s.eye);
    g.eyeR = s.eyeSize * s.headR;

    // Legs.
    {
        // A floor of 3.5 units keeps small feet visible: a leg of 10 would give 3.2 and gets 3.5,
        // a leg of 20 gives 6.4. Long toes double the result.
        const double toe = std::max(3.5, s.legLen * 0.32) * (s.longToes ? 2.0 : 1.0);
        for (int k = 0; k < 2; ++k) {
            Leg leg;
            // The far leg comes first and is set 0.12 further towards the tail, so the two legs do
            // not hide one another.
            leg.far = k == 0;
            const double shiftU = leg.far ? 0.12 : 0.0;
            // A swimming bird, or one with no leg length, adds no leg at all, and the later loops
            // over legs simply have nothing to do. buildFlight uses this to tuck the legs away.
            if (s.pose == Pose::Water || s.legLen <= 0) continue;
            if (s.pose == Pose::Trunk) {
                const QPointF hip = g.body.map(QPointF(s.legU + shiftU, 0.7));
                // The foot's x is the same expression as trunkX in layOut, which is the right-hand
                // edge of the trunk. The two must be changed together, or the bird will hang
                // beside the bark or sink into it.
                const QPointF foot(g.body.map(QPointF(0, 1)).x() - 1.5 - s.bodyB * 0.05,
                                   hip.y() + s.legLen * 0.4);
                leg.bone = {hip, foot};
                leg.toes = {{foot, foot + QPointF(-1, -toe)},
                            {foot, foot + QPointF(-1, toe * 0.8)}};
            } else {
                // The hip lies inside the oval and is hidden when the body is painted over it. Leg
                // length is counted from near the lower edge, at 0.97, so it measures the part
                // that shows. With a thigh, a knee is put in between and the length counts from
                // there.
                const QPointF hip = g.body.map(QPointF(s.legU + shiftU, 0.7));
                const double bottom = g.body.map(QPointF(s.legU + shiftU, 0.97)).y();
                if (s.thigh > 0) {
                    const QPointF knee(hip.x() + 1.0, bottom + s.thigh);
                    const QPointF foot(knee.x() - 0.8, knee.y() + s.legLen);
                    leg.bone = {hip, knee, foot};
                } else {
                    leg.bone = {hip, QPointF(hip.x() + 0.3, bottom + s.legLen)};
                }
                const QPointF foot = leg.bone.back();
                if (s.pose == Pose::Perch) {
                    // On a branch both toes end 1.8 units below the foot, which makes them curl
                    // over it; on flat ground they spread almost level, two forwards and one back.
                    leg.toes = {
                        {foot, foot + QPointF(-toe * 0.55, 0.4), foot + QPointF(-toe * 0.75, 1.8)},
                        {foot, foot + QPointF(toe * 0.4, 0.6), foot + QPointF(toe * 0.5, 1.8)}};
                } else {
                    leg.toes = {{foot, foot + QPointF(-toe, 0.3)},
                                {foot, foot + QPointF(-toe * 0.8, 1.1)},
                                {foot, foot + QPointF(toe * 0.35, -0.2)}};
                }
            }
            g.legs.push_back(leg);
        }
    }
    return g;
}

// A bird in flight seen from above or below at a slant: body and spread tail in plan, the
// wings foreshortened, the head turned to show its profile and the legs tucked away. Its
// proportions come from the same template as the resting bird.
Geometry buildFlight(const BodyShape& shape, bool hood) {
    // Seen at a slant, the wings show at this fraction of their length across the picture.
    constexpr double Foreshortening = 0.66;
    BodyShape f = shape;
    // With no legs built, the flying bird needs no ground line. layOut tests for flight
    // separately, so this pose does not bring any water into the picture.
    f.pose = Pose::Water;  // no legs, no perch
    f.legLen = 0;
    f.tilt = 0;
    // The body is flattened before the head is sized from it, so the head's limit of 0.92 below
    // refers to the flattened half-depth. A bodyB of 20 becomes 14.4 and caps the head radius at
    // about 13.2.
    f.bodyB = shape.bodyB * 0.72;
    f.headTilt = 0;
    // Seen from above or below, the head is narrower than the body.
    f.headR = std::min(shape.headR, f.bodyB * 0.92);
    f.head = QPointF(-(shape.bodyA * 0.98 + f.headR * 0.5), -f.bodyB * 0.08);
    f.neckRoot = {-0.8, -0.05};
    f.neckBase = 0.5;
    f.neckTop = 0.8;
    f.neckBend1 = f.neckBend2 = {0, 0};
    f.billAngle = std::min(shape.billAngle, 8.0);
    f.tailAngle = 0;
    f.tailRoot = {0.86, 0};
    // A tail in plan shows its whole spread.
    f.tailBase = shape.tailBase * 1.3;
    f.tailTip = shape.tailTip * 1.6;
    Geometry g = build(f, hood);
    g.flying = true;
    // A bird's half-span is about its length from bill to tail.
    g.span = shape.span > 0 ? shape.span : 2 * shape.bodyA + shape.tailLen + shape.headR;
    g.chord = shape.chord > 0 ? shape.chord : shape.bodyB * 1.3;
    // The clamp keeps both the arm and the hand at least a tenth of the span long, so neither half
    // of the edge formulas shrinks to nothing.
    g.wristS = g.span * std::clamp(shape.wrist, 0.1, 0.9);
    g.wristX = -0.14 * g.chord;  // the wrist leads
    // The sweep tilts the hand's leading edge backwards from the wrist: at 45 degrees the tip lies
    // as far behind the wrist as the hand is long, and at 0 it is level with it.
    g.tipX = g.wristX + (g.span - g.wristS) * std::tan(shape.sweep * Pi / 180);
    g.wristTE = g.wristX + 0.92 * g.chord;
    std::vector<QPointF> outline;
    const int n = 32;
    // Runs out along the leading edge and back along the trailing edge. The way back starts at n -
    // 1 because both edges meet at the tip and that point is already in the list.
    for (int i = 0; i <= n; ++i) {
        const double sp = g.span * i / n;
        outline.push_back({sp, g.leading(sp)});
    }
    for (int i = n - 1; i >= 0; --i) {
        const double sp = g.span * i / n;
        outline.push_back({sp, g.trailing(sp)});
    }
    QPolygonF poly;
    for (auto q : outline) poly << q;
    for (int k = 0; k < 2; ++k) {
        const double side = k == 0 ? -1 : 1;
        // One leg on either side of the midline, from inside the body to 1.16 tail lengths behind
        // the tail's root. They are computed for every flying bird, but layOut and drawFlying use
        // them just when the plumage has a feet colour.
        const QPointF hip = g.body.map(QPointF(0.5, side * 0.22));
        const QPointF tip = g.tailFrame.map(QPointF(shape.tailLen * 1.16, side * 1.6));
        g.trailingLegs[k] = {hip, tip};
    }
    // The wings leave the body a little behind the breast and lean back a little.
    const double rootX = -shape.bodyA * 0.45, lean = 6 * Pi / 180;
    for (int k = 0; k < 2; ++k) {
        const double side = k == 0 ? -1 : 1;  // far wing up, near wing down
        // wing-local (s, x) -> (x + s sin(lean), side s cos(lean) foreshortened)
        const QTransform t(std::sin(lean), side * Foreshortening * std::cos(lean), 1, 0, rootX,
                           side * f.bodyB * 0.3);
        g.wings[k].frame = t;
        g.wings[k].path = t.map(polygonPath(poly));
    }
    return g;
}

// ---- Painting -----------------------------------------------------------------------------

class Artist {
public:
    // Keeps references to the painter, geometry and plumage, so these must outlive the Artist. The
    // painter must already be set to model units, and pixel is the size of one output pixel in
    // those units, which turns line widths given in pixels into model widths.
    Artist(QPainter& p, const Geometry& g, const Plumage& pl, double pixel, unsigned seed,
           bool regionMap = false)
        : p_(p), g_(g), pl_(pl), c_(resolve(pl)), px_(pixel), seed_(seed), map_(regionMap) {}

    void draw();
    void drawFlying();

private:
    QPainter& p_;
    const Geometry& g_;
    const Plumage& pl_;
    Colours c_;
    double px_;  // one output pixel in model units
    unsigned seed_;
    // Drawing the region map: every colour is the region being drawn (`region_`), and what
    // lies behind the bird or only shades it is left out.
    bool map_;
    // Whatever is filled without a region of its own counts as Other, which is how bars, spots and
    // most marks stay out of the named parts in the region map.
    PictureRegion region_ = PictureRegion::Other;

    // Marks what is drawn until it goes out of scope as the given region's own colour.
    class Region {
    public:
        // Remembers the region it interrupts, so nested uses unwind in order. It has to be a named
        // local variable: an unnamed temporary would end at once and the drawing after it would
        // keep the old region. Copying is deleted because a copy would put the old region back a
        // second time.
        Region(Artist& a, PictureRegion r) : a_(a), was_(a.region_) { a.region_ = r; }
        ~Region() { a_.region_ = was_; }
        Region(const Region&) = delete;
        Region& operator=(const Region&) = delete;

    private:
        Artist& a_;
        PictureRegion was_;
    };
    // Writes the region's number into the red channel, opaque, in place of the real colour.
    // Anything painted directly through p_ bypasses this, so such code must be skipped when map_
    // is set.
    QColor ink(const QColor& colour) const {
        return map_ ? QColor(static_cast<int>(region_), 0, 0) : colour;
    }

    bool has(const char* mark) const { return pl_.has(mark); }
    QColor mark(const char* name) const { return markColour(pl_, c_, name); }
    // Advances the caller's state and returns a number from 0 up to but not including 1. The low
    // eight bits are dropped because they vary least in a generator of this kind. Unsigned
    // overflow wraps by definition, so a given starting state gives the same sequence again.
    double frand(unsigned& state) const {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    }

    void fill(const QPainterPath& path, const QColor& colour) { p_.fillPath(path, ink(colour)); }
    void fill(const QPainterPath& path, const QColor& colour, PictureRegion region) {
        const Region r(*this, region);
        fill(path, colour);
    }
    // Strokes made here count as Other, whatever region is active, so outlines and bars separate
    // the parts in the region map. The pen is taken by value because its colour is replaced.
    void stroke(const QPainterPath& path, QPen pen) {
        const Region r(*this, PictureRegion::Other);
        pen.setColor(ink(pen.color()));
        p_.strokePath(path, pen);
    }
    void outline(const QPainterPath& path, const QColor& colour, double widthPx = 1.0) {
        QPen pen(colour, widthPx * px_);
        pen.setJoinStyle(Qt::RoundJoin);
        stroke(path, pen);
    }
    // Unlike stroke, this keeps the active region. drawLegs depends on that to have the bones and
    // toes it draws as lines counted as legs. The width is in output pixels.
    void line(const std::vector<QPointF>& pts, const QColor& colour, double widthPx) {
        QPen pen(ink(colour), widthPx * px_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p_.strokePath(smoothOpen(pts), pen);
    }

    QPainterPath bodyRegion(const QPolygonF& local) const {
        return g_.body.map(polygonPath(local));
    }
    QPainterPath headRegion(const QPolygonF& local) const {
        return g_.head.map(polygonPath(local));
    }
    QPainterPath headEllipse(QPointF c, double rx, double ry) const {
        return g_.head.map(ellipsePath(c, rx, ry));
    }
    // The points are mapped before the band is made, so the stripe has an even width even on a
    // squashed head. The width is in head radii: 0.14 on a radius of 12 is about 1.7 units.
    QPainterPath headBand(const std::vector<QPointF>& local, double width) const {
        std::vector<QPointF> pts;
        for (auto q : local) pts.push_back(g_.head.map(q));
        return band(pts, width * g_.s.headR);
    }
    QPainterPath neckSlice(double t0, double t1) const;

    void drawEnvironmentBehind();
    void drawEnvironmentFront();
    void drawTail();
    void drawLegs(bool far);
    void drawCrestBehind();
    void drawBody();
    void drawBodyPatterns();
    void drawBodyMarks();
    void drawHead();
    void drawHeadMarks();
    void drawWing();
    void drawUpperPattern(const QPainterPath& area, double density, bool streaks = true);
    void drawBill();
    void drawEye();
    void drawEyeAt(QPointF centre);
    void drawFrontalHead();
    void drawFrontalBill();
    // Where the two eyes of a head turned to the viewer lie, head-local.
    static constexpr double FrontalEyeX = 0.36, FrontalEyeY = -0.04;
    void drawShading();

    void drawSpreadWing(int which, bool below);
    void drawFlyingBody(bool below);
};

QPainterPath Artist::neckSlice(double t0, double t1) const {
    QPolygonF poly;
    const size_t n = g_.spine.size();
    // With the 33 samples of build, 0.5 gives index 16. The fraction must not be negative:
    // converted to size_t it would become huge and be cut to the last sample, at the head.
    auto idx = [&](double t) { return std::min(n - 1, size_t(std::lround(t * (n - 1)))); };
    // The slice spans at least one step between samples, so a very short neck does not reduce a
    // collar to nothing. The outline goes up the front side and back down the hind side, half as
    // wide again as the neck, and callers cut it to the tube or to one side of it.
    const size_t a = idx(t0), b = std::max(idx(t1), idx(t0) + 1);
    for (size_t i = a; i <= std::min(b, n - 1); ++i)
        poly << g_.spine[i] + (g_.front[i] - g_.spine[i]) * 1.5;
    for (size_t i = std::min(b, n - 1) + 1; i-- > a;)
        poly << g_.spine[i] + (g_.back[i] - g_.spine[i]) * 1.5;
    return polygonPath(poly);
}

void Artist::drawEnvironmentBehind() {
    // The surroundings are drawn straight through the painter with real colours, which would read
    // as region numbers in the map, so there they stay background.
    if (map_) return;
    const QRectF b = g_.birdBounds;
    if (g_.s.pose == Pose::Trunk) {
        const double w = std::max(12.0, g_.s.bodyB * 1.2);
        // The trunk's right edge is trunkX, where the feet were placed, and it runs 40 units past
        // the bird above and below.
        QRectF trunk(g_.trunkX - w, b.top() - 40, w, b.height() + 80);
        QLinearGradient grad(trunk.topLeft(), trunk.topRight());
        grad.setColorAt(0, QColor(0x7A, 0x62, 0x48));
        grad.setColorAt(0.5, QColor(0x9C, 0x82, 0x64));
        grad.setColorAt(1, QColor(0x86, 0x6C, 0x50));
        p_.fillRect(trunk, grad);
        QPen bark(QColor(0x5E, 0x48, 0x34), 1.0 * px_);
        // A fixed start, independent of the picture's seed, so the bark lines fall in the same
        // pattern on every trunk.
        unsigned st = 7;
        for (int i = 0; i < 9; ++i) {
            const double x = trunk.left() + w * (0.15 + 0.7 * frand(st));
            const double y = trunk.top() + trunk.height() * frand(st);
            p_.setPen(bark);
            p_.drawLine(QPointF(x, y), QPointF(x + 0.6, y + 10 + 14 * frand(st)));
        }
    }
    if (g_.s.pose == Pose::Perch) {
        const double y = g_.perchY;
        QPainterPath branch;
        branch.moveTo(b.left() - 6, y + 1.2);
        branch.cubicTo(QPointF(b.center().x(), y - 0.5), QPointF(b.center().x(), y + 0.6),
                       QPointF(b.right() + 6, y - 1.5));
        QPen pen(QColor(0x7C, 0x5C, 0x3E), 3.6 * px_, Qt::SolidLine, Qt::RoundCap);
        p_.strokePath(branch, pen);
        QPen light(QColor(0xA8, 0x86, 0x62), 1.0 * px_, Qt::SolidLine, Qt::RoundCap);
        // A thin lighter copy of the branch, moved up by less than a pixel, reads as light falling
        // on its upper side. Widths are in output pixels, so the branch is equally thick for small
        // and large birds.
        p_.strokePath(branch.translated(0, -0.9 * px_), light);
    }
    if (g_.s.pose == Pose::Ground) {
        // The shadow is as wide as the spread of the toes. Without legs the limits stay the wrong
        // way round, the test below fails and no shadow is drawn.
        double left = 1e9, right = -1e9;
        for (const auto& leg : g_.legs)
            for (const auto& toe : leg.toes)
                for (auto q : toe) {
                    left = std::min(left, q.x());
                    right = std::max(right, q.x());
                }
        if (left < right) {
            const QPointF c((left + right) / 2, g_.groundY + 1.2);
            QRadialGradient shadow(c, (right - left) * 0.9);
            shadow.setColorAt(0, QColor(0, 0, 0, 46));
            shadow.setColorAt(1, QColor(0, 0, 0, 0));
            p_.save();
            // Scaling about the shadow's centre flattens the circle to 18 percent of its height
            // and flattens the gradient with it. Drawing an ellipse with an unscaled gradient
            // would cut the fade off at top and bottom.
            p_.translate(c);
            p_.scale(1, 0.18);
            p_.translate(-c);
            p_.fillPath(ellipsePath(c, (right - left) * 0.9, (right - left) * 0.9), shadow);
            p_.restore();
        }
    }
}

// Painted last, since the water has to cover the part of the body that lies under the waterline.
void Artist::drawEnvironmentFront() {
    if (g_.s.pose != Pose::Water) return;
    const QRectF b = g_.birdBounds;
    const double y = g_.waterY;
    // The same depth formula sets the lower edge of the bounds in layOut. The rectangle goes 40
    // units deeper, so the water also fills the margin below.
    const double depth = std::max(6.0, g_.s.bodyB * 0.45);
    QRectF water(b.left() - 12, y, b.width() + 24, depth + 40);
    QLinearGradient grad(water.topLeft(), QPointF(water.left(), y + depth));
    grad.setColorAt(0, QColor(0xC8, 0xE0, 0xF0));
    grad.setColorAt(1, QColor(0xFF, 0xFF, 0xFF));
    if (map_) {
        // In the region map the water still has to hide the submerged belly and flanks, or they
        // would be counted though the picture does not show them. No region is active here, so it
        // is marked Other.
        fill(polygonPath(QPolygonF(water)), Qt::white);
        return;
    }
    p_.fillRect(water, grad);
    QPainterPath surface;
    surface.moveTo(water.left(), y);
    // One wave is 8 units long, a crest 0.8 high followed by an equal trough, and the pattern may
    // overrun the right side by part of a wave.
    for (double x = water.left(); x < water.right(); x += 8)
        surface.quadTo(QPointF(x + 2, y - 0.8), QPointF(x + 4, y)),
            surface.quadTo(QPointF(x + 6, y + 0.8), QPointF(x + 8, y));
    p_.strokePath(surface, QPen(QColor(0x6E, 0xA2, 0xC8), 1.1 * px_));
    QPen ripple(QColor(0x9C, 0xC4, 0xE0), 0.9 * px_, Qt::SolidLine, Qt::RoundCap);
    p_.setPen(ripple);
    p_.drawLine(QPointF(b.left() + b.width() * 0.1, y + depth * 0.45),
                QPointF(b.left() + b.width() * 0.35, y + depth * 0.45));
    p_.drawLine(QPointF(b.left() + b.width() * 0.55, y + depth * 0.7),
                QPointF(b.left() + b.width() * 0.9, y + depth * 0.7));
}

void Artist::drawTail() {
    const QColor tail = c_[Part::Tail];
    fill(g_.tail, tail, PictureRegion::Tail);
    p_.save();
    // Everything up to the restore is cut to the tail, which is why the slices can reach far
    // outside it. The outline is drawn after the restore, as the clip would otherwise take away
    // its outer half.
    p_.setClipPath(g_.tail);
    const double L = g_.s.tailLen, W = std::max(g_.s.tailBase, g_.s.tailTip);
    // Takes fractions of the tail's length and of its greater width, 0 being the midline. The tail
    // edge thus covers one side, from 0.22 of the width downwards, while bands and bars span the
    // whole tail. Later marks lie over earlier ones, so the tip covers the end of the last bar.
    auto slice = [&](double t0, double t1, double s0, double s1) {
        QPolygonF poly;
        poly << QPointF(t0 * L, s0 * W) << QPointF(t1 * L, s0 * W) << QPointF(t1 * L, s1 * W)
             << QPointF(t0 * L, s1 * W);
        return g_.tailFrame.map(polygonPath(poly));
    };
    // Feather lines along the tail.
    for (double s : {-0.18, 0.0, 0.18}) {
        std::vector<QPointF> pts{g_.tailFrame.map(QPointF(L * 0.15, s * W)),
                                 g_.tailFrame.map(QPointF(L * 1.05, s * W * 1.3))};
        line(pts, outlineOf(tail).lighter(115), 0.6);
    }
    if (has("tailedge")) fill(slice(0.05, 1.1, 0.22, 2), mark("tailedge"));
    if (has("tailbars"))
        for (double t : {0.3, 0.5, 0.7, 0.9}) fill(slice(t, t + 0.07, -2, 2), mark("tailbars"));
    if (has("tailband")) fill(slice(0.7, 0.86, -2, 2), mark("tailband"));
    if (has("tailtip")) fill(slice(0.88, 1.2, -2, 2), mark("tailtip"));
    p_.restore();
    outline(g_.tail, outlineOf(tail));
}

void Artist::drawLegs(bool far) {
    QColor leg = c_[Part::Legs];
    if (far) leg = leg.darker(125);
    for (const auto& l : g_.legs) {
        if (l.far != far) continue;
        const double w = g_.s.legWidth * (g_.s.featheredLegs ? 1.0 : 1.0);
        if (g_.s.featheredLegs && l.bone.size() >= 2) {
            // Feathered legs: a trouser of belly colour down to the toes.
            QColor trouser = c_[Part::Belly];
            if (far) trouser = trouser.darker(112);
            // Widths are divided by px_ because line expects pixels and multiplies by it again.
            // The wider dark line first and the narrower one on top leave a rim of 0.4 units on
            // either side.
            line(l.bone, outlineOf(trouser), (w + 0.8) / px_);
            line(l.bone, trouser, w / px_);
        } else {
            line(l.bone, leg.darker(130), (w + 0.7) / px_);
            // The far leg is shaded: the near one shows the legs' colour.
            const Region r(*this, far ? PictureRegion::Other : PictureRegion::Legs);
            line(l.bone, leg, w / px_);
        }
        // Feet with a colour of their own are left out of the legs region, since they no longer
        // show the legs' colour; the bones above keep it.
        QColor foot = has("feet") ? mark("feet") : leg;
        if (far && has("feet")) foot = foot.darker(125);
        for (const auto& toe : l.toes) {
            // The floors of 1.1 and 0.7 pixels keep toes visible when the bird is scaled down and
            // their model width falls below a pixel.
            line(toe, foot.darker(130), std::max(1.1, w * 0.55 / px_ + 0.5));
            const Region r(*this, far || has("feet") ? PictureRegion::Other : PictureRegion::Legs);
            line(toe, foot, std::max(0.7, w * 0.55 / px_));
        }
    }
}

// Painted before the body and head, so the roots of these shapes, which lie inside the head, are
// covered and just the part standing out remains visible. Points are head-local: y below -1 is
// above an untilted crown, and positive x is behind the head.
void Artist::drawCrestBehind() {
    const BodyShape& s = g_.s;
    // The mark supplies the colour and the template the form, and both are needed. A hood leaves
    // the path empty here, because drawHead colours it on the enlarged head.
    if (has("crest")) {
        const QColor crest = mark("crest");
        QPainterPath path;
        switch (s.crest) {
            case CrestKind::Pointed:
                path = smoothClosed(
                    {g_.head.map(QPointF(-0.5, -0.75)), g_.head.map(QPointF(0.0, -1.2)),
                     g_.head.map(QPointF(0.62, -1.78)), g_.head.map(QPointF(0.75, -1.0)),
                     g_.head.map(QPointF(0.9, -0.3)), g_.head.map(QPointF(0.2, -0.2))},
                    0.8);
                break;
            case CrestKind::Shaggy: {
                // A ragged bushy crest: a few soft tufts rising off the crown and nape.
                std::vector<QPointF> local{
                    {-0.45, -0.8}, {-0.05, -1.32}, {0.2, -1.12},  {0.5, -1.42}, {0.7, -1.05},
                    {1.1, -1.18},  {1.0, -0.7},    {1.32, -0.55}, {0.95, -0.2}, {0.4, 0.0}};
                std::vector<QPointF> pts;
                for (auto q : local) pts.push_back(g_.head.map(q));
                path = smoothClosed(pts, 0.55);
                break;
            }
            case CrestKind::Tuft:
                path = smoothClosed(
                    {g_.head.map(QPointF(0.0, -0.85)), g_.head.map(QPointF(0.55, -1.35)),
                     g_.head.map(QPointF(1.0, -1.1)), g_.head.map(QPointF(0.9, -0.4))},
                    0.9);
                break;
            case CrestKind::Hood:
                break;  // part of the head itself; its colour is laid on with the head
            case CrestKind::Swept:
                path = smoothClosed(
                    {g_.head.map(QPointF(-0.4, -0.85)), g_.head.map(QPointF(0.4, -1.05)),
                     g_.head.map(QPointF(1.35, -0.7)), g_.head.map(QPointF(1.9, -0.15)),
                     g_.head.map(QPointF(1.2, -0.1)), g_.head.map(QPointF(0.6, 0.1))},
                    0.9);
                break;
            case CrestKind::Spiky:
                path =
                    smoothClosed({g_.head.map(QPointF(-0.3, -0.8)), g_.head.map(QPointF(0.2, -1.5)),
                                  g_.head.map(QPointF(0.7, -0.6))},
                                 0.5);
                break;
        }
        if (!path.isEmpty()) {
            fill(path, crest);
            outline(path, outlineOf(crest));
        }
    }
    // A head facing the viewer gets a mirrored pair of tufts. In profile both lean the same way,
    // 0.42 head radii apart, with the rear one a shade darker so that they read as two.
    if (has("eartufts") && s.frontal) {
        const QColor tuft = mark("eartufts");
        for (double side : {-1.0, 1.0}) {
            const QPainterPath path = smoothClosed(
                {g_.head.map(QPointF(side * 0.2, -0.85)), g_.head.map(QPointF(side * 0.66, -1.45)),
                 g_.head.map(QPointF(side * 0.62, -0.7))},
                0.4);
            fill(path, tuft);
            outline(path, outlineOf(tuft));
        }
    } else if (has("eartufts")) {
        const QColor tuft = mark("eartufts");
        for (double dx : {0.0, 0.42}) {
            QPolygonF poly({g_.head.map(QPointF(-0.55 + dx, -0.75)),
                            g_.head.map(QPointF(-0.5 + dx, -1.45)),
                            g_.head.map(QPointF(-0.12 + dx, -0.85))});
            const QPainterPath path = smoothClosed({poly[0], poly[1], poly[2]}, 0.4);
            fill(path, dx > 0 ? tuft.darker(110) : tuft);
            outline(path, outlineOf(tuft));
        }
    }
    if (has("topknot")) {
        const QColor knot = mark("topknot");
        // The knot bends forwards, with its tip at x = -1.05, ahead of the forehead.
        const QPainterPath path =
            smoothClosed({g_.head.map(QPointF(-0.3, -0.8)), g_.head.map(QPointF(-0.55, -1.5)),
                          g_.head.map(QPointF(-1.05, -1.75)), g_.head.map(QPointF(-0.75, -1.35)),
                          g_.head.map(QPointF(-0.05, -0.9))},
                         0.8);
        fill(path, knot);
        outline(path, outlineOf(knot));
    }
    if (has("plumes")) {
        const QColor plume = mark("plumes");
        const QPainterPath path =
            band({g_.head.map(QPointF(0.6, -0.35)), g_.head.map(QPointF(1.6, -0.05)),
                  g_.head.map(QPointF(2.6, 0.7))},
                 0.16 * g_.s.headR);
        fill(path, plume);
        outline(path, outlineOf(plume), 0.7);
    }
}

// Lays the body colours down in layers inside the silhouette: first the back as a base, then the
// neck, then the parts of the body oval, then patterns and marks. The order decides which colour
// wins where areas overlap.
void Artist::drawBody() {
    const BodyShape& s = g_.s;
    const double shift = s.sideShift;
    p_.save();
    p_.setClipPath(g_.silhouette);
    fill(g_.silhouette, c_[Part::Back], PictureRegion::Back);

    // Neck: the hind side takes the nape's colour, the fore side the throat's and, near the
    // body, the breast's.
    fill(g_.hindTube, c_[Part::Hindneck]);
    if (c_.foreneckGiven) {
        fill(g_.foreTube, c_[Part::Foreneck]);
    } else {
        fill(g_.foreTube, c_[Part::Breast], PictureRegion::Breast);
        // The throat's colour starts 45 percent of the way up the visible neck: with the body left
        // at 0.3 and the head reached at 0.7 that is 0.48. Below it the breast's colour, already
        // laid down, remains.
        const double mid = g_.tBody + (g_.tHead - g_.tBody) * 0.45;
        QPainterPath upper = neckSlice(mid, 1.0).intersected(g_.foreTube);
        fill(upper, c_[Part::Throat], PictureRegion::Throat);
    }

    // Body: back (already), underparts by slices, rump.
    const QPainterPath bodyOnly = g_.bodyPath;
    p_.save();
    // Narrows the clip to the oval. The polygons that follow extend to 2.5 half-depths, and
    // without this they would paint over the neck colours just applied.
    p_.setClipPath(bodyOnly, Qt::IntersectClip);
    fill(bodyRegion(upperPolygon(shift)), c_[Part::Back], PictureRegion::Back);
    fill(bodyRegion(underPolygon(shift)), c_[Part::Belly], PictureRegion::Belly);
    // Goes over the belly from the front back to u = -0.42. The flank then covers part of both,
    // and the undertail, from 0.62 on, covers the rear end of the flank.
    fill(bodyRegion(underSlice(-1.8, -0.42, shift, 2.5, 0.25)), c_[Part::Breast],
         PictureRegion::Breast);
    {
        QPolygonF flank;
        for (int i = 0; i <= 10; ++i) {
            const double u = -0.38 + 1.2 * i / 10;
            flank << QPointF(u, splitAt(u, shift) - 0.02);
        }
        for (int i = 10; i >= 0; --i) {
            const double u = -0.38 + 1.2 * i / 10;
            // A raised side line (a swimming duck's) deepens the flank by as much, so the
            // flank, not the belly, meets the water.
            const double depth = 0.42 + 0.25 * std::sin(double(i) / 10 * Pi) - std::min(0.0, shift);
            // The flank is 0.42 half-depths deep at its ends and 0.67 in the middle. With a shift
            // of -0.3 another 0.3 is added, making 0.97 in the middle, so its lower edge stays
            // where it was while the side line rises.
            flank << QPointF(u + 0.05, splitAt(u, shift) + depth);
        }
        fill(bodyRegion(flank), c_[Part::Flanks]);
    }
    fill(bodyRegion(underSlice(0.62, 1.9, shift, 2.5, 0.0)), c_[Part::Undertail]);
    {
        QPolygonF rump;
        rump << QPointF(0.55, -2.5) << QPointF(1.9, -2.5) << QPointF(1.9, splitAt(1.0, shift))
             << QPointF(0.55, splitAt(0.55, shift) - 0.2);
        fill(bodyRegion(rump), c_[Part::Rump]);
    }
    // Ends the clip to the oval but not the one to the silhouette. Patterns and marks also lie on
    // the neck, so they need the wider clip, and they still cannot leave the bird.
    p_.restore();

    drawBodyPatterns();
    drawBodyMarks();
    p_.restore();
}

void Artist::drawBodyPatterns() {
    const BodyShape& s = g_.s;
    const double shift = s.sideShift;
    // Marks are sized for a body half-depth of 19 and grow or shrink in proportion, so the number
    // of streaks across a breast is much the same on a small bird and a large one.
    const double scale = s.bodyB / 19.0;
    // The underparts together with the front of the lower half of the visible neck, so that
    // streaks run on from the breast up the foreneck. The head is taken out because its own marks
    // follow later.
    QPainterPath under =
        bodyRegion(underPolygon(shift))
            .united(g_.foreTube.intersected(neckSlice(0, g_.tBody + (g_.tHead - g_.tBody) * 0.5)));
    under = under.subtracted(g_.headPath);
    QPainterPath upper = bodyRegion(upperPolygon(shift)).intersected(g_.bodyPath);
    // Shared by the scatter calls below, which go on with one sequence. Adding or removing one
    // pattern therefore shifts the marks of the patterns drawn after it.
    unsigned st = seed_ * 2654435761u + 17;

    auto scatter = [&](const QPainterPath& clip, double du, double dv, double u0, double u1,
                       double v0, double v1, const std::function<void(QPointF, QPointF)>& mark) {
        p_.save();
        p_.setClipPath(clip, Qt::IntersectClip);
        int row = 0;
        // Odd rows start half a step in, like bricks, and the marks are shifted at random by up to
        // 22.5 percent of the column step and 20 percent of the row step: with a step of 0.24 that
        // is 0.054. This breaks up the grid without letting neighbours in a row run into one
        // another.
        for (double v = v0; v <= v1; v += dv, ++row)
            for (double u = u0 + (row % 2) * du * 0.5; u <= u1; u += du) {
                const double ju = (frand(st) - 0.5) * du * 0.45, jv = (frand(st) - 0.5) * dv * 0.4;
                const QPointF at = g_.body.map(QPointF(u + ju, v + jv));
                // A second point a little further back gives the direction of the body's axis
                // after tilt, passed on as a unit vector so that marks can lie along the bird.
                const QPointF along = g_.body.map(QPointF(u + ju + 0.1, v + jv)) - at;
                mark(at, along / std::max(1e-9, length(along)));
            }
        p_.restore();
    };

    const QPainterPath breast =
        bodyRegion(underSlice(-1.8, -0.42, shift, 2.5, 0.25))
            .united(g_.foreTube.intersected(neckSlice(0, g_.tBody + (g_.tHead - g_.tBody) * 0.4)))
            .subtracted(g_.headPath);
    const QPainterPath belly = bodyRegion(underSlice(-0.42, 0.62, shift, 2.5, 0.0));
    QPolygonF flankPoly;
    for (int i = 0; i <= 10; ++i) {
        const double u = -0.38 + 1.2 * i / 10;
        flankPoly << QPointF(u, splitAt(u, shift) - 0.02);
    }
    for (int i = 10; i >= 0; --i) {
        const double u = -0.38 + 1.2 * i / 10;
        flankPoly << QPointF(u + 0.05,
                             splitAt(u, shift) + 0.42 + 0.25 * std::sin(double(i) / 10 * Pi));
    }
    const QPainterPath flanks = bodyRegion(flankPoly);

    auto streaksIn = [&](const QPainterPath& area, const QColor& col) {
        scatter(area, 0.24, 0.21, -1.3, 0.7, -0.5, 0.95, [&](QPointF at, QPointF dir) {
            // Streaks run along the body, a little steeper than its axis, tapering at both ends.
            const QPointF d = QPointF(dir.x() * 0.7 - dir.y() * 0.2, dir.y() * 0.7 + dir.x() * 0.5);
            const QPointF e = d / std::max(1e-9, length(d));
            const QPointF n(-e.y(), e.x());
            // The control points are wid away from the axis, but a quadratic curve reaches just
            // half that far, so wid is the full width of the streak at its middle. The added
            // quarter pixel keeps thin streaks visible on a small picture.
            const double len = 2.1 * scale * s.streakSize,
                         wid = 0.75 * scale * s.streakSize + 0.25 * px_;
            QPainterPath streak;
            streak.moveTo(at - e * len);
            streak.quadTo(at + n * wid, at + e * len);
            streak.quadTo(at - n * wid, at - e * len);
            fill(streak, col);
        });
    };
    auto spotsIn = [&](const QPainterPath& area, const QColor& col) {
        scatter(area, 0.2, 0.2, -1.3, 0.7, -0.5, 0.95, [&](QPointF at, QPointF) {
            fill(ellipsePath(at, 1.4 * scale * s.streakSize, 1.6 * scale * s.streakSize), col);
        });
    };
    auto barsIn = [&](const QPainterPath& area, const QColor& col) {
        p_.save();
        p_.setClipPath(area, Qt::IntersectClip);
        const QPointF across = g_.body.map(QPointF(0, 1)) - g_.body.map(QPointF(0, 0));
        const QPointF along = g_.body.map(QPointF(1, 0)) - g_.body.map(QPointF(0, 0));
        const QPointF ax = along / length(along), cx = across / length(across);
        const double step = 2.9 * scale;
        // Bars are laid out from the model origin, which works because the body transform has no
        // translation and is centred there. They overrun the body in both directions and the clip
        // trims them.
        for (double k = -s.bodyA * 1.6; k < s.bodyA * 1.6; k += step) {
            const QPointF c = ax * k;
            QPainterPath bar;
            bar.moveTo(c - cx * s.bodyB * 2.5);
            bar.lineTo(c + cx * s.bodyB * 2.5);
            stroke(bar, QPen(col, std::max(0.9 * px_, 1.1 * scale)));
        }
        p_.restore();
    };
    if (has("streaks")) streaksIn(under, mark("streaks"));
    if (has("breaststreaks")) streaksIn(breast, mark("breaststreaks"));
    if (has("bellystreaks")) streaksIn(belly, mark("bellystreaks"));
    if (has("flankstreaks")) streaksIn(flanks, mark("flankstreaks"));
    if (has("spots")) spotsIn(under, mark("spots"));
    if (has("breastspots")) spotsIn(breast, mark("breastspots"));
    if (has("flankspots")) spotsIn(flanks, mark("flankspots"));
    if (has("flankbars")) barsIn(flanks, mark("flankbars"));
    if (has("bars")) barsIn(under, mark("bars"));
    if (has("flankline")) {
        std::vector<QPointF> pts;
        for (double u = -0.3; u <= 0.75; u += 0.15)
            pts.push_back(g_.body.map(QPointF(u, splitAt(u, shift) + 0.05)));
        stroke(smoothOpen(pts), QPen(mark("flankline"), std::max(1.4 * px_, s.bodyB * 0.09),
                                     Qt::SolidLine, Qt::RoundCap));
    }
    if (has("scaled")) {
        const QColor col = mark("scaled");
        scatter(under, 0.16, 0.16, -1.4, 0.9, -0.6, 1.0, [&](QPointF at, QPointF) {
            QPainterPath arc;
            arc.moveTo(at + QPointF(-2.0, -0.8) * scale);
            arc.quadTo(at + QPointF(0, 1.8) * scale, at + QPointF(2.0, -0.8) * scale);
            stroke(arc, QPen(col, 0.8 * px_));
        });
    }
    // Any one of the four back marks starts the upper pattern, which looks at them again one by
    // one.
    if (has("backstreaks") || has("backbars") || has("backspots") || has("mottled"))
        drawUpperPattern(upper, 1.0);
}

// Covers an area with the back's marks on a staggered grid in model space, independent of the
// body's tilt. Wings call it with streaks off, so back streaks stay on the body while spots,
// mottling and bars run on over the coverts.
void Artist::drawUpperPattern(const QPainterPath& area, double density, bool streaks) {
    const BodyShape& s = g_.s;
    const double scale = s.bodyB / 19.0;
    // Starts afresh from the seed on every call, so the pattern of the wing does not depend on
    // what was drawn on the back before it.
    unsigned st = seed_ * 40503u + 3;
    const QRectF r = area.boundingRect();
    p_.save();
    p_.setClipPath(area, Qt::IntersectClip);
    const QPointF along0 = g_.body.map(QPointF(1, 0)) - g_.body.map(QPointF(0, 0));
    const QPointF ax = along0 / length(along0);
    // A higher density divides the step: 1.0 gives 4.4 units on a body of half-depth 19. The loops
    // go one step past the area's box so that jittered marks still fill its edges.
    const double step = 4.4 * scale / density;
    int row = 0;
    for (double y = r.top(); y <= r.bottom() + step; y += step * 0.8, ++row)
        for (double x = r.left() + (row % 2) * step * 0.5; x <= r.right() + step; x += step) {
            const QPointF at(x + (frand(st) - 0.5) * step * 0.4,
                             y + (frand(st) - 0.5) * step * 0.3);
            if (streaks && has("backstreaks"))
                line({at - ax * 2.2 * scale, at + ax * 2.2 * scale}, mark("backstreaks"),
                     1.4 * scale / px_ * 0.6 + 0.5);
            if (has("backspots"))
                fill(ellipsePath(at, 1.1 * scale, 0.95 * scale), mark("backspots"));
            if (has("mottled")) {
                QPainterPath arc;
                arc.moveTo(at + QPointF(-2.0, -1.0) * scale);
                arc.quadTo(at + QPointF(0, 2.0) * scale, at + QPointF(2.0, -1.0) * scale);
                stroke(arc, QPen(mark("mottled"), 1.0 * px_ + 0.35 * scale));
            }
        }
    if (has("backbars")) {
        const QPointF cx(-ax.y(), ax.x());
        // Bars are counted out from the centre of the area's box, at right angles to the body's
        // axis, and are long enough to cross the area whatever its tilt; the clip cuts them to it.
        for (double k = -s.bodyA * 3; k < s.bodyA * 3; k += 3.4 * scale) {
            QPainterPath bar;
            const QPointF c = r.center() + ax * k;
            bar.moveTo(c - cx * s.bodyA * 3);
            bar.lineTo(c + cx * s.bodyA * 3);
            stroke(bar, QPen(mark("backbars"), 1.0 * scale + 0.4 * px_));
        }
    }
    p_.restore();
}

// Runs inside drawBody's clip to the silhouette, so marks may be drawn larger than the bird. Where
// two overlap the later one wins: the necklace, for instance, lies over the bib and the breast
// band.
void Artist::drawBodyMarks() {
    const BodyShape& s = g_.s;
    const double shift = s.sideShift;
    if (has("bellypatch"))
        fill(g_.body.map(ellipsePath(QPointF(-0.22, 0.78 + shift * 0.5), 0.3, 0.24))
                 .intersected(bodyRegion(underPolygon(shift))),
             mark("bellypatch"));
    if (has("flankpatch"))
        fill(g_.body.map(ellipsePath(QPointF(0.62, splitAt(0.62, shift) + 0.35), 0.22, 0.32)),
             mark("flankpatch"));
    if (has("sidebar")) {
        QPolygonF bar;
        bar << QPointF(-0.5, splitAt(-0.5, shift) - 0.1)
            << QPointF(-0.4, splitAt(-0.4, shift) - 0.1) << QPointF(-0.36, 1.3)
            << QPointF(-0.46, 1.3);
        fill(bodyRegion(bar), mark("sidebar"));
    }
    if (has("breastband")) {
        // Below a necklace it is the second band (Killdeer), with white between the two.
        const double u1 = has("necklace") ? -0.5 : -0.72, u0 = has("necklace") ? -0.74 : -1.02;
        // Taking the shorter slice from the longer leaves a strip: from u = -1.02 to -0.72 alone,
        // or -0.74 to -0.5 with a necklace. Both slices use the same slant, so the edges run
        // parallel, and the side line is raised by 0.1 to carry the band a little up the side.
        QPainterPath bandPath =
            bodyRegion(underSlice(-1.8, u1, shift - 0.1, 2.5, 0.1))
                .subtracted(bodyRegion(underSlice(-1.8, u0, shift - 0.1, 2.5, 0.1)));
        bandPath = bandPath.subtracted(g_.headPath);
        fill(bandPath, mark("breastband"));
    }
    if (has("bib")) {
        const QPointF chin = g_.head.map(QPointF(-0.45, 0.8));
        const QPointF chest = g_.body.map(QPointF(-0.92, -0.15 + shift));
        const QPointF mid = (chin + chest) / 2;
        const double len = length(chest - chin);
        QPainterPath e;
        // The long half-axis is 0.62 of the distance from chin to chest, so the oval runs past
        // both points by 0.12 of it. The floor by head size keeps the bib broad on a bird whose
        // head sits close to its breast.
        e.addEllipse(QPointF(0, 0), len * 0.62, std::max(len * 0.36, s.headR * 0.55));
        QTransform t;
        // The rotation applies first, about the oval's own centre, and the move to the middle of
        // the throat second. rotate takes degrees, hence the conversion from atan2.
        t.translate(mid.x(), mid.y());
        t.rotate(std::atan2(chest.y() - chin.y(), chest.x() - chin.x()) * 180 / Pi);
        QPainterPath bibPath = t.map(e);
        // A bib stays on the throat and breast, below the eye.
        bibPath = bibPath.subtracted(headRegion(
            QPolygonF({QPointF(-3, -3), QPointF(3, -3), QPointF(3, 0.25), QPointF(-3, 0.25)})));
        bibPath = bibPath.intersected(
            g_.foreTube.united(bodyRegion(underPolygon(shift)))
                .united(headRegion(QPolygonF(
                    {QPointF(-3, 0.2), QPointF(0.6, 0.2), QPointF(0.6, 3), QPointF(-3, 3)}))));
        fill(bibPath, mark("bib"));
    }
    if (has("necklace")) {
        // A band across the foot of the throat or the upper breast.
        QPainterPath band =
            bodyRegion(underSlice(-1.8, -0.86, shift - 0.15, 2.5, 0.05))
                .subtracted(bodyRegion(underSlice(-1.8, -1.1, shift - 0.15, 2.5, 0.05)));
        const double t0 = g_.tBody - 0.02, t1 = g_.tBody + (g_.tHead - g_.tBody) * 0.3;
        // The neck part starts 0.02 below the point where the neck leaves the body, so that it
        // joins the strip on the breast. The floor of zero is required because neckSlice cannot
        // take a negative fraction.
        band = band.united(neckSlice(std::max(0.0, t0), t1).intersected(g_.foreTube));
        fill(band.subtracted(g_.headPath), mark("necklace"));
    }
    if (has("chestspot"))
        fill(g_.body.map(ellipsePath(QPointF(-0.84, 0.05 + shift), 0.1, 0.16)), mark("chestspot"));
    if (has("neckstripes")) {
        // A loon's necklace: fine pale stripes across the middle of the neck, and a patch
        // of them on the side of the breast.
        const double visible = g_.tHead - g_.tBody;
        // The band covers 30 percent of the visible neck but at least 0.08 of the spine, so a neck
        // drawn in still shows the stripes.
        const double t0 = g_.tBody + visible * 0.3, t1 = t0 + std::max(0.08, visible * 0.3);
        const QPainterPath band = neckSlice(t0, t1).intersected(g_.tube).subtracted(g_.headPath);
        const QPainterPath side =
            g_.body.map(ellipsePath(QPointF(-0.78, -0.22 + shift), 0.16, 0.26))
                .subtracted(g_.headPath);
        const QColor col = mark("neckstripes");
        for (const QPainterPath& area : {band, side}) {
            const QRectF r = area.boundingRect();
            // About nine stripes across the area, but no closer than 2.2 pixels, where they would
            // blur into a grey patch. An area 36 wide gets a step of 4 and stripes 1.7 wide.
            const double step = std::max(2.2 * px_, r.width() / 9);
            p_.save();
            p_.setClipPath(area, Qt::IntersectClip);
            for (double x = r.left() + step * 0.5; x < r.right(); x += step)
                stroke(polygonPath(QPolygonF({QPointF(x, r.top()), QPointF(x, r.bottom())})),
                       QPen(col, std::max(0.8 * px_, step * 0.42), Qt::SolidLine, Qt::FlatCap));
            p_.restore();
        }
    }
    if (has("collar") || has("neckpatch")) {
        const double visible = g_.tHead - g_.tBody;
        if (has("collar")) {
            const double t0 = g_.tBody + visible * 0.1;
            const double t1 = t0 + std::max(0.05, visible * 0.22);
            fill(neckSlice(t0, t1).intersected(g_.tube).subtracted(g_.headPath), mark("collar"));
        }
        if (has("neckpatch")) {
            const size_t i = std::min(g_.spine.size() - 1,
                                      size_t((g_.tBody + visible * 0.55) * (g_.spine.size() - 1)));
            // A third of the way from the middle of the neck to its hind edge, so the patch sits
            // on the side of the neck towards the nape. Its size follows the neck's width at that
            // sample.
            const QPointF c = g_.spine[i] + (g_.back[i] - g_.spine[i]) * 0.35;
            fill(ellipsePath(c, g_.widths[i] * 0.38, g_.widths[i] * 0.3), mark("neckpatch"));
        }
    }
}

void Artist::drawHead() {
    if (g_.s.frontal) {
        drawFrontalHead();
        return;
    }
    p_.save();
    // Cuts the large shapes below, and the marks drawn by drawHeadMarks, to the head. The crown
    // and throat polygons reach to 3 head radii and rely on it.
    p_.setClipPath(g_.headPath);
    const QPointF e = g_.s.eye;
    fill(g_.headPath, c_[Part::Face], PictureRegion::Face);
    fill(headEllipse(QPointF(1.05, 0.3), 0.75, 0.9), c_[Part::Nape]);
    // The brow is 0.3 head radii above the eye, as y points down. The crown's lower edge follows
    // it and drops towards the nape, so a template with a lower eye also gets a deeper crown.
    const double brow = e.y() - 0.3;
    fill(headRegion(QPolygonF({QPointF(-3, brow + 0.08), QPointF(-3, -3), QPointF(3, -3),
                               QPointF(3, brow + 0.3), QPointF(1.0, brow + 0.12),
                               QPointF(0.3, brow - 0.02), QPointF(-0.2, brow)})),
         c_[Part::Crown], PictureRegion::Crown);
    if (has("crest") && g_.s.crest == CrestKind::Hood)
        fill(headEllipse(QPointF(0.62, -0.32), 0.72, 0.62), mark("crest"));
    const double tt = g_.s.throatTop;
    // The throat's upper edge runs level from the bill and then falls away behind it, from
    // throatTop to half a head radius lower, which leaves the cheek in the face's colour.
    fill(headRegion(QPolygonF({QPointF(-3, tt), QPointF(-0.7, tt), QPointF(-0.3, tt + 0.22),
                               QPointF(0.35, tt + 0.5), QPointF(0.8, 3), QPointF(-3, 3)})),
         c_[Part::Throat], PictureRegion::Throat);
    drawHeadMarks();
    p_.restore();
}

// Expects drawHead's clip to be active. Many marks are placed relative to the eye and move with it
// when a template shifts the eye; the malar stripe, chin, crown patch and nape patch are fixed to
// the head. Broad areas mostly come before narrow lines, so an eyestripe stays visible on a mask.
void Artist::drawHeadMarks() {
    const QPointF e = g_.s.eye;
    // The disk is centred a little behind and below the eye and outlined at once, so the marks
    // that follow lie over its rim.
    if (has("facialdisk")) {
        const QColor col = mark("facialdisk");
        const QPainterPath disk = headEllipse(QPointF(e.x() + 0.15, e.y() + 0.18), 0.66, 0.74);
        fill(disk, col, PictureRegion::Face);  // an owl's face is its disk
        outline(disk, col.darker(150), 1.6);
    }
    if (has("cheekpatch"))
        fill(headEllipse(QPointF(e.x() + 0.32, e.y() + 0.52), 0.52, 0.33), mark("cheekpatch"));
    if (has("headstripes"))
        fill(headBand({QPointF(-0.85, e.y() - 0.42), QPointF(0.0, e.y() - 0.55),
                       QPointF(0.95, e.y() - 0.38)},
                      0.25),
             mark("headstripes"));
    if (has("crownpatch")) fill(headEllipse(QPointF(-0.05, -0.86), 0.5, 0.2), mark("crownpatch"));
    if (has("napepatch")) fill(headEllipse(QPointF(0.78, -0.2), 0.3, 0.38), mark("napepatch"));
    if (has("mask"))
        fill(headBand({QPointF(-1.0, e.y() + 0.02), QPointF(e.x(), e.y() + 0.03),
                       QPointF(e.x() + 0.7, e.y() + 0.12)},
                      0.42),
             mark("mask"));
    if (has("eyepatch"))
        fill(headEllipse(QPointF(e.x() + 0.06, e.y() + 0.03), 0.32, 0.29), mark("eyepatch"));
    if (has("eyestripe"))
        fill(headBand({QPointF(-0.95, e.y() + 0.03), QPointF(e.x(), e.y() + 0.02),
                       QPointF(e.x() + 0.95, e.y() + 0.14)},
                      0.14),
             mark("eyestripe"));
    if (has("lores"))
        fill(headBand({QPointF(-0.95, e.y() + 0.06), QPointF(e.x(), e.y())}, 0.15), mark("lores"));
    if (has("eyebrow"))
        fill(headBand({QPointF(e.x() - 0.45, e.y() - 0.28), QPointF(e.x() + 0.2, e.y() - 0.34),
                       QPointF(e.x() + 1.0, e.y() - 0.2)},
                      0.15),
             mark("eyebrow"));
    if (has("malar"))
        fill(headBand({QPointF(-0.72, 0.42), QPointF(-0.35, 0.62), QPointF(0.05, 0.82)}, 0.15),
             mark("malar"));
    if (has("earpatch"))
        fill(headEllipse(QPointF(e.x() + 0.5, e.y() + 0.18), 0.2, 0.22), mark("earpatch"));
    if (has("facespot"))
        fill(headEllipse(QPointF(-0.68, e.y() + 0.12), 0.17, 0.17), mark("facespot"));
    if (has("chin")) fill(headEllipse(QPointF(-0.74, 0.3), 0.36, 0.3), mark("chin"));
    // Just the bar from the bill to the eye. The ring that completes it is added by drawEyeAt,
    // after the head is finished.
    if (has("spectacles"))
        fill(headBand({QPointF(-0.95, e.y() + 0.05), QPointF(e.x() - 0.1, e.y())}, 0.12),
             mark("spectacles"));
    if (has("eyecomb"))
        fill(headEllipse(QPointF(e.x() + 0.02, e.y() - 0.24), 0.3, 0.12), mark("eyecomb"));
}

// An owl's head as a birder meets it, turned to face him: the crown above, the facial disk
// in two halves round the eyes, the throat below it.
void Artist::drawFrontalHead() {
    p_.save();
    p_.setClipPath(g_.headPath);
    fill(g_.headPath, c_[Part::Crown], PictureRegion::Crown);
    fill(headEllipse(QPointF(0, 1.0), 0.5, 0.34), c_[Part::Throat], PictureRegion::Throat);
    const QColor disk = has("facialdisk") ? mark("facialdisk") : c_[Part::Face];
    // Two ovals 0.34 either side of the middle and 0.5 in half-width overlap by 0.32 at the
    // centre. United first, they are outlined as one figure without a line between the eyes.
    const QPainterPath halves = headEllipse(QPointF(-0.34, 0.1), 0.5, 0.6)
                                    .united(headEllipse(QPointF(0.34, 0.1), 0.5, 0.6));
    fill(halves, disk, PictureRegion::Face);
    outline(halves, disk.darker(150), 1.6);
    // The two sides are mirrored by the sign. This head does not go through drawHeadMarks, so a
    // mark needs its own code here to appear on a bird facing the viewer.
    for (double side : {-1.0, 1.0}) {
        const QPointF eye(side * FrontalEyeX, FrontalEyeY);
        if (has("eyepatch"))
            fill(headEllipse(eye + QPointF(0, 0.02), 0.24, 0.22), mark("eyepatch"));
        if (has("eyebrow"))
            fill(headBand({QPointF(side * 0.05, 0.02), QPointF(side * 0.26, -0.28),
                           QPointF(side * 0.58, -0.3)},
                          0.12),
                 mark("eyebrow"));
        if (has("malar"))
            fill(headBand({QPointF(side * 0.08, 0.66), QPointF(side * 0.36, 0.6)}, 0.13),
                 mark("malar"));
        if (has("earpatch"))
            fill(headEllipse(QPointF(side * 0.72, 0.2), 0.14, 0.2), mark("earpatch"));
    }
    p_.restore();
}

// A small wedge in head-local coordinates, hanging from just below the eyes. The template's bill
// kind and length play no part in it.
void Artist::drawFrontalBill() {
    const QColor bill = c_[Part::Bill];
    const QPainterPath path =
        smoothClosed({g_.head.map(QPointF(-0.12, 0.06)), g_.head.map(QPointF(0.12, 0.06)),
                      g_.head.map(QPointF(0.07, 0.3)), g_.head.map(QPointF(0.0, 0.42)),
                      g_.head.map(QPointF(-0.07, 0.3))},
                     0.7);
    fill(path, bill, PictureRegion::Bill);
    outline(path, outlineOf(bill), 0.8);
}

void Artist::drawWing() {
    const QColor wing = c_[Part::Wings];
    const QColor flight = c_[Part::Flight];
    fill(g_.wing, wing, PictureRegion::Wings);
    p_.save();
    p_.setClipPath(g_.wing);
    const BodyShape& s = g_.s;
    const double f = s.wingFront, tu = s.wingTipU;
    // Corners are body-local and may lie far outside the wing, as the values of 3 do: the clip to
    // the wing trims them. The slanting inner edges are what give the feather groups their slope.
    auto wingRegion = [&](std::vector<QPointF> local) {
        QPolygonF poly;
        for (auto q : local) poly << q;
        return g_.body.map(polygonPath(poly));
    };
    // Flight feathers: the rear part of the folded wing.
    const double pu = f + (tu - f) * 0.52;
    // The flight feathers begin at 0.52 of the way from the wing's front to its tip: from -0.5 to
    // 1.1 that is about 0.33. The edge leans forward by 0.25 at the bottom, and the coverts'
    // pattern ends along the same line.
    fill(wingRegion({{pu, -3}, {tu + 1, -3}, {tu + 1, 3}, {pu - 0.25, 3}}), flight);
    // Coverts area gets the upperpart pattern.
    if (has("backspots") || has("mottled") || has("backbars"))
        drawUpperPattern(wingRegion({{f - 1, -3}, {pu, -3}, {pu - 0.25, 3}, {f - 1, 3}}), 1.0,
                         false);
    if (has("wingspots")) {
        unsigned st = seed_ + 99;
        // Sixteen spots, whatever the wing's size, between 10 and 85 percent of its length. The
        // state is separate from the back pattern's, so the two can change without disturbing each
        // other.
        for (int i = 0; i < 16; ++i) {
            const double u = f + (tu - f) * (0.1 + 0.75 * frand(st));
            const double v = s.wingTop * 0.7 + (s.wingBottom - s.wingTop * 0.7) * frand(st);
            fill(g_.body.map(ellipsePath(QPointF(u, v), 0.04, 0.07)), mark("wingspots"));
        }
    }
    if (has("shoulder"))
        fill(wingRegion({{f - 0.5, -3}, {f + 0.42, -3}, {f + 0.3, 0.0}, {f - 0.5, 0.2}}),
             mark("shoulder"), PictureRegion::WingPatch);
    if (has("wingbars")) {
        const QColor bar = mark("wingbars");
        // Two narrow pale bars across the coverts, from below the scapulars to the edge.
        for (double u : {f + (pu - f) * 0.42, f + (pu - f) * 0.72}) {
            const double v0 = s.wingTop * 0.25 + s.wingBottom * 0.1;
            std::vector<QPointF> pts{g_.body.map(QPointF(u - 0.02, v0)),
                                     g_.body.map(QPointF(u + 0.05, (v0 + s.wingBottom) / 2)),
                                     g_.body.map(QPointF(u + 0.14, s.wingBottom + 0.15))};
            // At least 1.5 pixels wide, as wingbars would otherwise fade on small birds. They are
            // strokes, so in the region map they count as Other and interrupt the wing.
            const double w = std::max(1.5 * px_, s.bodyA * 0.034);
            QPen pen(bar, w, Qt::SolidLine, Qt::FlatCap);
            stroke(smoothOpen(pts), pen);
        }
    }
    if (has("wingpatch")) {
        // At the base of the flight feathers: a duck's speculum, a mockingbird's white flash.
        // A wing that ends high on the side (a swimming duck's) keeps the patch above its edge.
        const double top = std::min(-0.1, s.wingBottom - 0.1);
        // With a wing bottom of 0.5 the patch starts near -0.1; with one of -0.2 it starts near
        // -0.3, still above the wing's lower edge. The lower corners go 0.3 past that edge and are
        // clipped.
        fill(wingRegion({{pu - 0.42, top + s.wingBottom * 0.2},
                         {pu + 0.02, top + s.wingBottom * 0.15},
                         {pu - 0.18, s.wingBottom + 0.3},
                         {pu - 0.62, s.wingBottom + 0.3}}),
             mark("wingpatch"), PictureRegion::WingPatch);
    }
    if (has("wingtips"))
        fill(wingRegion(
                 {{f + (tu - f) * 0.78, -3}, {tu + 1, -3}, {tu + 1, 3}, {f + (tu - f) * 0.72, 3}}),
             mark("wingtips"));
    // Feather edges: a few lines across the flight feathers and along the coverts.
    const QColor edge = outlineOf(flight).lighter(118);
    // The lines start at the lower edge, spaced along the flight feathers, and run together at the
    // wing's tip, as the feathers of a folded wing do.
    for (int i = 1; i <= 3; ++i) {
        const double u = pu + (tu - pu) * (0.18 * i);
        line({g_.body.map(QPointF(u - 0.25, s.wingBottom + 0.1)),
              g_.body.map(QPointF(u + (tu - u) * 0.55, (s.wingTipV + s.wingBottom) / 2)),
              g_.body.map(QPointF(tu + 0.05, s.wingTipV + 0.02))},
             edge, 0.55);
    }
    line({g_.body.map(QPointF(pu - 0.02, s.wingTop)),
          g_.body.map(QPointF(pu - 0.14, (s.wingTop + s.wingBottom) / 2)),
          g_.body.map(QPointF(pu - 0.27, s.wingBottom + 0.2))},
         outlineOf(wing), 0.7);
    p_.restore();
    outline(g_.wing, outlineOf(wing));
}

void Artist::drawBill() {
    if (g_.s.frontal) {
        drawFrontalBill();
        return;
    }
    QColor bill = c_[Part::Bill];
    QColor lower = bill;
    if (g_.s.bill == BillKind::Pouch && has("pouch")) lower = mark("pouch");
    // A pouch of a different colour is kept out of the bill's region. The test compares colours,
    // so a pouch that happens to match the bill counts as bill.
    fill(g_.billLower, lower,
         lower == bill ? PictureRegion::Bill : PictureRegion::Other);  // a pelican's pouch
    fill(g_.billUpper, bill, PictureRegion::Bill);
    const QColor lowerOutline = has("lowerbill") ? mark("lowerbill") : lower;
    // A slice across the bill between two fractions of its length, tall enough for a hooked tip or
    // a hanging pouch. Callers intersect it with the bill, since no clip is set here.
    auto part = [&](double x0, double x1) {
        QPolygonF poly;
        poly << QPointF(x0 * g_.billL, -3 * g_.billD) << QPointF(x1 * g_.billL, -3 * g_.billD)
             << QPointF(x1 * g_.billL, 4 * g_.billD) << QPointF(x0 * g_.billL, 4 * g_.billD);
        return g_.billFrame.map(polygonPath(poly));
    };
    const QPainterPath whole = g_.billUpper.united(g_.billLower);
    // The coloured details from here on are filled without a region and count as Other, which
    // leaves the bill's region with just the bill's own colour.
    if (has("lowerbill")) fill(g_.billLower, mark("lowerbill"));
    if (has("billtip")) fill(part(0.72, 1.3).intersected(whole), mark("billtip"));
    if (has("billband")) fill(part(0.52, 0.72).intersected(whole), mark("billband"));
    if (has("billspot")) {
        // A gull's gonys spot: a round spot on the lower edge near the tip, large enough to
        // be seen at picture size.
        QPainterPath spot;
        // Centred at 0.72 of the length, where the gull's lower edge changes direction. Half of
        // the spot's height falls outside the bill or near its edge, and the intersection trims it
        // to the outline.
        spot.addEllipse(QPointF(0.72 * g_.billL, 0.3 * g_.billD), 0.12 * g_.billL, 0.4 * g_.billD);
        fill(g_.billFrame.map(spot).intersected(whole), mark("billspot"));
    }
    if (has("billbase")) fill(part(-0.5, 0.38).intersected(whole), mark("billbase"));
    if (g_.s.bill == BillKind::Puffin) {
        // The puffin's bill is banded: a pale ridge across it.
        fill(part(0.3, 0.38).intersected(whole), bill.lighter(160));
    }
    if (has("shield")) {
        // Negative x lies behind the bill's base, so the shield climbs from the bill onto the
        // forehead. It shows because the bill is painted after the head.
        const QPainterPath shield =
            smoothClosed({g_.billFrame.map(QPointF(0.05 * g_.billL, -0.35 * g_.billD)),
                          g_.billFrame.map(QPointF(-0.1 * g_.billL, -1.4 * g_.billD)),
                          g_.billFrame.map(QPointF(-0.45 * g_.billL, -1.2 * g_.billD)),
                          g_.billFrame.map(QPointF(-0.3 * g_.billL, -0.2 * g_.billD))},
                         0.9);
        fill(shield, mark("shield"));
        outline(shield, outlineOf(mark("shield")), 0.7);
    }
    if (has("pouch") && g_.s.bill != BillKind::Pouch) {
        // Bare throat skin at the base of the lower mandible.
        const QPainterPath skin =
            smoothClosed({g_.billFrame.map(QPointF(0.0, 0.3 * g_.billD)),
                          g_.billFrame.map(QPointF(0.3 * g_.billL, 0.45 * g_.billD)),
                          g_.billFrame.map(QPointF(-0.05 * g_.billL, 1.6 * g_.billD)),
                          g_.billFrame.map(QPointF(-0.3 * g_.billL, 0.8 * g_.billD))},
                         0.8);
        fill(skin, mark("pouch"));
    }
    // The lower mandible is outlined first, so the upper one's line lies on top where they meet
    // along the gape.
    outline(g_.billLower, outlineOf(lowerOutline), 0.8);
    outline(g_.billUpper, outlineOf(bill), 0.8);
}

void Artist::drawEye() {
    if (!g_.s.frontal) {
        drawEyeAt(g_.eye);
        return;
    }
    for (double side : {-1.0, 1.0})
        drawEyeAt(g_.head.map(QPointF(side * FrontalEyeX, FrontalEyeY)));
}

void Artist::drawEyeAt(QPointF centre) {
    const QColor iris = c_[Part::Eye];
    // At least 1.3 output pixels, so that a small bird still has an eye. The rings and the
    // highlight are sized from this radius and grow with it.
    const double r = std::max(g_.eyeR, 1.3 * px_);
    const bool dark = iris.lightness() < 70;
    if (has("eyering")) {
        // The ring is a larger disk that the iris then covers. With r = 3 and a pixel of 0.5 units
        // the disk's radius is 4.5, leaving a ring 1.5 wide.
        fill(ellipsePath(centre, r * 1.4 + 0.6 * px_, r * 1.4 + 0.6 * px_), mark("eyering"));
    }
    if (has("spectacles"))
        fill(ellipsePath(centre, r * 1.5 + 0.5 * px_, r * 1.5 + 0.5 * px_), mark("spectacles"));
    fill(ellipsePath(centre, r, r), dark ? QColor(0x14, 0x10, 0x0E) : iris);
    // A dark iris gets no separate pupil, since it would not be told apart from it; a pale one
    // shows a pupil of about half its radius.
    if (!dark) fill(ellipsePath(centre, r * 0.52, r * 0.52), QColor(0x10, 0x10, 0x10));
    outline(ellipsePath(centre, r, r), QColor(0x10, 0x10, 0x10, 200), 0.6);
    fill(ellipsePath(centre + QPointF(-r * 0.3, -r * 0.32), r * 0.22, r * 0.22),
         QColor(255, 255, 255, 220));
}

// Lays a faint light over the upper front of the body and darkens it towards the far edge. It goes
// over the finished body and head, while wing, bill and eye are painted afterwards and stay
// unshaded. In the region map blending would change the numbers, so it is left out.
void Artist::drawShading() {
    if (map_) return;
    const BodyShape& s = g_.s;
    p_.save();
    p_.setClipPath(g_.silhouette);
    const QPointF light = g_.body.map(QPointF(-0.3, -0.6));
    QRadialGradient grad(light, s.bodyA * 1.6);
    grad.setColorAt(0, QColor(255, 255, 255, 34));
    grad.setColorAt(0.45, QColor(255, 255, 255, 0));
    grad.setColorAt(0.8, QColor(0, 0, 0, 14));
    grad.setColorAt(1, QColor(0, 0, 0, 40));
    p_.fillPath(g_.silhouette, grad);
    p_.restore();
}

// The order is the depth order of the picture: surroundings, tail, legs and crest lie behind the
// body, the folded wing, bill and eye in front, and the water over everything. The silhouette is
// outlined before the wing, so the wing covers that line where it crosses it.
void Artist::draw() {
    drawEnvironmentBehind();
    drawTail();
    drawLegs(true);
    drawCrestBehind();
    drawLegs(false);
    drawBody();
    drawHead();
    drawShading();
    outline(g_.silhouette, QColor(0x30, 0x2C, 0x28, 220), 1.1);
    drawWing();
    drawBill();
    drawEye();
    drawEnvironmentFront();
}

// The upper side shows the back, rump, tail and upperwing; `underwing=` in the plumage (the
// colour of the underwing coverts) turns the bird to show its underside instead.
void Artist::drawFlying() {
    const bool below = has("underwing");
    // Wings and tail come before the body, which hides their roots. No crest shapes and no
    // surroundings are drawn in flight.
    drawSpreadWing(0, below);
    drawSpreadWing(1, below);
    drawTail();
    if (has("feet")) {
        for (const auto& leg : g_.trailingLegs) {
            line(leg, c_[Part::Legs], g_.s.legWidth * 0.7 / px_);
            const QPointF d = leg[1] - leg[0];
            // The foot is the last stretch of the leg, a tenth of the tail's length, painted
            // thicker and in the feet's colour over the end of the leg.
            const QPointF toe = leg[1] - d / std::max(1e-9, length(d)) * g_.s.tailLen * 0.1;
            line({toe, leg[1]}, mark("feet"), g_.s.legWidth * 1.1 / px_);
        }
    }
    drawFlyingBody(below);
    drawHead();
    drawShading();
    outline(g_.silhouette, QColor(0x30, 0x2C, 0x28, 220), 1.1);
    drawBill();
    drawEye();
}

void Artist::drawSpreadWing(int which, bool below) {
    const auto& wing = g_.wings[which];
    // The far wing a shade darker, so the two read as two.
    auto shade = [&](QColor c) { return which == 0 ? c.darker(107) : c; };
    const QColor coverts = shade(below ? mark("underwing") : c_[Part::Wings]);
    const QColor flight = shade(c_[Part::Flight]);
    const double S = g_.span;
    // A band of the wing between two fractions of its breadth (0 leading edge, 1 trailing),
    // each a function of the fraction along the span, from s0 to s1 of the span.
    auto band = [&](const std::function<double(double)>& a, const std::function<double(double)>& b,
                    double s0, double s1) {
        // The edges are sampled in wing-local units and then mapped, so one pattern serves both
        // wings. A fraction of 0.5 at a place where the edges are 0 and 20 lies 10 behind the
        // leading edge; fractions below 0 or above 1 go outside the wing and are clipped.
        QPolygonF poly;
        const int n = 24;
        for (int i = 0; i <= n; ++i) {
            const double t = s0 + (s1 - s0) * i / n, sp = t * S;
            poly << QPointF(sp, g_.leading(sp) + a(t) * (g_.trailing(sp) - g_.leading(sp)));
        }
        for (int i = n; i >= 0; --i) {
            const double t = s0 + (s1 - s0) * i / n, sp = t * S;
            poly << QPointF(sp, g_.leading(sp) + b(t) * (g_.trailing(sp) - g_.leading(sp)));
        }
        return wing.frame.map(polygonPath(poly));
    };
    const double w = g_.wristS / S;
    // The coverts take the front half of the arm and narrow along the hand, where the
    // primaries make most of the wing.
    auto covertEdge = [w](double t) {
        // Up to the wrist the coverts take 52 percent of the breadth, and from there they narrow
        // evenly to about 10 percent at the tip. With the wrist at 0.4, a point at 0.7 of the span
        // gets 0.31.
        return t <= w ? 0.52 : 0.52 * (1 - 0.8 * (t - w) / (1 - w));
    };
    // Beyond the edges, so that a band's edge on the outline leaves no seam.
    auto zero = [](double) { return -0.3; };
    auto one = [](double) { return 1.3; };
    // The whole wing takes the flight feathers' colour first and the coverts go over it, so the
    // trailing part needs no area of its own. It counts as Other in the region map until a named
    // area covers it.
    fill(wing.path, flight);
    p_.save();
    p_.setClipPath(wing.path);
    if (below) {
        // Underneath, the coverts stop near the wrist and the leading edge is dark, as the
        // flight feathers are.
        fill(band(
                 zero, [&](double t) { return covertEdge(t) * 1.2; }, -0.1, w + (1 - w) * 0.4),
             coverts);
        fill(band(
                 zero, [](double) { return 0.1; }, -0.1, 1.05),
             flight);
    } else {
        fill(band(zero, covertEdge, -0.1, 1.05), coverts, PictureRegion::Wings);
    }
    // Limited to the arm, from the body to the wrist, and just on the upper side. The pattern's
    // grid is in model space, so the two wings do not mirror each other mark for mark.
    if (!below && (has("backspots") || has("mottled") || has("backbars")))
        drawUpperPattern(band(zero, covertEdge, 0.0, w), 1.0, false);
    if (has("wingbars")) {
        // A bar across the coverts, from the body towards the wrist: a storm-petrel's pale
        // carpal bar, the dark bar under a Mottled Petrel's wing.
        fill(band([](double) { return 0.2; }, [&](double t) { return covertEdge(t) * 0.92; }, 0.04,
                  w * 1.05),
             shade(mark("wingbars")));
    }
    if (!below && has("shoulder"))
        fill(band(
                 zero, [](double) { return 0.18; }, 0.0, w),
             shade(mark("shoulder")), PictureRegion::WingPatch);
    if (has("wingtips")) fill(band(zero, one, w + (1 - w) * 0.5, 1.05), shade(mark("wingtips")));
    if (has("wingpatch"))
        // The pale flash at the base of the primaries (a skua's, a jaeger's, a nighthawk's).
        fill(band([&](double t) { return covertEdge(t) * 0.7; }, [](double) { return 0.75; },
                  w + (1 - w) * 0.18, w + (1 - w) * 0.42),
             shade(mark("wingpatch")), PictureRegion::WingPatch);
    // A stripe along the bases of the flight feathers: broad (a Black-tailed Godwit's) or a
    // narrow line (a Hudsonian's).
    if (has("wingstripe"))
        fill(band(
                 covertEdge, [&](double t) { return covertEdge(t) + 0.3; }, 0.06, 0.88),
             shade(mark("wingstripe")));
    if (has("wingline"))
        fill(band(
                 covertEdge, [&](double t) { return covertEdge(t) + 0.12; }, 0.1, 0.82),
             shade(mark("wingline")));
    // Feather lines along the flight feathers.
    const QColor edge = outlineOf(flight).lighter(118);
    // Five lines spread over the first three quarters of the hand, from 0.55 of the breadth out to
    // the trailing edge. They start nearer the body than they end, which fans them towards the
    // tip.
    for (int i = 1; i <= 5; ++i) {
        const double t = w + (1 - w) * i / 6.5, sp = t * S;
        line({wing.frame.map(QPointF(sp - S * 0.06,
                                     g_.leading(sp) + 0.55 * (g_.trailing(sp) - g_.leading(sp)))),
              wing.frame.map(QPointF(sp + S * 0.02, g_.trailing(sp) + 0.5))},
             edge, 0.5);
    }
    p_.restore();
    // Takes the darker of the two colours for the edge, so that a pale underwing or pale coverts
    // still have a clear outline.
    outline(wing.path, outlineOf(coverts.lightness() > flight.lightness() ? flight : coverts));
}

void Artist::drawFlyingBody(bool below) {
    p_.save();
    p_.setClipPath(g_.silhouette);
    // A strip across the full breadth of the body. Seen in plan there is no side line, so the
    // parts follow one another from head to tail and just the u values matter.
    auto across = [&](double u0, double u1) {
        return bodyRegion(
            QPolygonF({QPointF(u0, -2.5), QPointF(u1, -2.5), QPointF(u1, 2.5), QPointF(u0, 2.5)}));
    };
    if (below) {
        fill(g_.silhouette, c_[Part::Belly], PictureRegion::Belly);
        fill(g_.tube, c_[Part::Foreneck]);
        fill(across(-2.5, -0.3), c_[Part::Breast], PictureRegion::Breast);
        fill(across(0.45, 2.5), c_[Part::Undertail]);
    } else {
        fill(g_.silhouette, c_[Part::Back], PictureRegion::Back);
        fill(g_.tube, c_[Part::Hindneck]);
        fill(across(0.5, 2.5), c_[Part::Rump]);
        // Stops at u = 0.5, where the rump begins, so the rump keeps its plain colour.
        if (has("backstreaks") || has("backbars") || has("backspots") || has("mottled"))
            drawUpperPattern(g_.bodyPath.intersected(across(-2.5, 0.5)), 1.0);
        if (has("collar"))
            fill(g_.tube.united(across(-2.5, -0.85)).subtracted(g_.headPath), mark("collar"));
    }
    p_.restore();
}

QRectF boundsOf(const Geometry& g) {
    QRectF r = g.silhouette.boundingRect();
    r |= g.tail.boundingRect();
    r |= g.wing.boundingRect();
    r |= g.billUpper.boundingRect();
    r |= g.billLower.boundingRect();
    if (g.flying)
        for (const auto& w : g.wings) r |= w.path.boundingRect();
    for (const auto& leg : g.legs) {
        // A point has no size, and QRectF leaves a rectangle of zero width and height out of a
        // union. The tenth of a unit makes the point count.
        for (auto q : leg.bone) r |= QRectF(q, QSizeF(0.1, 0.1));
        for (const auto& toe : leg.toes)
            for (auto q : toe) r |= QRectF(q, QSizeF(0.1, 0.1));
    }
    return r;
}

}  // namespace

unsigned seedFor(const std::string& code) {
    unsigned h = 2166136261u;
    // The result depends on the order of the characters as well as on which they are. The cast to
    // unsigned char gives characters above 127 the same value whether or not plain char is signed,
    // so a code yields the same seed on different platforms. An empty code gives the starting
    // value.
    for (char c : code) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

namespace {

// The bird's geometry and where it lies in the picture.
struct Layout {
    Geometry g;
    // The part of model space to be shown, including water, branch or trunk, while g.birdBounds is
    // the bird alone. scale is in output pixels per model unit.
    QRectF bounds;
    double scale = 1;
    bool flying = false;
};

// Both the picture and its region map start from this layout, which is what makes their pixels
// correspond. It also completes the geometry, so an Artist must not be given a Geometry straight
// from build.
Layout layOut(const BodyShape& shape, const Plumage& plumage, const PaintOptions& options) {
    Layout l;
    // The hood needs the plumage's crest mark as well as the template's form; otherwise the head
    // keeps its plain outline.
    const bool hood = plumage.has("crest") && shape.crest == CrestKind::Hood;
    l.flying = plumage.code == FlightPlumage;
    const bool flying = l.flying;
    l.g = flying ? buildFlight(shape, hood) : build(shape, hood);
    Geometry& g = l.g;
    const BodyShape& s = g.s;
    // boundsOf does not know the crests and plumes, whose paths are made only while drawing, so
    // room for them is added from the head's box below.
    QRectF bounds = boundsOf(g);
    // Crests, tufts and plumes stand above the head.
    const QRectF headBox = g.headPath.boundingRect();
    if (plumage.has("crest") || plumage.has("eartufts") || plumage.has("topknot"))
        bounds |= headBox.adjusted(0, -headBox.height() * 0.45, 0, 0);
    // For an untilted head of plain outline the box is two radii wide, so this reaches 3.2 radii
    // behind the head's centre, beyond the plumes' last point at 2.6.
    if (plumage.has("plumes")) bounds |= headBox.adjusted(0, 0, headBox.width() * 1.1, 0);
    if (flying && plumage.has("feet"))
        for (const auto& leg : g.trailingLegs)
            for (auto q : leg) bounds |= QRectF(q, QSizeF(0.1, 0.1));
    if (plumage.has("crest") && s.crest == CrestKind::Shaggy)
        bounds |= headBox.adjusted(0, -headBox.height() * 0.2, headBox.width() * 0.2, 0);
    // Taken before the surroundings are added, because trunk, branch and water are themselves laid
    // out from the bird's own extent.
    g.birdBounds = bounds;

    // The lowest point of toes and feet is the largest y. Without legs the value stays far
    // negative, and the poses that have no legs do not use it.
    double ground = -1e9;
    for (const auto& leg : g.legs)
        for (const auto& toe : leg.toes)
            for (auto q : toe) ground = std::max(ground, q.y());
    for (const auto& leg : g.legs) ground = std::max(ground, leg.bone.back().y());
    g.groundY = ground;
    g.perchY = ground + 0.6;
    if (flying) {
        // no perch, water or trunk
    } else if (s.pose == Pose::Perch) {
        bounds.setBottom(std::max(bounds.bottom(), g.perchY + 3));
    }
    if (s.pose == Pose::Water && !flying) {
        g.waterY = g.body.map(QPointF(0, s.waterV)).y();
        // Sets the bottom outright and does not take the larger value: the part of the body under
        // water should not claim room in the picture.
        bounds.setBottom(g.waterY + std::max(6.0, s.bodyB * 0.45));
    }
    if (s.pose == Pose::Trunk && !flying) {
        g.trunkX = g.body.map(QPointF(0, 1)).x() - 1.5 - s.bodyB * 0.05;
        // Shows at least 60 percent of the trunk's width to the left of the bird's feet; the rest
        // may fall outside the picture.
        bounds.setLeft(std::min(bounds.left(), g.trunkX - std::max(12.0, s.bodyB * 1.2) * 0.6));
    }
    l.bounds = bounds;
    const double avW = options.size.width() - 2 * options.margin;
    const double avH = options.size.height() - 2 * options.margin;
    // The smaller of the two ratios fits both directions and keeps the proportions. A bird 100 by
    // 60 in a free area of 300 by 220 gets 3, not 3.67. The bounds must have some width and
    // height.
    l.scale = std::min(avW / bounds.width(), avH / bounds.height());
    return l;
}

void drawLaidOut(QPainter& painter, const Layout& l, const Plumage& plumage,
                 const PaintOptions& options, bool regionMap) {
    // The calls apply to a point in reverse: the centre of the bounds moves to the origin, is
    // scaled, and lands in the middle of the picture. The pixel size given to the Artist ignores
    // supersampling, so line widths are the same in the finished picture for any sample count.
    painter.translate(options.size.width() / 2.0, options.size.height() / 2.0);
    painter.scale(l.scale, l.scale);
    painter.translate(-l.bounds.center());
    Artist artist(painter, l.g, plumage, 1.0 / l.scale, options.seed, regionMap);
    if (l.flying)
        artist.drawFlying();
    else
        artist.draw();
}

}  // namespace

QImage paintBird(const BodyShape& shape, const Plumage& plumage, const PaintOptions& options) {
    const Layout l = layOut(shape, plumage, options);
    // Values below 1 count as 1, which paints at final size and skips the scaling at the end.
    const int ss = std::max(1, options.supersample);
    QImage image(options.size * ss, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is returned or scaled.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Goes first, so the rest of the drawing works in output pixels and needs no knowledge of
        // the larger image.
        painter.scale(ss, ss);
        drawLaidOut(painter, l, plumage, options, false);
    }
    if (ss == 1) return image;
    return image.scaled(options.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage paintRegionMap(const BodyShape& shape, const Plumage& plumage, const PaintOptions& options) {
    const Layout l = layOut(shape, plumage, options);
    QImage image(options.size, QImage::Format_RGB32);
    // The background starts as None, which tells untouched pixels from those drawn without a named
    // part, which are Other.
    image.fill(QColor(static_cast<int>(PictureRegion::None), 0, 0));
    {
        QPainter painter(&image);
        // Blending at edges would mix two region numbers into a third that means something else.
        // For the same reason the map is painted at its final size and not scaled down.
        painter.setRenderHint(QPainter::Antialiasing, false);
        drawLaidOut(painter, l, plumage, options, true);
    }
    return image;
}

const char* regionName(PictureRegion region) {
    // The names stand in the order of PictureRegion's values, since the region is used as the
    // index; a region added in the middle needs its name at the same place. Too many names fail to
    // compile, while too few leave null pointers at the end.
    static const char* const names[PictureRegionCount] = {
        "none", "other", "crown",      "face", "throat", "breast", "belly",
        "back", "wings", "wing patch", "tail", "bill",   "legs"};
    return names[static_cast<size_t>(region)];
}

}  // namespace featherly::paint
