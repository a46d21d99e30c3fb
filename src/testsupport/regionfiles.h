#pragma once
// Region files for the tests: a winstat.dat whose every field names its own offset, and custom
// lists whose every status names its record.
#include <cstdio>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"

namespace featherly::testing {

// Field at byte `offset` of record n reads "OOO-NNNN ".
inline std::string winstatField(size_t offset, int n) {
    char text[48];
    std::snprintf(text, sizeof text, "%03zu-%04d ", offset, n);
    return text;
}

inline std::string listStatus(int n) {
    char text[48];
    std::snprintf(text, sizeof text, "L%04d    ", n);
    return text;
}

inline bool writeWinstat(const std::string& directory, int records = SpeciesCount) {
    std::vector<uint8_t> bytes;
    for (int n = 1; n <= records; ++n)
        for (size_t offset = 0; offset < RegionStatusRecord::Size; offset += 9) {
            const std::string f = winstatField(offset, n);
            bytes.insert(bytes.end(), f.begin(), f.end());
        }
    return writeFileAtomically(dataPath(directory, files::RegionStatus), bytes, nullptr);
}

inline bool writeList(const std::string& path, int records = SpeciesCount) {
    std::vector<uint8_t> bytes;
    for (int n = 1; n <= records; ++n) {
        const std::string s = listStatus(n);
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    return writeFileAtomically(path, bytes, nullptr);
}

}  // namespace featherly::testing
