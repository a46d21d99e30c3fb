#include "fieldmarks/ui/familytextpanel.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QTextDocument>

#include "core/ui/look.h"
#include "fieldmarks/ui/fieldmarklook.h"

namespace featherly {

FamilyTextPanel::FamilyTextPanel(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    paintRole(this, QPalette::Base, FamilyYellow);
}

bool FamilyTextPanel::textFits() const {
    const int margin = static_cast<int>(document()->documentMargin() + 0.5);
    const QRect room = contentsRect().adjusted(margin, margin, -margin, -margin);
    const QRect needed = QFontMetrics(font()).boundingRect(QRect(0, 0, room.width(), 100000),
                                                           Qt::TextWordWrap, toPlainText());
    return needed.height() <= room.height();
}

void FamilyTextPanel::setFamilyText(const QString& text) {
    setPlainText(text);
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) return;
    const QFont fitting = shrunkToFit(font(), 6.5, [this](const QFont& f) {
        if (f != font()) setFont(f);
        return textFits();
    });
    if (fitting != font()) setFont(fitting);
}

void FamilyTextPanel::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    // The text never keeps the focus. A click hands it to the target; Tab and Backtab go on
    // past the text in their own direction, so that the round of the window does not turn
    // back to the target and leave the controls after the text out of reach.
    if (event->reason() == Qt::TabFocusReason) {
        focusNextPrevChild(true);
    } else if (event->reason() == Qt::BacktabFocusReason) {
        focusNextPrevChild(false);
    } else if (focusTarget_ && focusTarget_->isEnabled()) {
        focusTarget_->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace featherly
