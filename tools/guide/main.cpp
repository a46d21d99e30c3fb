// featherly-guide: a step of the data build. Lays out the printable guide from the compiled
// data set and writes each species' page into reference book 1 of page.dat.
//   featherly-guide DATA_DIR PROGRAM_DIR
#include <QGuiApplication>
#include <cstdio>

#include "core/paths.h"
#include "guide/guide.h"

int main(int argc, char** argv) {
    // The guide is drawn, never shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fputs("usage: featherly-guide DATA_DIR PROGRAM_DIR\n", stderr);
        return 2;
    }
    using namespace featherly::guide;
    QString error;
    std::vector<GuideEntry> entries;
    if (!loadEntries(args[1], args[2], entries, error)) {
        std::fprintf(stderr, "error: %s\n", qPrintable(error));
        return 1;
    }
    const QString pdf = args[2] + QLatin1Char('/') + QLatin1String(GuideFileName);
    featherly::FileError mapError;
    const auto map = featherly::readMapFile(
        featherly::dataPath(args[2].toStdString(), featherly::MapFileName), &mapError);
    if (!map) {
        std::fprintf(stderr, "error: %s\n", mapError.message().c_str());
        return 1;
    }
    const std::vector<int> pages = writeGuide(entries, pdf, error, &*map);
    if (pages.empty() || !storePages(args[2], entries, pages, error)) {
        std::fprintf(stderr, "error: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s: %d species on pages 2 to %d\n", qPrintable(pdf),
                static_cast<int>(entries.size()), pages.back());
    return 0;
}
