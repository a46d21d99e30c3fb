// One species' whole range map drawn at the size of the window's map view, and the parts of
// the work: reading its record of winstat.dat, and finding the region under the pointer.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "core/paths.h"
#include "map/paint/mapimage.h"
#include "map/paint/mappainter.h"

namespace featherly {
namespace {

std::string programDirectory() {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    return dir ? dir : ".";
}

const RegionMap& shippedMap() {
    static const RegionMap map = [] {
        FileError error;
        auto m = readMapFile(dataPath(programDirectory(), MapFileName), &error);
        if (!m) std::abort();
        return *m;
    }();
    return map;
}

// A little larger than the map view of the Search and Display window at 96 dpi (452 x 379).
constexpr int ViewWidth = 560, ViewHeight = 480;

void BM_WholeMapAtWindowSize(benchmark::State& state) {
    ensureGuiApplication();
    SpeciesRange range;
    FileError error;
    if (!readSpeciesRange(programDirectory(), 1 + 150, range, &error)) std::abort();
    MapPainter painter(shippedMap());
    painter.setArea(QRectF(0, 0, ViewWidth, ViewHeight));
    QImage image(ViewWidth, ViewHeight, QImage::Format_ARGB32_Premultiplied);
    MapPaintOptions options;
    options.title = QStringLiteral("Northern Cardinal");
    options.currentRegion = 6;
    for (auto _ : state) {
        QPainter p(&image);
        painter.paint(p, range, options);
    }
}
BENCHMARK(BM_WholeMapAtWindowSize)->Unit(benchmark::kMillisecond);

// What showing a species costs from scratch: its record read, the map fitted, drawn.
void BM_ShowSpeciesFromScratch(benchmark::State& state) {
    ensureGuiApplication();
    QImage image(ViewWidth, ViewHeight, QImage::Format_ARGB32_Premultiplied);
    int record = 1;
    for (auto _ : state) {
        SpeciesRange range;
        FileError error;
        readSpeciesRange(programDirectory(), record, range, &error);
        record = record % 727 + 1;
        MapPainter painter(shippedMap());
        painter.setArea(QRectF(0, 0, ViewWidth, ViewHeight));
        QPainter p(&image);
        painter.paint(p, range, MapPaintOptions{});
    }
}
BENCHMARK(BM_ShowSpeciesFromScratch)->Unit(benchmark::kMillisecond);

void BM_RegionUnderPointer(benchmark::State& state) {
    ensureGuiApplication();
    MapPainter painter(shippedMap());
    painter.setArea(QRectF(0, 0, ViewWidth, ViewHeight));
    int i = 0;
    for (auto _ : state) {
        const QPointF p((i * 37) % ViewWidth, (i * 53) % ViewHeight);
        benchmark::DoNotOptimize(painter.regionAt(p));
        ++i;
    }
}
BENCHMARK(BM_RegionUnderPointer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace featherly
