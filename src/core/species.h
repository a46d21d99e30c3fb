#pragma once
// A species of the catalogue, named by its data record: the row it keeps in every data file,
// in custom lists and in the log for good. The engine, the lists, the comparisons and the
// log pass species as this; a name is only a look-up in the catalogue for display.
#include <cstddef>
#include <functional>
#include <ostream>

#include "core/records.h"

namespace featherly {

class SpeciesId {
public:
    constexpr SpeciesId() = default;
    // A number outside 1..SpeciesCount is no species.
    constexpr explicit SpeciesId(int dataRecord)
        : dataRecord_(dataRecord >= 1 && dataRecord <= SpeciesCount ? dataRecord : 0) {}

    constexpr int dataRecord() const { return dataRecord_; }
    constexpr bool valid() const { return dataRecord_ != 0; }
    constexpr explicit operator bool() const { return valid(); }
    // The record's place in a table numbered by data record (0 for no species).
    constexpr size_t slot() const { return static_cast<size_t>(dataRecord_); }

    friend constexpr bool operator==(SpeciesId, SpeciesId) = default;
    friend constexpr auto operator<=>(SpeciesId, SpeciesId) = default;

private:
    int dataRecord_ = 0;
};

// Test failures print the record.
inline std::ostream& operator<<(std::ostream& out, SpeciesId id) {
    return out << "species " << id.dataRecord();
}

}  // namespace featherly

template <>
struct std::hash<featherly::SpeciesId> {
    size_t operator()(featherly::SpeciesId id) const noexcept {
        return std::hash<int>()(id.dataRecord());
    }
};
