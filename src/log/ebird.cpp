/*
 * Turns eBird's two CSV formats into sightings and writes sightings out again as CSV. An
 * EbirdReader needs start() first: it runs through the whole source to settle the encoding, then
 * calls rewind(), which opens the CSV reader and tells the format by the first row; next() then
 * gives one line at a time. A line that cannot be used is still returned, with the reason in its
 * refused member, whereas text that is not CSV ends the reading. parseEbird() does all this for a
 * text in memory.
 */
#include "log/ebird.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/text.h"
#include "log/csv.h"
#include "log/subnational.h"

namespace featherly {

namespace {

// This format has no header to name its columns, so they are known by position alone: readLine()
// demands exactly this many and exportEbird() writes as many.
constexpr size_t RecordFormatColumns = 19;

// Splits at white space; runs of it, and space at either end, give no empty words.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        size_t j = i;
        while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j]))) ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// An empty text does not count as digits. The cast matters because isdigit() is undefined for
// negative values, which bytes of UTF-8 can be where char is signed.
bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

// "Dark-eyed Junco (Slate-colored)" -> "Dark-eyed Junco".
std::string withoutGroup(const std::string& english) {
    const size_t paren = english.find(" (");
    return trimmedSpace(paren == std::string::npos ? english : english.substr(0, paren));
}

// Accepts 1 to 999999, or X for birds present but not counted; "0" and "1000000" are refused. The
// limit of six digits also keeps stoi() from overflowing.
std::optional<int> parseCount(std::string_view text) {
    const std::string t = trimmedSpace(text);
    if (t == "X" || t == "x") return Sighting::Present;
    if (!allDigits(t) || t.size() > 6) return std::nullopt;
    const int n = std::stoi(t);
    if (n < 1) return std::nullopt;
    return n;
}

// "CA-ON" from a state column of "ON" and a country of "CA", or from "CA-ON" as it stands.
std::string regionOf(const std::string& state, const std::string& country) {
    // "on" and "ca" give "CA-ON". A state that holds a dash is taken as the whole code and the
    // country is ignored; with no dash and no country the result is empty.
    std::string s = trimmedSpace(state), c = trimmedSpace(country);
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (s.find('-') != std::string::npos) return s;
    if (s.empty() || c.empty()) return {};
    return c + "-" + s;
}

// Whether a text fed a piece at a time is well-formed UTF-8 (no overlong forms, surrogates or
// values past U+10FFFF, no sequence cut off at the end).
class Utf8Check {
public:
    // The members carry an unfinished character from one piece to the next. For the bytes E2 80
    // A6, the first sets two bytes pending and the value 0x2, the second makes it 0x80 and the
    // third 0x2026.
    void feed(std::string_view text) {
        for (size_t i = 0; i < text.size() && ok_; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (pending_ == 0) {
                if (c < 0x80) continue;
                // 0xC0 and 0xC1 could only begin overlong forms, and bytes from 0xF5 up only
                // values past U+10FFFF, so they fail as first bytes, as does a continuation byte
                // with nothing before it.
                if (c >= 0xC2 && c <= 0xDF) {
                    extra_ = 1;
                    value_ = c & 0x1F;
                } else if (c >= 0xE0 && c <= 0xEF) {
                    extra_ = 2;
                    value_ = c & 0x0F;
                } else if (c >= 0xF0 && c <= 0xF4) {
                    extra_ = 3;
                    value_ = c & 0x07;
                } else {
                    ok_ = false;
                }
                pending_ = extra_;
                continue;
            }
            if ((c & 0xC0) != 0x80) {
                ok_ = false;
                continue;
            }
            value_ = (value_ << 6) | (c & 0x3F);
            // The range can be judged only with the last byte in. E0 80 AF comes to 0x2F, which is
            // below 0x800 and so overlong.
            if (--pending_ == 0 &&
                ((extra_ == 2 && (value_ < 0x800 || (value_ >= 0xD800 && value_ <= 0xDFFF))) ||
                 (extra_ == 3 && (value_ < 0x10000 || value_ > 0x10FFFF))))
                ok_ = false;
        }
    }
    bool wellFormed() const { return ok_ && pending_ == 0; }

private:
    // pending_ counts the continuation bytes still due, extra_ how many the character has in all,
    // which picks the range to check, and value_ holds the bits gathered so far.
    size_t pending_ = 0, extra_ = 0;
    uint32_t value_ = 0;
    bool ok_ = true;
};

