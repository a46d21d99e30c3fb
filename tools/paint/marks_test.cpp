// Every picture against the field-mark records of its species: the colour each drawn part
// shows (crown, face, throat, breast, belly, back, wings and wing patch, tail, bill, legs)
// agrees with at least one record that names a colour for it. Songbirds are held against
// the records of the picture's own plumage in data/fieldmarks/Song.txt, the other birds
// against every record of their search window's source (those records name no plumage).
// The picture is read where the region map says the part lies on top, away from its edges,
// and its colour is the palette shade nearest to the median of those pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "datac/catalogue.h"
#include "paint/birdpainter.h"
#include "paint/plumage.h"
#include "paint/shapes.h"

namespace featherly::paint {
namespace {

using R = PictureRegion;

// FEATHERLY_SOURCE_DIR comes from the build as a string literal, so the tests read the data of the
// source tree whatever directory they are run from.
const std::string DataDir = std::string(FEATHERLY_SOURCE_DIR) + "/data";

// A file that cannot be opened gives an empty string and no error, so to the parsers it looks the
// same as a file without records. Binary mode keeps the bytes as they are, which leaves a carriage
// return at the end of lines that have one; trim removes it later.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Cuts blanks, tabs and carriage returns from both ends and keeps those inside. The early return
// is needed because a string of nothing but blanks has no first position for substr to start at.
std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Inner empty items are kept and a trailing one is dropped: "a||b" gives "a", "" and "b", while
// "a|" gives only "a". An empty string gives an empty vector, so callers must test for that before
// they look at the first item.
std::vector<std::string> split(const std::string& s, char separator) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, separator)) out.push_back(trim(item));
    return out;
}

// ---- What the records of the other windows say of a part's colour ------------------------

// Colour classes: a plain colour word ("GRAY") is every palette shade that may stand for it
// (shadeMatchesWord, as for the songbirds); three words of the lists are wider.
const std::map<std::string, std::string>& wideClasses() {
    // Each value is a list of exact palette shade names parted by blanks, which inClass reads word
    // by word. The adjacent string literals are joined by the compiler, so the blank at the end of
    // a continued line keeps two names from running together.
    static const std::map<std::string, std::string> classes = {
        {"DARK",
         "black darkgray slate darkbrown darkgreen darkblue brown graybrown chestnut "
         "maroon darkred"},
        {"LIGHT", "white palegray gray cream buff sand paleyellow horn flesh"},
        {"PINK", "pink rose salmon flesh"},
    };
    return classes;
}

// One entry of a window's list and the colour it gives parts: "Bill Colour=Dark" gives the
// bill a dark shade. Entries not listed name no part colour (shapes, habitats, patterns, a
// patch too small to sample) and so constrain nothing.
struct EntryColour {
    // Compared letter for letter with the text before the equals sign, so "Bill Color" and "Bill
    // Colour", or "Head marks" and "Head Marks", are different fields and each spelling needs its
    // own rows.
    const char* field;
    // The whole trimmed choice, also compared letter for letter. Commas belong to the entry, as in
    // "Black, Yellow Spot Near Base"; only a semicolon parts one choice from the next.
    const char* entry;
    // Pairs with the same region are alternatives, and pairs with different regions must all hold.
    // "Red or Orange" accepts either shade on the throat, whereas "Dark Above, Light Below" asks
    // for a dark back and a light breast together.
    std::vector<std::pair<R, const char*>> colours;  // region, class
};

