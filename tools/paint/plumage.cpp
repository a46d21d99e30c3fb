/*
 * Turns two text descriptions of birds, plumage.txt and Song.txt, into a list of pictures to
 * paint, with part colours, marks and file names. Both texts are parsed into maps keyed by species
 * code. planPictures then walks the species list, merges the two descriptions through
 * mergeSongbird where Song.txt has records, and names the results. The palette and the mark table
 * link the two texts: a shade lists the plain colour words it may stand for, and some marks carry
 * the label that Song.txt uses. Problems are collected in Messages and the work goes on.
 */
#include "paint/plumage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "search/texts.h"

namespace featherly::paint {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for a negative char, which
// a byte outside ASCII can be.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string trim(std::string_view s) {
    // The kept text is the half-open range from a to b. The second loop stops at a, so a string of
    // blanks ends with a == b and gives an empty string.
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

// Empty fields are kept, so "a||b" gives "a", "" and "b", and positions stay meaningful. Even an
// empty input gives one empty field, which is why callers may read element 0 without a check.
std::vector<std::string> splitOn(std::string_view s, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(separator, start);
        out.push_back(trim(s.substr(start, at == std::string_view::npos ? s.npos : at - start)));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

// Blank lines are kept because the parsers count the returned strings to get the line numbers in
// their messages. "a\r\nb\n" gives "a", "b" and a last empty string.
std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(std::move(line));
        if (end == text.size()) break;
        start = end + 1;
    }
    return out;
}

// Returns false only when the file cannot be opened, and leaves `out` untouched then. Binary mode
// keeps the bytes as they are; lines() takes off the carriage returns later.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// These groups overlap on purpose: crown and nape are in both the upper and the head group, throat
// in both the under and the head group. When two groups colour the same part, the order in which
// they are applied decides.
const Part UpperParts[] = {Part::Crown, Part::Nape,  Part::Hindneck, Part::Back,
                           Part::Rump,  Part::Wings, Part::Tail};
const Part UnderParts[] = {Part::Throat, Part::Foreneck, Part::Breast,
                           Part::Belly,  Part::Flanks,   Part::Undertail};
const Part HeadParts[] = {Part::Crown, Part::Nape, Part::Face, Part::Throat};
const Part NeckParts[] = {Part::Hindneck, Part::Foreneck};

// A key of plumage.txt that names one part or a group of parts.
std::vector<Part> partsOfKey(const std::string& key) {
    if (key == "head") return {std::begin(HeadParts), std::end(HeadParts)};
    if (key == "neck") return {std::begin(NeckParts), std::end(NeckParts)};
    if (key == "upper") return {std::begin(UpperParts), std::end(UpperParts)};
    if (key == "under") return {std::begin(UnderParts), std::end(UnderParts)};
    // The whole body is 7 upper parts, 6 under parts and the face, which neither table holds: 14
    // in all. Flight, bill, legs and eye belong to no group and have to be named one by one.
    if (key == "body") {
        std::vector<Part> all(std::begin(UpperParts), std::end(UpperParts));
        all.insert(all.end(), std::begin(UnderParts), std::end(UnderParts));
        all.push_back(Part::Face);
        return all;
    }
    if (key == "cheeks") return {Part::Face};
    if (key == "undertail" || key == "coverts") return {Part::Undertail};
    // Any single part can be named by its partName. An empty result means the key names no part,
    // and parsePlumageText then tries it as a mark.
    for (size_t i = 0; i < PartCount; ++i)
        if (key == partName(static_cast<Part>(i))) return {static_cast<Part>(i)};
    return {};
}

// The caption table decides which codes exist, so a new plumage code needs a caption before either
// parser accepts it.
bool validPlumageCode(const std::string& code) { return plumageCaptions().count(code) != 0; }

}  // namespace

// ---- Colours ---------------------------------------------------------------------------

const std::vector<PaletteColour>& palette() {
    // Shades chosen to read well at picture size; `words` ties each to the songbird search
    // vocabulary so that a finer shade can stand in for the record's colour word.
    static const std::vector<PaletteColour> colours = {
        {"black", 0x22, 0x22, 0x24, "Black"},
        {"white", 0xFF, 0xFF, 0xFF, "White"},
        {"gray", 0x9A, 0x9C, 0xA0, "Gray"},
        {"palegray", 0xD2, 0xD4, 0xD6, "Gray White"},
        {"darkgray", 0x60, 0x62, 0x66, "Gray Black"},
        {"slate", 0x56, 0x60, 0x6C, "Gray Blue Black"},
        {"bluegray", 0x80, 0x93, 0xA8, "Gray Blue"},
        {"graybrown", 0x8C, 0x7E, 0x6C, "Brown Gray"},
        {"brown", 0x80, 0x5A, 0x38, "Brown"},
        {"darkbrown", 0x4E, 0x36, 0x24, "Brown Black"},
        {"tan", 0xB8, 0x96, 0x6A, "Brown Buff"},
        {"buff", 0xE4, 0xCB, 0x98, "Buff"},
        {"cream", 0xF3, 0xEB, 0xD2, "Buff White"},
        {"sand", 0xD8, 0xC8, 0xA8, "Buff Gray Brown"},
        {"cinnamon", 0xC8, 0x80, 0x44, "Rusty Brown Orange"},
        {"rusty", 0xB8, 0x56, 0x2C, "Rusty"},
        {"chestnut", 0x8C, 0x3C, 0x22, "Rusty Brown Red"},
        {"maroon", 0x70, 0x24, 0x30, "Red Purple Brown"},
        {"red", 0xD4, 0x2A, 0x22, "Red"},
        {"darkred", 0x9E, 0x1E, 0x26, "Red"},
        {"pink", 0xEE, 0x98, 0xAC, "Red Purple"},
        {"rose", 0xD0, 0x5A, 0x80, "Red Purple"},
        {"salmon", 0xF0, 0xA4, 0x84, "Orange Red Buff"},
        {"orange", 0xF0, 0x8C, 0x1E, "Orange"},
        {"gold", 0xE8, 0xB4, 0x22, "Yellow Orange"},
        {"yellow", 0xF6, 0xD7, 0x1E, "Yellow"},
        {"paleyellow", 0xF5, 0xEA, 0x96, "Yellow White Buff"},
        {"olive", 0x8C, 0x8C, 0x3E, "Olive Green"},
        {"yellowolive", 0xB4, 0xB0, 0x44, "Olive Yellow Green"},
        {"grayolive", 0x8E, 0x90, 0x70, "Olive Gray"},
        {"green", 0x3E, 0x92, 0x3C, "Green"},
        {"darkgreen", 0x22, 0x5E, 0x3C, "Green Black"},
        {"teal", 0x22, 0x8A, 0x88, "Green Blue"},
        {"blue", 0x2E, 0x60, 0xC8, "Blue"},
        {"skyblue", 0x7E, 0xB6, 0xE8, "Blue"},
        {"darkblue", 0x22, 0x36, 0x78, "Blue Black Purple"},
        {"purple", 0x6C, 0x30, 0x8C, "Purple"},
        {"violet", 0x8C, 0x50, 0xCC, "Purple Blue"},
        {"horn", 0xCC, 0xBC, 0x8E, "Buff Yellow"},
        {"flesh", 0xE8, 0xBC, 0xA4, "Buff Orange"},
    };
    return colours;
}

