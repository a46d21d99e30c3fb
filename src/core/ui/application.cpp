#include "core/ui/application.h"

#include <QApplication>
#include <QThreadPool>

namespace featherly {

void prepareApplication() {
    QApplication::setApplicationName(QStringLiteral("Featherly"));
    // The desktop ties the window to its menu entry by this name (Wayland's app id, the
    // StartupWMClass of X11 task bars) and shows the entry's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.featherly.Featherly"));
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

}  // namespace featherly
