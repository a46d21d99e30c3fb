#pragma once
// The names a species of the catalogue was known by (lumps, splits, renamings, new genera),
// read from the F lines of "taxa.txt" in the program directory (format: src/log/README.md),
// so that a name from an old list, an eBird file or a birder's memory still finds the bird.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordfile.h"
#include "core/state.h"
#include "core/taxa.h"

namespace featherly {

using FormerName = TaxaFormerName;

// The former names of the text of taxa.txt (parseTaxa, whose errors it returns).
// `englishNames`, when given, receives each S line's English name at its data record.
std::optional<std::vector<FormerName>> parseFormerNames(
    std::string_view text, const std::string& name, std::string* error,
    std::vector<std::string>* englishNames = nullptr);

// Reads taxa.txt of state.programDirectory into state.formerNames, state.englishNames and
// state.speciesCodes.
// Without the file there are no former names, the English names come from the index, and the
// current names still work (true, empty lists); a damaged or unreadable one leaves the lists
// empty and `error` names the file and the fault (false).
bool loadFormerNames(AppState& state, FileError* error);

// The data record a former name stands for (letter case and outer blanks aside), or 0.
int formerNameRecord(const AppState& state, std::string_view name);

// The former names of the species of `dataRecord`, in the order of taxa.txt.
std::vector<std::string> formerNamesOf(const AppState& state, int dataRecord);

}  // namespace featherly