// Ignores case and surrounding blanks. The pointer leads into the static palette, so it stays good
// for the rest of the run; nullptr means the name is unknown.
const PaletteColour* findColour(std::string_view name) {
    const std::string key = lower(trim(name));
    for (const auto& c : palette())
        if (key == c.name) return &c;
    // The second call ends at once, since "gray" is in the table.
    if (key == "grey") return findColour("gray");
    return nullptr;
}

// Compares whole words without regard to case. "chestnut" carries "Rusty Brown Red", so it may
// stand for Brown but not for Orange; that lets a finer shade survive the check in mergeSongbird.
bool shadeMatchesWord(const PaletteColour& shade, std::string_view word) {
    std::istringstream words(shade.words);
    std::string w;
    const std::string wanted = lower(trim(word));
    while (words >> w)
        if (lower(w) == wanted) return true;
    return false;
}

// ---- Plumage ---------------------------------------------------------------------------

const char* partName(Part part) {
    // Indexed by the enum value, so the order must follow the enumerators of Part. The names
    // double as keys of plumage.txt, and changing one changes what that file may say.
    static const char* const names[PartCount] = {
        "crown",     "nape", "face", "throat", "hindneck", "foreneck", "breast", "belly", "flanks",
        "undertail", "back", "rump", "wings",  "flight",   "tail",     "bill",   "legs",  "eye"};
    return names[static_cast<size_t>(part)];
}

// Each row gives the key in plumage.txt, the colour used when none is written, and the yes/no
// label in Song.txt. A row with nullptr as its label is not compared with the records by itself,
// but drawnAs may still count it as a way to show a labelled mark.
const std::vector<MarkInfo>& markInfos() {
    // "@part" as a default means the colour of that part.
    static const std::vector<MarkInfo> marks = {
        {"headstripes", "black", "Headstripes"},
        {"eyebrow", "white", "Eyebrow"},
        {"eyestripe", "black", "Eyestripe"},
        {"eyering", "white", "Eye Ring"},
        {"eyepatch", "black", "Eye Patch"},
        {"crest", "@crown", "Crest"},
        {"mask", "black", "Mask"},
        {"spectacles", "white", "Spectacles"},
        {"necklace", "black", "Necklace"},
        {"chestspot", "black", "Chest Spot"},
        {"wingpatch", "white", "Wing Patch"},
        {"wingbars", "white", "Wing Bars"},
        {"tailedge", "white", "Tail Edging"},
        {"backstreaks", "black", "Streaked Upper"},
        {"streaks", "darkbrown", "Streaked Lower"},
        // Marks the songbird search has no word for.
        {"spots", "darkbrown", nullptr},          // spotted underparts
        {"breaststreaks", "darkbrown", nullptr},  // the patterns of one part of the underparts
        {"breastspots", "darkbrown", nullptr},
        {"bellystreaks", "darkbrown", nullptr},
        {"flankstreaks", "darkbrown", nullptr},
        {"flankspots", "darkbrown", nullptr},
        {"flankbars", "darkbrown", nullptr},
        {"flankline", "white", nullptr},     // pale line along the flank
        {"bars", "darkbrown", nullptr},      // barred underparts
        {"scaled", "darkbrown", nullptr},    // scaly underparts
        {"backbars", "darkbrown", nullptr},  // barred upperparts
        {"backspots", "white", nullptr},     // spotted or checkered upperparts
        {"mottled", "darkbrown", nullptr},   // scalloped upperparts
        {"wingspots", "white", nullptr},
        {"collar", "white", nullptr},  // ring around the neck
        {"breastband", "black", nullptr},
        {"malar", "black", nullptr},  // moustache stripe
        {"cheekpatch", "white", nullptr},
        {"earpatch", "white", nullptr},     // spot behind the eye
        {"facespot", "white", nullptr},     // spot between bill and eye
        {"chin", "black", nullptr},         // patch at the base of the lower mandible
        {"neckstripes", "white", nullptr},  // a band of fine stripes across the neck (loons)
        {"napepatch", "white", nullptr},
        {"crownpatch", "red", nullptr},
        {"neckpatch", "white", nullptr},  // patch on the side of the neck
        {"bib", "black", nullptr},
        {"lores", "black", nullptr},  // line from bill to eye
        {"tailband", "black", nullptr},
        {"tailtip", "white", nullptr},
        {"tailbars", "black", nullptr},
        {"wingtips", "black", nullptr},
        {"underwing", "palegray", nullptr},  // underwing coverts: a flight picture from below
        {"wingstripe", "white", nullptr},    // broad stripe along the spread wing
        {"wingline", "white", nullptr},      // narrow one
        {"shoulder", "red", nullptr},
        {"sidebar", "white", nullptr},     // pale bar on the side of the breast
        {"flankpatch", "white", nullptr},  // pale patch at the rear of the flank
        {"bellypatch", "black", nullptr},  // patch on the middle of the belly (Gambel's Quail)
        {"eartufts", "@crown", nullptr},
        {"topknot", "black", nullptr},
        {"plumes", "white", nullptr},
        {"shield", "red", nullptr},  // frontal shield above the bill
        {"facialdisk", "@face", nullptr},
        {"billtip", "black", nullptr},
        {"billband", "black", nullptr},    // ring across the middle of the bill
        {"billspot", "red", nullptr},      // spot on the lower mandible near the tip
        {"lowerbill", "yellow", nullptr},  // lower mandible unlike the upper
        {"feet", "yellow", nullptr},       // toes unlike the legs
        {"billbase", "orange", nullptr},
        {"eyecomb", "red", nullptr},
        {"pouch", "orange", nullptr},  // bare throat skin
    };
    return marks;
}

