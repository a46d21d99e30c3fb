#include "fieldmarks/ui/familytextpanel.h"

#include <QFocusEvent>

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

void FamilyTextPanel::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (focusTarget_ && focusTarget_->isEnabled()) focusTarget_->setFocus(Qt::OtherFocusReason);
}

}  // namespace featherly
