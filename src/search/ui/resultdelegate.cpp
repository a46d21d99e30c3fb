#include "search/ui/resultdelegate.h"

#include <QApplication>
#include <QPainter>

namespace featherly {

QString ResultItemDelegate::loggedMark() { return QStringLiteral("\u2713"); }

void ResultItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.data(ResultRole::Logged).toBool()) return;
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    // Trailing blanks of a stored name are not part of what the reader sees.
    const int nameWidth = opt.fontMetrics.horizontalAdvance(opt.text.trimmed());
    QRect mark =
        text.adjusted(nameWidth + opt.fontMetrics.horizontalAdvance(QLatin1Char(' ')), 0, 0, 0);
    painter->save();
    painter->setFont(opt.font);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText) : QColor(0, 128, 0));
    painter->drawText(mark, Qt::AlignLeft | Qt::AlignVCenter, loggedMark());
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