// The comparison is exact, so the name must already be in lower case, as parsePlumageText makes
// it.
const MarkInfo* findMark(std::string_view name) {
    for (const auto& m : markInfos())
        if (name == m.name) return &m;
    return nullptr;
}

// An empty result means the plumage lacks the mark. A mark stored with an empty colour is present
// and takes its default, so a bare "eyering" gives "white". The default may be a reference such as
// "@crown", which is returned as it stands for the caller to resolve.
std::string Plumage::mark(std::string_view name) const {
    const auto it = marks.find(std::string(name));
    if (it == marks.end()) return {};
    if (!it->second.empty()) return it->second;
    const MarkInfo* info = findMark(name);
    return info ? info->defaultColour : "black";
}

const std::map<std::string, std::string>& plumageCaptions() {
    // Built once, on first use, from the caption table of the search texts. emplace keeps the
    // first text if a code occurs twice.
    static const std::map<std::string, std::string> captions = [] {
        std::map<std::string, std::string> table;
        for (const PlumageCaption& c : plumageCaptionTable()) table.emplace(c.code, c.text);
        return table;
    }();
    return captions;
}

// ---- plumage.txt -----------------------------------------------------------------------

void parsePlumageText(std::string_view text, const std::string& fileName,
                      std::map<std::string, SpeciesPlumage>& out, Messages& messages) {
    int lineNo = 0;
    for (std::string line : lines(text)) {
        ++lineNo;
        const std::string where = fileName + ":" + std::to_string(lineNo);
        // A comment may follow the keys on the same line. A line that holds nothing else becomes
        // blank here and is skipped when no species code can be read.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string code, plumageCode;
        if (!(words >> code)) continue;
        if (!(words >> plumageCode)) {
            messages.errors.push_back(where + ": a line needs a species code and a plumage code");
            continue;
        }
        // "*" marks the line with the keys common to all plumages of the species, so it is let
        // through without a caption.
        if (plumageCode != "*" && !validPlumageCode(plumageCode)) {
            messages.errors.push_back(where + ": \"" + plumageCode +
                                      "\" is not a plumage code with a caption");
            continue;
        }
        // The entry is created only after the line has passed the checks above, so a species whose
        // lines all fail them does not appear in the map.
        SpeciesPlumage& species = out[code];
        Plumage plumage;
        plumage.code = plumageCode;
        plumage.where = where;
        for (const auto& p : species.plumages)
            if (p.code == plumageCode)
                messages.errors.push_back(where + ": " + code + " has plumage " + plumageCode +
                                          " twice");
        // The key that last coloured each part and how many parts it names: a wider group
        // after a narrower key that paints over it is nearly always a slip (head=black ...
        // body=white loses the hood). Underparts begin at the chin, so under= may follow head=.
        std::array<std::string, PartCount> setBy;
        // Zero means that no key has coloured the part yet, and the overpainting test below relies
        // on it. The braces are needed because a plain array of numbers would start with undefined
        // values.
        std::array<size_t, PartCount> setBySize{};
        std::string token;
        while (words >> token) {
            // Tokens end at blanks, so key=value must be written without spaces. With no "=" the
            // whole token is the key and the value stays empty, which is how a mark asks for its
            // default colour.
            const auto eq = token.find('=');
            const std::string key = lower(token.substr(0, eq));
            const std::string value = eq == std::string::npos ? "" : lower(token.substr(eq + 1));
            // The shape belongs to the species and not to one plumage, so any of its lines may
            // give it. It is handled before the colour check because its value is not a colour.
            if (key == "shape") {
                if (!species.shape.empty() && species.shape != value)
                    messages.errors.push_back(where + ": " + code + " has two shapes");
                species.shape = value;
                continue;
            }
            // The token is dropped but the rest of the line is still read, so several bad colours
            // on one line are all reported.
            if (!value.empty() && !findColour(value)) {
                messages.errors.push_back(where + ": \"" + value + "\" is not a colour");
                continue;
            }
            if (const auto parts = partsOfKey(key); !parts.empty()) {
                // A part has no default colour to fall back on, unlike a mark.
                if (value.empty()) {
                    messages.errors.push_back(where + ": " + key + " needs a colour");
                    continue;
                }
                // Group sizes decide what is a slip. In "head=black body=white" the crown was set
                // by a group of 4 and is now painted by one of 14, so a warning is given. In
                // "body=white head=black" the group of 4 follows the one of 14 and nothing is
                // said. The new colour is stored in both cases, so the last key wins.
                for (Part p : parts) {
                    const auto i = static_cast<size_t>(p);
                    const bool chin = key == "under" && (setBy[i] == "head" || setBy[i] == "neck");
                    if (parts.size() > 1 && setBySize[i] > 0 && setBySize[i] < parts.size() &&
                        !chin && plumage.part(p) != value)
                        messages.warnings.push_back(
                            where + ": " + key + "=" + value + " paints over " + setBy[i] + "=" +
                            plumage.part(p) + " named before it; name the group first");
                    setBy[i] = key;
                    setBySize[i] = parts.size();
                    plumage.part(p) = value;
                }
            } else if (const MarkInfo* mark = findMark(key)) {
                // The name from the table is used as the key, and an empty value is stored on
                // purpose: Plumage::mark turns it into the default colour.
                plumage.marks[mark->name] = value;
            } else {
                messages.errors.push_back(where + ": unknown key \"" + key + "\"");
            }
        }
        if (plumageCode == "*") {
            // The later "*" line replaces the earlier one as a whole; their keys are not joined.
            if (species.hasCommon)
                messages.errors.push_back(where + ": " + code + " has two * lines");
            species.common = std::move(plumage);
            species.hasCommon = true;
        } else {
            species.plumages.push_back(std::move(plumage));
        }
    }
}

