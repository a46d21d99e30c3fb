#include "core/ui/application.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QThreadPool>

#include "core/paths.h"

namespace featherly {

void prepareApplication() {
    QApplication::setApplicationName(QStringLiteral("Featherly"));
    // The desktop ties the window to its menu entry by this name (Wayland's app id, the
    // StartupWMClass of X11 task bars) and shows the entry's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.featherly.Featherly"));
    // The installed theme's icon, else the copy the build draws beside the program.
    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("featherly"),
        QIcon(QFile::decodeName(dataPath(programDirectory(), files::ProgramIcon).c_str()))));
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

}  // namespace featherly