// Three bytes are enough here, since the only caller passes values up to 0xFFFF. 0xE9 becomes C3
// A9.
void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Windows Latin-1 (code page 1252) to UTF-8: ISO 8859-1 but for the printable characters
// the code page puts at 0x80..0x9F; its five unassigned bytes become U+FFFD.
void appendFromWindowsLatin1(std::string& out, std::string_view text) {
    static constexpr uint16_t High[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    out.reserve(out.size() + text.size() + text.size() / 8);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Only 0x80 to 0x9F go through the table: 0x96 is entry 22, U+2013, while 0xE9 keeps its
        // value as U+00E9.
        appendUtf8(out, c >= 0x80 && c < 0xA0 ? High[c - 0x80] : c);
    }
}

// A UTF-16 file: its byte-order mark, or the NUL byte beside every ASCII letter.
bool looksLikeUtf16(std::string_view text) {
    if (text.size() >= 2 &&
        ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF')))
        return true;
    // Rounded down to an even number, as the loop reads bytes in pairs. Fewer than 8 bytes are too
    // few to judge by.
    const size_t n = std::min<size_t>(text.size(), 512) & ~size_t(1);
    if (n < 8) return false;
    size_t evenNul = 0, oddNul = 0;
    for (size_t i = 0; i < n; i += 2) {
        evenNul += text[i] == '\0';
        oddNul += text[i + 1] == '\0';
    }
    // n bytes are n / 2 characters, so with 512 bytes it takes 128 NULs on the same side of the
    // pairs, half of 256. A few stray NULs stay below that and are dealt with by start().
    return evenNul * 4 >= n || oddNul * 4 >= n;  // half the characters or more
}

// -1 marks a column the header does not name. field() reads it as blank, so a missing optional
// column acts like an empty one.
struct Columns {
    int submission = -1, common = -1, scientific = -1, count = -1, region = -1, location = -1,
        date = -1, time = -1, duration = -1, details = -1, protocol = -1, distance = -1, area = -1,
        party = -1, allReported = -1, latitude = -1, longitude = -1;
};

// The log keeps kilometres and hectares but the Record Format has miles and acres: the import
// multiplies by these and the export divides.
constexpr double KmPerMile = 1.609344, HaPerAcre = 0.40468564224;

// A protocol as either format names it ("eBird - Traveling Count", "traveling") in the words
// the log keeps; empty for one it does not know (historical, nocturnal flight…).
std::string protocolOf(const std::string& text) {
    // The first match wins, so a text that names both travel and an area counts as traveling.
    const std::string t = lowerCase(text);
    if (t.find("travel") != std::string::npos) return "traveling";
    if (t.find("stationary") != std::string::npos) return "stationary";
    if (t.find("area") != std::string::npos) return "area";
    if (t.find("incidental") != std::string::npos || t.find("casual") != std::string::npos)
        return "incidental";
    return {};
}

// A positive decimal number, or 0 for a blank or anything else.
double positiveNumber(const std::string& text) {
    // The whole text has to be a number below a million: "3.5" is taken, while "3.5 km", "-1" and
    // "2000000" give 0, which the log treats as not recorded.
    if (text.empty() || text.size() > 12) return 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && v > 0 && v < 1e6 ? v : 0;
}

// Zero is a real latitude or longitude, so a blank or unusable text gives nullopt here and not 0.
std::optional<double> coordinate(const std::string& text, double limit) {
    if (text.empty() || text.size() > 16) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || v < -limit || v > limit) return std::nullopt;
    return v;
}

