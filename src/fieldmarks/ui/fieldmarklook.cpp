#include "fieldmarks/ui/fieldmarklook.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>

#include "core/ui/twips.h"

namespace featherly {

QFont fieldMarkFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setPointSizeF(8.25);
    return font;
}

void paintRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
    if (role == QPalette::Window || role == QPalette::Base) widget->setAutoFillBackground(true);
}

QLabel* plainLabel(const QString& text, QWidget* parent, int left, int top, int width, int height,
                   Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align);
    placeTwips(label, left, top, width, height);
    return label;
}

void shrinkToFit(QLabel* label) {
    QFont font = label->font();
    const int width = label->contentsRect().width() - 2 * label->margin();
    const int height = label->contentsRect().height() - 2 * label->margin();
    while (font.pointSizeF() > 6.5) {
        const QFontMetrics metrics(font);
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, label->text());
        if (needed.height() <= height) break;
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    label->setFont(font);
}

QComboBox* dropDownList(const QString& objectName, QWidget* parent, int left, int top, int width,
                        int height) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->setEditable(false);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setFocusPolicy(Qt::StrongFocus);
    // Show every entry of the longer lists without a scroll bar where the screen allows.
    list->setMaxVisibleItems(20);
    placeTwips(list, left, top, width, height);
    return list;
}

void untickAll(const QList<QAbstractButton*>& buttons) {
    for (QAbstractButton* b : buttons) {
        const bool exclusive = b->autoExclusive();
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(exclusive);
    }
}

}  // namespace featherly
