#pragma once
// Filling a reference-book slot (2..5) from a page list the user types from a printed
// field guide. The list is a CSV file, one species a line: its name (English, "Blue Jay",
// or index form, "Jay, Blue") and its page, the page being the last field of the line:
//
//     # Comment lines start with '#'; a first line "species,page" is taken as a header.
//     Blue Jay,312
//     "Jay, Steller's",313
//     Warbler, Yellow,401-402
//
// Names are matched without regard to letter case, hyphens, apostrophes and runs of
// blanks; a word written with a trailing dot in the index ("Am.") matches any word it
// begins. Fields may be separated by commas, semicolons or tabs.
#include <ostream>
#include <string>
#include <vector>

#include "core/records.h"

namespace featherly::books {

inline constexpr int FirstUserSlot = 2;
inline constexpr int LastUserSlot = 5;

struct PageEntry {
    int dataRecord = 0;
    std::string page;  // as stored, at most PageRecord::FieldWidth characters
};

struct PageList {
    std::vector<PageEntry> entries;
    std::vector<std::string> problems;  // "FILE:LINE: what is wrong", in line order
};

// Reads the page list `text` (the contents of the file named `fileName`, used in the
// problem lines) against the species index.
PageList parsePageList(const std::string& text, const std::string& fileName,
                       const std::vector<SpeciesIndexRecord>& index);

// The title as stored in book.dat, or "" with `problem` set when it is empty, longer than
// a title field or not storable as single-byte text.
std::string storedTitle(const std::string& title, std::string& problem);

// The whole command: checks the slot, the title and the list, then rewrites page.dat and
// book.dat (each atomically; page.dat first) in userFilesDirectory(programDirectory): beside
// the program in a portable copy, else the user's configuration directory. The slot's old pages are
// replaced: species not in the list get a blank page. Nothing is written when any problem
// is found. Messages go to `out` and `err`; returns the process exit code (0 = written).
int fillSlot(const std::string& programDirectory, const std::string& slot, const std::string& title,
             const std::string& listPath, std::ostream& out, std::ostream& err);

}  // namespace featherly::books
