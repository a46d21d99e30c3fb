// Main: shows the frame, the splash for 3.5 seconds under the hourglass, then the Search
// and Display window, whose load is the long step of the start-up.
//
// FEATHERLY_NO_SPLASH (any value) leaves the splash out, and FEATHERLY_STARTUP_REPORT prints
// the start-up time and memory once the Search and Display window has painted, then quits
// (with the value "every-window", after opening every field-mark window and showing a
// species too): scripts/bench.sh times the start-up without the splash's fixed wait.
#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/ui/application.h"
#include "core/ui/startupreport.h"
#include "core/ui/widgets.h"
#include "log/ui/logsession.h"
#include "shell/ui/documentopening.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/splash.h"
#include "shell/ui/startup.h"

namespace {

// Answered before QApplication exists, so that they work without a display (help2man, a
// terminal over ssh, the package's tests).
const char* HelpText =
    "Usage: featherly [OPTION]... [FILE]\n"
    "Featherly, an offline field guide to the birds of Canada and the United States: choose\n"
    "the field marks you saw and it lists the species that show them in your region.\n"
    "\n"
    "FILE is a custom region list (*.lst), which becomes the region for this run, or an\n"
    "eBird CSV file (*.csv), which is offered for import into the sightings log.\n"
    "\n"
    "Options:\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "Qt's own options (-platform, -style, ...) are accepted as well.\n"
    "\n"
    "Where your settings, book slots and sightings log are kept: man featherly.\n"
    "\n"
    "Examples:\n"
    "  featherly                     start with the saved region\n"
    "  featherly ~/yard.lst          start with the custom list yard.lst as the region\n"
    "  featherly MyEBirdData.csv     import an eBird download into the sightings log\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(HelpText, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("featherly %s\n", FEATHERLY_VERSION);
            return 0;
        }
    }
    QElapsedTimer sinceApplication;
    sinceApplication.start();
    QApplication app(argc, argv);
    featherly::prepareApplication();
    // Made before the frame and so destroyed after every window: closing it folds the log's
    // write-ahead journal back into sightings.db, which then holds every sighting alone.
    featherly::LogSession log;
    featherly::MainWindow frame(log);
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
        if (!std::getenv("FEATHERLY_NO_SPLASH")) {
            featherly::SplashWindow splash(&frame);
            splash.exec();
        }
        featherly::openWorkWindows(frame);
    }
    // QApplication has taken its own options out: what is left that is not an option is the
    // file to open (a file manager passes one).
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(QLatin1Char('-'))) continue;
        featherly::openDocument(frame.context(), log, frame.context().search->widget(),
                                arguments[i]);
        break;
    }
    std::unique_ptr<featherly::StartupReport> report;
    if (featherly::startupReportWanted())
        report = std::make_unique<featherly::StartupReport>(
            sinceApplication, frame.context().search->widget(),
            featherly::visitEveryWindowWanted()
                ? std::function<void()>([&frame] { featherly::visitEveryWindow(frame.context()); })
                : std::function<void()>{});
    return app.exec();
}