// Rows are found by field and entry alone; the file names in the comments only group them. A pair
// that stands under two files, such as "Tail" with "Black", is therefore matched twice, which does
// no harm because the classes end up in a set.
const std::vector<EntryColour>& entryColours() {
    static const std::vector<EntryColour> table = {
        // Hummer.txt
        {"Throat", "Black & Violet", {{R::Throat, "BLACK"}, {R::Throat, "PURPLE"}}},
        {"Throat", "Blue", {{R::Throat, "BLUE"}}},
        {"Throat", "Green", {{R::Throat, "GREEN"}}},
        {"Throat", "Purple", {{R::Throat, "PURPLE"}}},
        {"Throat", "Red or Orange", {{R::Throat, "RED"}, {R::Throat, "ORANGE"}}},
        {"Under Parts", "Black Breast", {{R::Breast, "BLACK"}}},
        {"Under Parts", "Buffy Belly", {{R::Belly, "BUFF"}}},
        {"Under Parts", "Greenish", {{R::Breast, "GREEN"}}},
        {"Under Parts", "Rusty", {{R::Breast, "RUSTY"}}},
        {"Under Parts", "Whitish", {{R::Breast, "LIGHT"}}},
        {"Upper parts", "Greenish", {{R::Back, "GREEN"}}},
        {"Upper parts", "Green & Rusty", {{R::Back, "GREEN"}, {R::Back, "RUSTY"}}},
        {"Upper parts", "Rusty", {{R::Back, "RUSTY"}}},
        {"Special", "Purple Crown", {{R::Crown, "PURPLE"}}},
        {"Special", "Purplish Head", {{R::Crown, "PURPLE"}}},
        {"Special", "Solid red Head", {{R::Crown, "RED"}}},
        // Owl.txt
        {"Colour", "Brown", {{R::Back, "BROWN"}}},
        {"Colour", "Grey", {{R::Back, "GRAY"}}},
        {"Colour", "Rusty", {{R::Back, "RUSTY"}}},
        {"Colour", "White", {{R::Back, "WHITE"}}},
        {"Special", "Rusty Facial Disc", {{R::Face, "RUSTY"}}},
        {"Special", "White Heart-shaped Face", {{R::Face, "WHITE"}}},
        // ducks.txt
        {"Bill Color", "Blue", {{R::Bill, "BLUE"}, {R::Bill, "GRAY"}}},
        {"Bill Color", "Red", {{R::Bill, "RED"}, {R::Bill, "ORANGE"}}},
        {"Bill Color", "Red with Yellow Tip", {{R::Bill, "RED"}}},
        {"Bill Color", "Yellow", {{R::Bill, "YELLOW"}}},
        {"Body Color", "Brownish", {{R::Back, "BROWN"}}},
        {"Body Color", "Dark", {{R::Back, "DARK"}}},
        {"Body Color", "Dark Back, Gray Sides", {{R::Back, "DARK"}}},
        {"Body Color", "Dark Back, Rusty sides", {{R::Back, "DARK"}}},
        {"Body Color", "Dark Back, Whitish Sides", {{R::Back, "DARK"}}},
        {"Body Color", "Dark Breast, Gray Sides", {{R::Breast, "DARK"}}},
        {"Body Color", "Dark Breast, Whitish Sides", {{R::Breast, "DARK"}}},
        {"Body Color", "Gray with Black Rump", {{R::Back, "GRAY"}}},
        {"Body Color", "Rusty Body", {{R::Back, "RUSTY"}}},
        {"Body Color", "Rusty Breast", {{R::Breast, "RUSTY"}}},
        {"Body Color", "Tawny Breast, Black Belly", {{R::Breast, "RUSTY"}, {R::Belly, "BLACK"}}},
        {"Body Color", "Tawny Under Parts", {{R::Breast, "RUSTY"}, {R::Breast, "BUFF"}}},
        {"Body Color", "White Back, Dark Sides", {{R::Back, "WHITE"}}},
        {"Body Color", "White Breast, Dark Sides", {{R::Breast, "WHITE"}}},
        {"Body Color", "White Breast, Rusty Sides", {{R::Breast, "WHITE"}}},
        {"Head Color", "Black", {{R::Face, "BLACK"}}},
        {"Head Color", "Brown", {{R::Face, "BROWN"}}},
        {"Head Color", "Gray", {{R::Face, "GRAY"}}},
        {"Head Color", "Green", {{R::Face, "GREEN"}}},
        {"Head Color", "Purple", {{R::Face, "PURPLE"}}},
        {"Head Color", "Rusty", {{R::Face, "RUSTY"}}},
        {"Head Color", "White", {{R::Face, "WHITE"}}},
        {"Head marks", "Black Crown", {{R::Crown, "BLACK"}}},
        {"Head marks", "Black Face, Brown Nape", {{R::Face, "BLACK"}}},
        {"Head marks", "Black Throat", {{R::Throat, "BLACK"}}},
        {"Head marks", "Rusty Throat", {{R::Throat, "RUSTY"}}},
        {"Head marks", "White Face", {{R::Face, "WHITE"}}},
        {"Head marks", "White Throat", {{R::Throat, "WHITE"}}},
        {"Other Marks", "Blue Wing Patch", {{R::WingPatch, "BLUE"}}},
        {"Other Marks", "Green Wing Patch", {{R::WingPatch, "GREEN"}}},
        {"Other Marks", "White Wing Patch", {{R::WingPatch, "WHITE"}}},
        // goose.txt
        {"Bill Color", "Black", {{R::Bill, "BLACK"}}},
        {"Bill Color", "Black Knob at Base", {{R::Bill, "BLACK"}}},
        {"Bill Color", "Black with Yellow Band", {{R::Bill, "BLACK"}}},
        {"Bill Color", "Black, Yellow Spot Near Base", {{R::Bill, "BLACK"}}},
        {"Bill Color", "Orange with Black Patch", {{R::Bill, "ORANGE"}}},
        {"Body", "Dark with a White Head", {{R::Back, "DARK"}, {R::Crown, "WHITE"}}},
        {"Body", "White", {{R::Back, "WHITE"}}},
        {"Body", "White with Black Wing Tips", {{R::Back, "WHITE"}}},
        {"Head Marks", "White Face", {{R::Face, "WHITE"}}},
        {"Head Marks", "White Head, Black Neck/Chin", {{R::Crown, "WHITE"}}},
        // ground.txt
        {"Belly", "Black", {{R::Belly, "BLACK"}}},
        {"Belly", "Buff", {{R::Belly, "BUFF"}}},
        {"Belly", "Rusty", {{R::Belly, "RUSTY"}}},
        {"Body", "Brown Mottled", {{R::Back, "BROWN"}, {R::Back, "GRAY"}}},
        {"Body", "Brown with White Wings", {{R::Back, "BROWN"}}},
        {"Breast", "Black", {{R::Breast, "BLACK"}}},
        {"Breast", "Grey", {{R::Breast, "GRAY"}}},
        {"Breast", "White", {{R::Breast, "WHITE"}}},
        {"Head", "Black Throat", {{R::Throat, "BLACK"}}},
        {"Head", "Buff Throat", {{R::Throat, "BUFF"}}},
        {"Head", "Rusty Throat", {{R::Throat, "RUSTY"}}},
        {"Head", "White Throat", {{R::Throat, "WHITE"}}},
        {"Head", "Rusty face", {{R::Face, "RUSTY"}, {R::Face, "ORANGE"}}},
        {"Special", "Red Bill & Legs", {{R::Bill, "RED"}}},
        {"Tail", "Black", {{R::Tail, "BLACK"}}},
        // gull.txt
        {"Bill Colour", "Dark", {{R::Bill, "DARK"}}},
        {"Bill Colour", "Dark with Yellow Tip", {{R::Bill, "DARK"}}},
        {"Bill Colour", "Orange-red", {{R::Bill, "RED"}, {R::Bill, "ORANGE"}}},
        {"Bill Colour", "Pale/Grey", {{R::Bill, "GRAY"}, {R::Bill, "LIGHT"}}},
        {"Bill Colour", "Pink/Flesh", {{R::Bill, "PINK"}}},
        {"Bill Colour", "Red with Black Tip", {{R::Bill, "RED"}}},
        {"Bill Colour", "Yellow with Black Ring", {{R::Bill, "YELLOW"}}},
        {"Bill Colour", "Yellow with Red Spot", {{R::Bill, "YELLOW"}}},
        {"Bill Colour", "Yellowish", {{R::Bill, "YELLOW"}}},
        {"Body Colour", "Brown with White Rump", {{R::Back, "BROWN"}}},
        {"Body Colour", "Dark Above, Light Below", {{R::Back, "DARK"}, {R::Breast, "LIGHT"}}},
        {"Body Colour", "Mainly Dark", {{R::Back, "DARK"}}},
        {"Body Colour", "Mainly Gray", {{R::Back, "GRAY"}}},
        {"Body Colour", "Mainly White", {{R::Breast, "WHITE"}}},
        {"Body Colour", "White with Dark Mantle", {{R::Back, "DARK"}, {R::Breast, "WHITE"}}},
        {"Body Colour", "White with Gray Mantle", {{R::Back, "GRAY"}, {R::Breast, "WHITE"}}},
        {"Foot Colour", "Bluish", {{R::Legs, "BLUE"}}},
        {"Foot Colour", "Dark", {{R::Legs, "DARK"}}},
        {"Foot Colour", "Pink/Flesh", {{R::Legs, "PINK"}}},
        {"Foot Colour", "Reddish", {{R::Legs, "RED"}, {R::Legs, "ORANGE"}}},
        {"Foot Colour", "Yellowish", {{R::Legs, "YELLOW"}}},
        {"Head", "Black", {{R::Crown, "BLACK"}}},
        {"Head", "Black Cap", {{R::Crown, "BLACK"}}},
        {"Head", "White", {{R::Face, "WHITE"}}},
        {"Tail", "Black", {{R::Tail, "BLACK"}}},
        // gull.txt's "White Wing Patch" is the flash of the spread wing, which the folded
        // wing hides.
        // perch.txt
        {"Body Colour", "Dark Upper, White Lower", {{R::Back, "DARK"}, {R::Breast, "WHITE"}}},
        {"Head Features", "Blue Throat", {{R::Throat, "BLUE"}}},
        {"Head Features", "Orangish Throat", {{R::Throat, "ORANGE"}}},
        {"Head Features", "Red face", {{R::Face, "RED"}}},
        {"Head Features", "White Face", {{R::Face, "WHITE"}}},
        {"Head Features", "White Throat", {{R::Throat, "WHITE"}}},
        {"Other Marks", "White Wing Patch", {{R::WingPatch, "WHITE"}}},
        // prey.txt
        {"Head", "Black Crown", {{R::Crown, "BLACK"}}},
        {"Head", "Red", {{R::Face, "RED"}, {R::Face, "ORANGE"}}},
        {"Head", "Whitish", {{R::Crown, "LIGHT"}}},
        {"Tail", "Dark", {{R::Tail, "DARK"}}},
        {"Tail", "Rusty", {{R::Tail, "RUSTY"}}},
        {"Under Parts", "Brown", {{R::Breast, "BROWN"}}},
        {"Under Parts", "Dark", {{R::Breast, "DARK"}}},
        {"Under Parts", "Light", {{R::Breast, "LIGHT"}}},
        {"Upper Parts", "Brown", {{R::Back, "BROWN"}}},
        {"Upper Parts", "Dark", {{R::Back, "DARK"}}},
        {"Upper Parts", "Grey", {{R::Back, "GRAY"}}},
        {"Upper Parts", "Rusty", {{R::Back, "RUSTY"}}},
        {"Upper Parts", "White", {{R::Back, "WHITE"}}},
        // waders.txt
        {"Bill Color", "Dark", {{R::Bill, "DARK"}}},
        {"Bill Color", "Pink with Black Tip", {{R::Bill, "PINK"}}},
        {"Bill Color", "Reddish", {{R::Bill, "RED"}, {R::Bill, "ORANGE"}}},
        {"Bill Color", "White with Dark Band", {{R::Bill, "LIGHT"}}},
        {"Bill Color", "Yellowish", {{R::Bill, "YELLOW"}, {R::Bill, "GREEN"}, {R::Bill, "ORANGE"}}},
        {"Body Color", "Dark Upper, Light Lower", {{R::Back, "DARK"}, {R::Breast, "LIGHT"}}},
        {"Body Color", "Gray", {{R::Back, "GRAY"}}},
        {"Body Color", "Pink", {{R::Back, "PINK"}}},
        {"Body Color", "Rusty Underparts", {{R::Breast, "RUSTY"}}},
        {"Body Color", "Slaty-Blue", {{R::Back, "BLUE"}, {R::Back, "DARK"}}},
        {"Body Color", "White", {{R::Back, "WHITE"}}},
        {"Body Color", "White mixed with Buff", {{R::Back, "WHITE"}, {R::Back, "BUFF"}}},
        {"Head Color", "Black Crown", {{R::Crown, "BLACK"}}},
        {"Head Color", "Black Face", {{R::Face, "BLACK"}}},
        {"Head Color", "Black Throat", {{R::Throat, "BLACK"}}},
        {"Head Color", "Gray Cheeks", {{R::Face, "GRAY"}}},
        {"Head Color", "Purplish", {{R::Face, "PURPLE"}, {R::Face, "BLUE"}}},
        {"Head Color", "Red Crown", {{R::Crown, "RED"}}},
        {"Head Color", "Red Face", {{R::Face, "RED"}}},
        {"Head Color", "White Face", {{R::Face, "WHITE"}}},
        {"Leg Color", "Dark", {{R::Legs, "DARK"}}},
        {"Leg Color", "Dark Legs, Yellow Feet", {{R::Legs, "DARK"}}},
        {"Leg Color", "Pink", {{R::Legs, "PINK"}}},
        {"Leg Color", "Reddish/Orange", {{R::Legs, "RED"}, {R::Legs, "ORANGE"}}},
        {"Leg Color", "Yellowish", {{R::Legs, "YELLOW"}, {R::Legs, "GREEN"}}},
        {"Other Marks", "Buffy Wing Patch", {{R::WingPatch, "BUFF"}}},
        // wood.txt
        {"Back", "Grey Back", {{R::Back, "GRAY"}}},
        {"Back", "Solid Dark Back", {{R::Back, "DARK"}}},
        {"Back", "White Back", {{R::Back, "WHITE"}}},
        {"Back", "Black with White Rump", {{R::Back, "BLACK"}}},
        {"Head", "Solid Red Head", {{R::Crown, "RED"}, {R::Face, "RED"}}},
        {"Head", "Head mainly white", {{R::Face, "WHITE"}}},
        {"Head", "Dark Crown & White Face", {{R::Crown, "DARK"}, {R::Face, "WHITE"}}},
        {"Head", "Brown Crown & white Face", {{R::Crown, "BROWN"}, {R::Face, "WHITE"}}},
        {"Head", "Dark Crown & white Eyebrow", {{R::Crown, "DARK"}}},
        {"Head", "Dark Head & Red Face", {{R::Face, "RED"}}},
        {"Underparts", "Black", {{R::Breast, "BLACK"}}},
        {"Underparts", "Black Breast & Yellow Belly", {{R::Breast, "BLACK"}, {R::Belly, "YELLOW"}}},
        {"Underparts", "Red Breast & Yellow Belly", {{R::Breast, "RED"}, {R::Belly, "YELLOW"}}},
        {"Underparts", "Whitish Breast & Red Belly", {{R::Breast, "LIGHT"}, {R::Belly, "RED"}}},
        {"Underparts", "White", {{R::Breast, "WHITE"}}},
        {"Underparts", "Light Unstreaked", {{R::Breast, "LIGHT"}}},
        {"Underparts", "Rusty", {{R::Breast, "RUSTY"}}},
        {"Special", "White Wing Patch(Perched)", {{R::WingPatch, "WHITE"}}},
    };
    return table;
}

