/*
 * Lists the names of the species index by letter range. A caption is turned into an index by
 * alphaRangeByCaption, loadAlphaRange looks up that range's run of records, and listIndexRange
 * cuts the names out of the file's bytes. Nothing is cached, so each listing reads the file again.
 */
#include "browse/alpharanges.h"

#include <algorithm>
#include <cctype>

#include "core/paths.h"
#include "core/records.h"
#include "core/text.h"

namespace featherly {

// Each range starts where the one before it ends: "S" has 122 records from 442, so "T-V" starts at
// 564. Changing one count means moving every later start.
const std::array<AlphaRange, AlphaRangeCount>& alphaRanges() {
    static constexpr std::array<AlphaRange, AlphaRangeCount> ranges = {{
        {"A-B", 1, 48},
        {"C", 49, 38},
        {"D-E", 87, 34},
        {"F", 121, 30},
        {"G", 151, 73},
        {"H-I", 224, 38},
        {"J-K", 262, 38},
        {"L-N", 300, 44},
        {"O", 344, 26},
        {"P", 370, 47},
        {"Q-R", 417, 25},
        {"S", 442, 122},
        {"T-V", 564, 73},
        {"W-Z", 637, 91},
    }};
    return ranges;
}

int alphaRangeByCaption(const std::string& caption) {
    for (int i = 0; i < AlphaRangeCount; ++i)
        if (sameIgnoringCase(alphaRanges()[static_cast<size_t>(i)].caption, caption)) return i;
    return -1;
}

NameList listIndexRange(const std::string& programDirectory, int first, int count,
                        FileError* error) {
    NameList names;
    // One read for the whole run: the file is opened, read and closed within this call.
    auto bytes = readWholeFile(dataPath(programDirectory, files::SpeciesIndex), error);
    if (!bytes) return names;
    // The division drops an incomplete record at the end of the file.
    const int available = static_cast<int>(bytes->size() / SpeciesIndexRecord::Size);
    const int last = first + count - 1;
    // The clamp keeps a negative or oversized count from reaching reserve as a huge size.
    names.reserve(static_cast<size_t>(std::clamp(count, 0, available)),
                  SpeciesIndexRecord::NameWidth);
    for (int r = first; r <= last; ++r) {
        // Record numbers start at 1. The first one outside the file ends the listing, and the
        // names gathered so far are still returned.
        if (r < 1 || r > available) {
            if (error)
                *error = FileError{dataPath(programDirectory, files::SpeciesIndex),
                                   "the file holds " + std::to_string(available) +
                                       " records; record " + std::to_string(r) + " is missing",
                                   0};
            break;
        }
        // Only the name: decoding the whole record would build and drop a string per entry.
        names.push_back(std::string_view(reinterpret_cast<const char*>(bytes->data()) +
                                             static_cast<size_t>(r - 1) * SpeciesIndexRecord::Size,
                                         SpeciesIndexRecord::NameWidth));
    }
    return names;
}

NameList loadAlphaRange(const std::string& programDirectory, int index, FileError* error) {
    if (index < 0 || index >= AlphaRangeCount) return {};
    const AlphaRange& r = alphaRanges()[static_cast<size_t>(index)];
    return listIndexRange(programDirectory, r.firstRecord, r.recordCount, error);
}

}  // namespace featherly
