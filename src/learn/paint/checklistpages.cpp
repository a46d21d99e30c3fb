/*
 * Lays the checklist out as a flat sequence of lines, family headings and species, flowing down
 * three columns and on to new pages. The line painters return the y just below what they drew, and
 * the flow loop uses it to decide when to change column or page. The PDF functions run the same
 * painter over a memory buffer, and the file is written only from the finished bytes.
 */
#include "learn/paint/checklistpages.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

namespace featherly {

namespace {

// Geometry in device pixels at 300 dots per inch on US Letter paper (8.5 x 11 inches), with
// half-inch margins.
constexpr int Dpi = 300;
constexpr int PageWidth = 2550, PageHeight = 3300;
constexpr int Left = 150, Right = PageWidth - 150;
// The columns end at 3110; the page number stands below them, from 3170 to 3210.
constexpr int Top = 150, Bottom = PageHeight - 190;
constexpr int Columns = 3;
constexpr int ColumnGap = 60;
// (2250 - 2 * 60) / 3 = 710 pixels.
constexpr int ColumnWidth = (Right - Left - (Columns - 1) * ColumnGap) / Columns;
constexpr int Line = 34;         // 8 pt type on 8.2 pt lines
constexpr int HeadingLine = 40;  // a family heading
constexpr int LetterWidth = 58;  // one season's letter

QString fromStored(const std::string& text) {
    // Latin-1 maps each stored byte to one character, so accented letters need no decoding.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QFont font(double points, bool bold = false, bool italic = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// One line of a column: a family heading or a species.
struct Item {
    // Exactly one of the two pointers is set; both point into the checklist, which must stay
    // unchanged while it is painted.
    const ChecklistFamily* family = nullptr;
    const ChecklistRow* row = nullptr;
};

// Holds the state of one painting: the current page number and the height at which the columns of
// that page begin. It keeps references only, so device, painter, list and title must outlive it.
class Pages {
public:
    Pages(QPagedPaintDevice& device, QPainter& painter, const Checklist& list,
          const ChecklistTitle& title)
        : device_(device), p_(painter), list_(list), title_(title) {}

    int paint() {
        std::vector<Item> items;
        for (const ChecklistFamily& f : list_.families) {
            items.push_back({&f, nullptr});
            for (const ChecklistRow& r : f.rows) items.push_back({nullptr, &r});
        }
        // Also sets `columnTop_`, which the second and third columns of the first page start from.
        int y = header();
        int column = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const bool heading = items[i].family != nullptr;
            // A heading never ends a column alone.
            const int need = heading ? HeadingLine + Line : Line;
            // A heading needs 40 + 34 = 74 pixels, so it may start at 3036 at the latest; a
            // species line may start at 3076.
            if (y + need > Bottom) {
                if (++column == Columns) {
                    // The footer prints `page_` on the page being left, so it comes before both
                    // the new page and the increment.
                    footer();
                    device_.newPage();
                    ++page_;
                    column = 0;
                    y = runningHead();
                } else {
                    y = columnTop_;
                }
                // The nearest heading before this row is its family's. One is always found, since
                // each family's heading is pushed before its rows. A heading that moved to the new
                // column itself needs no repeat.
                if (!heading && items[i].row) {
                    // The family goes on in the new column under its name again.
                    for (size_t back = i; back-- > 0;)
                        if (items[back].family) {
                            y = familyLine(column, y, *items[back].family, true);
                            break;
                        }
                }
            }
            y = heading ? familyLine(column, y, *items[i].family, false)
                        : speciesLine(column, y, *items[i].row);
        }
        // The loop closes a page only when it starts another, so the last one is closed here. An
        // empty checklist still gives one page with its header.
        footer();
        return page_;
    }

private:
    // The columns start at 150, 920 and 1690; the last ends at 2400, which is `Right`.
    int x0(int column) const { return Left + column * (ColumnWidth + ColumnGap); }

    int header() {
        p_.setPen(Qt::black);
        p_.setFont(font(16, true));
        p_.drawText(QRect(Left, Top, Right - Left, 90), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Birds of %1: a checklist").arg(title_.region));
        p_.setFont(font(8.5));
        const QString counts =
            QStringLiteral("%1 species; the %2 ticked on %3. Featherly's data set.")
                .arg(list_.speciesCount())
                .arg(list_.seenCount())
                .arg(title_.list);
        p_.drawText(QRect(Left, Top + 95, Right - Left, 40), Qt::AlignLeft | Qt::AlignVCenter,
                    counts);
        p_.drawText(QRect(Left, Top + 140, Right - Left, 80),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    QStringLiteral("Su Summer, Mi Migration, Wi Winter: ") +
                        QString::fromLatin1(ChecklistLegendText));
        const int y = Top + 235;
        p_.drawLine(Left, y, Right, y);
        // The first page's columns begin at 395 + 34 + 6 = 435, below the title and legend.
        columnTop_ = columnHeads(y + 10);
        return columnTop_;
    }

    int runningHead() {
        p_.setFont(font(8, false, true));
        p_.drawText(QRect(Left, Top, Right - Left, 40), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Birds of %1").arg(title_.region));
        p_.drawLine(Left, Top + 45, Right, Top + 45);
        // Later pages begin at 205 + 34 + 6 = 245, which leaves room for five more species lines
        // in a column than on the first page.
        columnTop_ = columnHeads(Top + 55);
        return columnTop_;
    }

    // "Su Mi Wi" over each column's letters.
    int columnHeads(int y) {
        p_.setFont(font(7, true));
        static const char* Heads[] = {"Su", "Mi", "Wi"};
        for (int c = 0; c < Columns; ++c)
            for (int s = 0; s < 3; ++s)
                p_.drawText(
                    QRect(x0(c) + ColumnWidth - (3 - s) * LetterWidth, y, LetterWidth, Line),
                    Qt::AlignCenter, QString::fromLatin1(Heads[s]));
        return y + Line + 6;
    }

    int familyLine(int column, int y, const ChecklistFamily& family, bool continued) {
        p_.setFont(font(8, true));
        QString name =
            family.name.empty() ? QStringLiteral("Other species") : fromStored(family.name);
        if (continued) name += QStringLiteral(" (continued)");
        // Measured with the font just set and for this device, so the width fits what is drawn.
        // Eliding in the middle keeps the end of a long name, and with it "(continued)".
        const QFontMetrics metrics(p_.font(), &device_);
        p_.drawText(QRect(x0(column), y + 6, ColumnWidth, HeadingLine - 6),
                    Qt::AlignLeft | Qt::AlignBottom,
                    metrics.elidedText(name, Qt::ElideMiddle, ColumnWidth));
        return y + HeadingLine;
    }

    int speciesLine(int column, int y, const ChecklistRow& row) {
        const int x = x0(column);
        // The tick box, with a tick for a species on the chosen list.
        const QRect box(x + 4, y + 7, 22, 22);
        p_.setPen(QPen(Qt::black, 2));
        p_.drawRect(box);
        if (!row.seen.empty()) {
            p_.setPen(QPen(Qt::black, 4));
            p_.drawLine(box.left() + 4, box.center().y(), box.center().x() - 1, box.bottom() - 4);
            // The tick's long stroke leaves the box at the upper right but ends at x + 29, short
            // of the name at x + 40, and at y + 1, inside its own line.
            p_.drawLine(box.center().x() - 1, box.bottom() - 4, box.right() + 4, box.top() - 6);
        }
        // Back to the plain pen: the text takes its colour from it, and runningHead draws its rule
        // with whatever pen is left here.
        p_.setPen(Qt::black);
        p_.setFont(font(8));
        // 710 - 40 - 174 = 496 pixels between the tick box and the letters; a longer name is cut
        // at its end.
        const int nameWidth = ColumnWidth - 40 - 3 * LetterWidth;
        const QFontMetrics metrics(p_.font(), &device_);
        p_.drawText(QRect(x + 40, y, nameWidth, Line), Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(fromStored(row.name), Qt::ElideRight, nameWidth));
        for (int s = 0; s < 3; ++s)
            p_.drawText(QRect(x + ColumnWidth - (3 - s) * LetterWidth, y, LetterWidth, Line),
                        Qt::AlignCenter,
                        QString(QLatin1Char(row.abundance[static_cast<size_t>(s)])));
        return y + Line;
    }

    void footer() {
        p_.setFont(font(8));
        p_.drawText(QRect(Left, Bottom + 60, Right - Left, 40), Qt::AlignHCenter | Qt::AlignVCenter,
                    QStringLiteral("%1").arg(page_));
    }

    QPagedPaintDevice& device_;
    QPainter& p_;
    const Checklist& list_;
    const ChecklistTitle& title_;
    int page_ = 1;
    int columnTop_ = Top;
};

}  // namespace

int paintChecklist(QPagedPaintDevice& device, const Checklist& checklist,
                   const ChecklistTitle& title) {
    // Set before the painter begins, so the first page has it too. The margins are zero because
    // the layout counts from the paper's corner and keeps its own.
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&device);
    // A device that cannot be painted on gives 0 pages; a painted checklist has at least 1.
    if (!painter.isActive()) return 0;
    // The layout is in 300-dpi pixels whatever the device's resolution.
    const double scale = device.logicalDpiX() / double(Dpi);
    painter.scale(scale, device.logicalDpiY() / double(Dpi));
    (void)PageWidth;
    (void)PageHeight;
    Pages pages(device, painter, checklist, title);
    const int n = pages.paint();
    painter.end();
    return n;
}

QByteArray checklistPdf(const Checklist& checklist, const ChecklistTitle& title, int* pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // Equal to the layout's own resolution, so the scale in paintChecklist is 1.
        writer.setResolution(Dpi);
        writer.setTitle(QStringLiteral("Birds of %1: a checklist").arg(title.region));
        writer.setCreator(QStringLiteral("Featherly"));
        const int n = paintChecklist(writer, checklist, title);
        // `pages` may be null when the caller does not need the count.
        if (pages) *pages = n;
    }
    return bytes;
}

bool writeChecklistPdf(const std::string& path, const Checklist& checklist,
                       const ChecklistTitle& title, int* pages, FileError* error) {
    // The whole document is made in memory before the file is touched, so `pages` is set even if
    // the write then fails. `pdf` must live until the call below returns, as the string_view only
    // points into it.
    const QByteArray pdf = checklistPdf(checklist, title, pages);
    return writeFileAtomically(
        path, std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())), error);
}

}  // namespace featherly