// The non-songbird sources: file, and the fields whose colour the file's entries give (the
// same field name means different parts in different windows, so each file has its own).
const char* const OtherSources[] = {"Hummer", "Owl",   "ducks", "goose",  "ground",
                                    "gull",   "perch", "prey",  "waders", "wood"};

// A record's colours: for each region the classes it allows, from every entry it gives
// (an entry with alternatives allows any of them).
using Allowed = std::map<R, std::set<std::string>>;

// One combination of choices from one line of a source. A region without a key is not constrained,
// so a record whose entries name no colour at all has an empty map and agrees with whatever is
// drawn.
struct OtherRecord {
    // Has the same regions as keys as the map below, because readOtherRecords fills both in one
    // step. The scan depends on that when it calls listed.at(region), which throws for a missing
    // key.
    Allowed allowed;
    // For each region the record gives a colour, every colour its list could have given:
    // a picture showing none of them shows no entry of the list.
    Allowed listed;
    // File and line, such as "ducks.txt:12", for the failure messages. Records that come from one
    // line through its alternatives share the same value.
    std::string where;
};

// Returns the records by the code in the first column. A species found in several files gets all
// of them in one vector, in the order of OtherSources. A line such as "CODE | Head=Black;White |
// Tail=Dark" gives two records, one for each head, both with the dark tail.
std::map<std::string, std::vector<OtherRecord>> readOtherRecords() {
    std::map<std::string, std::vector<OtherRecord>> out;
    for (const char* name : OtherSources) {
        const std::string file = std::string(name) + ".txt";
        std::stringstream text(readText(DataDir + "/fieldmarks/" + file));
        std::string line;
        int lineNo = 0;
        while (std::getline(text, line)) {
            // Counted before any line is skipped, so that the number in the messages is the one an
            // editor shows.
            ++lineNo;
            // The remark is cut before the line is split, so a bar or an equals sign inside it
            // cannot become a field.
            if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            const auto fields = split(line, '|');
            // A line that held only a remark is empty by now and splits into no fields at all,
            // which is why the size is tested before the first field is read. A line of blanks
            // gives one empty field and is skipped by the second test.
            if (fields.empty() || fields[0].empty()) continue;
            // A line with alternatives stands for one record per combination of them.
            std::vector<std::vector<std::pair<std::string, std::string>>> marks;
            // Field 0 is the species code, so the marks start at 1.
            for (size_t i = 1; i < fields.size(); ++i) {
                const auto eq = fields[i].find('=');
                // A column without an equals sign carries no mark and adds no choices, so it does
                // not multiply the records.
                if (eq == std::string::npos) continue;
                std::vector<std::pair<std::string, std::string>> choices;
                // Each choice keeps its field name beside it, because the next step looks up field
                // and entry together. A field needs at least one entry after its equals sign: the
                // records are the product of all choices, and a field with none would leave the
                // line without records.
                for (const std::string& entry : split(fields[i].substr(eq + 1), ';'))
                    choices.push_back({trim(fields[i].substr(0, eq)), entry});
                marks.push_back(std::move(choices));
            }
            // Starts with one blank record so that the first field has something to extend. Each
            // field then replaces the list by every record so far joined with every choice: fields
            // with 2, 1 and 3 choices give 2, then 2, then 6 records.
            std::vector<OtherRecord> records(1);
            for (const auto& choices : marks) {
                std::vector<OtherRecord> next;
                for (const OtherRecord& r : records)
                    for (const auto& [field, entry] : choices) {
                        // A copy, because the same record is extended once for each choice of this
                        // field and must stay as it was for the next one.
                        OtherRecord more = r;
                        // An entry that has no row in the table adds nothing here, but the copy is
                        // still kept below. The record then simply asks for less, and the line
                        // does not lose that combination.
                        for (const auto& e : entryColours())
                            if (field == e.field && entry == e.entry)
                                for (const auto& [region, cls] : e.colours) {
                                    more.allowed[region].insert(cls);
                                    // Collects what the field could have said of this region by
                                    // going through all rows with the same field name. For
                                    // "Back=Grey Back" the allowed set gets GRAY, while the listed
                                    // set gets GRAY, DARK, WHITE and BLACK. The matched row is
                                    // among those visited, so each allowed class is listed as
                                    // well.
                                    for (const auto& f : entryColours())
                                        if (field == f.field)
                                            for (const auto& [r2, c2] : f.colours)
                                                if (r2 == region) more.listed[region].insert(c2);
                                }
                        next.push_back(std::move(more));
                    }
                records = std::move(next);
            }
            // The place is written only now, when the combinations are complete, so the copies
            // made above need not carry it.
            for (OtherRecord& r : records) {
                r.where = file + ":" + std::to_string(lineNo);
                out[fields[0]].push_back(std::move(r));
            }
        }
    }
    return out;
}

