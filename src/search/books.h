#pragma once
// The reference books: the five titles of book.dat and a species' pages in page.dat.
// Both readers always return usable texts; a missing or short file leaves blank fields and
// reports the file, and the dialogs show what they have.
#include <array>
#include <optional>
#include <string>

#include "core/recordfile.h"
#include "core/records.h"

namespace featherly {

inline constexpr int ReferenceBookCount = 5;

struct BookTitles {
    std::array<std::string, ReferenceBookCount> titles;  // as stored, 50 characters
    std::optional<FileError> error;
};

// Records 1..5 of book.dat; a record the file does not hold stays 50 blanks.
BookTitles readBookTitles(const std::string& programDirectory);

struct PageLookup {
    PageRecord page;  // five fields of 15 characters as stored; blank when unread
    std::optional<FileError> error;
};

// Record `dataRecord` of page.dat.
PageLookup readPageRecord(const std::string& programDirectory, int dataRecord);

}  // namespace featherly
