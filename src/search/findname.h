#pragma once
// Find a species by what a birder remembers of its name: part of its English name ("heron",
// "Jay, Bl"), its four-letter code ("BLJA") or a name it was known by ("Gray Jay"). The
// Search and Display window's Find box lists what this returns.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/recordfile.h"
#include "core/species.h"
#include "core/state.h"

namespace featherly {

// The four-letter code (in lower case) of each species with its data record, from taxa.txt
// in the program directory (readTaxa); empty when the file is missing or damaged, so that
// names still work; `error` then says why.
std::vector<std::pair<std::string, int>> readSpeciesCodes(const std::string& programDirectory,
                                                          FileError* error = nullptr);

// The species that `text` finds, each species once: those whose index or (whole) English
// name contains it, whose code equals it, or one of whose former names
// contains it, letter case and outer blanks aside. First those in which the text begins a
// word (or that the code names), then those in which it stands inside a word, each part in
// index (alphabetical) order. Text of fewer than two characters finds nothing, so that a
// single letter does not list half the book.
std::vector<SpeciesId> findByName(const AppState& state,
                                  const std::vector<std::pair<std::string, int>>& codes,
                                  std::string_view text);

}  // namespace featherly
