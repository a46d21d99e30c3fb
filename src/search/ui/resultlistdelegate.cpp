/*
 * Draws one row of the result list in a form chosen by the data roles of its index. Separator and
 * heading rows are painted by hand and return early, since they carry no item text. Other rows go
 * through the style with an adjusted copy of the option, so selection and focus look as they do in
 * ordinary lists. A diamond or a close match's reason is then painted over the finished row, just
 * after the name.
 */
#include "search/ui/resultlistdelegate.h"

#include <QApplication>
#include <QPainter>

#include "search/likelihood.h"

namespace featherly {

namespace {

// Works per channel in whole numbers: black text (0) on a white base (255) gives 127.
QColor dimmed(const QStyleOptionViewItem& option, QPalette::ColorRole role) {
    const QColor text = option.palette.color(role);
    const QColor base = option.palette.color(QPalette::Base);
    // Halfway to the background: still readable, plainly quieter than its neighbours.
    return QColor((text.red() + base.red()) / 2, (text.green() + base.green()) / 2,
                  (text.blue() + base.blue()) / 2);
}

}  // namespace

void ResultListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QVariant kindData = index.data(RowKindRole);
    const auto kind = kindData.isValid() ? static_cast<RowKind>(kindData.toInt()) : RowKind::Exact;
    if (kind == RowKind::Separator) {
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Mid), 1));
        const int y = option.rect.center().y();
        painter->drawLine(option.rect.left() + 2, y, option.rect.right() - 2, y);
        painter->restore();
        return;
    }
    if (kind == RowKind::Heading) {
        painter->save();
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(option.rect.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          QString::fromLatin1(CloseMatchHeading));
        painter->restore();
        return;
    }

    // The option arrives const, so font and palette changes go into a copy; initStyleOption fills
    // its text and state from the index.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorRole textRole = selected ? QPalette::HighlightedText : QPalette::Text;
    bool mark = false;
    if (kind == RowKind::Close) {
        opt.font.setItalic(true);
        // A selected row keeps its full highlight colour, as a dimmed one could sink into the
        // highlight.
        if (!selected) opt.palette.setColor(QPalette::Text, dimmed(opt, QPalette::Text));
    } else if (const QVariant l = index.data(LikelihoodRole); l.isValid()) {
        switch (static_cast<Likelihood>(l.toInt())) {
            case Likelihood::Common:
                opt.font.setBold(true);
                break;
            case Likelihood::VeryRareOrVagrant:
                mark = true;
                [[fallthrough]];
            case Likelihood::Rare:
                if (!selected) opt.palette.setColor(QPalette::Text, dimmed(opt, QPalette::Text));
                break;
            default:
                break;
        }
    }
    // The metrics must follow the font changes above, because nameEnd is measured with them and a
    // bold name is wider than a plain one.
    opt.fontMetrics = QFontMetrics(opt.font);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // What follows the name: the vagrant or very-rare mark, or the close match's reason.
    const QString reason = index.data(CloseReasonRole).toString();
    if (!mark && reason.isEmpty()) return;
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    // Trailing blanks are left out of the width, otherwise the mark would drift away from a padded
    // name.
    const int nameEnd = textRect.left() + 3 + opt.fontMetrics.horizontalAdvance(opt.text.trimmed());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Dims from the untouched option: opt's text colour may already be halved, and black on white
    // would go from 127 to 191.
    const QColor colour = selected ? opt.palette.color(textRole) : dimmed(option, QPalette::Text);
    if (mark) {
        // A small open diamond: "seldom seen here", drawn rather than typed so that the text
        // stays the name.
        const int size = std::max(4, opt.fontMetrics.height() / 3);
        // With a font height of 15 the size is 5, so the centre lies 7 pixels past the name and
        // the left corner 2.
        const QPoint c(nameEnd + size + 2, textRect.center().y());
        const QPolygon diamond({QPoint(c.x(), c.y() - size), QPoint(c.x() + size, c.y()),
                                QPoint(c.x(), c.y() + size), QPoint(c.x() - size, c.y())});
        painter->setPen(QPen(colour, 1.2));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolygon(diamond);
    } else {
        QFont small = option.font;
        small.setItalic(true);
        small.setPointSizeF(small.pointSizeF() * 0.9);
        painter->setFont(small);
        painter->setPen(colour);
        // The width is held at zero or more when the name already fills the row.
        const QRect rest(nameEnd + 8, textRect.top(), std::max(0, textRect.right() - nameEnd - 8),
                         textRect.height());
        painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(small).elidedText(reason, Qt::ElideRight, rest.width()));
    }
    painter->restore();
}

}  // namespace featherly
