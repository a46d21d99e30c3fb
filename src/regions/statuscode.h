#pragma once
// The one check of a status code string, shared by every reader of winstat.dat and of the
// custom region lists.
//
// A status code string is 9 characters: all blank (the species does not occur), or one to
// three entries of 3 characters, left-aligned and padded with blanks. An entry is
//   abundance  C F U R X
//   status     P p S s W w T V R
//   qualifier  L I, a blank (none) or the filler '-' (none, written so that trimming the
//              string cannot cut the entry short)
// as data/status/README.md describes them. A blank entry ends the string: only blanks may
// follow it.
#include <cstddef>
#include <string_view>

namespace featherly {

bool isStatusCodeString(std::string_view status);

// Record number (from 1) of the first of `count` consecutive 9-byte status strings at
// `records` that fails isStatusCodeString, or 0 when every one passes.
size_t firstBadStatusRecord(const unsigned char* records, size_t count);

}  // namespace featherly
