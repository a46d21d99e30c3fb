/*
 * Paints the rows of a result list in one of two ways, chosen by the row's kind. Separators and
 * headings are drawn entirely by hand. Other rows go to the widget's style with an adjusted font
 * and text colour, and then the tick, diamond or reason is painted on top, to the right of the
 * name. Since the item's text stays as it is, the place for these marks comes from measuring the
 * name in the font it was drawn with. The size hint widens logged rows to leave room for the tick.
 */
#include "search/ui/resultdelegate.h"

#include <QApplication>
#include <QPainter>

#include "search/likelihood.h"

namespace featherly {

namespace {

// Halfway from the text colour to the background: still readable, plainly quieter.
QColor dimmed(const QPalette& palette) {
    // Averages each channel with integer division: black text (0) on a white base (255) gives 127.
    // The colours come from the palette's current colour group.
    const QColor text = palette.color(QPalette::Text);
    const QColor base = palette.color(QPalette::Base);
    return QColor((text.red() + base.red()) / 2, (text.green() + base.green()) / 2,
                  (text.blue() + base.blue()) / 2);
}

void paintSeparatorOrHeading(QPainter* painter, const QStyleOptionViewItem& item, RowKind kind) {
    // The row cannot be chosen, which would draw it in the disabled colours: it is a heading,
    // not a choice withheld, so it keeps the list's own.
    QStyleOptionViewItem option(item);
    // Must precede the colour lookups below, which read whichever group is current.
    option.palette.setCurrentColorGroup(QPalette::Active);
    painter->save();
    if (kind == RowKind::Separator) {
        painter->setPen(QPen(dimmed(option.palette), 1));
        const int y = option.rect.center().y();
        painter->drawLine(option.rect.left() + 2, y, option.rect.right() - 2, y);
    } else {
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(option.rect.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          QString::fromLatin1(CloseMatchHeading));
    }
    painter->restore();
}

}  // namespace

QString ResultItemDelegate::loggedMark() { return QStringLiteral("\u2713"); }

void ResultItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QVariant kindData = index.data(ResultRole::RowKind);
    // RowKind values start at 1, so 0 can stand for a row without a kind.
    const int kind = kindData.isValid() ? kindData.toInt() : 0;
    if (kind == int(RowKind::Separator) || kind == int(RowKind::Heading)) {
        paintSeparatorOrHeading(painter, option, static_cast<RowKind>(kind));
        return;
    }

    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const bool selected = opt.state & QStyle::State_Selected;
    bool seldom = false;
    // A close match ignores its likelihood, so it gets neither bold nor a diamond.
    if (kind == int(RowKind::Close)) {
        opt.font.setItalic(true);
        if (!selected) opt.palette.setColor(QPalette::Text, dimmed(option.palette));
    } else if (const QVariant l = index.data(ResultRole::Likelihood); l.isValid()) {
        switch (static_cast<Likelihood>(l.toInt())) {
            case Likelihood::Common:
                opt.font.setBold(true);
                break;
            case Likelihood::VeryRareOrVagrant:
                seldom = true;
                [[fallthrough]];
            case Likelihood::Rare:
                if (!selected) opt.palette.setColor(QPalette::Text, dimmed(option.palette));
                break;
            default:
                break;
        }
    }
    // The metrics are a separate field and do not follow the font. Left stale, they would measure
    // a bold name too narrow and put the marks over its end.
    opt.fontMetrics = QFontMetrics(opt.font);
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const bool logged = index.data(ResultRole::Logged).toBool();
    const QString reason = index.data(ResultRole::CloseReason).toString();
    if (!logged && !seldom && reason.isEmpty()) return;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    // Trailing blanks of a stored name are not part of what the reader sees.
    int x = text.left() + opt.fontMetrics.horizontalAdvance(opt.text.trimmed()) +
            opt.fontMetrics.horizontalAdvance(QLatin1Char(' '));
    // Blended from the untouched option.palette: opt.palette may already be dimmed, and blending
    // twice would turn 127 into 191 on white.
    const QColor quiet =
        selected ? opt.palette.color(QPalette::HighlightedText) : dimmed(option.palette);
    painter->save();
    if (logged) {
        painter->setFont(opt.font);
        painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText)
                                 : QColor(0, 128, 0));
        // A name wider than the row pushes x past the right edge; the clamp then gives width 0,
        // not a negative one.
        const QRect mark(x, text.top(), std::max(0, text.right() - x), text.height());
        painter->drawText(mark, Qt::AlignLeft | Qt::AlignVCenter, loggedMark());
        x += opt.fontMetrics.horizontalAdvance(loggedMark() + QLatin1Char(' '));
    }
    if (seldom) {
        // A small open diamond: seldom seen here. Drawn, not typed, so the text stays the name.
        painter->setRenderHint(QPainter::Antialiasing);
        // A quarter of the font height, but at least 3: height 16 gives 4, height 10 gives 3.
        // Centring at x + r puts the left corner at x.
        const int r = std::max(3, opt.fontMetrics.height() / 4);
        const QPoint c(x + r, text.center().y());
        painter->setPen(QPen(quiet, 1.2));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolygon(QPolygon({QPoint(c.x(), c.y() - r), QPoint(c.x() + r, c.y()),
                                       QPoint(c.x(), c.y() + r), QPoint(c.x() - r, c.y())}));
    }
    if (!reason.isEmpty()) {
        QFont small = option.font;
        small.setItalic(true);
        small.setPointSizeF(small.pointSizeF() * 0.9);
        painter->setFont(small);
        painter->setPen(quiet);
        const int gap = opt.fontMetrics.horizontalAdvance(QLatin1Char(' '));
        // Starts after the tick if there is one, and the text is elided to the width left,
        // measured in the small font.
        const QRect rest(x + gap, text.top(), std::max(0, text.right() - x - gap), text.height());
        painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(small).elidedText(QStringLiteral("\u2014 ") + reason,
                                                         Qt::ElideRight, rest.width()));
    }
    painter->restore();
}

QSize ResultItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (index.data(ResultRole::Logged).toBool())
        size.rwidth() += option.fontMetrics.horizontalAdvance(QStringLiteral(" ") + loggedMark());
    return size;
}

}  // namespace featherly