// A number as the Record Format writes it: up to `decimals` places, no trailing zeros.
std::string decimal(double value, int decimals) {
    // With four places 1.5 is printed as 1.5000 and cut to 1.5, and 2.0000 loses its point as
    // well. The test for a point protects the zeros of a number printed without places, such as
    // 100.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string s = buffer;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

// A column that is absent, or lies past the end of a short row, reads as blank, so callers need no
// check of their own.
std::string field(const std::vector<std::string>& f, int column) {
    return column >= 0 && static_cast<size_t>(column) < f.size() ? trimmedSpace(f[column])
                                                                 : std::string();
}

// Fills every member of `s` a line carries, or returns why it cannot be used.
std::optional<std::string> fill(Sighting& s, const Taxonomy& taxonomy, const std::string& english,
                                const std::string& scientific, const std::string& count,
                                const std::string& date, const std::string& time) {
    // The order of the checks decides which reason is told when several things are wrong: species,
    // date, time, then count.
    std::string reason;
    const Taxon* taxon = matchEbirdSpecies(english, scientific, taxonomy, &reason);
    if (!taxon) return reason;
    const auto d = parseEbirdDate(date);
    if (!d) return "the date \"" + echoText(date) + "\" is not a date";
    const auto t = parseEbirdTime(time);
    if (!t) return "the time \"" + echoText(time) + "\" is not a time";
    const auto c = parseCount(count);
    if (!c) return "the count \"" + echoText(count) + "\" is not a number of birds or X";
    // Reached only when all four values are good, so a refused line has none of these members set.
    s.code = taxon->code;
    s.scientificName = taxon->scientificName;
    s.englishName = taxon->englishName;
    s.date = *d;
    s.time = *t;
    s.count = *c;
    return std::nullopt;
}

}  // namespace

// A blank time is allowed and gives an empty string; nullopt means that the text is not a time.
// The result has 24 hours and two digits each, so "7:05 PM" becomes "19:05".
std::optional<std::string> parseEbirdTime(std::string_view text) {
    std::string t = trimmedSpace(text);
    if (t.empty()) return std::string();
    int add = -1;  // -1 no AM/PM, 0 AM, 12 PM
    const std::string l = lowerCase(t);
    if (l.size() > 2 && (l.ends_with("am") || l.ends_with("pm"))) {
        add = l.ends_with("pm") ? 12 : 0;
        t = trimmedSpace(t.substr(0, t.size() - 2));
    }
    const size_t colon = t.find(':');
    // The hour needs one or two characters before the colon, so a bare "7" or "0730" is refused.
    if (colon == std::string::npos || colon == 0 || colon > 2) return std::nullopt;
    std::string h = t.substr(0, colon), m = t.substr(colon + 1);
    // eBird writes seconds at times: "07:30:00".
    if (m.size() == 5 && m[2] == ':' && allDigits(m.substr(3))) m = m.substr(0, 2);
    if (!allDigits(h) || !allDigits(m) || m.size() != 2) return std::nullopt;
    int hour = std::stoi(h);
    const int minute = std::stoi(m);
    if (add >= 0) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // 12 % 12 is 0, so 12:30 AM becomes 00:30 and 12:30 PM stays 12:30.
        hour = hour % 12 + add;
    }
    if (hour > 23 || minute > 59) return std::nullopt;
    // Writes 0 to 99 with two digits; the check above keeps both numbers in that range.
    const auto two = [](int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); };
    return two(hour) + ":" + two(minute);
}

