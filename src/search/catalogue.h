#pragma once
// Readers of the species catalogue: alpha1.dat (the index, copied into memory once),
// DemoPic.dat and Info.dat (read one record at a time, on demand).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordfile.h"
#include "core/records.h"
#include "core/species.h"
#include "core/state.h"

namespace featherly {

// Reads alpha1.dat into state.speciesIndex. A missing file leaves the index empty; a short
// one keeps the whole records it has; an entry whose dataRecord lies outside 1..SpeciesCount
// is refused (kept as a blank entry with dataRecord 0, so the numbers of the others stand).
// Any of these, or a file of another length than SpeciesCount records, gives false with
// `error` naming the file and the fault; the windows go on with what was read, while
// featherly-query ends the command (so the message says the file is damaged, nothing more).
bool loadSpeciesIndex(AppState& state, FileError* error);

// The 30-character index name of speciesNumber n as stored, or "" when n is not in the index.
std::string speciesName(const AppState& state, int speciesNumber);

// The one look-up of a species by the name a list shows or a user types: the speciesNumber
// of the first (lowest-numbered) entry whose index name equals `name` as stored (trailing
// blanks aside), else of the first whose index name ("Jay, Blue") or English name ("Blue
// Jay", or the whole name where the index shortens it: "American Three-toed Woodpecker")
// equals it in any letter case and without surrounding blanks, else of the species a former
// name (state.formerNames: "Pacific-slope Flycatcher", "Accipiter gentilis") now stands for;
// 0 when none does.
int findSpecies(const AppState& state, std::string_view name);
// The same look-up, answering with the species.
SpeciesId speciesByName(const AppState& state, std::string_view name);

// The index entry of speciesNumber n, or nullptr (no such entry, or one that was refused):
// a returned entry's dataRecord always lies in 1..SpeciesCount.
const SpeciesIndexRecord* indexEntry(const AppState& state, int speciesNumber);

// The species index entry n stands for; none for an entry that is not there or was refused.
SpeciesId speciesAt(const AppState& state, int speciesNumber);
// The speciesNumber of the first index entry of `species`, 0 when the index has none.
int entryNumber(const AppState& state, SpeciesId species);
// The 30-character index name of `species` as stored (its first entry), "" when not indexed:
// what a list row shows.
std::string indexName(const AppState& state, SpeciesId species);
// The index names of `species` in their order, as a list's rows show them.
std::vector<std::string> indexNames(const AppState& state, const std::vector<SpeciesId>& species);
// The species' whole English name ("American Three-toed Woodpecker"): taxa.txt's, else the
// index name in English order; "" when the species is not indexed. What captions, the
// command line and every other place that names the species use.
std::string englishName(const AppState& state, SpeciesId species);

std::optional<PictureSoundRecord> readPictureSound(const std::string& programDirectory,
                                                   int dataRecord, FileError* error);
std::optional<SpeciesInfoRecord> readSpeciesInfo(const std::string& programDirectory,
                                                 int dataRecord, FileError* error);

// "Jay, Blue" -> "Blue Jay": the trimmed rest after the first comma, a blank, the trimmed head.
std::string naturalName(std::string_view text);

}  // namespace featherly
