#pragma once
// data/media/songs.tsv: one song sketch per species. Tab-separated; lines starting with '#'
// and blank lines are skipped; the first other line is the header "code", "sound",
// "pattern". `code` is the species' four-letter code, `sound` the 5-character base name of
// its recording (it starts with "W", the mark of a species with a recording), `pattern` the
// sketch in the pattern language. The data compiler reads the first two columns as well.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "song/pattern.h"

namespace featherly::song {

struct SongRow {
    int line = 0;
    std::string code;
    std::string sound;
    std::string patternText;
    Pattern pattern;
};

struct SongTable {
    std::vector<SongRow> rows;
    // "FILE:LINE: message" or, inside a pattern, "FILE:LINE:COLUMN: message" (COLUMN counts
    // from the start of the line, tabs as one).
    std::vector<std::string> errors;
};

inline constexpr size_t SoundCodeWidth = 5;
// Sketches shorter than this are hard to follow, and longer ones hold up the window, which
// waits for the recording to end.
inline constexpr double MinSketchSeconds = 1.0, MaxSketchSeconds = 4.0;

// Reads the table from `text`; `fileName` only names it in messages. Every row is checked:
// the code must be one of `knownCodes` and appear once, the sound code must be 5 letters or
// digits starting with "W" and appear once, and the pattern must parse and give a sketch of
// MinSketchSeconds..MaxSketchSeconds. Rows with errors are left out of `rows`.
SongTable readSongTable(std::string_view text, const std::string& fileName,
                        const std::set<std::string>& knownCodes);

}  // namespace featherly::song