// ---- Reading the picture ---------------------------------------------------------------

// The palette shade nearest to a colour, allowing for the light the painter lays over the
// bird: up to 14 % white towards the light, up to 16 % black at the edges.
const PaletteColour& nearestShade(QRgb rgb) {
    // Stays null only if the palette is empty, so the dereference at the end needs a palette with
    // at least one shade.
    const PaletteColour* best = nullptr;
    double bestDistance = 1e30;
    for (const auto& c : palette())
        for (int step = -8; step <= 7; ++step) {
            // A negative step mixes in white and a positive one takes light away, never both at
            // once. Each step is 2 %: from a channel of 100, step -5 makes 100 * 0.9 + 25.5 =
            // 115.5 and step 5 makes 90. The ends are 16 % white at step -8 and 14 % black at step
            // 7, and step 0 is the plain shade.
            const double a = step < 0 ? -0.02 * step : 0, b = step > 0 ? 0.02 * step : 0;
            auto shaded = [&](int v) { return (v * (1 - a) + 255 * a) * (1 - b); };
            const double dr = qRed(rgb) - shaded(c.r), dg = qGreen(rgb) - shaded(c.g),
                         db = qBlue(rgb) - shaded(c.b);
            // The squared distance is enough, since only the order of the distances counts.
            const double d = dr * dr + dg * dg + db * db;
            // Strictly smaller, so of two shades at the same distance the one that comes first in
            // the palette wins, and the result does not change from run to run.
            if (d < bestDistance) {
                bestDistance = d;
                best = &c;
            }
        }
    // Refers to an element of the palette, and Sampled keeps its address, so the table must
    // outlive every sample taken from it.
    return *best;
}

// What was read from one picture, indexed by PictureRegion. The two arrays answer different
// questions: no pixels means the part does not show at all, while some pixels with a null shade
// mean it shows but is too thin or small for its colour to be judged.
struct Sampled {
    std::array<const PaletteColour*, PictureRegionCount> shade{};  // nullptr: too small to read
    std::array<int, PictureRegionCount> pixels{};                  // every pixel of the region
};