// Takes 2025-05-01 as it stands, or month, day and year with slashes: 5/1/2025 gives 2025-05-01.
// Whether the day exists is left to isValidDate() at the end.
std::optional<std::string> parseEbirdDate(std::string_view text) {
    const std::string t = trimmedSpace(text);
    std::string iso;
    if (t.size() == 10 && t[4] == '-' && t[7] == '-') {
        iso = t;
    } else {
        // Without a first slash b takes on npos from a, so one test refuses texts with no slash
        // and with only one.
        const size_t a = t.find('/'), b = a == std::string::npos ? a : t.find('/', a + 1);
        if (b == std::string::npos) return std::nullopt;
        const std::string m = t.substr(0, a), d = t.substr(a + 1, b - a - 1), y = t.substr(b + 1);
        if (!allDigits(m) || !allDigits(d) || !allDigits(y) || m.size() > 2 || d.size() > 2 ||
            y.size() != 4)
            return std::nullopt;
        iso = y + "-" + (m.size() == 1 ? "0" + m : m) + "-" + (d.size() == 1 ? "0" + d : d);
    }
    if (!isValidDate(iso)) return std::nullopt;
    return iso;
}

// The refusals must come before the lookups, which could otherwise find a species: without its
// bracket, "Mallard (Domestic type)" is just Mallard. The reason is written only when the result
// is null.
const Taxon* matchEbirdSpecies(const std::string& englishName, const std::string& scientificName,
                               const Taxonomy& taxonomy, std::string* reason) {
    auto refuse = [&](const char* why) -> const Taxon* {
        if (reason) *reason = why;
        return nullptr;
    };
    const std::string english = trimmedSpace(englishName);
    const std::string base = withoutGroup(english);
    const std::vector<std::string> w = words(scientificName);
    const std::string lowEnglish = lowerCase(english);
    // The x has to be a word of its own, so a name that merely contains the letter, such as
    // Oxyura, passes.
    if (std::find(w.begin(), w.end(), "x") != w.end() ||
        lowEnglish.find(" x ") != std::string::npos ||
        lowEnglish.find("(hybrid)") != std::string::npos)
        return refuse("a hybrid, not a species");
    if ((w.size() > 1 && (w[1] == "sp." || w[1] == "sp")) || lowEnglish.ends_with(" sp."))
        return refuse("not named to species (sp.)");
    // Only the genus, the species word and the English name without its bracket are searched. A
    // slash further on, as in "hyemalis/carolinensis", joins subspecies of one species and does
    // not refuse the line.
    if ((w.size() > 0 && w[0].find('/') != std::string::npos) ||
        (w.size() > 1 && w[1].find('/') != std::string::npos) ||
        base.find('/') != std::string::npos)
        return refuse("one of two or more species (a slash)");
    // eBird names its domestic forms as taxa of their own, "Mallard (Domestic type)",
    // "Anas platyrhynchos (Domestic type)"; a species' own name may hold the word, as the
    // House Sparrow's Passer domesticus does.
    if (lowEnglish.find("(domestic type)") != std::string::npos ||
        lowerCase(scientificName).find("(domestic type)") != std::string::npos)
        return refuse("a domestic form");
    // A subspecies or group ("Junco hyemalis hyemalis/carolinensis") counts as its species.
    const std::string binomial = w.size() >= 2 ? w[0] + " " + w[1] : std::string();
    // The first match wins: current names go before former ones, so a name that now belongs to
    // another species is taken in its present sense. A scientific name of a single word leaves the
    // binomial empty, and the English name has to do.
    if (const Taxon* t = taxonomy.byScientificName(binomial)) return t;
    if (const Taxon* t = taxonomy.byEnglishName(base)) return t;
    if (const Taxon* t = taxonomy.byFormerName(binomial)) return t;
    if (const Taxon* t = taxonomy.byFormerName(base)) return t;
    if (english.empty() && binomial.empty()) return refuse("names no species");
    return refuse("not in Featherly's catalogue (a bird of Hawaii or abroad, or not covered)");
}

