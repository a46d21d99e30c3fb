#pragma once
// Near entries: which entries of a group's lists a birder takes for which, and how strongly a
// record that holds the one still supports a choice of the other (a neighbouring colour, a size
// class one off, a faint mark missed, a confusable family). The ranked identification reads
// them; the source is "near.txt" (data/fieldmarks/near.txt, copied beside the program by the
// data build, which refuses it with the file and line of any mistake). Format: README.md beside
// the source, and parseNearEntries below.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/recordfile.h"
#include "fieldmarks/vocabulary.h"

namespace featherly {

// The word for "the record shows no entry of this list" on the held side of a pair.
inline constexpr const char* NoEntryWord = "none";

class NearEntries {
public:
    // How strongly, in percent of a full agreement (1..99), a record holding entry `held` of
    // mark `mark` (its index in the group's vocabulary) supports the choice of entry `chosen`;
    // 0 when the source names no such pair. Entries are indexes into the mark's entries;
    // `held` may also be the number of entries, for a record that holds none of them.
    int strength(int searchType, size_t mark, size_t chosen, size_t held) const;

    // The strengths of every held entry for one choice, indexed by held entry (one more than
    // the mark has entries, the last for none); null when the source names none for it.
    const std::vector<uint8_t>* row(int searchType, size_t mark, size_t chosen) const;

    // Sets a strength; a later call for the same pair replaces the earlier one.
    void set(int searchType, size_t mark, size_t chosen, size_t held, int strength);

    bool empty() const { return rows_.empty(); }

private:
    // Key: search type, mark index, chosen entry; value: strength by held entry.
    std::map<std::tuple<int, size_t, size_t>, std::vector<uint8_t>> rows_;
};

// Reads the source text. Lines:
//   # a comment (anywhere on a line), blank lines ignored
//   [GROUP]                       the group of the lines below, by the chooser's list text
//                                 ("Birds of Prey") or its search type number
//   MARK: ENTRY ~ ENTRY STRENGTH  both ways: a record with either supports the other
//   MARK: ENTRY -> ENTRY STRENGTH one way: the first chosen, the second held by the record,
//                                 which may be "none" (the record shows no entry of the list)
// MARK is a label of the group's window ("Frame/Label" where it repeats), or "*" for every
// mark of the group whose entries include both (the songbird colour lists share theirs).
// ENTRY is an entry's text (an option's first sentence will do), Y or N for yes/no marks; STRENGTH
// a whole number 1..99. Every problem is appended to `errors` as "FILE:LINE: message"; the lines
// without one still count.
NearEntries parseNearEntries(std::string_view text, const std::string& fileName,
                             std::vector<std::string>& errors);

// files::NearEntries of the program directory, or nothing with `error` (missing, unreadable, or any
// line the parser refuses; the reason names the first such line).
std::optional<NearEntries> loadNearEntries(const std::string& programDirectory, FileError* error);

}  // namespace featherly
