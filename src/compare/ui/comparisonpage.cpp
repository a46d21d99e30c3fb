#include "compare/ui/comparisonpage.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <vector>

#include "core/ui/filepath.h"
#include "core/ui/widgets.h"

namespace featherly {

namespace {

// The page is laid out on a grid of page units and scaled onto the device; the grid's width
// is chosen so that the drawing fills as much of the page as its shape allows.
constexpr double Pad = 3, LabelShare = 0.18;
constexpr double NarrowestGrid = 400, WidestGrid = 1000, GridStep = 20;

// One row of the table. A heading has no cells and gets a grey band; bold applies to the cells
// only, as labels are drawn bold in every row.
struct Line {
    QString label;
    QStringList cells;
    bool heading = false, bold = false;
};

QFont pageFont(bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // A size in pixels becomes 9 page units whatever the device's resolution, and the painter's
    // scale does the rest. A size in points would vary with the device and no longer match the
    // measured heights.
    f.setPixelSize(9);
    f.setBold(bold);
    return f;
}

double textHeight(const QString& text, double width, const QFont& font) {
    const QFontMetricsF m(font);
    // The height of 10000 is only generous room, so that wrapping at the given width alone decides
    // the result.
    return m.boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, text).height();
}

// The lines under the pictures: the names, then the rows by kind. The length and the status
// are rows of the comparison, so they are not printed again above it; the family is, unless
// the group's own Family mark is compared.
std::vector<Line> pageLines(const Comparison& comparison) {
    std::vector<Line> lines;
    QStringList names, families;
    for (const CompareColumn& c : comparison.columns) {
        names.append(toQString(c.view.name));
        families.append(toQString(c.view.family));
    }
    lines.push_back({QString(), names, false, true});
    const bool familyRow = std::any_of(comparison.rows.begin(), comparison.rows.end(),
                                       [](const CompareRow& r) { return r.label == "Family"; });
    if (!familyRow) lines.push_back({QStringLiteral("Family"), families});
    for (CompareKind kind : {CompareKind::TellsApart, CompareKind::Differs, CompareKind::Same}) {
        if (!comparison.count(kind)) continue;
        lines.push_back({QString::fromLatin1(compareKindCaption(kind)), {}, true, true});
        for (const CompareRow& row : comparison.rows) {
            if (row.kind != kind) continue;
            Line line{toQString(row.title), {}};
            for (const CompareCell& cell : row.cells) line.cells.append(toQString(cell.text()));
            lines.push_back(line);
        }
    }
    return lines;
}

// Where everything goes on a grid `width` units wide.
struct Layout {
    double width = WidestGrid, labelWidth = 0, cellWidth = 0, pictureHeight = 0;
    double titleHeight = 0, footerHeight = 0, total = 0;
    std::vector<double> heights;
};

Layout layOut(const std::vector<Line>& lines, size_t columns, double width, const QString& title,
              const QString& footer) {
    Layout l;
    l.width = width;
    l.labelWidth = width * LabelShare;
    l.cellWidth = (width - l.labelWidth) / static_cast<double>(std::max<size_t>(columns, 1));
    // Pictures as large as their columns allow, within reason.
    l.pictureHeight = std::clamp(l.cellWidth * 0.6, 60.0, 200.0);
    l.titleHeight = textHeight(title, width, pageFont(true));
    l.total = l.titleHeight + 2 * Pad + l.pictureHeight + 2 * Pad;
    for (const Line& line : lines) {
        double h = textHeight(line.label, l.labelWidth - 2 * Pad, pageFont(true));
        for (const QString& c : line.cells)
            h = std::max(h, textHeight(c, l.cellWidth - 2 * Pad, pageFont(line.bold)));
        l.heights.push_back(h + 2 * Pad);
        l.total += h + 2 * Pad;
    }
    if (!footer.isEmpty()) {
        l.footerHeight = textHeight(footer, width, pageFont(true)) + 4 * Pad;
        l.total += l.footerHeight;
    }
    return l;
}

double scaleOf(const Layout& l, const QRectF& page) {
    return std::min(page.width() / l.width, page.height() / l.total);
}

}  // namespace