// The colour of each region: the median, channel by channel, of the picture's pixels whose
// neighbours all lie in the same region, so that no edge or mark blends into it.
Sampled sample(const QImage& picture, const QImage& map) {
    Sampled out;
    // For each region three lists, red, green and blue, which grow together and so have the same
    // length.
    std::array<std::array<std::vector<int>, 3>, PictureRegionCount> channels;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            // The region map carries the number of the region in its red channel. Picture and map
            // are read at the same coordinates, so they must have the same size and come from the
            // same shape, plumage and options.
            const int region = qRed(map.pixel(x, y));
            // Values from PictureRegionCount upwards stand for no region and would index past the
            // end of the arrays.
            if (region >= static_cast<int>(PictureRegionCount)) continue;
            // Counted before the test for edges, so that a part only one or two pixels wide still
            // counts as drawn although it yields no colour.
            ++out.pixels[region];
            // Pixels on the border of the image are never inside, which also keeps the neighbour
            // lookups below within the map.
            bool inside = x > 0 && y > 0 && x + 1 < map.width() && y + 1 < map.height();
            // Looks at the three by three block around the pixel. The flag is part of both loop
            // conditions, so the search ends at the first neighbour that belongs to another
            // region.
            for (int dy = -1; inside && dy <= 1; ++dy)
                for (int dx = -1; inside && dx <= 1; ++dx)
                    inside = qRed(map.pixel(x + dx, y + dy)) == region;
            if (!inside) continue;
            const QRgb rgb = picture.pixel(x, y);
            channels[region][0].push_back(qRed(rgb));
            channels[region][1].push_back(qGreen(rgb));
            channels[region][2].push_back(qBlue(rgb));
        }
    for (size_t r = 0; r < PictureRegionCount; ++r) {
        auto& c = channels[r];
        // Fewer than three inner pixels leave the shade null. A square part of 3 by 3 pixels has
        // one inner pixel and is not read; one of 4 by 4 has four and is.
        if (c[0].size() < 3) continue;
        int median[3];
        for (int k = 0; k < 3; ++k) {
            // Puts the middle value in its place without sorting the rest. With an even count this
            // is the upper of the two middle ones: 10, 20, 30 and 40 give 30.
            std::nth_element(c[k].begin(), c[k].begin() + c[k].size() / 2, c[k].end());
            median[k] = c[k][c[k].size() / 2];
        }
        // As each channel has its own median, the combined colour need not occur in any single
        // pixel. That is no problem, because it is only used to find the nearest palette shade.
        out.shade[r] = &nearestShade(qRgb(median[0], median[1], median[2]));
    }
    return out;
}

// Tells whether a shade may stand for a class of the entry table. A class that is not one of the
// wide ones is a plain colour word and goes to shadeMatchesWord, the same rule the songbirds are
// held to.
bool inClass(const PaletteColour& shade, const std::string& cls) {
    const auto wide = wideClasses().find(cls);
    if (wide == wideClasses().end()) return shadeMatchesWord(shade, cls);
    std::istringstream names(wide->second);
    std::string name;
    // Reads whole names, so that "gray" in a list does not also let in "palegray"; that shade has
    // to be listed by itself.
    while (names >> name)
        if (name == shade.name) return true;
    return false;
}

// ---- Disagreements a birder accepts ------------------------------------------------------

struct Explained {
    // Must be spelled exactly as the scan builds its key: species code, plumage code and
    // regionName of the region, with single blanks between them.
    const char* picture;  // "CODE PL region"
    const char* reason;
};

// Pictures whose drawn colour differs from what every record names for the part, and why
// that is right. The test fails on a disagreement missing here and on an entry here that no
// longer disagrees.
const Explained Exceptions[] = {
    // The spread wing's mark, hidden when the wing is folded.
    {"GRSC AM wing patch",
     "the white wing stripe shows in flight; on the water the flank hides it"},
    {"GRSC AF wing patch",
     "the white wing stripe shows in flight; on the water the flank hides it"},
    {"LESC AM wing patch",
     "the white wing stripe shows in flight; on the water the flank hides it"},
    {"LESC AF wing patch",
     "the white wing stripe shows in flight; on the water the flank hides it"},
    {"BAGO AM wing patch", "the white wing patch shows in flight; on the water the flank hides it"},
    {"BAGO AF wing patch", "the white wing patch shows in flight; on the water the flank hides it"},
    {"COME AM wing patch", "the male's folded wing is white all over: the patch is the wing"},
    {"YERA AA wing patch", "the white secondaries show only in flight"},
    {"LEBI AM wing patch", "the buff wing coverts are the patch, against the dark back"},
    {"LEBI AF wing patch", "the buff wing coverts are the patch, against the dark back"},
    // A record's mark that the picture draws as a mark of its own, over the part.
    {"GRAP AA belly", "the rusty belly of the record is the chestnut horseshoe on the gray belly"},
    {"EWPW AA throat", "the white throat band is drawn as a necklace below the blackish throat"},
    {"MWPW AA throat", "the white throat band is drawn as a necklace below the blackish throat"},
    {"SORA AA face",
     "the black face is the black at the base of the bill and the bib; the "
     "cheeks are gray"},
    {"BRAC BA throat",
     "the blue is the bare throat pouch, drawn as the pouch; the feathers "
     "behind it are buff"},
    {"DCCO AA throat", "the orange is the bare throat pouch, drawn as the pouch"},
    {"NECO AA throat", "the orange-yellow is the bare throat pouch, drawn as the pouch"},
    {"RFCO BA face", "the red is the bare skin around the eye, drawn as an eye patch"},
    {"PECO BA face", "the red is the bare skin around the eye, drawn as an eye patch"},
    {"ACWO AM breast", "the black chest patch covers the breast; the belly is white"},
    {"YBSA AM breast", "the black of the record is the breast band, drawn as a necklace"},
    {"YBSA AF breast", "the black of the record is the breast band, drawn as a necklace"},
    {"RNSA AM breast", "the black of the record is the breast band, drawn as a necklace"},
    {"ROHA AA breast", "the breast is gray; the rusty of the record is the barred belly"},
    {"BRBO AA breast", "the dark brown bib reaches down the breast; the belly below is white"},
    // Breeding plumages of records that give the winter bird's throat.
    {"DOVE BA throat", "breeding birds have a black throat; the white throat is the winter's"},
    {"DOVE BA breast", "breeding birds are black to the upper breast"},
    {"COMU BA throat", "breeding birds have a dark throat; the white throat is the winter's"},
    {"TBMU BA throat", "breeding birds have a black throat; the white throat is the winter's"},
    {"RAZO BA throat", "breeding birds have a black throat; the white throat is the winter's"},
    // Shades the lists have no entry for.
    {"COME AF back", "the female's back is gray; the list calls it dark against white sides"},
    {"RBME AF back", "the female's back is gray; the list calls it dark against white sides"},
    {"PLCH AA breast",
     "the breast is olive-brown, grayer on the upper breast, where birders "
     "call it gray"},
    {"BLGU WA back", "the winter back is mottled gray and white; the wings are black"},
    {"KIMU BA back", "the breeding bird is speckled golden-brown; at sea it looks dark"},
    {"ANMU BA back", "the back is gray, dark against the white underparts"},
    {"ROGU BA breast", "the breeding Ross's Gull is washed pink below"},
    {"FRGU BA breast", "the breeding Franklin's Gull is flushed pink below"},
    {"ROST BA breast", "the breeding Roseate Tern is flushed pink below"},
};

