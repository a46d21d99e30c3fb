#pragma once
// Look-alikes side by side: for two to six species, the field marks their group records give,
// mark by mark, with what tells them apart first. The Compare window and `featherly-query
// compare` both show what compareSpecies returns, so they always show the same table.
//
// A species' cell for a mark holds every entry its records give for that mark (all its
// plumages). A row *differs* when the cells are not all equal and *tells them apart* when two
// of the species share no entry; the others are the same in all. The group, the length and
// the status lines in the current region are rows too: the group and the length can tell
// species apart (other groups; lengths that stay apart with the overlap a birder's estimate
// allows), the status only differ, since a bird's status is not something the birder sees.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/recordfile.h"
#include "core/state.h"
#include "search/speciesview.h"

namespace featherly {

inline constexpr size_t MinCompared = 2, MaxCompared = 6;

// Said when no field mark (nor the group) tells the species apart.
inline constexpr const char* NoMarkTellsApartText =
    "No field mark tells these species apart: compare their sizes, read their accounts and "
    "listen to their songs.";

enum class CompareKind { TellsApart, Differs, Same };

// "Tells them apart", "Differs", "Same in all": the captions the window and the command line
// give each kind of row.
const char* compareKindCaption(CompareKind kind);

struct CompareCell {
    // False when the species has no record in the row's group: the mark is not its own.
    bool applies = true;
    std::vector<std::string> entries;  // in the mark's entry order, each once
    // The cell as one text: the entries joined by ", ", "none given" for none, "-" when it
    // does not apply.
    std::string text() const;
};

struct CompareRow {
    enum class What { Group, Length, Mark, Status };
    What what = What::Mark;
    std::string label;  // "Size", "Head", "Underparts"; "Group", "Length", "Status"
    // The group the mark belongs to ("Tree-Clinging Birds"); empty for the other rows.
    std::string group;
    // The label as shown: with the group after it when the comparison covers several groups.
    std::string title;
    CompareKind kind = CompareKind::Same;
    std::vector<CompareCell> cells;  // one per column
};

struct CompareColumn {
    SpeciesView view;
    // The search types (2..14) of the groups whose records the column's rows come from.
    std::vector<int> searchTypes;
};

struct Comparison {
    std::vector<CompareColumn> columns;
    // Tells apart, then differs, then the same; within a kind the group, the length, the
    // marks group by group in their windows' order, then the status.
    std::vector<CompareRow> rows;
    // Set when two species or more are compared and no row tells them apart; the window and
    // the command line then say NoMarkTellsApartText.
    bool noMarkTellsApart = false;
    // Files that are missing or damaged (a group file, a species record), each once.
    std::vector<FileError> errors;

    size_t count(CompareKind kind) const;
};

// Compares `species` in that order, with the state's index, region statuses and units. A species
// found in the group of `searchType` (the group the search was in) is compared by that group's
// records alone; otherwise by those of every group that holds it. Species not in the index are left
// out. Never fails: an unreadable group file counts as holding no records and is named in errors.
Comparison compareSpecies(const AppState& state, const std::vector<SpeciesId>& species,
                          int searchType = 0);

// The species of a comparison as the window keeps them: at most MaxCompared, each once.
class ComparedSpecies {
public:
    const std::vector<SpeciesId>& species() const { return species_; }
    size_t size() const { return species_.size(); }
    bool contains(SpeciesId species) const;
    bool full() const { return species_.size() >= MaxCompared; }
    // Appends a species; false (nothing changes) when it is already there, the set is full or
    // it is no species.
    bool add(SpeciesId species);
    // Removes the column at `index`; false when there is none.
    bool remove(size_t index);
    // Moves the column at `from` to `to`, the others closing up; false when either is out of
    // range.
    bool move(size_t from, size_t to);

private:
    std::vector<SpeciesId> species_;
};

}  // namespace featherly