// Writes no header row; the values stand in the positions from which readLine() takes them.
std::string exportEbird(const std::vector<Sighting>& sightings) {
    std::string out;
    for (const Sighting& s : sightings) {
        // Everything after the first space goes into the species column. A name without a space is
        // all genus, since substr() with npos takes the whole.
        const size_t space = s.scientificName.find(' ');
        const std::string genus = s.scientificName.substr(0, space);
        const std::string species =
            space == std::string::npos ? std::string() : s.scientificName.substr(space + 1);
        std::string date;
        // 2025-05-01 goes out as 05/01/2025. The check also makes sure that the text is long
        // enough to be cut up; an invalid date leaves the column blank.
        if (isValidDate(s.date))
            date = s.date.substr(5, 2) + "/" + s.date.substr(8, 2) + "/" + s.date.substr(0, 4);
        std::string state, country;
        // The reverse of regionOf(): "CA-ON" becomes the country CA and the state ON. A region
        // without a dash leaves both blank.
        if (const size_t dash = s.region.find('-'); dash != std::string::npos) {
            country = s.region.substr(0, dash);
            state = s.region.substr(dash + 1);
        }
        const bool timed = s.durationMinutes > 0;
        const Effort& e = s.effort;
        // An unrecorded party goes out as one observer, whereas an unrecorded distance or area
        // stays blank. 5 km is written as 3.1069 miles.
        out += csv::formatRow({
            s.englishName,
            genus,
            species,
            countText(s.count),
            s.note,
            s.place,
            e.latitude ? decimal(*e.latitude, 6) : std::string(),
            e.longitude ? decimal(*e.longitude, 6) : std::string(),
            date,
            s.time,
            state,
            country,
            // What the outing recorded; without a protocol, an outing with a duration is a
            // count from one spot and a single sighting an incidental one.
            !e.protocol.empty() ? e.protocol
            : timed             ? "stationary"
                                : "incidental",
            e.party > 0 ? std::to_string(e.party) : "1",
            timed ? std::to_string(s.durationMinutes) : std::string(),
            e.allReported ? "Y" : "N",
            e.distanceKm > 0 ? decimal(e.distanceKm / KmPerMile, 4) : std::string(),
            e.areaHa > 0 ? decimal(e.areaHa / HaPerAcre, 4) : std::string(),
            "",
        });
    }
    return out;
}

// Shortens a text for a message without splitting a character: if the byte at the cut continues
// one, the cut moves back to where that character starts. With a limit of 10 and an é in bytes 9
// and 10, nine bytes are kept before the ellipsis.
std::string echoText(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "\u2026";
}

// Spreadsheets may read a cell that begins with one of these characters as a formula. The
// apostrophe in front makes it plain text, so =1+1 becomes '=1+1. Only the first character counts.
std::string defusedCell(std::string_view cell) {
    if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos)
        return "'" + std::string(cell);
    return std::string(cell);
}

std::string exportSpreadsheet(const std::vector<Sighting>& sightings) {
    // The titles and the values of each row below are matched by position alone, so a column has
    // to be added to or moved in both.
    std::string out = csv::formatRow({"Date", "Time", "Species", "Scientific name", "Code", "Count",
                                      "Province or state", "Place", "Note", "Plumage",
                                      "Identification", "Duration (min)"});
    for (const Sighting& s : sightings) {
        std::vector<std::string> row = {
            s.date,
            s.time,
            s.englishName,
            s.scientificName,
            s.code,
            countText(s.count),
            s.region,
            s.place,
            s.note,
            s.plumage,
            s.identification,
            s.durationMinutes > 0 ? std::to_string(s.durationMinutes) : std::string(),
        };
        // Done before formatRow(), so that the apostrophe ends up inside the quotes of a quoted
        // cell. It also applies to a note that simply starts with a dash.
        for (std::string& cell : row) cell = defusedCell(cell);
        out += csv::formatRow(row);
    }
    return out;
}

