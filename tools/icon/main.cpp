// featherly-icon: draws the application icon, a perched bluebird on a round green ground,
// as the PNG sizes of the icon theme and as SVG, from the one table of shapes below.
//   featherly-icon OUTPUT-DIRECTORY
// writes OUTPUT-DIRECTORY/NxN/featherly.png for each size and scalable/featherly.svg.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTextStream>
#include <cstdio>
#include <vector>

namespace {

// Coordinates on a 256-unit square, painted in table order.
struct Shape {
    enum Kind { Ellipse, Polygon } kind;
    std::vector<double> numbers;  // Ellipse: cx, cy, rx, ry; Polygon: x, y pairs
    const char* fill;
    // A null stroke means no outline, and the defaults let most rows of the table leave out both
    // stroke fields.
    const char* stroke = nullptr;
    double strokeWidth = 0;
};

// The table is built on the first call and shared by render() and svg(), so a change here reaches
// the PNG files and the SVG alike. Later rows cover earlier ones: the glint has to follow the eye,
// and the eye the head.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> table = {
        {Shape::Ellipse, {128, 128, 120, 120}, "#e4efdc", "#4a7a3c", 8},
        {Shape::Polygon, {34, 192, 222, 170, 226, 184, 38, 208}, "#6b4a2b"},    // branch
        {Shape::Polygon, {78, 146, 30, 196, 50, 206, 98, 164}, "#2f568f"},      // tail
        {Shape::Ellipse, {124, 138, 64, 44}, "#4f7fc0"},                        // back
        {Shape::Ellipse, {146, 154, 42, 28}, "#d9843a"},                        // breast
        {Shape::Polygon, {70, 124, 142, 118, 150, 140, 96, 158}, "#2f568f"},    // wing
        {Shape::Ellipse, {172, 104, 34, 32}, "#4f7fc0"},                        // head
        {Shape::Polygon, {200, 94, 234, 106, 200, 116}, "#3a3a3a"},             // bill
        {Shape::Ellipse, {184, 98, 7, 7}, "#111111"},                           // eye
        {Shape::Ellipse, {186, 96, 2.5, 2.5}, "#ffffff"},                       // glint
        {Shape::Polygon, {128, 176, 134, 176, 136, 190, 130, 190}, "#3a3a3a"},  // legs
        {Shape::Polygon, {150, 174, 156, 174, 158, 188, 152, 188}, "#3a3a3a"},
    };
    return table;
}

QImage render(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first. What lies outside the round
    // ground stays transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The painter scales the table's units to pixels, pen widths included: at size 16 the factor
    // is 0.0625, so x = 128 falls on 8 and the stroke of 8 becomes half a pixel.
    p.scale(size / 256.0, size / 256.0);
    for (const Shape& s : shapes()) {
        p.setBrush(QColor(QString::fromLatin1(s.fill)));
        // The pen stays set from one shape to the next, so it has to be switched off for shapes
        // without a stroke, or they would inherit the ground's outline.
        if (s.stroke)
            p.setPen(QPen(QColor(QString::fromLatin1(s.stroke)), s.strokeWidth));
        else
            p.setPen(Qt::NoPen);
        const auto& n = s.numbers;
        if (s.kind == Shape::Ellipse) {
            // The ground's stroke stays inside the square.
            const double inset = s.strokeWidth / 2;
            // A pen is centred on the path it follows. With a stroke of 8 the radius of 120 is
            // drawn as 116, and the outer edge comes to 116 + 4 = 120 again.
            p.drawEllipse(QPointF(n[0], n[1]), n[2] - inset, n[3] - inset);
        } else {
            QPolygonF polygon;
            // The bound i + 1 keeps a leftover single number from being read as half a pair.
            for (size_t i = 0; i + 1 < n.size(); i += 2) polygon << QPointF(n[i], n[i + 1]);
            p.drawPolygon(polygon);
        }
    }
    return image;
}

// Writes the same shapes as text. The viewBox is the 256-unit square of the table, so the numbers
// go out unscaled.
QString svg() {
    QString out;
    QTextStream s(&out);
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
         "viewBox=\"0 0 256 256\">\n";
    for (const Shape& shape : shapes()) {
        const auto& n = shape.numbers;
        QString paint = QStringLiteral(" fill=\"%1\"").arg(QString::fromLatin1(shape.fill));
        if (shape.stroke)
            paint += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"")
                         .arg(QString::fromLatin1(shape.stroke))
                         .arg(shape.strokeWidth);
        if (shape.kind == Shape::Ellipse) {
            // This has to match the inset in render(), or the SVG's ground would be larger than
            // that of the PNG files.
            const double inset = shape.strokeWidth / 2;
            s << "  <ellipse cx=\"" << n[0] << "\" cy=\"" << n[1] << "\" rx=\"" << n[2] - inset
              << "\" ry=\"" << n[3] - inset << "\"" << paint << "/>\n";
        } else {
            s << "  <polygon points=\"";
            // A space goes before each pair but the first, giving "200,94 234,106 200,116" for the
            // bill.
            for (size_t i = 0; i + 1 < n.size(); i += 2)
                s << (i ? " " : "") << n[i] << "," << n[i + 1];
            s << "\"" << paint << "/>\n";
        }
    }
    s << "</svg>\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: featherly-icon OUTPUT-DIRECTORY\n", stderr);
        return 2;
    }
    // Qt chooses its platform when the application object is built, so this must come first. It
    // replaces any value already set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1").arg(size);
        const QString path = out.filePath(folder + QStringLiteral("/featherly.png"));
        // The folder must exist before save(), which takes the PNG format from the file name's
        // ending. The first failure ends the run, and sizes already written stay in place.
        if (!out.mkpath(folder) || !render(size).save(path)) {
            std::fprintf(stderr, "featherly-icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    QFile file(out.filePath(QStringLiteral("scalable/featherly.svg")));
    // Naming the file above does not touch the disk, so the folder can still be made here before
    // the file is opened.
    if (!out.mkpath(QStringLiteral("scalable")) || !file.open(QIODevice::WriteOnly) ||
        file.write(svg().toUtf8()) < 0) {
        std::fprintf(stderr, "featherly-icon: cannot write %s\n", qPrintable(file.fileName()));
        return 1;
    }
    return 0;
}
