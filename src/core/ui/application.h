#pragma once
// What every Featherly process with windows sets up once its QApplication exists (the
// program, the benchmarks that time its windows, the screenshots tool), so that they all
// draw the same way.
namespace featherly {

// Names the application and keeps the painter on the GUI thread: Qt's raster painter splits
// a fill of more than about a hundred scanlines across the global thread pool, which starts
// one thread per core on the first such fill, each with its own stack and allocator arena,
// to fill rows that take microseconds; waking and waiting for them cost more than the fill.
// Featherly gives the pool no work of its own, so one thread serves.
void prepareApplication();

}  // namespace featherly