namespace {

// The columns of a My eBird Data file from its header row, or nullopt when `header` is not one.
std::optional<Columns> myEbirdDataColumns(const std::vector<std::string>& f) {
    // Titles are compared trimmed and in lower case, so the columns may come in any order. If a
    // title occurs twice, the later column counts.
    std::map<std::string, int> header;
    for (size_t i = 0; i < f.size(); ++i)
        header[lowerCase(trimmedSpace(f[i]))] = static_cast<int>(i);
    auto at = [&](const char* name) {
        const auto it = header.find(name);
        return it == header.end() ? -1 : it->second;
    };
    // These two titles are what marks a header. Without both, the caller takes the row for a line
    // of the Record Format.
    if (at("common name") < 0 || at("scientific name") < 0) return std::nullopt;
    Columns col;
    col.submission = at("submission id");
    col.common = at("common name");
    col.scientific = at("scientific name");
    col.count = at("count");
    col.region = at("state/province");
    col.location = at("location");
    col.date = at("date");
    col.time = at("time");
    col.duration = at("duration (min)");
    col.details = at("observation details");
    col.protocol = at("protocol");
    col.distance = at("distance traveled (km)");
    col.area = at("area covered (ha)");
    col.party = at("number of observers");
    col.allReported = at("all obs reported");
    col.latitude = at("latitude");
    col.longitude = at("longitude");
    return col;
}

// One row of either format (`col` given for My eBird Data) as a line of the import.
EbirdLine readLine(const csv::Row& row, const std::optional<Columns>& myEbirdData,
                   const Taxonomy& taxonomy) {
    // The members after fill() are set even when it refuses the line, and the origin is set in
    // every case, so that a skipped line can be reported by its number and name.
    const auto& f = row.fields;
    EbirdLine line;
    Sighting& s = line.sighting;
    std::optional<std::string>& refused = line.refused;
    std::string name;
    if (myEbirdData) {
        const Columns& col = *myEbirdData;
        name = field(f, col.common);
        refused = fill(s, taxonomy, name, field(f, col.scientific), field(f, col.count),
                       field(f, col.date), field(f, col.time));
        // This format has no country column, so only a full code such as "CA-ON" gives a region.
        s.region = regionOf(field(f, col.region), {});
        s.place = field(f, col.location);
        s.note = field(f, col.details);
        s.submission = field(f, col.submission);
        const std::string duration = field(f, col.duration);
        // At most five digits, which always fit an int; a blank or anything else leaves the
        // duration as it was.
        if (allDigits(duration) && duration.size() < 6) s.durationMinutes = std::stoi(duration);
        s.effort.protocol = protocolOf(field(f, col.protocol));
        s.effort.distanceKm = positiveNumber(field(f, col.distance));
        s.effort.areaHa = positiveNumber(field(f, col.area));
        const std::string party = field(f, col.party);
        if (allDigits(party) && !party.empty() && party.size() < 5)
            s.effort.party = std::stoi(party);
        // This format marks a complete list with 1, the Record Format with Y.
        s.effort.allReported = field(f, col.allReported) == "1";
        s.effort.latitude = coordinate(field(f, col.latitude), 90);
        s.effort.longitude = coordinate(field(f, col.longitude), 180);
    } else {
        name = field(f, 0);
        // With another number of columns the positions mean nothing, so no value is read from the
        // row apart from its name.
        if (f.size() != RecordFormatColumns) {
            refused =
                "has " + std::to_string(f.size()) + " columns; the eBird Record Format has 19";
        } else {
            // Genus and species stand in two columns here and are joined to the form that
            // matchEbirdSpecies() splits into words.
            refused = fill(s, taxonomy, name, field(f, 1) + " " + field(f, 2), field(f, 3),
                           field(f, 8), field(f, 9));
            s.note = field(f, 4);
            s.place = field(f, 5);
            s.region = regionOf(field(f, 10), field(f, 11));
            const std::string duration = field(f, 14);
            if (allDigits(duration) && duration.size() < 6) s.durationMinutes = std::stoi(duration);
            s.effort.latitude = coordinate(field(f, 6), 90);
            s.effort.longitude = coordinate(field(f, 7), 180);
            s.effort.protocol = protocolOf(field(f, 12));
            const std::string party = field(f, 13);
            if (allDigits(party) && !party.empty() && party.size() < 5)
                s.effort.party = std::stoi(party);
            s.effort.allReported = lowerCase(field(f, 15)) == "y";
            // Given in miles; a blank gives 0, which stays 0 after the conversion.
            s.effort.distanceKm = positiveNumber(field(f, 16)) * KmPerMile;
            s.effort.areaHa = positiveNumber(field(f, 17)) * HaPerAcre;
        }
    }
    // An earlier reason is kept, and a line without a region is accepted.
    if (!refused && !s.region.empty() && !isKnownSubnational(s.region))
        refused = "the province or state \"" + echoText(s.region) +
                  "\" is not one of Canada or the United States";
    line.origin = {row.line, echoText(name)};
    return line;
}

// The bytes of a text in memory, handed over whole.
class TextSource : public EbirdSource {
public:
    // Keeps only a view, so the text must outlive the source.
    explicit TextSource(std::string_view text) : text_(text) {}
    void rewind() override { given_ = false; }
    std::string_view next() override {
        if (given_) return {};
        given_ = true;
        return text_;
    }

private:
    std::string_view text_;
    bool given_ = false;
};

// What the bytes before a UTF-16 test may be: its byte-order mark, or the first characters.
constexpr size_t Utf16Sample = 512;

}  // namespace

