/*
 * Adapts stock Qt widgets for the field-mark windows: label fonts shrink by measuring the wrapped
 * text, combo boxes take their delegate on first opening, and groups of buttons are unticked
 * together.
 */
#include "fieldmarks/ui/fieldmarklook.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <utility>

#include "core/ui/look.h"
#include "core/ui/twips.h"

namespace featherly {

void shrinkToFit(QLabel* label) {
    // The label's margin counts on both sides: a contents width of 200 with a margin of 4 leaves
    // 192 for the text.
    const int width = label->contentsRect().width() - 2 * label->margin();
    const int height = label->contentsRect().height() - 2 * label->margin();
    label->setFont(shrunkToFit(label->font(), 6.5, [&](const QFont& font) {
        // The width is fixed and the height generous, so the result is the height of the wrapped
        // text, to compare with the room.
        const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, width, 10000),
                                                             Qt::TextWordWrap, label->text());
        return needed.height() <= height;
    }));
}

void DropDownList::setDelegateOnOpen(std::function<QAbstractItemDelegate*(QObject*)> make) {
    makeDelegate_ = std::move(make);
}

void DropDownList::showPopup() {
    if (makeDelegate_) {
        // Emptying the member first makes this a one-time step: later openings skip straight to
        // the base class.
        const auto make = std::exchange(makeDelegate_, {});
        setItemDelegate(make(this));
    }
    QComboBox::showPopup();
}

DropDownList* dropDownList(const QString& objectName, QWidget* parent, int left, int top, int width,
                           int height) {
    auto* list = new DropDownList(parent);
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
        // Signals are not blocked, so a ticked button's toggled handlers run here, before its
        // exclusivity is restored.
        b->setChecked(false);
        b->setAutoExclusive(exclusive);
    }
}

}  // namespace featherly
