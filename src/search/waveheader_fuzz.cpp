// The wave header check on any bytes: a length is never negative nor past the limit.
#include <vector>

#include "fuzzsupport.h"
#include "search/waveheader.h"

using namespace featherly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    uint64_t fileBytes = 0;
    for (int i = 0; i < 8; ++i) fileBytes |= uint64_t{data[i]} << (8 * i);
    std::vector<uint8_t> header(data + 8, data + size);
    std::string reason;
    const auto ms = waveMilliseconds(header.data(), header.size(), fileBytes, &reason);
    if (ms)
        FUZZ_CHECK(*ms >= 0 && *ms <= MaxRecordingMilliseconds);
    else
        FUZZ_CHECK(!reason.empty());
    return 0;
}