struct EbirdReader::State {
    // The source and the taxonomy are held by reference and must outlive the reader.
    State(EbirdSource& s, const Taxonomy& t) : source(s), taxonomy(t) {}
    EbirdSource& source;
    const Taxonomy& taxonomy;
    // Found by start() on its pass through the whole text and applied to each block by
    // nextBlock().
    bool dropNul = false, fromLatin1 = false;
    std::string decoded;  // the block last handed to the CSV reader, when it had to be changed
    std::optional<csv::Reader> rows;
    std::string format;
    std::vector<std::string> notices;
    std::optional<Columns> columns;  // of a My eBird Data file
    std::optional<csv::Row> first;   // the first row, when it is a line and not a header

    // The next block as the CSV reader takes it: UTF-8, without NUL bytes.
    std::string_view nextBlock() {
        // A block of nothing but NULs is empty once they are gone, and the CSV reader would take
        // that for the end of the text, so the loop goes on to the next block.
        for (;;) {
            const std::string_view raw = source.next();
            // Text that needs no change is passed on as the source's own view, without a copy.
            if (raw.empty() || (!dropNul && !fromLatin1)) return raw;
            decoded.clear();
            std::string_view text = raw;
            std::string kept;
            if (dropNul) {
                kept.reserve(raw.size());
                for (const char c : raw)
                    if (c != '\0') kept += c;
                text = kept;
            }
            // A block that is not Latin-1 came this far because of its NULs, so kept holds its
            // text. The result moves to the member because the returned view must still be valid
            // after this call.
            if (fromLatin1)
                appendFromWindowsLatin1(decoded, text);
            else
                decoded = std::move(kept);
            if (!decoded.empty()) return decoded;
        }
    }
};

EbirdReader::EbirdReader(EbirdSource& source, const Taxonomy& taxonomy)
    : state_(std::make_unique<State>(source, taxonomy)) {}

EbirdReader::~EbirdReader() = default;

const std::string& EbirdReader::format() const { return state_->format; }
const std::vector<std::string>& EbirdReader::notices() const { return state_->notices; }
bool EbirdReader::failed() const { return state_->rows && state_->rows->failed(); }

