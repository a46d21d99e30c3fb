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

// The page is laid out on a grid 1000 units wide and scaled onto the device.
constexpr double Width = 1000, Pad = 3, LabelShare = 0.18, PictureHeight = 90;

struct Line {
    QString label;
    QStringList cells;
    bool heading = false, bold = false;
};

QFont pageFont(bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(9);
    f.setBold(bold);
    return f;
}

double textHeight(const QString& text, double width, const QFont& font) {
    const QFontMetricsF m(font);
    return m.boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, text).height();
}

}  // namespace

void paintComparisonPage(QPainter& painter, const QRectF& page, const Comparison& comparison,
                         const std::string& regionName) {
    const size_t n = std::max<size_t>(comparison.columns.size(), 1);
    const double labelWidth = Width * LabelShare;
    const double cellWidth = (Width - labelWidth) / static_cast<double>(n);

    std::vector<Line> lines;
    QStringList names, sizes, families, statuses;
    for (const CompareColumn& c : comparison.columns) {
        names.append(toQString(c.view.name));
        sizes.append(toQString(c.view.size.value_or(std::string())).simplified());
        families.append(toQString(c.view.family));
        QStringList s;
        for (const std::string& l : c.view.status)
            if (!QString::fromStdString(l).trimmed().isEmpty()) s.append(toQString(l).simplified());
        statuses.append(s.join(QLatin1Char('\n')));
    }
    lines.push_back({QString(), names, false, true});
    lines.push_back({QStringLiteral("Size"), sizes});
    lines.push_back({QStringLiteral("Family"), families});
    lines.push_back({QStringLiteral("Status"), statuses});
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
    const QString title = QStringLiteral("Compare: %1").arg(names.join(QStringLiteral(", "))) +
                          QStringLiteral("   (status in %1)").arg(toQString(regionName));
    QString footer;
    if (comparison.noMarkTellsApart) footer = QString::fromLatin1(NoMarkTellsApartText);

    // Heights in page units, then one scale that fits both the width and the height.
    std::vector<double> heights;
    double total = textHeight(title, Width, pageFont(true)) + 2 * Pad + PictureHeight + 2 * Pad;
    for (const Line& l : lines) {
        double h = textHeight(l.label, labelWidth - 2 * Pad, pageFont(true));
        for (const QString& c : l.cells)
            h = std::max(h, textHeight(c, cellWidth - 2 * Pad, pageFont(l.bold)));
        heights.push_back(h + 2 * Pad);
        total += h + 2 * Pad;
    }
    if (!footer.isEmpty()) total += textHeight(footer, Width, pageFont(true)) + 4 * Pad;
    const double scale = std::min(page.width() / Width, page.height() / total);

    painter.save();
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    painter.setPen(Qt::black);
    double y = 0;
    painter.setFont(pageFont(true));
    const double titleHeight = textHeight(title, Width, pageFont(true));
    painter.drawText(QRectF(0, y, Width, titleHeight), Qt::TextWordWrap, title);
    y += titleHeight + 2 * Pad;
    for (size_t c = 0; c < comparison.columns.size(); ++c) {
        const QRectF box(labelWidth + static_cast<double>(c) * cellWidth + Pad, y,
                         cellWidth - 2 * Pad, PictureHeight);
        const QPixmap picture =
            loadProgramPicture(fromFilePath(comparison.columns[c].view.firstPicturePath));
        if (picture.isNull()) continue;
        const QSizeF fitted = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(
            QRectF(box.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted), picture,
            QRectF(picture.rect()));
    }
    y += PictureHeight + 2 * Pad;
    painter.setPen(QPen(Qt::gray, 0.5));
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const double h = heights[i];
        if (l.heading) painter.fillRect(QRectF(0, y, Width, h), QColor(225, 225, 225));
        painter.setPen(Qt::black);
        painter.setFont(pageFont(true));
        painter.drawText(QRectF(Pad, y + Pad, labelWidth - 2 * Pad, h - 2 * Pad), Qt::TextWordWrap,
                         l.label);
        painter.setFont(pageFont(l.bold));
        for (int c = 0; c < l.cells.size(); ++c)
            painter.drawText(
                QRectF(labelWidth + c * cellWidth + Pad, y + Pad, cellWidth - 2 * Pad, h - 2 * Pad),
                Qt::TextWordWrap, l.cells[c]);
        painter.setPen(QPen(Qt::gray, 0.5));
        painter.drawLine(QPointF(0, y + h), QPointF(Width, y + h));
        y += h;
    }
    if (!footer.isEmpty()) {
        painter.setPen(Qt::black);
        painter.setFont(pageFont(true));
        painter.drawText(QRectF(0, y + 2 * Pad, Width, total - y), Qt::TextWordWrap, footer);
    }
    painter.restore();
}

}  // namespace featherly
