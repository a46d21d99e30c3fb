#pragma once
// Whether a bird logged in a province or state in a month is one that its statuses lead a
// birder to expect there, as a regional checklist filter asks: the rarity warning of the log's
// dialogs and imports, and the order of the names offered while a checklist is typed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordfile.h"
#include "search/likelihood.h"

namespace featherly {

// The seasons a month (1..12) falls in, as the statuses tell them: winter from December to
// February, spring passage from March to May (with the wintering birds in March and the
// breeding birds from April), summer in June and July, autumn passage from August to November
// (with the breeding birds to September and the wintering birds from October).
SeasonOptions seasonsOfMonth(int month);

// How common the species is there in that month: the abundanceRank of its commonest entry of
// the month's seasons, vagrants and very rare birds included; 0 when it has none.
int abundanceInMonth(std::string_view status, int month);

// Not expected there in that month: absent, a vagrant or very rare.
bool unexpectedInMonth(std::string_view status, int month);

// "January" for 1; empty outside 1..12.
std::string monthName(int month);

class RegionExpectation;

// The warning for a sighting of the species with `dataRecord` in `region` on `date`
// (YYYY-MM-DD), as "Painted Bunting is not expected in Ontario in January: ..."; none when it
// is expected there then, or the date says no month.
std::optional<std::string> rarityWarning(const RegionExpectation& region, int dataRecord,
                                         const std::string& englishName, const std::string& date);

// The month of a date YYYY-MM-DD, or 0.
int monthOf(const std::string& date);

// The statuses of one province or state, read once from winstat.dat.
class RegionExpectation {
public:
    // The statuses of `subnational` ("CA-ON"); none for a code outside Featherly's regions,
    // and none with `error` when winstat.dat cannot be read.
    static std::optional<RegionExpectation> read(const std::string& programDirectory,
                                                 std::string_view subnational, FileError* error);
    const std::string& regionName() const { return name_; }
    // The species' status there; blank for a record the table does not hold.
    std::string_view status(int dataRecord) const;

private:
    std::vector<std::string> statuses_;  // by data record
    std::string name_;
};

}  // namespace featherly
