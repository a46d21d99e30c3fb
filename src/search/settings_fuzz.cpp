// settings.cfg restore and start-up on any file: the state that results is one the windows
// can show (a known region or North America), and a save of it reads back the same record.
#include "app/settings.h"
#include "fuzzsupport.h"
#include "regions/regiontable.h"
#include "search/startup.h"

using namespace featherly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeScratch("settings.cfg", data, size);
    AppState state;
    state.programDirectory = fuzz::scratchDirectory();
    const StartupResult start = loadStartupState(state);
    FUZZ_CHECK(state.regionCode == CustomRegionCode || findRegion(state.regionCode));
    FUZZ_CHECK(state.regionStatus.size() == SpeciesCount + 1);
    FUZZ_CHECK(state.currentSearchType == -1);
    (void)start;

    // A save flushes to the disk, which is slow: one input in eight tries it.
    FileError error;
    if (size % 8 != 0 || !saveSettings(state, &error)) return 0;
    AppState again;
    again.programDirectory = state.programDirectory;
    FUZZ_CHECK(restoreSettings(again, &error));
    FUZZ_CHECK(again.settings.bytes == state.settings.bytes);
    return 0;
}