namespace {

// Lays the species' common keys under a plumage's own.
Plumage withCommon(const SpeciesPlumage& species, Plumage p) {
    // The plumage's own keys win. Only empty parts are filled from the common line, and emplace
    // leaves a mark alone that the plumage already has. With "* back=brown crest" and "AM
    // back=black" the result has a black back and the crest.
    if (!species.hasCommon) return p;
    for (size_t i = 0; i < PartCount; ++i)
        if (p.parts[i].empty()) p.parts[i] = species.common.parts[i];
    for (const auto& [mark, colour] : species.common.marks) p.marks.emplace(mark, colour);
    return p;
}

}  // namespace

// ---- Song.txt --------------------------------------------------------------------------

namespace {

// The songbird record labels that name colours, and the parts each one colours. Labels
// after a "Dominant" entry give a part explicitly; the dominant colours only fill in.
struct SongColourLabel {
    // Must be spelt exactly as canonicalLabel returns it, since labels are compared as plain
    // strings.
    const char* label;
    std::vector<Part> parts;
    // False for a colour that spreads over a whole region and only fills in. True for a colour
    // given to the part itself, which may overrule plumage.txt.
    bool explicitPart;
};

const std::vector<SongColourLabel>& songColourLabels() {
    // The order matters to partWords, where a later entry that only fills in replaces an earlier
    // one. Head stands after the underparts, so the throat takes the head colour when both are
    // given.
    static const std::vector<SongColourLabel> labels = {
        {"Upperpart Colours/Dominant", {std::begin(UpperParts), std::end(UpperParts)}, false},
        {"Underpart Colours/Dominant", {std::begin(UnderParts), std::end(UnderParts)}, false},
        {"Head", {Part::Crown, Part::Nape, Part::Face, Part::Throat}, false},
        {"Back", {Part::Back}, true},
        {"Rump", {Part::Rump}, true},
        {"Wings", {Part::Wings}, true},
        {"Tail", {Part::Tail}, true},
        {"Breast", {Part::Breast}, true},
        {"Belly", {Part::Belly}, true},
        {"Flanks", {Part::Flanks}, true},
        {"Coverts", {Part::Undertail}, true},
        {"Crown", {Part::Crown}, true},
        {"Nape", {Part::Nape}, true},
        {"Cheeks", {Part::Face}, true},
        {"Throat", {Part::Throat}, true},
    };
    return labels;
}

std::string canonicalLabel(const std::string& label) {
    // Accept "Upperpart Colours / Dominant" and the American spelling.
    std::string out;
    // Drops blanks at the start and after a slash, while the loop below removes those before it.
    // "Upperpart Colors / Dominant" becomes "Upperpart Colors /Dominant", then "Upperpart
    // Colors/Dominant", and at last gets "Colours".
    for (char c : label)
        if (c != ' ' || (!out.empty() && out.back() != '/')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    for (size_t at; (at = out.find(" /")) != std::string::npos;) out.erase(at, 1);
    // This loop ends because "Colours" does not contain "Colors".
    for (size_t at; (at = out.find("Colors")) != std::string::npos;) out.replace(at, 6, "Colours");
    return out;
}

}  // namespace

// Goes from the most exact reading to the loosest: the whole label, then a named form at its
// start, then a sex or age word. An empty result means no code could be found. With `wholeLabel`
// set only the first step counts, which lets parseGroupLabels tell a label from ordinary prose.
std::string plumageCodeForLabel(const std::string& raw, bool wholeLabel) {
    const std::string label = lower(trim(raw));
    static const std::map<std::string, std::string> exact = {
        {"adult", "AA"},
        {"male", "AM"},
        {"adult male", "AM"},
        {"female", "AF"},
        {"adult female", "AF"},
        {"breeding male", "BM"},
        {"breeding female", "BF"},
        {"breeding", "BA"},
        {"breeding adult", "BA"},
        {"summer", "SA"},
        {"nonbreeding", "WA"},
        {"fall", "WA"},
        {"winter", "WA"},
        {"winter adult", "WA"},
        {"winter male", "WM"},
        {"winter female", "WF"},
        {"winter and immature", "WA"},
        {"winter and female", "AF"},
        {"female and winter", "AF"},
        {"female and fall", "AF"},
        {"female and immature", "AF"},
        {"immature", "II"},
        {"young", "II"},
        {"juvenile", "II"},
        {"first-year male", "II"},
        {"eastern", "EA"},
        {"western", "AW"},
        {"light morph", "LP"},
        {"dark morph", "DP"},
        {"light", "LP"},
        {"dark", "DP"},
        {"white morph", "WP"},
        {"blue morph", "BP"},
        {"in flight", "FL"},
    };
    // The whole label has to come first, because the loose tests below would read some of these
    // differently: "first-year male" is II here but would end as AM.
    if (const auto it = exact.find(label); it != exact.end()) return it->second;
    if (wholeLabel) return {};
    // Named forms, with or without the sex after them.
    static const std::vector<std::pair<std::string, std::string>> forms = {
        {"slate-colored", "SJ"},  {"oregon", "OJ"},
        {"pink-sided", "OJ"},     {"gray-headed", "GJ"},
        {"myrtle", "MW"},         {"audubon", "MA"},
        {"red-shafted", "RM"},    {"yellow-shafted female", "YF"},
        {"yellow-shafted", "YM"}, {"baltimore", "BO"},
        {"bullock", "BU"},
    };
    // The first prefix that fits wins, so "yellow-shafted female" must stand before
    // "yellow-shafted" in the list, or the female would get the male's code.
    for (const auto& [prefix, code] : forms)
        if (label.rfind(prefix, 0) == 0) return code;
    if (label.rfind("male", 0) == 0) return "AM";  // "male and eastern female"
    // "female" contains "male", so it has to be looked for first. A label that begins with "male"
    // has already been settled above.
    if (label.find("female") != std::string::npos) return "AF";
    if (label.find("male") != std::string::npos) return "AM";
    if (label.find("immature") != std::string::npos || label.find("young") != std::string::npos)
        return "II";
    return {};
}

void parseSongText(std::string_view text, const std::string& fileName,
                   std::map<std::string, std::vector<SongRecord>>& out, Messages& messages) {
    // The labels that are read as yes/no fields come from the mark table, so a mark given a label
    // there is picked up here without further change.
    std::set<std::string> yesNo;
    for (const auto& m : markInfos())
        if (m.songLabel) yesNo.insert(m.songLabel);
    std::vector<std::string> pendingLabels;  // from the comment right above the records
    // The species of the first record after the comment. Only its records use up the pending
    // labels; those of another code below the same comment get none.
    std::string labelledCode;
    size_t nextLabel = 0;
    int lineNo = 0;
    for (std::string line : lines(text)) {
        ++lineNo;
        const std::string trimmedLine = trim(line);
        if (trimmedLine.empty()) continue;
        // Every comment line drops the labels still waiting, so a list of labels must be on the
        // last comment line above its records. Blank lines in between do no harm.
        if (trimmedLine[0] == '#') {
            pendingLabels.clear();
            labelledCode.clear();
            nextLabel = 0;
            const auto colon = trimmedLine.find(':');
            // Labels are what follows the first colon, parted by semicolons. A comment that holds
            // a "|" gives none.
            if (colon != std::string::npos && trimmedLine.find('|') == std::string::npos) {
                // "label (also A/B)" stands for one record per size class named.
                for (const auto& label :
                     splitOn(std::string_view(trimmedLine).substr(colon + 1), ';')) {
                    // "male (also A/B)" names two sizes and is queued twice, so that it covers two
                    // records and the label after it still lines up with the third.
                    size_t copies = 1;
                    const auto also = label.find("(also ");
                    if (also != std::string::npos) {
                        const auto close = label.find(')', also);
                        const std::string sizes =
                            label.substr(also + 6, close == std::string::npos ? std::string::npos
                                                                              : close - also - 6);
                        copies = splitOn(sizes, '/').size();
                    }
                    for (size_t i = 0; i < copies; ++i) pendingLabels.push_back(label);
                }
            }
            continue;
        }
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::string where = fileName + ":" + std::to_string(lineNo);
        const auto fields = splitOn(line, '|');
        if (fields[0].empty()) continue;
        SongRecord record;
        record.where = where;
        // Set by the first record below the comment and kept until the next comment clears it.
        if (labelledCode.empty()) labelledCode = fields[0];
        // Labels are handed out in order. Records beyond the last label stay without one and can
        // still get their code from a Plumage field.
        if (fields[0] == labelledCode && nextLabel < pendingLabels.size()) {
            std::string label = pendingLabels[nextLabel++];
            // The notes are cut out before the code is looked up, so "male (other description)"
            // becomes "male" and gives AM. A note without its closing bracket is cut to the end of
            // the label.
            for (const char* note : {"(other description)", "(also "}) {
                const auto at = label.find(note);
                if (at == std::string::npos) continue;
                // The second letter tells the two notes apart. An alternate record does not start
                // a picture of its own, but it can still back up the shades and marks of its
                // plumage.
                if (note[1] == 'o') record.alternate = true;
                const auto close = label.find(')', at);
                label.erase(at, close == std::string::npos ? std::string::npos : close - at + 1);
            }
            record.label = trim(label);
            record.plumageCode = plumageCodeForLabel(record.label);
        }
        for (size_t i = 1; i < fields.size(); ++i) {
            const auto eq = fields[i].find('=');
            if (eq == std::string::npos) continue;
            const std::string label = canonicalLabel(trim(fields[i].substr(0, eq)));
            const std::string entry = trim(fields[i].substr(eq + 1));
            if (entry.empty()) continue;
            if (label == "Plumage") {
                // The entry may be a caption, a code or a loose label, tried in that order. A code
                // found here replaces the one from the comment; if none fits, that earlier code
                // stays and a warning is given.
                std::string code = entry;
                for (const auto& [c, caption] : plumageCaptions())
                    if (lower(caption) == lower(entry)) code = c;
                if (!validPlumageCode(code)) code = plumageCodeForLabel(entry);
                if (validPlumageCode(code))
                    record.plumageCode = code;
                else
                    messages.warnings.push_back(where + ": plumage \"" + entry +
                                                "\" has no caption");
            } else if (yesNo.count(label)) {
                // Only the first letter counts, so "yes" and "Y" are the same. Any other answer
                // stores nothing, and recordShows takes a mark that is not stored as absent.
                const char c =
                    static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])));
                if (c == 'Y' || c == 'N') record.marks[label] = c == 'Y';
            } else {
                // The word is stored as written; partWords checks later whether it is a colour. A
                // label that is not in the table is passed over silently.
                for (const auto& l : songColourLabels())
                    if (label == l.label) record.colours[label] = entry;
            }
        }
        out[fields[0]].push_back(std::move(record));
    }
}

