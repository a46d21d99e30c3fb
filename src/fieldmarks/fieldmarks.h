#pragma once
// The field-mark model: loading a group file into the shared search state, the family texts
// of family.dat, and the criteria that the field-mark windows set and the search compares.
//
// A criterion is the wanted code of one mark, or AnyMark when the mark was not chosen. The
// group kinds use groupCriteria[1..9] with groupRecords, the songbirds songbirdCriteria[1..34]
// with songbirdRecords; criteriaCount (9 or 34) tells the search which pair is loaded.
#include <optional>
#include <string>

#include "core/recordfile.h"
#include "core/state.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"

namespace featherly {

// Loads `fileName` from the program directory as records of `kind`: recordCount = whole
// records in the file, the record array of that kind replaced, criteriaCount = 9 or 34 and
// every criterion of that kind reset to AnyMark. The other kind's array and criteria are
// left as they were.
// A missing or unreadable file opens the group empty; a file whose length is not a whole
// number of records keeps its whole records. Either way it returns false with `error` naming
// the file, so the window can say so once; the state is usable in every case.
bool loadGroupFile(AppState& state, const std::string& fileName, RecordKind kind, FileError* error);
bool loadGroup(AppState& state, const GroupInfo& group, FileError* error);

// Record `record` (1..) of family.dat into `text`: the 700 characters as stored, trailing
// blanks included. A missing file or record leaves `text` empty and returns false with
// `error`.
bool readFamilyText(const std::string& programDirectory, int record, std::string& text,
                    FileError* error);

// The setters below it. Criterion k of `kind` = list position p; the blank entry (0) and no choice
// (-1) store AnyMark, so choosing the blank entry removes the mark from the search. Positions
// outside the table are ignored.
void setListCriterion(AppState& state, RecordKind kind, int k, int p);

// Criterion k of `kind` = `value` as given: 1 or 0 for a flag, an option number, or AnyMark.
void setFlagCriterion(AppState& state, RecordKind kind, int k, int value);

// The one way a choice of `mark` is stored, by the windows and the command line alike: a list
// entry by its code, an option by its code, a habitat by its own criterion (the frame's others
// back to AnyMark). For a tick box `yes` stores 1 and its absence AnyMark; for a yes/no pair
// true stores 1, false 0 and none (neither box ticked) AnyMark. `entry` is used for lists and
// options (nullptr chooses the blank entry), `yes` for boxes and pairs.
void chooseMark(AppState& state, RecordKind kind, const Mark& mark, const MarkEntry* entry,
                std::optional<bool> yes = false);

// The criterion at k of `kind`, AnyMark for a position outside the table.
int criterion(const AppState& state, RecordKind kind, int k);

// Every criterion of `kind` back to AnyMark.
void resetCriteria(AppState& state, RecordKind kind);
// Positions 1..criteriaCount of the loaded kind back to AnyMark (nothing when none is loaded).
void resetCriteria(AppState& state);

}  // namespace featherly