// ---- The scan ----------------------------------------------------------------------------

const R SongRegions[] = {R::Crown, R::Face, R::Throat, R::Breast,
                         R::Belly, R::Back, R::Wings,  R::Tail};

// Translates the regions in SongRegions for songWord. The default stands for the tail, but it
// would also catch any other region, so a region added to SongRegions needs its own case here.
Part partOf(R region) {
    switch (region) {
        case R::Crown:
            return Part::Crown;
        case R::Face:
            return Part::Face;
        case R::Throat:
            return Part::Throat;
        case R::Breast:
            return Part::Breast;
        case R::Belly:
            return Part::Belly;
        case R::Back:
            return Part::Back;
        case R::Wings:
            return Part::Wings;
        default:
            return Part::Tail;
    }
}

// The catalogue, its pictures and their body shapes as the sources give them, read once.
struct Sources {
    datac::Catalogue catalogue;
    // Runs parallel to catalogue.species: index i means the same bird in both, and both shapeOf
    // and the scan rely on it.
    std::vector<PictureSet> pictures;
    ShapeTable shapes;
    // Becomes true only when catalogue, pictures and shapes have all loaded without an error. The
    // tests assert it before they use anything else in here.
    bool ok = false;

    // The shape named with the bird's plumages goes first; only where that is empty do the family
    // and the scientific name decide. The index is not checked here, and the scan and draw both
    // test the result for null before they paint.
    const BodyShape* shapeOf(size_t i) const {
        std::string kind = pictures[i].plumage.shape;
        if (kind.empty())
            kind = shapes.kindFor(catalogue.species[i].family, catalogue.species[i].scientificName);
        return shapes.shape(kind);
    }
    // A code that is not in the catalogue gives the number of species, one past the last index, so
    // a caller with an uncertain code has to compare the result with the size first, as draw does.
    size_t indexOf(const std::string& code) const {
        for (size_t i = 0; i < catalogue.species.size(); ++i)
            if (catalogue.species[i].code == code) return i;
        return catalogue.species.size();
    }
};

// The lambda runs on the first call and its result is shared by all the tests, which spares them
// loading the data again. Since the object lives until the program ends, pointers to its plumages
// and shapes may be kept. If the catalogue fails to load, the rest is skipped and ok stays false.
const Sources& sources() {
    static const Sources loaded = [] {
        Sources s;
        std::vector<std::string> errors;
        if (!datac::loadCatalogue(DataDir, s.catalogue, errors)) return s;
        // Built in the order of the species, which is what lets the pictures be matched to them by
        // index later on.
        std::vector<SpeciesRef> refs;
        for (const auto& sp : s.catalogue.species) refs.push_back({sp.dataRecord, sp.code});
        Messages messages;
        s.pictures = planPictures(DataDir, refs, messages);
        // Planning the pictures and loading the shapes write to the same messages, and the errors
        // are looked at last, so a complaint from either step leaves ok false.
        s.ok = loadShapes(DataDir, s.shapes, messages) && messages.errors.empty();
        return s;
    }();
    return loaded;
}