namespace {

// The marks of plumage.txt that show a songbird yes/no mark: the mark itself, or a more
// precise drawing of it (a tail edging that is a pale tip, a wing patch on the shoulder).
const std::vector<std::string>& drawnAs(const std::string& mark) {
    static const std::map<std::string, std::vector<std::string>> ways = [] {
        std::map<std::string, std::vector<std::string>> m;
        // Every mark starts as its own only drawing, and the lines below widen some of them. Each
        // widened list has to name the mark itself again, because the assignment replaces the
        // entry.
        for (const auto& info : markInfos()) m[info.name] = {info.name};
        m["tailedge"] = {"tailedge", "tailtip"};
        m["wingpatch"] = {"wingpatch", "shoulder"};
        m["streaks"] = {"streaks",      "spots",        "breaststreaks", "breastspots",
                        "bellystreaks", "flankstreaks", "flankspots"};
        m["backstreaks"] = {"backstreaks", "mottled", "backspots"};
        m["necklace"] = {"necklace", "breastband"};
        m["chestspot"] = {"chestspot", "bib"};
        m["eyepatch"] = {"eyepatch", "earpatch", "cheekpatch"};
        return m;
    }();
    // at() throws for a name that is not in the mark table. The callers pass names taken from that
    // table.
    return ways.at(mark);
}

// How many of the record's explicit colour words the plumage's shades contradict.
int disagreements(const Plumage& plumage, const SongRecord& record) {
    // Used to pick the nearest record when no record has the plumage's code. Each contradicted
    // colour and each mark that differs counts one, so all differences weigh the same.
    int count = 0;
    for (const auto& label : songColourLabels()) {
        if (!label.explicitPart) continue;
        const auto it = record.colours.find(label.label);
        if (it == record.colours.end()) continue;
        for (Part p : label.parts) {
            const std::string& shade = plumage.part(p);
            // A part without a shade cannot contradict the record and is not counted.
            const PaletteColour* c = shade.empty() ? nullptr : findColour(shade);
            if (c && !shadeMatchesWord(*c, it->second)) ++count;
        }
    }
    for (const auto& m : markInfos()) {
        if (!m.songLabel) continue;
        const auto it = record.marks.find(m.songLabel);
        const bool recordHas = it != record.marks.end() && it->second;
        bool shows = false;
        for (const auto& w : drawnAs(m.name)) shows = shows || plumage.has(w);
        // Counts both ways: a mark the record has and the plumage lacks, and one the plumage shows
        // and the record does not.
        if (recordHas != shows) ++count;
    }
    return count;
}

}  // namespace

