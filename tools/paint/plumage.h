#pragma once
// The plumage sources of Featherly's illustrations and the list of pictures they yield.
//
// Every picture is drawn from one plumage description. Non-songbirds are described in
// data/media/plumage.txt; songbirds take their part colours and their yes/no marks from the
// songbird field-mark records (data/fieldmarks/Song.txt), which the songbird search also
// reads, so a picture never shows a colour or a mark that the search denies. plumage.txt may
// add to a songbird only what the search vocabulary cannot say: a finer shade of the same
// colour word, the colour of a mark, bill, legs and eye, and marks the search does not know.
//
// The picture list is derived here, in one place, for both the data compiler (which writes
// DemoPic.dat) and the painter (which writes the bitmaps): each plumage line of a species
// is one picture, in file order, at most three. Picture n of the species with data record
// R is named with three digits of R and the two-letter plumage code ("123AM"); all its
// pictures lie in the sub-folder "P" + four digits of R, and picture 1 also in the program
// directory.
//
// Plain C++: no Qt, so that the data compiler can link it.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace featherly::paint {

// ---- Colours ---------------------------------------------------------------------------

struct PaletteColour {
    const char* name;
    uint8_t r, g, b;
    // The songbird colour words (Black Blue Brown Buff Gray Green Olive Orange Purple Red Rusty
    // White Yellow) this shade may stand for, blank-separated.
    const char* words;
};

// By name, case-insensitive; the thirteen songbird colour words are names too.
const PaletteColour* findColour(std::string_view name);
// True when `shade` may be shown for a part the songbird records call `word`.
bool shadeMatchesWord(const PaletteColour& shade, std::string_view word);
const std::vector<PaletteColour>& palette();

// ---- Plumage ---------------------------------------------------------------------------

enum class Part {
    Crown,
    Nape,
    Face,
    Throat,
    Hindneck,
    Foreneck,
    Breast,
    Belly,
    Flanks,
    Undertail,
    Back,
    Rump,
    Wings,
    Flight,
    Tail,
    Bill,
    Legs,
    Eye
};
inline constexpr size_t PartCount = 18;
const char* partName(Part part);

// Marks that plumage.txt knows, with the colour a mark takes when none is given.
struct MarkInfo {
    const char* name;
    const char* defaultColour;
    const char* songLabel;  // the songbird yes/no mark it is, or nullptr
};
const std::vector<MarkInfo>& markInfos();
const MarkInfo* findMark(std::string_view name);

// featherly-paint redraws a picture only when its digest of the plumage changes
// (addPlumage in main.cpp), which reads every field but `where`: a new field joins it there.
struct Plumage {
    std::string code;                          // two-letter plumage code, e.g. "AM"
    std::array<std::string, PartCount> parts;  // palette names; empty = not given
    std::map<std::string, std::string> marks;  // mark -> palette name
    std::string where;                         // "file:line" of its source

    const std::string& part(Part p) const { return parts[static_cast<size_t>(p)]; }
    std::string& part(Part p) { return parts[static_cast<size_t>(p)]; }
    bool has(std::string_view mark) const { return marks.count(std::string(mark)) != 0; }
    // The mark's colour, or "" when the plumage does not show it.
    std::string mark(std::string_view mark) const;
};

struct SpeciesPlumage {
    std::string shape;              // body template named in the source, or ""
    std::vector<Plumage> plumages;  // in picture order
    // Keys of a `CODE * ...` line: applied to every picture of the species, under what its
    // own line says. For a songbird this adds details without choosing the pictures.
    Plumage common;
    bool hasCommon = false;
};

// Captions of the plumage codes a picture name may end in.
const std::map<std::string, std::string>& plumageCaptions();

// ---- Sources ---------------------------------------------------------------------------

struct Messages {
    std::vector<std::string> errors;    // the build fails on these
    std::vector<std::string> warnings;  // shown, but the pictures are made
};

// plumage.txt: `CODE PL key=value ...`, one line per plumage. Keys apply left to right;
// a group key (head, neck, upper, under, body) sets several parts at once.
void parsePlumageText(std::string_view text, const std::string& fileName,
                      std::map<std::string, SpeciesPlumage>& out, Messages& messages);

