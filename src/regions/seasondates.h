#pragma once
// The seasons of a date: which of the search's seasons (summer, migration, winter) apply in a
// month at a region's latitude band, by the one table "seasons.txt" (data/status/seasons.txt,
// checked and copied beside the program by the data build). Every front end that lets a date
// stand for the seasons reads it; the windows keep the Options dialog's seasons.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordfile.h"

namespace featherly {

struct SeasonSet {
    bool summer = false, migrating = false, winter = false;
    bool empty() const { return !summer && !migrating && !winter; }
    bool operator==(const SeasonSet&) const = default;
};

// "summer", "migrating" and "winter" joined by commas, as featherly-query's --seasons takes them.
std::string seasonWords(const SeasonSet& seasons);

class SeasonDates {
public:
    // The seasons of `month` (1..12) in the region of `regionCode`: its band's, or for the three
    // areas and a custom list (100, and any code the table does not know) the union of the
    // bands the table names for them. Empty for a month outside 1..12.
    SeasonSet seasonsOf(int regionCode, int month) const;

    // The band of a province, territory or state entry, or the bands of an area; for reports.
    std::vector<std::string> bandsOf(int regionCode) const;

    struct Band {
        std::string name;
        std::array<SeasonSet, 12> months{};
    };
    std::vector<Band> bands;
    // Band indexes by region code 0..61, then 62, 63, 64 (the areas) and 65 (custom lists).
    std::array<std::vector<size_t>, 66> bandsByCode{};
};

// Reads the table's text (format: data/status/seasons.txt and the README beside it). Every
// problem is appended to `errors` as "FILE:LINE: message", or "FILE: message" for something
// missing from the whole file.
SeasonDates parseSeasonDates(std::string_view text, const std::string& fileName,
                             std::vector<std::string>& errors);

// files::SeasonDates of the program directory, or nothing with `error` (missing, unreadable,
// or refused by the parser; the reason names the first problem).
std::optional<SeasonDates> loadSeasonDates(const std::string& programDirectory, FileError* error);

// The month (1..12) of a date written YYYY-MM-DD, or nothing when the text is not a date of
// the calendar (2027-02-29 is not).
std::optional<int> monthOfDate(std::string_view date);

}  // namespace featherly
