#pragma once
// The fourteen letter ranges of the alphabetical search: fixed runs of consecutive records of
// alpha1.dat that together cover records 1..727 exactly once.
#include <array>
#include <string>
#include <vector>

#include "core/namelist.h"
#include "core/recordfile.h"

namespace featherly {

struct AlphaRange {
    const char* caption;  // option caption, e.g. "W-Z"
    int firstRecord;
    int recordCount;
};

inline constexpr int AlphaRangeCount = 14;
const std::array<AlphaRange, AlphaRangeCount>& alphaRanges();

// Index of the range whose caption is `caption` (case-insensitive), or -1.
int alphaRangeByCaption(const std::string& caption);

// The index names (as stored, 30 characters) of `count` records from `first`, read from
// alpha1.dat in `programDirectory`. A file too short for the range yields the records it has
// and fills `error`.
NameList listIndexRange(const std::string& programDirectory, int first, int count,
                        FileError* error);

// listIndexRange for range `index` 0..13; any other index lists nothing.
NameList loadAlphaRange(const std::string& programDirectory, int index, FileError* error);

}  // namespace featherly