// Reads the source twice, once here and again for the lines, so it must be able to go back to its
// beginning. Notices are added to those already there, and a second call would repeat them.
bool EbirdReader::start(std::string* error) {
    State& st = *state_;
    // The encoding is the whole file's: one byte that is not UTF-8 anywhere makes it Latin-1.
    st.source.rewind();
    std::string sample;
    size_t nuls = 0;
    Utf8Check utf8;
    std::string kept;
    for (std::string_view block = st.source.next(); !block.empty(); block = st.source.next()) {
        if (sample.size() < Utf16Sample) {
            sample.append(block.substr(0, Utf16Sample - sample.size()));
            // A large UTF-16 file is recognised from its first bytes without reading the rest; a
            // file shorter than the sample is tested after the loop.
            if (sample.size() >= Utf16Sample && looksLikeUtf16(sample)) break;
        }
        const size_t here = static_cast<size_t>(std::count(block.begin(), block.end(), '\0'));
        if (here > 0) {
            // The check has to judge the same bytes that nextBlock() will pass on: a NUL inside a
            // character of several bytes would make good UTF-8 look broken.
            kept.clear();
            for (const char c : block)
                if (c != '\0') kept += c;
            block = kept;
        }
        nuls += here;
        utf8.feed(block);
    }
    if (looksLikeUtf16(sample)) {
        if (error) *error = "this file is UTF-16; save it as UTF-8";
        return false;
    }
    st.dropNul = nuls > 0;
    if (st.dropNul) st.notices.push_back(std::to_string(nuls) + " NUL bytes were left out");
    // A character cut off at the end of the file counts as not UTF-8 too, which is known only
    // after the last block.
    st.fromLatin1 = !utf8.wellFormed();
    if (st.fromLatin1)
        st.notices.push_back(
            "the file is not UTF-8; it was read as Windows Latin-1 (code page 1252)");
    return rewind(error);
}

// Goes back to the first line with a fresh CSV reader, so nothing is left of an earlier pass. It
// relies on the encoding that start() has found and does not test it again.
bool EbirdReader::rewind(std::string* error) {
    State& st = *state_;
    st.first.reset();
    st.source.rewind();
    // The function refers to the state object itself, which the reader holds through a pointer, so
    // its address stays the same.
    st.rows.emplace([&st] { return st.nextBlock(); });
    csv::Row row;
    if (!st.rows->next(row, error)) {
        // A text without rows ends quietly, so the message is given here; for text that is not CSV
        // the CSV reader has already written one.
        if (!st.rows->failed() && error) *error = "holds no lines";
        return false;
    }
    st.columns = myEbirdDataColumns(row.fields);
    if (st.columns) {
        st.format = "My eBird Data";
        // Without these two columns every line would be refused for its count or its date, so the
        // file is turned down as a whole.
        if (st.columns->count < 0 || st.columns->date < 0) {
            if (error) *error = "line 1: a My eBird Data file names a Count and a Date column";
            return false;
        }
    } else {
        st.format = "eBird Record Format";
        // The row read to tell the format is a sighting itself; it is kept so that next() gives it
        // first.
        st.first = std::move(row);
    }
    return true;
}

bool EbirdReader::next(EbirdLine& line, std::string* error) {
    State& st = *state_;
    // Before start() has opened the rows there is nothing to give.
    if (!st.rows) return false;
    csv::Row row;
    if (st.first) {
        row = std::move(*st.first);
        st.first.reset();
    } else if (!st.rows->next(row, error)) {
        return false;
    }
    line = readLine(row, st.columns, st.taxonomy);
    return true;
}

// Refused lines are collected with their reasons and do not stop the import, but text that is not
// CSV gives nullopt, even when good lines came before it.
std::optional<ImportPlan> parseEbird(std::string_view text, const Taxonomy& taxonomy,
                                     std::string* error) {
    TextSource source(text);
    EbirdReader reader(source, taxonomy);
    if (!reader.start(error)) return std::nullopt;
    ImportPlan plan;
    plan.format = reader.format();
    plan.notices = reader.notices();
    EbirdLine line;
    while (reader.next(line, error)) {
        if (line.refused) {
            plan.skipped.push_back({line.origin.line, line.origin.name, *line.refused});
        } else {
            // Both lists grow together, so origins[i] tells where sightings[i] came from.
            plan.sightings.push_back(std::move(line.sighting));
            plan.origins.push_back(std::move(line.origin));
        }
    }
    // next() returns false at the end and at a fault alike; only this tells them apart.
    if (reader.failed()) return std::nullopt;
    return plan;
}

}  // namespace featherly
