#pragma once
// Region files for the tests: a winstat.dat whose every field names its own offset and record,
// and custom lists whose every status names its record, all valid status strings.
#include <cstdio>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"

namespace featherly::testing {

// A valid status string of three entries that stands for the number v (below 135^3), so
// that a status names where it came from and still passes the status-string check.
inline std::string numberedStatus(unsigned v) {
    static const char Abundance[] = "CFURX", Status[] = "PpSsWwTVR", Qualifier[] = "LI-";
    std::string text;
    for (int entry = 0; entry < 3; ++entry, v /= 135) {
        const unsigned d = v % 135;
        text += Abundance[d / 27];
        text += Status[d / 3 % 9];
        text += Qualifier[d % 3];
    }
    return text;
}

// The field at byte `offset` of record n: distinct for every field and record.
inline std::string winstatField(size_t offset, int n) {
    return numberedStatus(static_cast<unsigned>(offset / 9 * 1000 + static_cast<size_t>(n)));
}

inline std::string listStatus(int n) { return numberedStatus(70000u + static_cast<unsigned>(n)); }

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