namespace {

// The captions of named forms belong to one species each: a "slate-colored" Fox Sparrow is
// no Slate-Colored Junco.
bool codeFitsSpecies(const std::string& plumageCode, const std::string& species) {
    static const std::map<std::string, std::set<std::string>> forms = {
        {"SJ", {"DEJU"}}, {"OJ", {"DEJU"}}, {"GJ", {"DEJU"}}, {"MW", {"YRWA"}}, {"MA", {"YRWA"}},
        {"RM", {"NOFL"}}, {"YM", {"NOFL"}}, {"YF", {"NOFL"}}, {"BO", {"BAOR"}}, {"BU", {"BUOR"}},
    };
    const auto it = forms.find(plumageCode);
    // A code that is not in the table belongs to no named form and fits any species.
    return it == forms.end() || it->second.count(species) != 0;
}

}  // namespace

namespace {

// The colour word a record gives each part: 0 none, 1 filled in from a dominant or head
// colour, 2 given for that part itself.
struct PartWords {
    // The level tells mergeSongbird how far to trust the word. Level 1 only fills a part that has
    // no shade, while level 2 can also overrule one.
    std::array<int, PartCount> level{};
    std::array<std::string, PartCount> word;
};

PartWords partWords(const SongRecord& record, Messages* messages) {
    PartWords out;
    // With Upperpart Brown, Head Black and Crown Rusty, the crown goes from brown to black at
    // level 1 and ends as rusty at level 2. The nape stays black at level 1.
    for (const auto& label : songColourLabels()) {
        const auto it = record.colours.find(label.label);
        if (it == record.colours.end()) continue;
        // The word must itself be a palette name, since it may end up as the shade that is
        // painted. `messages` may be null for callers that want no warnings.
        if (!findColour(it->second)) {
            if (messages)
                messages->warnings.push_back(record.where + ": \"" + it->second +
                                             "\" is not a colour word");
            continue;
        }
        for (Part p : label.parts) {
            const auto i = static_cast<size_t>(p);
            // A colour that only fills in must not replace one given for the part itself, whatever
            // the order of the labels.
            if (label.explicitPart || out.level[i] < 2) {
                out.word[i] = lower(it->second);
                out.level[i] = label.explicitPart ? 2 : 1;
            }
        }
    }
    return out;
}

bool recordShows(const SongRecord& record, const char* songLabel) {
    const auto it = record.marks.find(songLabel);
    return it != record.marks.end() && it->second;
}

}  // namespace

// Gives an empty string when the record says nothing about the part. Words that are not colours
// are dropped without a message.
std::string songWord(const SongRecord& record, Part part) {
    return partWords(record, nullptr).word[static_cast<size_t>(part)];
}

std::vector<const SongRecord*> recordsOfPlumage(const std::vector<SongRecord>& records,
                                                const SongRecord& main) {
    // The main record always comes first, and mergeSongbird relies on front() being it. The
    // pointers lead into `records`, so that vector must outlive the result and not grow meanwhile.
    std::vector<const SongRecord*> group{&main};
    for (const auto& r : records) {
        // Compares addresses, so `main` has to be an element of `records`; a copy of one would
        // bring the original in a second time.
        if (&r == &main) continue;
        // Records belong together by their code, or by the same label when the main record has no
        // code. With neither, the main record stands alone.
        const bool same = main.plumageCode.empty() ? !main.label.empty() && r.label == main.label
                                                   : r.plumageCode == main.plumageCode;
        if (same) group.push_back(&r);
    }
    return group;
}

namespace {

// The main record that gives the picture of `pictureCode`, or nullptr.
const SongRecord* mainRecordOf(const std::vector<SongRecord>& records,
                               const std::string& pictureCode) {
    for (const auto& r : records)
        if (!r.alternate && r.plumageCode == pictureCode) return &r;
    return nullptr;
}

}  // namespace

std::vector<const SongRecord*> recordsOfPicture(const std::vector<SongRecord>& records,
                                                const std::string& pictureCode) {
    // The empty code is ruled out first, because records without a code would otherwise match it.
    const SongRecord* main = pictureCode.empty() ? nullptr : mainRecordOf(records, pictureCode);
    if (!main) return {};
    return recordsOfPlumage(records, *main);
}

