// Main: shows the frame, the splash for 3.5 seconds under the hourglass, then the Search
// and Display window, whose load is the long step of the start-up.
#include <QApplication>

#include "core/ui/widgets.h"
#include "core/ui/windows.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/splash.h"
#include "shell/ui/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Featherly"));
    featherly::MainWindow frame;
    frame.show();
    {
        featherly::BusyCursor busy;
        featherly::SplashWindow splash(&frame);
        splash.exec();
        featherly::openWorkWindows(frame);
    }
    return app.exec();
}
