#include "core/ui/windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "core/geometry.h"

namespace featherly {

Windows& windows() {
    static Windows registry;
    return registry;
}

void placeInFrame(QWidget* outer) {
    auto* sub = qobject_cast<QMdiSubWindow*>(outer);
    QMdiArea* mdi = sub ? sub->mdiArea() : nullptr;
    if (!mdi) return;
    const QRect visible = mdi->viewport()->rect();
    AreaRect anchor;
    if (SearchDisplay* search = windows().search) {
        QWidget* work = search->widget();
        if (auto* workSub = qobject_cast<QMdiSubWindow*>(work->parentWidget())) work = workSub;
        if (work != outer && work->isVisible() && work->parentWidget() == outer->parentWidget()) {
            const QRect g = work->geometry();
            anchor = {g.x(), g.y(), g.width(), g.height()};
        }
    }
    const AreaRect r = placeBeside({visible.x(), visible.y(), visible.width(), visible.height()},
                                   outer->width(), outer->height(), anchor);
    outer->setGeometry(r.left, r.top, r.width, r.height);
}

QWidget* showChildWindow(QWidget* child) {
    if (QMdiArea* mdi = windows().mdi) {
        QMdiSubWindow* sub = mdi->addSubWindow(child);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        return sub;
    }
    child->show();
    return child;
}

QWidget* showPlacedChildWindow(QWidget* child, int width, int height) {
    QWidget* shown = showChildWindow(child);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(shown)) {
        sub->resize(width, height);
        placeInFrame(sub);
    }
    return shown;
}

void bringToFront(QWidget* child) {
    QWidget* outer = child->parentWidget() ? child->parentWidget() : child;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    outer->show();
    outer->raise();
}

}  // namespace featherly
