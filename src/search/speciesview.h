#pragma once
// Everything Featherly shows about one species, gathered in one place: the Search and Display
// window and `featherly-query show` only render it, and every later view of a species (a map,
// a comparison, a log entry) starts from it too, so that all of them show the same texts.
//
// A description reads the species' records from the program directory (DemoPic.dat, Info.dat,
// page.dat) and combines them with the index entry and the state's current region, units and
// reference book. It never fails: a record that cannot be read leaves its fields as for a
// blank record and is named in the matching error field, for the caller to report or not.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/recordfile.h"
#include "core/species.h"
#include "core/state.h"

namespace featherly {

struct SpeciesPicture {
    std::string baseName;                // trimmed base name as stored, e.g. "006AM"
    std::optional<std::string> caption;  // plumage caption; none when its code is not known
    // The bitmap in the species' picture folder; empty when DemoPic.dat names it with
    // something other than a plain file name (it is then shown as missing).
    std::string path;
};

// Featherly's sound files are synthesised from a pattern of the song (tools/song), never
// recorded from a bird; every place that offers one says so in these words.
inline constexpr const char* SongSketchNote =
    "a synthesised sketch of the song's pattern, not a recording";

struct SpeciesView {
    int speciesNumber = 0;  // the index entry described (1..SpeciesCount)
    SpeciesId species;      // the species it stands for: its record in the data files

    std::string indexName;  // trimmed, "Jay, Blue"
    std::string name;       // the whole English name, "Blue Jay" (englishName)
    std::string family;     // empty for an unknown family code

    // Length range in the state's units, e.g. " 7  To   9 Inches"; none when the units
    // setting is neither inches nor centimetres (the window then keeps what it showed).
    std::optional<std::string> size;
    // The three status lines in the current region (the second and third may be empty).
    std::array<std::string, 3> status;

    // The species' pictures in their stored order (none, or one to three).
    std::vector<SpeciesPicture> pictures;
    // The picture shown when the species is selected: the program directory's copy of the
    // first picture, or the "no picture" note when the species has none; empty when the
    // first picture's name is not a plain file name.
    std::string firstPicturePath;

    bool hasRecording = false;
    std::string recordingFile;  // "W0123.wav" (named even when there is no recording)
    // recordingFile in the program directory; empty (and hasRecording false) when the sound
    // code is not a plain file name.
    std::string recordingPath;

    // "  Page  123" in the current reference book, or "No Reference"; trailing blanks trimmed.
    std::string pageText;
    // The account as stored, trailing blanks trimmed; lines end in CR LF.
    std::string account;

    // The files met that are missing or damaged, one per record read.
    // DemoPic.dat: unreadable, or a record with an impossible picture count or a name that
    // is not a plain file name.
    std::optional<FileError> pictureError;
    std::optional<FileError> infoError;     // Info.dat
    std::optional<FileError> pageError;     // page.dat
    std::vector<FileError> errors() const;  // the three above that are set, in that order
};

// The description of the index entry `speciesNumber` (1..SpeciesCount), or none when the
// state's index does not hold it.
std::optional<SpeciesView> describeEntry(const AppState& state, int speciesNumber);

// The description of `species`, through the first index entry that points at it; none when
// no entry does.
std::optional<SpeciesView> describeSpecies(const AppState& state, SpeciesId species);

}  // namespace featherly