void parseGroupLabels(std::string_view text, const std::string& fileName,
                      std::map<std::string, std::vector<SongRecord>>& out) {
    // Consecutive comment lines add to this text, so a species' prose may run over several lines.
    std::string entry;  // the prose after "Name:" of the comment above the records
    std::string blockCode;
    std::vector<SongRecord>* block = nullptr;
    // Where this block begins in the species' vector. The same code can come up in several blocks,
    // and the labels must not touch the earlier records.
    size_t blockStart = 0;
    // Gives the records of the block just ended their labels, when the prose names each.
    auto label = [&] {
        // With no open block this returns before `entry` is cleared. That keeps the prose together
        // while comment lines follow one another.
        if (!block) return;
        std::vector<std::string> labels;
        int depth = 0;
        std::string piece;
        auto endPiece = [&] {
            // A piece that is not exactly a known label is taken as prose and left out.
            const std::string code = plumageCodeForLabel(piece, true);
            if (!code.empty()) labels.push_back(trim(piece));
            piece.clear();
        };
        // Pieces end at a comma or semicolon outside brackets, and text inside brackets is
        // dropped. "male, female (paler, duller)" gives "male" and "female"; without the depth
        // count, the comma in the brackets would split the note.
        for (const char c : entry) {
            if (c == '(') ++depth;
            if (depth == 0 && (c == ',' || c == ';'))
                endPiece();
            else if (depth == 0 && c != ')')
                piece += c;
            if (c == ')' && depth > 0) --depth;
        }
        endPiece();
        // Labels are given by position, so they are used only if there are exactly as many as
        // records. On any other count the whole block stays unlabelled, as a guess could put a
        // label on the wrong record.
        if (labels.size() == block->size() - blockStart)
            for (size_t i = 0; i < labels.size(); ++i) {
                SongRecord& r = (*block)[blockStart + i];
                r.label = labels[i];
                r.plumageCode = plumageCodeForLabel(labels[i], true);
            }
        block = nullptr;
        entry.clear();
    };
    int lineNo = 0;
    for (const std::string& raw : lines(text)) {
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty()) continue;
        if (line[0] == '#') {
            // A comment ends the block above it, so that block has to be labelled before its prose
            // is replaced.
            label();
            const std::string comment = trim(std::string_view(line).substr(1));
            // The colon counts only if it stands before any bracket or quotation mark. One that is
            // not found gives npos, which is greater than any position, so the test then passes.
            const auto colon = comment.find(':');
            // "Name: ..." starts a species' prose; any other line goes on with it.
            if (colon != std::string::npos && comment.find('(') > colon &&
                comment.find('"') > colon)
                entry = comment.substr(colon + 1);
            else
                entry += " " + comment;
            continue;
        }
        const std::string code = trim(std::string_view(line).substr(0, line.find('|')));
        if (code.empty()) continue;
        // A new species code also ends the block. Its prose is used up by then, so the records of
        // the new code get no labels from it.
        if (block && code != blockCode) label();
        if (!block) {
            // Pointers to values of a std::map stay good when other species are added, so the
            // block can be held across lines.
            block = &out[code];
            blockCode = code;
            blockStart = block->size();
        }
        SongRecord r;
        r.where = fileName + ":" + std::to_string(lineNo);
        block->push_back(std::move(r));
    }
    // The last block has no comment or other code after it to close it.
    label();
}

SpeciesPlumage mergeSongbird(const std::string& code, const SpeciesPlumage& text,
                             const std::vector<SongRecord>& records, Messages& messages) {
    SpeciesPlumage merged;
    merged.shape = text.shape;
    if (records.empty()) {
        merged.plumages = text.plumages;
        return merged;
    }

    // A plumage is drawn from all the records that describe it: its main record gives each
    // part's colour and the marks always drawn, and any of them may stand behind a shade or
    // a mark of plumage.txt, since birders describe the bird either way.
    auto apply = [&](Plumage plumage, const std::vector<const SongRecord*>& group) {
        std::vector<PartWords> words;
        // Words that are not colours are reported for the main record alone; the others in the
        // group are read silently.
        for (const SongRecord* r : group)
            words.push_back(partWords(*r, r == group.front() ? &messages : nullptr));
        for (size_t i = 0; i < PartCount; ++i) {
            int level = 0;
            const std::string* fill = nullptr;
            for (const auto& w : words) {
                level = std::max(level, w.level[i]);
                // The group starts with the main record, so its word is taken if it has one, and
                // otherwise that of the next record which does. `fill` is set whenever the level
                // is above 0, so it can be used below without a check.
                if (!fill && w.level[i] > 0) fill = &w.word[i];
            }
            if (level == 0) continue;
            std::string& shade = plumage.parts[i];
            // Only a colour given for the part itself can overrule plumage.txt. At level 1 a shade
            // already there is kept without a comparison.
            if (level == 2 && !shade.empty()) {
                bool agrees = false;
                // One record that agrees is enough. "chestnut" stands if any of them says Brown
                // for this part. If all say Gray it is cleared here and becomes "gray" below. The
                // shade can be looked up without a null check because parsePlumageText lets only
                // known colours through.
                for (const auto& w : words)
                    agrees = agrees ||
                             (w.level[i] > 0 && shadeMatchesWord(*findColour(shade), w.word[i]));
                if (!agrees) {
                    messages.warnings.push_back(plumage.where + ": " + code + " " + plumage.code +
                                                " " + partName(static_cast<Part>(i)) + " is " +
                                                shade + " but " + group.front()->where + " says " +
                                                *fill + "; the picture follows the field marks");
                    shade.clear();
                }
            }
            if (shade.empty()) shade = *fill;
        }
        for (const auto& m : markInfos()) {
            if (!m.songLabel) continue;
            // There are three cases. If the main record has the mark, it must be drawn. If no
            // record has it, it is taken off. If only another record of the group has it, the
            // plumage is left as plumage.txt gives it.
            bool shownByAny = false;
            for (const SongRecord* r : group)
                shownByAny = shownByAny || recordShows(*r, m.songLabel);
            const auto& ways = drawnAs(m.name);
            if (recordShows(*group.front(), m.songLabel)) {
                bool drawn = false;
                for (const auto& w : ways) drawn = drawn || plumage.has(w);
                // Added only if no drawing of the mark is there yet, so a "tailtip" is enough for
                // a tail edging. The empty colour stands for the default.
                if (!drawn) plumage.marks.emplace(m.name, "");
            } else if (!shownByAny) {
                // A mark no record of the plumage writes is a mark the bird lacks.
                for (const auto& w : ways)
                    if (plumage.marks.erase(w))
                        messages.warnings.push_back(
                            plumage.where + ": " + code + " " + plumage.code + " shows " + w +
                            " but " + group.front()->where + " has no " + m.songLabel +
                            "; the picture follows the field marks");
            }
        }
        merged.plumages.push_back(std::move(plumage));
    };

    if (!text.plumages.empty()) {
        for (const Plumage& p : text.plumages) {
            const SongRecord* chosen = mainRecordOf(records, p.code);
            if (!chosen) {
                // No record has this code, so the one with the fewest disagreements is used. On a
                // tie the first stays. As `records` is not empty here and the start value is far
                // above any count, a record is always chosen.
                int best = 1 << 30;
                for (const auto& r : records) {
                    const int d = disagreements(p, r);
                    if (d < best) {
                        best = d;
                        chosen = &r;
                    }
                }
            }
            // The common keys are laid in first, so that they are checked against the records just
            // like the plumage's own.
            apply(withCommon(text, p), recordsOfPlumage(records, *chosen));
        }
        return merged;
    }
    // Without plumages in plumage.txt the records themselves decide the pictures. The set holds
    // the codes already used, so a second record of a code adds no picture but joins the group of
    // the first.
    std::set<std::string> codes;
    for (const auto& r : records) {
        if (r.alternate || merged.plumages.size() >= MaxPictures) continue;
        std::string c = codeFitsSpecies(r.plumageCode, code) ? r.plumageCode : "";
        // The first picture may do without a code and is then called AA, so a species with one
        // plain record still gets a picture. Later records without a fitting code are passed over.
        if (c.empty() && merged.plumages.empty()) c = "AA";
        if (c.empty() || !codes.insert(c).second) continue;
        Plumage p;
        p.code = c;
        // Warnings about a shade or mark should point to where it was written, which is the common
        // line if there is one.
        p.where = text.hasCommon ? text.common.where : r.where;
        apply(withCommon(text, p), recordsOfPlumage(records, r));
    }
    return merged;
}

