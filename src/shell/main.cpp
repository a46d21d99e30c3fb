// Main: shows the frame, the splash for 3.5 seconds under the hourglass, then the Search
// and Display window, whose load is the long step of the start-up.
#include <QApplication>
#include <QScreen>

#include "core/ui/widgets.h"
#include "core/ui/windows.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/splash.h"
#include "shell/ui/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Featherly"));
    featherly::MainWindow frame;
    // The frame keeps its designed size as its normal size but opens maximised, so the work
    // window and the field-mark windows have room beside each other.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Without a window manager (Xvfb) "maximised" means nothing, so size it by hand too.
        const QRect area = screen->availableGeometry();
        frame.setGeometry(area.adjusted(0, 0, -area.width() / 20, -area.height() / 20));
    }
    frame.showMaximized();
    {
        featherly::BusyCursor busy;
        featherly::SplashWindow splash(&frame);
        splash.exec();
        featherly::openWorkWindows(frame);
    }
    return app.exec();
}
