#pragma once
// The field-mark vocabularies of the thirteen bird groups: for every search type the marks
// its window offers, the control that shows each mark, and the entries with the code that
// each one stores. The entry order of a list is part of the file format of the group files
// (a list entry's code is its 1-based position), so these tables are the one place that
// fixes it; the windows fill their controls from here, and the data compiler turns the
// words of the field-mark sources into codes with the same tables.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace featherly {

enum class MarkKind {
    List,        // drop-down list; criterion = code of the chosen entry, blank entry = AnyMark
    Option,      // option buttons of one frame; criterion = code (option index + 1)
    Flag,        // tick box; ticked = 1, unticked = AnyMark (never 0)
    YesNo,       // a "Y" and an "N" box; Y = 1, N = 0, neither = AnyMark
    OneOfFlags,  // option buttons that each set their own criterion to 1 and the others of
                 // the mark to AnyMark (the shorebird habitats)
};

struct MarkEntry {
    // The entry as a list shows it, or the option's text. Matching ignores outer blanks and
    // letter case; the stored text keeps the window's exact spelling.
    std::string text = {};
    // The value a record stores when the bird shows this entry.
    int code = 0;
    // OneOfFlags only: the criterion this entry sets to 1 (2..9 for the habitats).
    int criterion = 0;
    // Option and OneOfFlags only: the row from the top (1-based) at which the window shows
    // the option. Entries stay in code (index) order; the row may differ from it, as it does
    // for the shorebird habitats. 0 for list entries.
    int row = 0;
    // The option button's own caption where it differs from `text` ("Pigeons," for
    // "Pigeons, Doves"); empty when the button shows no caption or `text` itself.
    std::string caption = {};
    // The description shown beside an option (other birds); empty elsewhere.
    std::string description = {};
};

struct Mark {
    int criterion = 0;  // position in the criteria table and in the record (first of a OneOfFlags)
    MarkKind kind = MarkKind::List;
    std::string control;  // e.g. "cmbBody", "cmbMark(0)", "chkEars", "optMark", "chkYesMark(5)"
    std::string label;    // exact shown text, blanks included ("Head "); options: the frame caption
    std::string frame;    // caption of the frame that holds it; empty when it stands outside any
    std::vector<MarkEntry> entries;  // window order, without the blank entry that opens a list
    int column = 0;  // 0, 1 or 2: the column of the window (or of the frame) that holds it
    // The entries are size classes, smallest first, so a code one away from the chosen one is
    // the next size up or down: a size misjudged by one class is a near miss, not a new bird.
    bool sizeClass = false;
};

struct GroupVocabulary {
    int searchType = 0;
    // Column by column (left to right), each top to bottom: the order of the keyboard focus.
    std::vector<Mark> marks;
    // Criteria positions this group uses; the rest stay AnyMark and are stored as 0.
    std::vector<int> usedCriteria() const;
};

// Search types of the thirteen groups (positions in the search-type list).
namespace searchtype {
inline constexpr int Prey = 2, Duck = 3, Goose = 4, Ground = 5, Gull = 6, Hummingbird = 7,
                     Other = 8, Owl = 9, Perching = 10, Shorebird = 11, Songbird = 12, Tree = 13,
                     Wader = 14;
}  // namespace searchtype

// The songbird criteria that the window lays out, and the compiler fills, apart from the rest.
namespace songbirdcriterion {
// The fifteen colour lists, which share one list of colours, part by part of the bird.
inline constexpr int FirstColour = 1, LastColour = 15;
inline constexpr int Size = 33;
inline constexpr int Family = 34;  // filled from the catalogue, not from the field marks
}  // namespace songbirdcriterion

// The vocabulary of search type 2..14; nullptr for any other number.
const GroupVocabulary* vocabulary(int searchType);

// A mark by its label (outer blanks and letter case ignored) or by "Frame/Label" where a
// label repeats within one window. nullptr when no mark or more than one mark answers.
const Mark* findMark(const GroupVocabulary& group, std::string_view name);

// The entry whose text or caption equals `entryText` (outer blanks and case ignored).
const MarkEntry* findEntry(const Mark& mark, std::string_view entryText);
std::optional<int> entryCode(const Mark& mark, std::string_view entryText);

}  // namespace featherly
