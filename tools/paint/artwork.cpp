/*
 * Draws the icons with vector paths and returns them as named images. A table links each file name
 * to a drawing function, and each function works in the same 32-unit square without knowing the
 * final size or the background. One shared routine sets up the canvas, calls the function and
 * scales the result down. It runs twice for each table entry, once on an opaque ground and once on
 * a transparent one.
 */
#include "paint/artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

namespace featherly::paint {

namespace {

constexpr int IconSize = 32;
// Icons are painted at 128 x 128 and reduced, so that thin strokes come out smoother than
// antialiasing alone would give.
constexpr int Supersample = 4;
// The face of the program's 3-D buttons; bitmaps have no transparency, so an icon for a
// button is drawn on it.
const QColor ButtonFace(192, 192, 192);

using Drawing = std::function<void(QPainter&)>;

// Draws on a 32 x 32 grid (in a larger image, scaled down smoothly).
QImage drawIcon(const Drawing& draw, const QColor& ground) {
    // Premultiplied alpha lets the smooth scaling mix transparent and coloured pixels without dark
    // fringes.
    QImage big(IconSize * Supersample, IconSize * Supersample, QImage::Format_ARGB32_Premultiplied);
    big.fill(ground);
    {
        // The inner block ends the painter before the image is scaled.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing, true);
        // From here on one unit is one pixel of the finished icon.
        p.scale(Supersample, Supersample);
        draw(p);
    }
    return big.scaled(IconSize, IconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPen pen(const QColor& c, double w) {
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The same path is stroked twice, dark at 6.2 and bright at 4.2 units, which leaves a dark rim one
// unit wide on each side.
void tick(QPainter& p) {
    QPainterPath path;
    path.moveTo(5, 17);
    path.lineTo(12.5, 25);
    path.lineTo(27, 7);
    p.strokePath(path, pen(QColor(0x10, 0x5A, 0x10), 6.2));
    p.strokePath(path, pen(QColor(0x2E, 0xA8, 0x2E), 4.2));
}

void cross(QPainter& p) {
    QPainterPath path;
    path.moveTo(7, 7);
    path.lineTo(25, 25);
    path.moveTo(25, 7);
    path.lineTo(7, 25);
    p.strokePath(path, pen(QColor(0x80, 0x10, 0x10), 6.2));
    p.strokePath(path, pen(QColor(0xDC, 0x24, 0x24), 4.2));
}

// The horn is one filled outline; the sound waves are three arcs that open to the right.
void speaker(QPainter& p) {
    QPainterPath body;
    body.moveTo(4, 12);
    body.lineTo(9, 12);
    body.lineTo(16, 6);
    body.lineTo(16, 26);
    body.lineTo(9, 20);
    body.lineTo(4, 20);
    body.closeSubpath();
    p.fillPath(body, QColor(0x30, 0x30, 0x38));
    p.setPen(pen(QColor(0x1E, 0x5A, 0xB4), 2.2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so each
    // wave runs from 50 degrees below to 50 above the horizontal.
    p.drawArc(QRectF(12, 10, 8, 12), -50 * 16, 100 * 16);
    p.drawArc(QRectF(11, 6, 14, 20), -50 * 16, 100 * 16);
    p.drawArc(QRectF(10, 2, 20, 28), -50 * 16, 100 * 16);
}

void arrow(QPainter& p) {
    QPainterPath path;
    path.moveTo(3, 12);
    path.lineTo(17, 12);
    path.lineTo(17, 5);
    path.lineTo(29, 16);
    path.lineTo(17, 27);
    path.lineTo(17, 20);
    path.lineTo(3, 20);
    path.closeSubpath();
    QLinearGradient g(0, 5, 0, 27);
    g.setColorAt(0, QColor(0x4C, 0x8C, 0xE0));
    g.setColorAt(1, QColor(0x1C, 0x48, 0x9C));
    p.fillPath(path, g);
    p.strokePath(path, pen(QColor(0x10, 0x2C, 0x60), 1.2));
}

// The handle goes first so that the lens covers its upper end.
void magnifier(QPainter& p) {
    p.setPen(pen(QColor(0x5A, 0x3A, 0x1E), 5));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    // The bright centre lies up and left of the lens centre at (13, 13), which makes the glass
    // look curved.
    QRadialGradient glass(QPointF(11, 10), 10);
    glass.setColorAt(0, QColor(0xF4, 0xFA, 0xFF));
    glass.setColorAt(1, QColor(0xA8, 0xCC, 0xEE));
    p.setBrush(glass);
    p.setPen(pen(QColor(0x30, 0x30, 0x38), 2.6));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(pen(QColor(255, 255, 255, 220), 1.6));
    // The glint runs from 100 to 170 degrees, along the upper left of the glass.
    p.drawArc(QRectF(7.5, 7.5, 11, 11), 100 * 16, 70 * 16);
}

void eraser(QPainter& p) {
    // An eraser rubbing out a line: the choices are wiped.
    p.setPen(pen(QColor(0x60, 0x60, 0x68), 1.6));
    p.drawLine(QPointF(3, 28), QPointF(29, 28));
    QPainterPath block;
    block.moveTo(6, 21);
    block.lineTo(18, 7);
    block.lineTo(28, 15);
    block.lineTo(16, 29);
    block.closeSubpath();
    p.fillPath(block, QColor(0xF0, 0x8C, 0xA0));
    // The sleeve's lower corners, (12, 14) and (22, 22), are the midpoints of the block's long
    // sides, so it covers exactly the upper half.
    QPainterPath sleeve;
    sleeve.moveTo(12, 14);
    sleeve.lineTo(18, 7);
    sleeve.lineTo(28, 15);
    sleeve.lineTo(22, 22);
    sleeve.closeSubpath();
    p.fillPath(sleeve, QColor(0x3C, 0x6E, 0xC8));
    // The outline follows both fills, or the sleeve would hide part of it.
    p.strokePath(block, pen(QColor(0x40, 0x30, 0x34), 1.3));
}

void door(QPainter& p) {
    // An open door: leave this window.
    p.fillRect(QRectF(6, 4, 16, 25), QColor(0x50, 0x50, 0x58));
    // The leaf reaches two units below the frame at its free edge, which makes it seem to swing
    // towards the viewer.
    QPainterPath leaf;
    leaf.moveTo(6, 4);
    leaf.lineTo(16, 7);
    leaf.lineTo(16, 31);
    leaf.lineTo(6, 29);
    leaf.closeSubpath();
    p.fillPath(leaf, QColor(0xB0, 0x78, 0x40));
    p.strokePath(leaf, pen(QColor(0x50, 0x30, 0x10), 1.2));
    p.setBrush(QColor(0xF0, 0xD0, 0x40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(13.5, 18), 1.4, 1.4);
    QPainterPath out;
    out.moveTo(19, 17);
    out.lineTo(29, 17);
    out.moveTo(25, 13);
    out.lineTo(29, 17);
    out.lineTo(25, 21);
    p.strokePath(out, pen(QColor(0xC8, 0x20, 0x20), 2.4));
}

void checklist(QPainter& p) {
    // Ticked boxes: the options that shape a search.
    for (int i = 0; i < 3; ++i) {
        // Rows start at 4, 13.5 and 23, so the last box ends at 30, inside the square.
        const double y = 4 + i * 9.5;
        p.setPen(pen(QColor(0x30, 0x30, 0x38), 1.3));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, y, 7, 7));
        p.setPen(pen(QColor(0x30, 0x30, 0x38), 2));
        p.drawLine(QPointF(13, y + 3.5), QPointF(29, y + 3.5));
        // The middle box stays empty to show that the options are choices.
        if (i != 1) {
            QPainterPath t;
            t.moveTo(4.2, y + 3.6);
            t.lineTo(6.3, y + 6);
            t.lineTo(10.5, y - 0.5);
            p.strokePath(t, pen(QColor(0x20, 0x90, 0x20), 2));
        }
    }
}

void typeList(QPainter& p) {
    // A list with one entry chosen: the kinds of search.
    p.setPen(pen(QColor(0x30, 0x30, 0x38), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 3, 26, 26));
    p.fillRect(QRectF(4, 12.5, 24, 6), QColor(0x1E, 0x4E, 0xA8));
    for (int i = 0; i < 4; ++i) {
        const double y = 7 + i * 6;
        // The second row lies on the blue bar and needs white to be readable.
        const QColor c = i == 1 ? Qt::white : QColor(0x40, 0x40, 0x48);
        p.setPen(pen(c, 1.6));
        // Rows end at 24 and 19 in turn, so that they look like words of different length.
        p.drawLine(QPointF(7, y + 1.5), QPointF(24 - (i % 2) * 5, y + 1.5));
    }
}

// The head outline is stroked last, over the body, which overlaps the head from below.
void featherMark(QPainter& p) {
    // A bird's head with an eyebrow and a wing bar: the field marks.
    QPainterPath head;
    head.addEllipse(QPointF(14, 14), 9, 9);
    QPainterPath bill;
    bill.moveTo(6, 11);
    bill.lineTo(0.5, 14.5);
    bill.lineTo(6.5, 16.5);
    bill.closeSubpath();
    p.fillPath(bill, QColor(0xE0, 0xA0, 0x20));
    p.fillPath(head, QColor(0x8C, 0x5A, 0x30));
    p.setPen(pen(Qt::white, 2.2));
    p.drawLine(QPointF(8.5, 9), QPointF(19, 8));
    p.setBrush(QColor(0x10, 0x10, 0x10));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(11, 12.5), 1.9, 1.9);
    QPainterPath body;
    body.moveTo(10, 21);
    body.cubicTo(QPointF(16, 31), QPointF(26, 30), QPointF(31, 25));
    body.lineTo(20, 17);
    body.closeSubpath();
    p.fillPath(body, QColor(0x6E, 0x48, 0x28));
    p.setPen(pen(Qt::white, 2));
    p.drawLine(QPointF(18, 22), QPointF(21, 26.5));
    p.strokePath(head, pen(QColor(0x30, 0x20, 0x10), 1));
}

struct Icon {
    const char* name;
    Drawing draw;
    bool onWhite;  // the arrow lies on the white picture area, the rest on buttons
};

}  // namespace

std::vector<Artwork> iconArtwork() {
    const std::vector<Icon> icons = {
        {"sound", speaker, false},     {"arrow", arrow, true},        {"search", magnifier, false},
        {"clear", eraser, false},      {"close", door, false},        {"ok", tick, false},
        {"cancel", cross, false},      {"options", checklist, false}, {"type", typeList, false},
        {"marks", featherMark, false},
    };
    std::vector<Artwork> out;
    for (const auto& icon : icons) {
        const QString base = QString::fromLatin1(icon.name);
        out.push_back({base + QStringLiteral(".bmp"),
                       drawIcon(icon.draw, icon.onWhite ? QColor(Qt::white) : ButtonFace)});
        out.push_back({base + QStringLiteral(".png"), drawIcon(icon.draw, Qt::transparent)});
    }
    return out;
}

}  // namespace featherly::paint
