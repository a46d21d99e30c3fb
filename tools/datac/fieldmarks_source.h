#pragma once
// The field-mark sources, data/fieldmarks/<group file without .dat>.txt (prey.txt, Song.txt,
// ...), and their compilation into the thirteen group files.
//
// One record per line, '#' starts a comment (to the end of the line; no entry holds '#'):
//     CODE | Label=Entry | Label=Entry ...
// CODE is the species' four-letter code of species.csv. Label names a mark of the group's
// window by its label as shown (outer blanks and letter case ignored), or as "Frame/Label"
// where a label repeats within the window ("Upperpart Colours/Dominant"); option frames are
// named by their caption ("Shorebird Characteristics", "Shorebird Habitat", "Families").
// Entry is the exact text of a list entry or option (letter case and outer blanks ignored);
// tick boxes and yes/no pairs take Y or N. A record may name several shorebird habitats, one
// `Shorebird Habitat=...` item each; every other mark at most once.
//
// Where birders describe a mark in more than one way, the entries may be given as
// alternatives separated by ';' ("Upper Parts=Dark; Brown"): the line then stands for one
// record per combination of its alternatives (at most 32), the same as writing each of them
// on a line of its own. No entry text holds ';'.
//
// A mark that is not written is stored as 0: the bird does not show it, or it does not
// apply, so only "any" finds the record by that mark (and a songbird "N" tick keeps it).
// The songbird family (mark 34) is never needed in the source: it is the species' family
// code, or its subfamily code under family 67, when that is one of the seven codes of the
// family list, and 0 otherwise; a written Family= must agree with it. Positions a group does
// not use, and songbird marks 31 and 32, are 0.
//
// The comment above a species' records names the plumage of each, for the picture a search
// through that record shows first (plumages.txt, src/search/README.md): in Song.txt a label
// list, "# Red-winged Blackbird: male; female; female (other description)" (see
// tools/paint/plumage.h); in the other sources prose, "# Common Loon: breeding (checkered
// back, ...), winter (dark above, ...)", whose pieces that are a plumage's whole name name the
// record lines in order, when there are as many of them as lines; otherwise the records name
// no plumage and the species is shown in its first picture.
//
// Several records of one species (plumages, alternative descriptions) must stand on
// adjacent lines, so that a search lists the species once. A plain line that repeats a record
// of the same species is refused as a slip; a combination of alternatives that another line
// already gives is simply not stored twice.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datac/catalogue.h"
#include "paint/plumage.h"

namespace featherly::datac {

struct CompiledMarks {
    std::string code;
    int speciesNumber = 0;
    std::vector<int16_t> marks;  // [0] unused, then 9 or 34 codes
    int line = 0;
};

// The songbird family code that a species' catalogue codes give mark 34 (0 for none).
int16_t songbirdFamilyCode(const Species& species);

// Compiles the source text of search type `searchType` (2..14). Every problem is appended to
// `errors` as "FILE:LINE: message"; records with a problem are left out of the result.
std::vector<CompiledMarks> compileFieldMarkSource(const Catalogue& catalogue, int searchType,
                                                  std::string_view text,
                                                  const std::string& fileName,
                                                  std::vector<std::string>& errors);

// The bytes of the group file: FieldMarkRecord or SongbirdMarkRecord after each other.
std::vector<uint8_t> encodeGroupFile(int searchType, const std::vector<CompiledMarks>& records);

// The picture (1..3, or 0 for none) of its species that shows the plumage record `record` (from 1)
// of a group file describes, for the records whose plumage the source names (plumages.txt).
struct RecordPicture {
    int searchType = 0;
    int record = 0;
    int picture = 0;
};

// From the group's compiled `records`, its source text (named `fileName`, as when compiled)
// and the picture list: one per record, picture 0 where its plumage is not named or has no
// picture.
std::vector<RecordPicture> recordPictures(int searchType, const std::vector<CompiledMarks>& records,
                                          std::string_view sourceText, const std::string& fileName,
                                          const std::vector<paint::PictureSet>& pictures);

// The source file name of a group: its group file with ".txt" for ".dat".
std::string fieldMarkSourceName(int searchType);

}  // namespace featherly::datac
