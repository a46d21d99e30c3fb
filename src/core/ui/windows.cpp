/*
 * Holds the single registry through which windows find each other, and shows child windows either
 * inside the MDI area or on their own.
 */
#include "core/ui/windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace featherly {

Windows& windows() {
    static Windows registry;
    return registry;
}

QWidget* showChildWindow(QWidget* child) {
    if (QMdiArea* mdi = windows().mdi) {
        QMdiSubWindow* sub = mdi->addSubWindow(child);
        // Closing then deletes the subwindow and the child inside it, so pointers to either must
        // not outlive the close.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        return sub;
    }
    child->show();
    return child;
}

}  // namespace featherly