// ---- Picture list ----------------------------------------------------------------------

std::string folderName(int dataRecord) {
    // Pads to four digits, so record 7 gives "P0007". The buffer has room for any int.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "P%04d", dataRecord);
    return buffer;
}

// Record 7 with code AM gives "007AM". Three digits hold up to 999, which is the limit
// planPictures checks.
std::string baseName(int dataRecord, const std::string& plumageCode) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", dataRecord);
    return buffer + plumageCode;
}

std::vector<PictureSet> planPictures(std::string_view plumageText, std::string_view songText,
                                     const std::vector<SpeciesRef>& species, Messages& messages) {
    std::map<std::string, SpeciesPlumage> described;
    parsePlumageText(plumageText, "plumage.txt", described, messages);
    std::map<std::string, std::vector<SongRecord>> songbirds;
    parseSongText(songText, "Song.txt", songbirds, messages);

    // Only the codes of plumage.txt are checked against the species list. A code with just a
    // common line has no plumage to point to, so its message names the file alone.
    std::set<std::string> known;
    for (const auto& s : species) known.insert(s.code);
    for (const auto& [code, sp] : described)
        if (!known.count(code))
            messages.errors.push_back(sp.plumages.empty() ? "plumage.txt: unknown code " + code
                                                          : sp.plumages.front().where +
                                                                ": unknown species code " + code);

    std::vector<PictureSet> out;
    for (const auto& s : species) {
        PictureSet set;
        set.dataRecord = s.dataRecord;
        set.code = s.code;
        const auto text = described.find(s.code);
        // Must live as long as the reference below, which is bound to it when plumage.txt does not
        // describe the species.
        const SpeciesPlumage empty;
        const SpeciesPlumage& base = text == described.end() ? empty : text->second;
        const auto song = songbirds.find(s.code);
        if (song == songbirds.end()) {
            // With no songbird records there is nothing to compare, so the common keys are laid
            // under each plumage here; mergeSongbird does that itself in the other case.
            set.plumage = base;
            for (auto& p : set.plumage.plumages) p = withCommon(base, p);
        } else {
            set.plumage = mergeSongbird(s.code, base, song->second, messages);
        }
        // Cut before the names are made, so that `bases` and the plumages keep the same length and
        // order.
        if (set.plumage.plumages.size() > MaxPictures) {
            messages.errors.push_back(set.plumage.plumages[MaxPictures].where + ": " + s.code +
                                      " has more than three pictures");
            set.plumage.plumages.resize(MaxPictures);
        }
        // The species stays in the list, with an empty folder and no names, so the result has one
        // entry for each species given.
        if (set.plumage.plumages.empty()) {
            messages.warnings.push_back(s.code + " has no plumage description and no picture");
        } else {
            // The names are still built for a number outside the range, but the error is recorded.
            if (s.dataRecord < 1 || s.dataRecord > 999)
                messages.errors.push_back(s.code + ": data record out of the picture name range");
            set.folder = folderName(s.dataRecord);
            for (const auto& p : set.plumage.plumages)
                set.bases.push_back(baseName(s.dataRecord, p.code));
        }
        out.push_back(std::move(set));
    }
    return out;
}

std::vector<PictureSet> planPictures(const std::string& dataDir,
                                     const std::vector<SpeciesRef>& species, Messages& messages) {
    std::string plumageText, songText;
    const std::string plumagePath = dataDir + "/media/plumage.txt";
    // An unreadable file is an error, yet the plan goes on with an empty text, so Song.txt can
    // still supply pictures.
    if (!readFile(plumagePath, plumageText))
        messages.errors.push_back(plumagePath + ": cannot be read");
    // The result is ignored on purpose. When the file cannot be opened the text stays empty, no
    // species has records, and plumage.txt alone decides.
    readFile(dataDir + "/fieldmarks/Song.txt", songText);  // absent until songbirds are described
    return planPictures(plumageText, songText, species, messages);
}

}  // namespace featherly::paint