QStringList comparisonPageLabels(const Comparison& comparison) {
    QStringList labels;
    for (const Line& l : pageLines(comparison))
        if (!l.heading && !l.label.isEmpty()) labels.append(l.label);
    return labels;
}

void paintComparisonPage(QPainter& painter, const QRectF& page, const Comparison& comparison,
                         const std::string& regionName) {
    const std::vector<Line> lines = pageLines(comparison);
    QStringList names;
    for (const CompareColumn& c : comparison.columns) names.append(toQString(c.view.name));
    const QString title = QStringLiteral("Compare: %1").arg(names.join(QStringLiteral(", "))) +
                          QStringLiteral("   (status in %1)").arg(toQString(regionName));
    QString footer;
    if (comparison.noMarkTellsApart) footer = QString::fromLatin1(NoMarkTellsApartText);

    // The grid whose drawing comes out largest on this page: a narrow grid for a few short
    // columns on a tall page, the widest for many.
    Layout l = layOut(lines, comparison.columns.size(), WidestGrid, title, footer);
    for (double width = NarrowestGrid; width < WidestGrid; width += GridStep) {
        Layout candidate = layOut(lines, comparison.columns.size(), width, title, footer);
        if (scaleOf(candidate, page) > scaleOf(l, page)) l = std::move(candidate);
    }
    const double scale = scaleOf(l, page);

    painter.save();
    // Centred across the page.
    painter.translate(page.topLeft() + QPointF((page.width() - l.width * scale) / 2, 0));
    painter.scale(scale, scale);
    painter.setPen(Qt::black);
    double y = 0;
    painter.setFont(pageFont(true));
    painter.drawText(QRectF(0, y, l.width, l.titleHeight), Qt::TextWordWrap, title);
    y += l.titleHeight + 2 * Pad;
    for (size_t c = 0; c < comparison.columns.size(); ++c) {
        const QRectF box(l.labelWidth + static_cast<double>(c) * l.cellWidth + Pad, y,
                         l.cellWidth - 2 * Pad, l.pictureHeight);
        const QPixmap picture =
            loadProgramPicture(fromFilePath(comparison.columns[c].view.firstPicturePath));
        if (picture.isNull()) continue;
        const QSizeF fitted = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(
            QRectF(box.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted), picture,
            QRectF(picture.rect()));
    }
    y += l.pictureHeight + 2 * Pad;
    painter.setPen(QPen(Qt::gray, 0.5));
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const double h = l.heights[i];
        if (line.heading) painter.fillRect(QRectF(0, y, l.width, h), QColor(225, 225, 225));
        painter.setPen(Qt::black);
        painter.setFont(pageFont(true));
        painter.drawText(QRectF(Pad, y + Pad, l.labelWidth - 2 * Pad, h - 2 * Pad),
                         Qt::TextWordWrap, line.label);
        painter.setFont(pageFont(line.bold));
        // The names stand centred under their pictures.
        const int align = Qt::TextWordWrap | (i == 0 ? Qt::AlignHCenter : Qt::AlignLeft);
        for (int c = 0; c < line.cells.size(); ++c)
            painter.drawText(QRectF(l.labelWidth + c * l.cellWidth + Pad, y + Pad,
                                    l.cellWidth - 2 * Pad, h - 2 * Pad),
                             align, line.cells[c]);
        painter.setPen(QPen(Qt::gray, 0.5));
        painter.drawLine(QPointF(0, y + h), QPointF(l.width, y + h));
        y += h;
    }
    if (!footer.isEmpty()) {
        painter.setPen(Qt::black);
        painter.setFont(pageFont(true));
        painter.drawText(QRectF(0, y + 2 * Pad, l.width, l.footerHeight), Qt::TextWordWrap, footer);
    }
    painter.restore();
}

}  // namespace featherly
