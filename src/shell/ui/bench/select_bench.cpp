// What the user waits for in the Search and Display window, each beside the bare work it
// cannot do without ("X" beside "X/floor", paired by scripts/bench.sh):
// - selecting a species, from the choice in the list to its pictures, texts and status shown
//   and painted, without and with the range map view beside them, against reading the
//   species' records and decoding its picture (and, for the map, reading its range and
//   filling the regions' outlines with a plain painter) with the window painted as it stands;
// - pressing Search over the songbirds, from loading the group file to the list filled and
//   painted, against reading the same records and filling a bare list with as many rows.
// Run offscreen with FEATHERLY_PROGRAM_DIR set (scripts/bench.sh does both).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <cstdlib>
#include <map>
#include <memory>

#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui/application.h"
#include "core/ui/twips.h"
#include "core/ui/windows.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"
#include "map/rangelook.h"
#include "map/regionmap.h"
#include "map/ui/mapview.h"
#include "search/catalogue.h"
#include "search/engine.h"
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

const char* programDir(benchmark::State& bench) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    if (!dir) bench.SkipWithError("FEATHERLY_PROGRAM_DIR is not set");
    return dir;
}

// The Search and Display window as the program opens it, with its start-up list.
struct OpenWindow {
    WindowContext context;
    std::unique_ptr<SearchWindow> window;
    MapView* map = nullptr;
    QListWidget* list = nullptr;

    OpenWindow(const char* dir, bool withMap) {
        application();
        appState() = AppState{};
        appState().programDirectory = dir;
        window = std::make_unique<SearchWindow>(context);
        context.search = window.get();
        if (withMap) {
            map = new MapView(context, window.get());
            window->setSideView(map);
        }
        // At the size the program opens it, where its picture is shown as stored.
        centreWindow(window.get(), 8750, 6255, 350);
        window->Form_Load();
        window->show();
        QApplication::processEvents();
        list = window->findChild<QListWidget*>(QStringLiteral("lstMain"));
    }
};

// The window ready for a selection: its start-up list filled and, with the map, the Map
// option chosen as the user chooses it (the map is drawn only then).
bool readyToSelect(OpenWindow& open, benchmark::State& bench) {
    QListWidget* list = open.list;
    if (!list || list->count() < 2) {
        bench.SkipWithError("the start-up list is empty");
        return false;
    }
    if (open.map) {
        list->setCurrentRow(0);
        QApplication::processEvents();
        if (auto* option = open.window->findChild<QRadioButton*>(QStringLiteral("optData2")))
            option->click();
        QApplication::processEvents();
        if (!open.map->widget()->isVisible()) {
            bench.SkipWithError("the range map is not shown");
            return false;
        }
    }
    return true;
}

void BM_SelectSpecies(benchmark::State& bench, bool withMap) {
    const char* dir = programDir(bench);
    if (!dir) return;
    OpenWindow open(dir, withMap);
    if (!readyToSelect(open, bench)) return;
    QListWidget* list = open.list;
    int row = 0;
    for (auto _ : bench) {
        row = (row + 7) % list->count();
        list->setCurrentRow(row);
        // Painted now, not at the next turn of the event loop: the figure is what the user waits.
        open.window->repaint();
    }
}
BENCHMARK_CAPTURE(BM_SelectSpecies, plain, false)
    ->Name("select species")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SelectSpecies, map, true)
    ->Name("select species with range map")
    ->Unit(benchmark::kMillisecond);

// The regions' outlines as painter paths fitted to a map view's size, made once: the bare
// drawing fills and outlines them, nothing more.
std::vector<QPainterPath> regionPaths(const RegionMap& map, QSizeF size) {
    const double scale =
        std::min(size.width() / map.bounds.width(), size.height() / map.bounds.height());
    std::vector<QPainterPath> paths;
    for (const RegionShape& region : map.regions) {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (const auto& ring : region.rings) {
            QPolygonF polygon;
            polygon.reserve(static_cast<qsizetype>(ring.size()));
            for (const MapPoint& p : ring)
                polygon.append(
                    QPointF((p.x - map.bounds.left) * scale, (map.bounds.top - p.y) * scale));
            path.addPolygon(polygon);
            path.closeSubpath();
        }
        paths.push_back(path);
    }
    return paths;
}