// Paints each picture, reads its colours and notes every part that disagrees with the records, but
// fails nothing inside the loop. Only at the end are the notes held against Exceptions, in both
// directions. A species in Song.txt is judged by that file alone, another by the other sources,
// and one found in neither is drawn without being judged.
TEST(PicturesAgainstTheirMarks, EveryDrawnPartHasAColourOneOfItsRecordsGives) {
    const Sources& src = sources();
    ASSERT_TRUE(src.ok);
    const auto& catalogue = src.catalogue;
    const auto& pictures = src.pictures;
    Messages messages;
    std::map<std::string, std::vector<SongRecord>> songbirds;
    parseSongText(readText(DataDir + "/fieldmarks/Song.txt"), "Song.txt", songbirds, messages);
    const auto others = readOtherRecords();

    // The keys of all disagreements, explained or not. They are needed at the end to find
    // exceptions that no longer apply.
    std::set<std::string> found;
    std::vector<std::string> report;
    // Count the work done, so that a run which read nothing cannot pass for one that found nothing
    // wrong.
    size_t drawn = 0, checked = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const PictureSet& set = pictures[i];
        const datac::Species& species = catalogue.species[i];
        const BodyShape* shape = src.shapeOf(i);
        // Asserts instead of expecting, because the shape is dereferenced below.
        ASSERT_NE(shape, nullptr) << species.code;
        PaintOptions options;
        // The seed depends on the species code alone, so a bird is painted with the same one in
        // each run, and draw gets the same picture later.
        options.seed = seedFor(species.code);
        const auto song = songbirds.find(species.code);
        const auto other = others.find(species.code);
        for (size_t n = 0; n < set.plumage.plumages.size(); ++n) {
            const Plumage& plumage = set.plumage.plumages[n];
            ++drawn;
            // Picture and map are painted from the same arguments; with other options the map
            // would name the wrong part for a pixel.
            const Sampled seen = sample(paintBird(*shape, plumage, options),
                                        paintRegionMap(*shape, plumage, options));
            const std::string name = species.code + " " + plumage.code;
            // Notes one disagreement twice, as a bare key and as a line for the reader. The words
            // " is drawn " part the key from the rest and are searched for after the loop to get
            // the key back, so both places must change together.
            auto disagree = [&](R region, const std::string& says) {
                const std::string key = name + " " + regionName(region);
                found.insert(key);
                const auto* shade = seen.shade[static_cast<size_t>(region)];
                report.push_back(key + " is drawn " + (shade ? shade->name : "absent") +
                                 " but the records say " + says);
            };
            if (song != songbirds.end()) {
                // The records of the picture's plumage; all of them where none names it.
                std::vector<const SongRecord*> group;
                // The first record of this plumage that is not an alternate is enough, since
                // recordsOfPlumage takes it as the starting point for the whole group.
                for (const auto& r : song->second)
                    if (!r.alternate && r.plumageCode == plumage.code) {
                        group = recordsOfPlumage(song->second, r);
                        break;
                    }
                // Without this fallback a picture whose plumage has no record of its own would
                // have an empty group, and the messages below take the first record of the group
                // for granted.
                if (group.empty())
                    for (const auto& r : song->second) group.push_back(&r);
                for (R region : SongRegions) {
                    const auto* shade = seen.shade[static_cast<size_t>(region)];
                    // Too few inner pixels to judge, so the part is passed over and not counted as
                    // checked.
                    if (!shade) continue;
                    // A set, so that records which say the same thing give the word once. The
                    // picture has to match one of the words, not all of them.
                    std::set<std::string> words;
                    for (const SongRecord* r : group)
                        if (const std::string w = songWord(*r, partOf(region)); !w.empty())
                            words.insert(w);
                    // No record of the group names a colour for this part, so there is nothing to
                    // disagree with.
                    if (words.empty()) continue;
                    ++checked;
                    bool agrees = false;
                    for (const auto& w : words) agrees = agrees || shadeMatchesWord(*shade, w);
                    if (!agrees) {
                        std::string says;
                        for (const auto& w : words) says += (says.empty() ? "" : " or ") + w;
                        disagree(region, says + " (" + group.front()->where + ")");
                    }
                }
                // A wing patch is drawn where a record writes one, and left out only where
                // a record has none.
                bool anyPatch = false, anyWithout = false;
                // A record without the mark and one where its value is false both count as having
                // no patch. A group may hold records of both kinds, and then both flags are set.
                for (const SongRecord* r : group) {
                    const auto it = r->marks.find("Wing Patch");
                    const bool patch = it != r->marks.end() && it->second;
                    anyPatch = anyPatch || patch;
                    anyWithout = anyWithout || !patch;
                }
                // Goes by the pixels and not by the shade, so a patch too thin to have its colour
                // read still counts as drawn.
                const bool drawnPatch = seen.pixels[static_cast<size_t>(R::WingPatch)] > 0;
                ++checked;
                // If all records have the patch it must be drawn, if none has it it must be
                // missing, and if they differ either is accepted. A drawn patch needs one record
                // with it, and a missing one needs one record without it.
                if (drawnPatch ? !anyPatch : !anyWithout)
                    disagree(R::WingPatch, std::string(drawnPatch ? "no" : "a") + " wing patch (" +
                                               group.front()->where + ")");
            } else if (other != others.end()) {
                // These records name no plumage: the picture must agree, at every part one
                // of them gives a colour for, with one record. Where none agrees, the record
                // that comes nearest is reported.
                std::vector<std::pair<R, std::string>> nearest;
                bool agreed = false;
                // Tries the records in turn and stops at the first with no objection. One record
                // has to fit at all its parts: a back that suits one record and a breast that
                // suits only another are not enough.
                for (const auto& record : other->second) {
                    // The parts at which this one record objects, each with the text for the
                    // message.
                    std::vector<std::pair<R, std::string>> against;
                    for (const auto& [region, classes] : record.allowed) {
                        const auto* shade = seen.shade[static_cast<size_t>(region)];
                        // Names the classes and the place of the record, such as "ORANGE or RED
                        // (gull.txt:7)"; the classes come in alphabetical order because they are
                        // kept in a set.
                        std::string says;
                        for (const auto& cls : classes) says += (says.empty() ? "" : " or ") + cls;
                        says += " (" + record.where + ")";
                        // An unreadable part is passed over, with one exception: a wing patch
                        // without a single pixel speaks against the record, unless the picture is
                        // the one in flight. A patch that has pixels but no readable shade is let
                        // through.
                        if (!shade) {
                            // A wing patch must be drawn; another part may be too small to
                            // read or hidden in this pose.
                            if (region == R::WingPatch &&
                                seen.pixels[static_cast<size_t>(R::WingPatch)] == 0 &&
                                plumage.code != FlightPlumage)
                                against.push_back({region, "a wing patch " + says});
                            continue;
                        }
                        bool agrees = false;
                        for (const auto& cls : classes) agrees = agrees || inClass(*shade, cls);
                        // A later picture (a female, a winter bird) may lack a mark of the
                        // record, as the sources allow: it then shows no entry of the list.
                        if (!agrees && n > 0) {
                            // Applies only from the second picture of a species on. Take a record
                            // that allows GRAY on the back from a field that could also say DARK,
                            // WHITE or BLACK: a back that misses GRAY but fits DARK still
                            // disagrees, while one that fits none of the four is accepted. The
                            // first picture of the species does not get this leniency.
                            bool listed = false;
                            for (const auto& cls : record.listed.at(region))
                                listed = listed || inClass(*shade, cls);
                            agrees = !listed;
                        }
                        if (!agrees) against.push_back({region, says});
                    }
                    // Also true for a record that gives no colours, which therefore settles the
                    // picture at once.
                    if (against.empty()) {
                        agreed = true;
                        break;
                    }
                    // Keeps the record with the fewest objections, and on a tie the earlier one.
                    // The list can only be empty before the first failed record, as a record
                    // without objections has already left the loop.
                    if (nearest.empty() || against.size() < nearest.size()) nearest = against;
                }
                // Counts once for the whole picture here, whereas a songbird counts once for each
                // part compared and once more for its wing patch.
                ++checked;
                // Only the nearest record's objections are reported; listing those of all the
                // records would bury the part that matters.
                if (!agreed)
                    for (const auto& [region, says] : nearest) disagree(region, says);
            }
        }
    }
    // Without records the loop would find no disagreement and everything below would pass. These
    // floors make the test fail when the pictures or the records have largely gone missing.
    EXPECT_GT(drawn, 1000u);
    EXPECT_GT(checked, 4000u);

    std::map<std::string, std::string> explained;
    for (const Explained& e : Exceptions)
        if (*e.picture) explained[e.picture] = e.reason;
    // Gathers all the lines before failing, so one run shows every picture that needs attention
    // and not just the first.
    std::string unexplained;
    for (const auto& line : report) {
        // Cuts the line back to its key, for instance "DOVE BA throat", which is the form used in
        // Exceptions.
        const std::string key = line.substr(0, line.find(" is drawn "));
        if (!explained.count(key)) unexplained += "  " + line + "\n";
    }
    EXPECT_TRUE(unexplained.empty()) << "pictures that disagree with their field marks:\n"
                                     << unexplained;
    // The other direction: an exception whose picture agrees again fails too. Left in the list, it
    // would hide the same disagreement if it came back later.
    for (const auto& [key, reason] : explained)
        EXPECT_TRUE(found.count(key)) << key << " agrees with its records now; drop it from "
                                      << "the exceptions";
}

// ---- The marks a birder looks for first --------------------------------------------------

struct Drawn {
    QImage picture, map;
    Sampled seen;
    // Points into the shared sources, not into this object, so it stays valid when the struct is
    // returned or copied. It is null when the species or the plumage does not exist, and tests
    // check it before they follow it.
    const Plumage* plumage = nullptr;
    const BodyShape* shape = nullptr;
    // Counts all visible pixels of the part, edges included, so it measures size even where the
    // part is too thin to have a shade.
    size_t pixels(R region) const { return seen.pixels[static_cast<size_t>(region)]; }
    // Gives "absent" both for a part that is not drawn and for one too small to read; pixels tells
    // the two apart.
    std::string shade(R region) const {
        const auto* s = seen.shade[static_cast<size_t>(region)];
        return s ? s->name : "absent";
    }
};