// One songbird field-mark record as far as the pictures need it.
struct SongRecord {
    std::string label;        // the plumage it describes ("breeding male"), from the comment
                              // line above the records, or ""
    bool alternate = false;   // "(other description)": another way birders describe it
    std::string plumageCode;  // from a "Plumage" entry or from the label, or ""
    std::map<std::string, std::string> colours;  // label -> colour word, e.g. "Back" -> "Olive"
    std::map<std::string, bool> marks;           // label -> Y/N, e.g. "Wing Bars" -> true
    std::string where;
};

// Song.txt: `CODE | Label=Entry | ...`; several lines of a code are several plumages or
// several descriptions of one. A comment `# English name: label; label ...` right above a
// species' records names the plumage of each record in order; "(other description)" marks
// an alternative description and "(also ...)" a copy for another size class.
void parseSongText(std::string_view text, const std::string& fileName,
                   std::map<std::string, std::vector<SongRecord>>& out, Messages& messages);

// The plumage code a record label stands for ("breeding male" -> "BM"), or "". With
// `wholeLabel`, only a label that is nothing but a plumage's name counts ("adult", not
// "adult all white").
std::string plumageCodeForLabel(const std::string& label, bool wholeLabel = false);

// The colour word a record gives a part, written for the part itself or filled in from its
// head or dominant colour ("" when it gives none), in lower case.
std::string songWord(const SongRecord& record, Part part);

// The records that describe the plumage of `main` (one of `records`): `main` first, then
// every other record of its plumage code (its other descriptions and size copies), or of
// its label where the label names no plumage code.
std::vector<const SongRecord*> recordsOfPlumage(const std::vector<SongRecord>& records,
                                                const SongRecord& main);

// The records of `records` that describe the picture of plumage code `pictureCode`: the first
// main record of that code with recordsOfPlumage, as the songbird pictures are drawn; none
// when no record has the code.
std::vector<const SongRecord*> recordsOfPicture(const std::vector<SongRecord>& records,
                                                const std::string& pictureCode);

// The other field-mark sources (ducks.txt, gull.txt, ...) name their plumages in prose, in the
// comment above a species' records: "# Common Loon: breeding (checkered back, ...), winter
// (dark above, ...)". The pieces between commas and semicolons outside brackets that are a
// whole plumage label ("male", "winter", "light morph") name the records in order, when there
// are as many of them as the species has record lines; otherwise its records name no plumage
// (label and code empty). Only `label`, `plumageCode` and `where` of each record are set.
void parseGroupLabels(std::string_view text, const std::string& fileName,
                      std::map<std::string, std::vector<SongRecord>>& out);

// Applies the songbird records of one species to its plumage.txt description (which may be
// empty). With plumage.txt lines, those lines are the pictures; each takes the main record
// of its plumage code (or, failing that, the record that agrees best). Without, the main
// records give the pictures, one per plumage code. Each picture is drawn from all the
// records of its plumage (recordsOfPlumage): the main record's colour words fill the parts
// and its yes/no marks are always drawn; plumage.txt keeps a shade that agrees with any of
// the records' words, a mark that any of them writes, and the details they have no word for.
SpeciesPlumage mergeSongbird(const std::string& code, const SpeciesPlumage& text,
                             const std::vector<SongRecord>& records, Messages& messages);

// ---- Picture list ----------------------------------------------------------------------

struct SpeciesRef {
    int dataRecord = 0;
    std::string code;
};

struct PictureSet {
    int dataRecord = 0;
    std::string code;
    std::string folder;              // "" when the species has no picture
    std::vector<std::string> bases;  // 0..3 base names, picture 1 first
    SpeciesPlumage plumage;          // the plumage of each picture, same order
};

inline constexpr size_t MaxPictures = 3;
inline constexpr size_t NameWidth = 5;

std::string folderName(int dataRecord);
std::string baseName(int dataRecord, const std::string& plumageCode);

// Reads DATA_DIR/media/plumage.txt and, where present, DATA_DIR/fieldmarks/Song.txt, and
// returns one entry per species of `species`, in the same order.
std::vector<PictureSet> planPictures(const std::string& dataDir,
                                     const std::vector<SpeciesRef>& species, Messages& messages);

// The same from texts already read (Song.txt may be empty), for tests and tools.
std::vector<PictureSet> planPictures(std::string_view plumageText, std::string_view songText,
                                     const std::vector<SpeciesRef>& species, Messages& messages);

}  // namespace featherly::paint