// The work showing a species cannot do without: its records of DemoPic.dat, Info.dat and
// page.dat read and its first picture decoded (with the map: its record of winstat.dat read
// too and the regions filled in the colours of its statuses by a plain painter), and the
// window painted once as it stands, the cost its design sets whatever is selected.
void BM_SelectSpeciesFloor(benchmark::State& bench, bool withMap) {
    const char* dir = programDir(bench);
    if (!dir) return;
    OpenWindow open(dir, withMap);
    if (!readyToSelect(open, bench)) return;
    const AppState& state = appState();
    // The species of the start-up list, taken in the same order as the window's figure.
    const std::vector<SpeciesId> species = pictureList(state).species;
    if (species.size() < 2) {
        bench.SkipWithError("the start-up list is empty");
        return;
    }
    const std::string pictures = dataPath(dir, files::PictureSound);
    const std::string info = dataPath(dir, files::SpeciesInfo);
    const std::string pages = dataPath(dir, files::Pages);
    const std::string winstat = dataPath(dir, files::RegionStatus);
    std::optional<RegionMap> map;
    std::vector<QPainterPath> paths;
    QImage canvas;
    if (withMap) {
        map = readMapFile(dataPath(dir, MapFileName), nullptr);
        if (!map) {
            bench.SkipWithError("regions.map cannot be read");
            return;
        }
        canvas = QImage(open.map->widget()->size(), QImage::Format_ARGB32_Premultiplied);
        paths = regionPaths(*map, canvas.size());
    }
    std::vector<uint8_t> buffer;
    size_t row = 0;
    for (auto _ : bench) {
        row = (row + 7) % species.size();
        const int record = species[row].dataRecord();
        if (!readRecordAt(pictures, PictureSoundRecord::Size, record, buffer, nullptr)) {
            bench.SkipWithError("DemoPic.dat cannot be read");
            return;
        }
        const PictureSoundRecord sound = PictureSoundRecord::decode(buffer.data());
        readRecordAt(info, SpeciesInfoRecord::Size, record, buffer, nullptr);
        benchmark::DoNotOptimize(SpeciesInfoRecord::decode(buffer.data()));
        readRecordAt(pages, PageRecord::Size, record, buffer, nullptr);
        benchmark::DoNotOptimize(PageRecord::decode(buffer.data()));
        const QImage picture(
            QString::fromStdString(dataPath(dir, trimmed(sound.picture1) + ".bmp")));
        benchmark::DoNotOptimize(picture.constBits());
        if (map) {
            readRecordAt(winstat, RegionStatusRecord::Size, record, buffer, nullptr);
            const SpeciesRange range = rangeOf(RegionStatusRecord::decode(buffer.data()));
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::black, 0.5));
            for (size_t i = 0; i < paths.size(); ++i) {
                const int code = map->regions[i].code;
                const RegionStyle style =
                    code >= 0 && code < MapRegionCount ? styleOf(range.look(code)) : RegionStyle{};
                painter.setBrush(QColor(QRgb(style.fill)));
                painter.drawPath(paths[i]);
            }
        }
        open.window->repaint();
    }
}
BENCHMARK_CAPTURE(BM_SelectSpeciesFloor, plain, false)
    ->Name("select species/floor")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SelectSpeciesFloor, map, true)
    ->Name("select species with range map/floor")
    ->Unit(benchmark::kMillisecond);

// --- Search --------------------------------------------------------------------------

const GroupInfo& songbirds() { return *groupBySearchType(searchtype::Songbird); }

// The marks of a search: none ("any"), or underparts yellow.
void chooseMarks(AppState& state, bool oneMark) {
    if (oneMark) setListCriterion(state, RecordKind::Songbird, 7, 13);
}

// Pressing Search after the songbird window has opened: the group file loaded (as the
// window's opening loads it), the search run, the list filled (exact and close matches,
// their statuses, pictures and logged marks) and painted.
void BM_SearchClick(benchmark::State& bench, bool oneMark) {
    const char* dir = programDir(bench);
    if (!dir) return;
    OpenWindow open(dir, false);
    AppState& state = appState();
    state.currentSearchType = songbirds().searchType;
    for (auto _ : bench) {
        if (!loadGroup(state, songbirds(), nullptr)) {
            bench.SkipWithError("Song.dat cannot be read");
            return;
        }
        chooseMarks(state, oneMark);
        open.window->pressSearch();
        // What changed is painted, as the next turn of the event loop paints it.
        QApplication::processEvents();
    }
}

// How many rows the window's list shows after that search.
int searchRows(const char* dir, bool oneMark) {
    static std::map<bool, int> rows;
    if (auto found = rows.find(oneMark); found != rows.end()) return found->second;
    OpenWindow open(dir, false);
    AppState& state = appState();
    state.currentSearchType = songbirds().searchType;
    if (!loadGroup(state, songbirds(), nullptr)) return rows[oneMark] = 0;
    chooseMarks(state, oneMark);
    open.window->pressSearch();
    return rows[oneMark] = open.list ? open.list->count() : 0;
}

// The bare work of the same: the group's records read, and a plain list of the same size as
// the window's filled with as many rows of species names and painted.
void BM_SearchClickFloor(benchmark::State& bench, bool oneMark) {
    const char* dir = programDir(bench);
    if (!dir) return;
    const int rows = searchRows(dir, oneMark);
    AppState state;
    state.programDirectory = dir;
    if (rows < 1 || !loadSpeciesIndex(state, nullptr)) {
        bench.SkipWithError("the search lists nothing");
        return;
    }
    const std::string path = dataPath(dir, songbirds().file);
    QListWidget list;
    // One line of text a row, as the window's list.
    list.setUniformItemSizes(true);
    {
        OpenWindow open(dir, false);
        list.resize(open.list->size());
        list.setFont(open.list->font());
    }
    list.show();
    QApplication::processEvents();
    const size_t names = state.speciesIndex.size();
    for (auto _ : bench) {
        const auto records = readAllRecords<SongbirdMarkRecord>(path, nullptr);
        if (!records) {
            bench.SkipWithError("Song.dat cannot be read");
            return;
        }
        benchmark::DoNotOptimize(records->records.data());
        list.clear();
        for (int i = 0; i < rows; ++i) {
            const std::string& name = state.speciesIndex[static_cast<size_t>(i) % names].indexName;
            list.addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        }
        QApplication::processEvents();
    }
}

BENCHMARK_CAPTURE(BM_SearchClick, any, false)
    ->Name("search click/Song.dat/any")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchClickFloor, any, false)
    ->Name("search click/Song.dat/any/floor")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchClick, yellow, true)
    ->Name("search click/Song.dat/underparts yellow")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchClickFloor, yellow, true)
    ->Name("search click/Song.dat/underparts yellow/floor")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace featherly
