/*
 * Turns the codes and numbers stored for a species into display texts: family, status, size,
 * picture caption and page reference. The wording sits in constant tables, which the functions
 * search by letter or code or index by number. Nothing here changes shared state, so the calls may
 * come in any order. An unknown status letter or family code gives an empty text, while an unknown
 * plumage code or unit gives no value, which lets the caller tell it apart.
 */
#include "search/texts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/bytes.h"

namespace featherly {

namespace {

struct Word {
    char letter;
    const char* text;
};

// N is deduced from the table, so rows can be added without keeping a count. An unknown letter
// gives "" rather than null, so the result can be appended directly.
template <size_t N>
const char* lookUp(const Word (&table)[N], char letter) {
    for (const Word& w : table)
        if (w.letter == letter) return w.text;
    return "";
}

// The blank that ends each text parts it from the status that follows.
constexpr Word Abundance[] = {
    {'C', "Abundant "}, {'F', "Common "}, {'U', "Uncommon "}, {'R', "Rare "}, {'X', "Very Rare "}};
// Case matters: 'P' breeds and 'p' does not. 'R' means something else here than in Abundance, so
// each letter must be looked up in the table for its position.
constexpr Word Status[] = {{'P', "Permanent Breeder "}, {'p', "Permanent Non-breeder "},
                           {'S', "Summer Breeder "},    {'s', "Summer Non-breeder "},
                           {'W', "Winter Resident "},   {'w', "Winter Non-breeder "},
                           {'T', "Transient "},         {'V', "Vagrant "},
                           {'R', "Sighting in Region "}};
constexpr Word Qualifier[] = {{'L', " (Limited range)"}, {'I', " (Irregular)"}};

// Keyed by the last two letters of a picture's base name. Captions are not unique ("WA" and "FW"
// are both "Winter Adult"), so a caption cannot be turned back into a code.
constexpr PlumageCaption Plumages[] = {
    {"AA", "Adult Bird"},
    {"BM", "Breeding Male"},
    {"WA", "Winter Adult"},
    {"SA", "Summer Adult"},
    {"WM", "Winter Male"},
    {"BF", "Breeding Female"},
    {"WF", "Winter Female"},
    {"AM", "Adult Male"},
    {"AF", "Adult Female"},
    {"OJ", "Oregon Junco"},
    {"SJ", "Slate-Colored Junco"},
    {"GJ", "Gray-Headed Junco"},
    {"BO", "Baltimore Oriole"},
    {"BU", "Bullocks Oriole"},
    {"EA", "Eastern Adult"},
    {"AW", "Western Adult"},
    {"MW", "Myrtle Warbler"},
    {"MA", "Audubon Warbler"},
    {"LP", "Light Phase"},
    {"DP", "Dark Phase"},
    {"FW", "Winter Adult"},
    {"WP", "White Phase"},
    {"BA", "Breeding Adult"},
    {"RM", "Red-Shafted Male"},
    {"YF", "Yellow-Shafted Female"},
    {"YM", "Yellow-Shafted Male"},
    {"BP", "Blue Phase"},
    {"II", "Immature"},
    {"FL", "In Flight"},
};

// The position is the family code, so the empty rows must stay, and a row inserted in the middle
// would rename every family after it.
constexpr const char* Families[] = {
    "",  // 0
    "Loons",
    "Grebes",
    "Albatrosses",
    "Shearwaters, Petrels",
    "Storm-Petrels",
    "Tropicbirds",  // 6 stood empty until the tropicbirds came into the catalogue
    "Boobies, Gannets",
    "Pelicans",
    "Cormorants",
    "Darters",
    "Frigatebirds",
    "Bitterns, Herons",
    "Ibises, Spoonbills",
    "Storks",
    "Flamingos",
    "Swans, Geese, Ducks",
    "Vultures",
    "Kites, Hawks, Eagles",
    "Caracaras, Falcons",
    "Curassows, Guans",
    "Partridge, Grouse, Quails",
    "Rails, Gallinules, Coots",
    "Limpkins",
    "Cranes",
    "Thick-Knees",
    "Plovers",
    "Oystercatchers",
    "Stilts, Avocets",
    "Pratincoles",
    "Jacanas",
    "Sandpipers, Phalaropes",
    "Skuas, Terns, Gulls, Skimmers",
    "Auks, Murres, Puffins",
    "Pigeons, Doves",
    "Parrots, Macaws",
    "Cuckoos, Roadrunners, Anis",
    "Barn Owls",
    "Owls",
    "Goatsuckers",
    "Swifts",
    "Hummingbirds",
    "Trogons",
    "Hoopoes",
    "Kingfishers",
    "Woodpeckers",
    "Tyrant Flycatchers",
    "Larks",
    "Swallows",
    "Jays, Magpies, Crows",
    "Titmice",
    "Verdins",
    "Bushtits",
    "Nuthatches",
    "Creepers",
    "Bulbuls",
    "Wrens",
    "Dippers",
    "Gnatcatchers, Kinglets",
    "Mockingbirds, Thrashers",
    "Accentors",
    "Wagtails, Pipits",
    "Waxwings",
    "Silky-Flycatchers",
    "Shrikes",
    "Starlings",
    "Vireos",
    "",  // 67: named by the subfamily
    "Old World Sparrows",
    "Thrushes",
    "Old World Flycatchers",
    "Waxbills, Munias",
};
constexpr int FamilyCount = static_cast<int>(std::size(Families));
// Catches a row added or dropped, but not two rows swapped.
static_assert(FamilyCount == LastFamilyCode + 1);

constexpr const char* Subfamilies[] = {"Wood Warblers",       "Tanagers",
                                       "Grosbeaks, Buntings", "Towhees, Sparrows",
                                       "Blackbirds, Orioles", "Finches"};
constexpr int FirstSubfamily = 11;

// Gives '\0' past the end; no table holds that letter, so a short entry just lacks the later
// parts.
char letterAt(std::string_view text, size_t n) { return n < text.size() ? text[n] : '\0'; }

}  // namespace

std::string familyName(int familyCode, int subfamilyCode) {
    if (familyCode == 67) {
        // Code 11 gives index 0, "Wood Warblers", and 16 gives 5, "Finches"; 10 and 17 fall
        // outside and give an empty name.
        const int i = subfamilyCode - FirstSubfamily;
        return i >= 0 && i < static_cast<int>(std::size(Subfamilies)) ? Subfamilies[i] : "";
    }
    return familyCode >= 0 && familyCode < FamilyCount ? Families[familyCode] : "";
}

// The three letters are abundance, status and qualifier, in that order: "FSI" gives "Common Summer
// Breeder  (Irregular)", with two blanks because both tables supply one.
std::string statusText(std::string_view entry) {
    std::string text = lookUp(Abundance, letterAt(entry, 0));
    text += lookUp(Status, letterAt(entry, 1));
    text += lookUp(Qualifier, letterAt(entry, 2));
    return text;
}

std::array<std::string, 3> statusLines(std::string_view statusCode) {
    const std::string code = trimmed(statusCode);
    std::array<std::string, 3> lines;
    const size_t n = code.size();
    // Each status takes three letters. "CPLFSI" fills the first two lines from "CPL" and "FSI" and
    // leaves the third empty; any other length, zero included, gives only the note below.
    if (n == 3 || n == 6 || n == 9) {
        for (size_t i = 0; i < n / 3; ++i)
            lines[i] = statusText(std::string_view(code).substr(3 * i, 3));
    } else {
        lines[0] = "Does not occur in this region";
    }
    return lines;
}

// Writes up to seven significant digits without an exponent. A blank stands where a minus sign
// would, and trailing zeros of the fraction are dropped.
std::string numberText(float value) {
    // The float is widened exactly, so the 7 digits are those of the stored single value:
    // 17.78f is 17.7800006866..., which rounds to 17.78000.
    char buffer[32];
    // Infinity and NaN have no digits to take apart; "%g" writes the minus sign of a negative
    // infinity itself.
    if (!std::isfinite(value)) {
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
        return std::string(value < 0 ? "" : " ") + buffer;
    }
    // One digit before the point and six after it make seven: 17.78 becomes "1.778000e+01", so
    // digits is "1778000" and exponent 1.
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
    const std::string_view s(buffer);
    const bool negative = s.front() == '-';
    const size_t start = negative ? 1 : 0;
    const size_t e = s.find('e');
    std::string digits;
    for (size_t i = start; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    const int exponent = std::atoi(buffer + e + 1);

    std::string whole, fraction;
    if (exponent >= 0) {
        // The count of digits before the point: exponent 1 gives 2, which splits "1778000" into
        // "17" and "78000", in the end " 17.78".
        const size_t point = static_cast<size_t>(exponent) + 1;
        if (point >= digits.size()) {
            // Large values are padded with zeros: 1e8 has seven digits but needs nine, so two are
            // added.
            whole = digits + std::string(point - digits.size(), '0');
        } else {
            whole = digits.substr(0, point);
            fraction = digits.substr(point);
        }
    } else {
        whole = "0";
        // For 0.05 the exponent is -2, so one zero goes before "5000000" and the result is "
        // 0.05".
        fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // Keeps a negative zero from being shown as "-0".
    const bool zero = whole == "0" && fraction.empty();
    std::string text = negative && !zero ? "-" : " ";
    text += whole;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

std::optional<std::string> sizeText(float minSize, float maxSize, SizeUnit unit) {
    if (unit == SizeUnit::Inches) {
        if (minSize == maxSize) return "Averages " + numberText(minSize) + " Inches";
        // numberText brings its own leading blank, so 7 and 9 give " 7  To   9 Inches".
        return numberText(minSize) + "  To  " + numberText(maxSize) + " Inches";
    }
    if (unit == SizeUnit::Centimetres) {
        // A birder's book gives lengths in whole centimetres: 7.62 to 9.525 would claim a
        // precision the inches never had.
        const long minCm = std::lround(minSize * 2.54);
        const long maxCm = std::lround(maxSize * 2.54);
        // Compared after rounding, so a narrow range can become one length: 3 and 3.1 inches are
        // 7.62 and 7.874 cm, both 8.
        if (minCm == maxCm) return "Averages " + std::to_string(minCm) + " Centimetres";
        return std::to_string(minCm) + " To " + std::to_string(maxCm) + " Centimetres";
    }
    return std::nullopt;
}

std::optional<std::string> pictureCaption(std::string_view baseName) {
    // Trimmed first, or padding would be taken for the code.
    const std::string name = trimmed(baseName);
    // With fewer than two characters, size() - 2 would wrap round and substr would throw.
    if (name.size() < 2) return std::nullopt;
    const std::string_view code = std::string_view(name).substr(name.size() - 2);
    for (const PlumageCaption& c : Plumages)
        if (code == c.code) return std::string(c.text);
    return std::nullopt;
}

std::string pageReferenceText(const PageRecord& page, int referenceBook) {
    std::string field;
    // Books count from 1 and the array from 0. For a number outside the range the field stays
    // empty and becomes "No Reference" below.
    if (referenceBook >= 1 && referenceBook <= static_cast<int>(PageRecord::BookCount))
        field = page.pages[static_cast<size_t>(referenceBook - 1)];
    // Trimmed only for the test; the field is appended with its padding, which describeEntry cuts
    // from the right.
    if (trimmed(field).empty()) field = "No Reference";
    return "  Page  " + field;
}

// The table lasts as long as the program, so the span never dangles.
std::span<const PlumageCaption> plumageCaptionTable() { return Plumages; }

}  // namespace featherly
