/*
 * Judges whether a species is expected in a region in a given month. The region's status strings
 * are loaded once by read and looked up by data record; rarityWarning takes the month from the
 * date, hands the status to occurrence with that month's seasons, and words a warning when nothing
 * likelier than a vagrant comes back. Month 0 means "no month" throughout and leads to no warning.
 */
#include "log/expectation.h"

#include <array>

#include "core/state.h"
#include "log/subnational.h"
#include "regions/regionstatus.h"
#include "regions/regiontable.h"

namespace featherly {

// Seasons overlap: March is both winter and migrating, September both migrating and summer. The
// month isn't range-checked, and 0 would pass as winter through month <= 3, so callers test for
// 1..12 first.
SeasonOptions seasonsOfMonth(int month) {
    SeasonOptions s{false, false, false, false, false};
    s.winter = month == 12 || month <= 3 || month >= 10;
    s.migrating = (month >= 3 && month <= 5) || (month >= 8 && month <= 11);
    s.summer = month >= 4 && month <= 9;
    return s;
}

int abundanceInMonth(std::string_view status, int month) {
    if (month < 1 || month > 12) return 0;
    SeasonOptions s = seasonsOfMonth(month);
    // Left off by seasonsOfMonth; with them on, "XW-" ranks 1 in January.
    s.vagrants = s.veryRare = true;
    return occurrence(s, status).rank;
}

bool unexpectedInMonth(std::string_view status, int month) {
    if (month < 1 || month > 12) return false;
    const Likelihood l = occurrence(seasonsOfMonth(month), status).likelihood;
    return l == Likelihood::None || l == Likelihood::VeryRareOrVagrant;
}

std::string monthName(int month) {
    static const std::array<const char*, 12> names = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? names[static_cast<size_t>(month - 1)] : "";
}

int monthOf(const std::string& date) {
    // Only the dash and the two month digits are tested, so "2024-01" gives 1 too.
    if (date.size() < 7 || date[4] != '-' || date[5] < '0' || date[5] > '1' || date[6] < '0' ||
        date[6] > '9')
        return 0;
    const int month = (date[5] - '0') * 10 + (date[6] - '0');
    return month >= 1 && month <= 12 ? month : 0;
}

std::optional<std::string> rarityWarning(const RegionExpectation& region, int dataRecord,
                                         const std::string& englishName, const std::string& date) {
    const int month = monthOf(date);
    if (!month || !unexpectedInMonth(region.status(dataRecord), month)) return std::nullopt;
    return englishName + " is not expected in " + region.regionName() + " in " + monthName(month) +
           ": by Featherly's statuses it is absent, a vagrant or very rare there then.";
}

std::optional<RegionExpectation> RegionExpectation::read(const std::string& programDirectory,
                                                         std::string_view subnational,
                                                         FileError* error) {
    const int code = regionForSubnational(subnational);
    const RegionInfo* region = code >= 0 ? findRegion(code) : nullptr;
    if (!region) return std::nullopt;
    // A scratch state: the loader fills its regionStatus, which is then moved out.
    AppState state;
    state.programDirectory = programDirectory;
    if (!loadRegionStatus(state, code, error)) return std::nullopt;
    RegionExpectation e;
    e.statuses_ = std::move(state.regionStatus);
    e.name_ = std::string(region->name);
    return e;
}

std::string_view RegionExpectation::status(int dataRecord) const {
    // The negative test must precede the cast, which would wrap. The view returned points into
    // statuses_, so it must not outlive this object.
    if (dataRecord < 0 || static_cast<size_t>(dataRecord) >= statuses_.size()) return {};
    return statuses_[static_cast<size_t>(dataRecord)];
}

}  // namespace featherly
