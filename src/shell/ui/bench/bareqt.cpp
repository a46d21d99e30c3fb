// The reference of the start-up and memory rows of scripts/bench.sh: a bare Qt program that
// opens a frame with an MDI area and one child window, linking what such a program needs (Qt
// Widgets and what it brings), timed and measured by the same code.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "core/ui/startupreport.h"

int main(int argc, char** argv) {
    QElapsedTimer sinceApplication;
    sinceApplication.start();
    QApplication app(argc, argv);
    QMainWindow frame;
    auto* mdi = new QMdiArea;
    frame.setCentralWidget(mdi);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        frame.setGeometry(area.adjusted(0, 0, -area.width() / 20, -area.height() / 20));
    }
    frame.showMaximized();
    auto* child = new QLabel(QStringLiteral("A child window"));
    QMdiSubWindow* sub = mdi->addSubWindow(child);
    sub->resize(600, 450);
    sub->show();
    featherly::StartupReport report(sinceApplication, child);
    return app.exec();
}
