// The custom-list check and winstat.dat reader on any file: a list is taken only when it is
// exactly 727 status strings that pass the one status-string check, and a refusal names the
// file; winstat.dat always leaves 727 valid or blank statuses.
#include "core/paths.h"
#include "fuzzsupport.h"
#include "regions/regionstatus.h"
#include "regions/statuscode.h"

using namespace featherly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeScratch("list.lst", data, size);
    std::vector<std::string> statuses{"untouched"};
    FileError error;
    if (readCustomList(path, statuses, &error)) {
        FUZZ_CHECK(size == SpeciesCount * 9u);
        FUZZ_CHECK(statuses.size() == SpeciesCount + 1);
        for (size_t n = 1; n <= SpeciesCount; ++n) FUZZ_CHECK(isStatusCodeString(statuses[n]));
    } else {
        FUZZ_CHECK(statuses.size() == 1 && statuses[0] == "untouched");
        FUZZ_CHECK(error.path == path && !error.reason.empty());
    }

    // The same bytes, repeated to a whole winstat.dat, read for one region (for one input in
    // four: the file is large to write).
    if (size % 4 != 0) return 0;
    std::vector<uint8_t> winstat;
    if (size > 0)
        while (winstat.size() < SpeciesCount * RegionStatusRecord::Size)
            winstat.insert(winstat.end(), data, data + size);
    winstat.resize(size > 0 ? SpeciesCount * RegionStatusRecord::Size : 0);
    fuzz::writeScratch("winstat.dat", winstat.data(), winstat.size());
    AppState state;
    state.programDirectory = fuzz::scratchDirectory();
    const int code = size > 0 ? data[0] % 65 : 62;
    loadRegionStatus(state, code, &error);
    FUZZ_CHECK(state.regionStatus.size() == SpeciesCount + 1);
    for (size_t n = 1; n <= SpeciesCount; ++n)
        FUZZ_CHECK(isStatusCodeString(state.regionStatus[n]));
    return 0;
}
