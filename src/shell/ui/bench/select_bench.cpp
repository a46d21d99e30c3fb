// Selecting a species in the Search and Display window: from the choice in the list to its
// pictures, texts and status shown and painted, without and with the range map view beside
// them. Run offscreen with FEATHERLY_PROGRAM_DIR set (scripts/bench.sh does both).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <cstdlib>
#include <memory>

#include "core/state.h"
#include "core/ui/application.h"
#include "core/ui/windows.h"
#include "map/ui/mapview.h"
#include "search/ui/searchwindow.h"

namespace featherly {
namespace {

QApplication& application() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "featherly";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's input devices must not outlive it in the exit handlers.
    static QApplication* app = [] {
        auto* made = new QApplication(argc, argv);
        prepareApplication();  // drawn as the program draws
        return made;
    }();
    return *app;
}

void BM_SelectSpecies(benchmark::State& bench, bool withMap) {
    application();
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    if (!dir) {
        bench.SkipWithError("FEATHERLY_PROGRAM_DIR is not set");
        return;
    }
    appState() = AppState{};
    appState().programDirectory = dir;
    WindowContext context;
    auto window = std::make_unique<SearchWindow>(context);
    context.search = window.get();
    auto* map = withMap ? new MapView(context, window.get()) : nullptr;
    if (map) window->setSideView(map);
    window->resize(900, 650);
    window->Form_Load();
    window->show();
    QApplication::processEvents();
    auto* list = window->findChild<QListWidget*>(QStringLiteral("lstMain"));
    if (!list || list->count() < 2) {
        bench.SkipWithError("the start-up list is empty");
        return;
    }
    if (map) {
        // The map is drawn only once its option is chosen, as the user chooses it.
        list->setCurrentRow(0);
        QApplication::processEvents();
        if (auto* option = window->findChild<QRadioButton*>(QStringLiteral("optData2")))
            option->click();
        QApplication::processEvents();
        if (!map->widget()->isVisible()) {
            bench.SkipWithError("the range map is not shown");
            return;
        }
    }
    int row = 0;
    for (auto _ : bench) {
        row = (row + 7) % list->count();
        list->setCurrentRow(row);
        // Painted now, not at the next turn of the event loop: the figure is what the user waits.
        window->repaint();
    }
}
BENCHMARK_CAPTURE(BM_SelectSpecies, plain, false)
    ->Name("select species")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SelectSpecies, map, true)
    ->Name("select species with range map")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace featherly