// Paints one named picture just as the scan does. An unknown species gives an empty result, and an
// unknown plumage leaves the images unpainted; in both cases plumage is null, and that is what
// callers should test.
Drawn draw(const std::string& code, const std::string& plumageCode) {
    Drawn d;
    const Sources& src = sources();
    const size_t i = src.indexOf(code);
    if (i >= src.pictures.size()) return d;
    // Keeps the address of the element, which is why the loop variable has to be a reference: the
    // address of a copy would be dangling after the loop.
    for (const Plumage& p : src.pictures[i].plumage.plumages)
        if (p.code == plumageCode) d.plumage = &p;
    d.shape = src.shapeOf(i);
    if (!d.plumage || !d.shape) return d;
    PaintOptions options;
    options.seed = seedFor(code);
    d.picture = paintBird(*d.shape, *d.plumage, options);
    d.map = paintRegionMap(*d.shape, *d.plumage, options);
    d.seen = sample(d.picture, d.map);
    return d;
}

// Unlike the scan, this names the palette shades directly and does not go through the records, so
// it is stricter where a colour word covers several shades, and it still holds if the records
// change.
TEST(NamedPictures, ShowTheKeyMarkOfTheBird) {
    ASSERT_TRUE(sources().ok);
    const struct {
        const char* code;
        const char* plumage;
        R region;
        const char* shades;  // any of them
    } cases[] = {
        {"RFWA", "AA", R::Face, "red darkred"},  // the red face
        {"RFWA", "AA", R::Throat, "red darkred"},
        {"RFWA", "AA", R::Crown, "black"},
        {"GWWA", "AM", R::WingPatch, "yellow gold"},
        {"GWWA", "AM", R::Throat, "black"},
        {"ABTO", "AA", R::Bill, "horn cream flesh paleyellow"},
        {"CATE", "BA", R::Bill, "red darkred"},
        {"PUFI", "AM", R::Crown, "rose pink"},  // raspberry, not scarlet
        {"PUFI", "AM", R::Breast, "rose pink"},
        {"SNOW", "AM", R::Back, "white"},
        {"SNOW", "AM", R::Breast, "white"},
        {"HERG", "II", R::Back, "graybrown brown darkbrown sand"},
        {"HERG", "II", R::Bill, "black darkgray"},
    };
    for (const auto& c : cases) {
        const Drawn d = draw(c.code, c.plumage);
        // Ends the test at a missing picture, while the colour check below lets the loop go on, so
        // all wrong colours are reported in one run.
        ASSERT_NE(d.plumage, nullptr) << c.code << " " << c.plumage;
        const std::string shade = d.shade(c.region);
        // The blanks on both sides make this a search for whole names: " red " is not found in "
        // darkred ". An unreadable part gives "absent", which no list contains, so it fails as
        // well.
        EXPECT_NE((" " + std::string(c.shades) + " ").find(" " + shade + " "), std::string::npos)
            << c.code << " " << c.plumage << " " << regionName(c.region) << " is " << shade;
    }
}

// Checks what the colour tests do not see: the pose and shape chosen for a bird, the marks its
// plumage carries, and how large its parts come out compared with a similar species.
TEST(NamedPictures, ShowTheBirdAsABirderMeetsIt) {
    const Sources& src = sources();
    ASSERT_TRUE(src.ok);
    // Owls face the viewer; the gannet swims rather than perching on a twig.
    for (size_t i = 0; i < src.catalogue.species.size(); ++i) {
        const auto& family = src.catalogue.species[i].family;
        if (family == "Strigidae" || family == "Tytonidae") {
            EXPECT_TRUE(src.shapeOf(i)->frontal) << src.catalogue.species[i].code;
        }
    }
    EXPECT_EQ(src.shapeOf(src.indexOf("NOGA"))->pose, Pose::Water);

    // The first-winter Herring Gull the gull window searches has a picture.
    const Drawn young = draw("HERG", "II");
    // Only asks that the picture exists; the colours of its back and bill are among the cases of
    // the test above.
    EXPECT_NE(young.plumage, nullptr);

    // The breeding Common Loon wears its white-striped necklace.
    const Drawn loon = draw("COLO", "BA");
    // Asserts because the next line follows the pointer.
    ASSERT_NE(loon.plumage, nullptr);
    EXPECT_TRUE(loon.plumage->has("neckstripes"));

    // The Caspian Tern's bill is thick: a larger share of the bird than the Common Tern's.
    const Drawn caspian = draw("CATE", "BA"), common = draw("COTE", "BA");
    // A share and not a plain count, so that the bill is weighed against the size of its own bird.
    // The sum starts at Other and runs to the last region, so it depends on the order of the enum:
    // a body region placed before Other would be left out. The lower limit of 1 avoids dividing by
    // zero when nothing was drawn.
    auto billShare = [](const Drawn& d) {
        size_t bird = 0;
        for (size_t r = static_cast<size_t>(R::Other); r < PictureRegionCount; ++r)
            bird += d.seen.pixels[r];
        return double(d.pixels(R::Bill)) / double(std::max<size_t>(1, bird));
    };
    // If the Common Tern's bill took up 2 % of its bird, the Caspian's would need more than 2.8 %.
    // Two missing pictures give 0 on both sides and fail, because the comparison is strict.
    EXPECT_GT(billShare(caspian), billShare(common) * 1.4);

    // Savannah and Song Sparrow apart: the Savannah's shorter tail and finer streaks (more
    // plain breast between them), the Song's central spot.
    const Drawn savannah = draw("SAVS", "AA"), song = draw("SOSP", "EA");
    ASSERT_NE(savannah.plumage, nullptr);
    ASSERT_NE(song.plumage, nullptr);
    // These are plain pixel counts, so they compare the birds as they stand in their pictures:
    // with 500 tail pixels for the Song Sparrow, the Savannah may have at most 399.
    EXPECT_LT(savannah.pixels(R::Tail), song.pixels(R::Tail) * 0.8);
    // Streaks that the map does not count as breast take pixels from this number, so finer ones
    // leave more of it. With 1000 pixels for the Song Sparrow, the Savannah needs more than 1150.
    EXPECT_GT(savannah.pixels(R::Breast), song.pixels(R::Breast) * 1.15);
    EXPECT_TRUE(song.plumage->has("chestspot"));
    EXPECT_FALSE(savannah.plumage->has("chestspot"));
    // Asks for the value of the mark and not only its presence, since lores of another colour
    // would not set this bird apart.
    EXPECT_EQ(savannah.plumage->mark("lores"), "yellow");
}

}  // namespace
}  // namespace featherly::paint
