#pragma once
// The search engine and the ready-made species lists. Each is a plain function of the
// shared state returning species in the order they were added, so the Search and Display
// window, the search-type chooser, the tests and the command-line tool all run the same code.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordfile.h"
#include "core/species.h"
#include "core/state.h"

namespace featherly {

// One search run over the loaded field-mark records (criteriaCount 9: groupRecords against
// groupCriteria; 34: songbirdRecords against songbirdCriteria; anything else: nothing to
// search). A record passes when every criterion below AnyMark equals its mark, compared in
// order of position; its species is then listed when its status string for the region
// passes the summer, winter or migration test, unless it was the species added last.
// Reads only memory: speciesIndex translates speciesNumber to dataRecord.
// Records whose species number or data record lies outside the tables are skipped.
std::vector<SpeciesId> runSearch(const AppState& state);

// A species the search listed and the record (from 1, in the loaded group file) through which
// it was listed: the first of its records that passed and let it in.
struct SearchMatch {
    SpeciesId species;
    int record = 0;
};

// runSearch, with the record of each species listed.
std::vector<SearchMatch> runSearchMatches(const AppState& state);

// What a field-mark search asked: its group's search type, the group's loaded records and the
// marks chosen. A list made by a search remembers it, so that the same question can be asked
// again of a new region or new options after the group's window has closed or another group
// has been loaded.
struct SearchQuery {
    int searchType = -1;
    int recordCount = 0;
    int criteriaCount = 0;
    std::vector<FieldMarkRecord> groupRecords;
    std::vector<SongbirdMarkRecord> songbirdRecords;
    std::array<int, FieldMarkRecord::MarkCount + 1> groupCriteria{};
    std::array<int, SongbirdMarkRecord::MarkCount + 1> songbirdCriteria{};
};

// The search the state holds now; only the records of its kind (9 or 34 marks) are kept.
SearchQuery currentQuery(const AppState& state);

// A copy of `state` (region, options, index) that asks `query` in place of its own search.
AppState withQuery(const AppState& state, const SearchQuery& query);

// The season tests on one 9-character status string, each honouring its option, the
// very-rare rule and (migration only) the vagrant rule. Exposed for the tests and tools.
bool summerTest(const AppState& state, std::string_view status);
bool winterTest(const AppState& state, std::string_view status);
bool migrationTest(const AppState& state, std::string_view status);

// A ready-made list with whatever went wrong while reading it.
struct SpeciesList {
    std::vector<SpeciesId> species;
    std::optional<FileError> error;
};

// The species with at least one picture, in speciesIndex (alphabetical) order: the list the
// Search and Display window shows when it opens, and "Show all Pictures".
SpeciesList pictureList(const AppState& state);

// The species whose sound code starts with an upper-case "W", in speciesIndex order ("By Song").
SpeciesList songList(const AppState& state);

}  // namespace featherly
