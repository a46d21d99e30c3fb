// Info.dat, family.dat, book.dat and page.dat from the account sources (formats in
// accounts.h). page.dat leaves this module blank: book 1's pages are written by the guide
// step that lays out the printable guide, books 2-5 by the user with featherly-books.
#include "datac/accounts.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "core/text.h"
#include "datac/csv.h"
#include "datac/modules.h"
#include "datac/sourcelines.h"

namespace featherly::datac {

namespace {

// Both limits are themselves allowed. The message in readAccountParts repeats the numbers as text,
// so a change here has to be made there too.
constexpr float SmallestSize = 2.5f;  // inches; no bird of the region is shorter
constexpr float LargestSize = 70.0f;  // inches; no bird of the region is longer
// Includes record 6, which belongs to no group; counting it keeps records 7 to 11 at their places
// in the file.
constexpr int FamilyRecordCount = 11;
constexpr int BookCount = 5;

// One line of a tab-separated source, split on every tab (texts never hold a tab, and
// quotes in a text are plain characters).
struct TsvLine {
    int number = 0;
    std::vector<std::string> fields;
};

// The first line that readSourceLines delivers becomes the header, with its names trimmed; the
// fields of later lines keep their blanks and the callers trim them. It returns false only if the
// file could not be read. A file without lines returns true with an empty header, which the
// callers' header check then refuses.
bool readTsv(const std::string& path, std::vector<std::string>& header, std::vector<TsvLine>& lines,
             std::vector<std::string>& errors) {
    std::vector<SourceLine> source;
    if (!readSourceLines(path, Comments::AtLineStart, source, errors)) return false;
    bool headerRead = false;
    for (const SourceLine& l : source) {
        const std::string& line = l.text;
        const int number = l.number;
        std::vector<std::string> fields;
        size_t start = 0;
        // A line with n tabs gives n + 1 fields, empty ones included, so a missing value shows as
        // an empty field and does not move its neighbours. A tab at the end adds one more empty
        // field.
        for (;;) {
            const size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (!headerRead) {
            for (auto& f : fields) f = trimmedSpace(f);
            header = std::move(fields);
            headerRead = true;
        } else {
            lines.push_back(TsvLine{number, std::move(fields)});
        }
    }
    return true;
}

std::string where(const std::string& path, int line) { return path + ":" + std::to_string(line); }

std::string joined(const std::vector<std::string>& names, const char* separator) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) out += (i ? separator : "") + names[i];
    return out;
}

// `text` (at most `width` long) blank-padded to `width`.
std::string padded(const std::string& text, size_t width) {
    // The text must not exceed width, or the unsigned subtraction wraps round. The callers pass
    // texts that have been through checkedText with the same width.
    return text + std::string(width - text.size(), ' ');
}

bool headerIs(const std::vector<std::string>& header, const std::vector<std::string>& wanted) {
    return header == wanted;
}

std::optional<float> parseSize(const std::string& text) {
    const std::string t = trimmedSpace(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // end must reach the end of the text, which refuses a number with something behind it, such as
    // "12in". from_chars does not depend on the locale, so the decimal sign is a point on every
    // machine.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return static_cast<float>(value);
}

// A text field of a source: trimmed, converted and within `width`. Reports at `at`.
std::optional<std::string> checkedText(const std::string& source, size_t width,
                                       const std::string& at, const std::string& what,
                                       std::vector<std::string>& errors) {
    std::string problem;
    // Converted before it is measured, because the two lengths differ: a two-byte UTF-8 letter is
    // stored as one byte, and a line break written as \n is stored as the two bytes CR and LF.
    auto text = storedText(trimmedSpace(source), problem);
    if (!text) {
        errors.push_back(at + ": " + what + " " + problem);
        return std::nullopt;
    }
    if (text->size() > width) {
        errors.push_back(at + ": " + what + " has " + std::to_string(text->size()) +
                         " characters once stored; at most " + std::to_string(width) +
                         " fit (shorten it; texts are never cut)");
        return std::nullopt;
    }
    // May be an empty string, which is not treated as a failure here; each caller tests for it and
    // words its own message.
    return text;
}

// A row of an account file after its checks. A row that failed them is kept with empty text and
// zero sizes, and at then serves to point to it when its species turns up again.
struct Account {
    std::string text;
    float minSize = 0, maxSize = 0;
    std::string at;  // file:line of its row
};

// Reads every account file (each *.tsv of data/accounts but the group texts) into
// `accounts` (by dataRecord - 1).
void readAccountParts(BuildContext& ctx, std::vector<std::optional<Account>>& accounts) {
    namespace fs = std::filesystem;
    std::vector<std::string> parts;
    std::error_code ec;
    // With an error code the iterator does not throw: if the directory cannot be opened the loop
    // has no rounds, and ec tells this apart from an empty directory afterwards.
    for (const auto& entry : fs::directory_iterator(ctx.source("accounts"), ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.ends_with(".tsv") && name != "family.tsv")
            parts.push_back(entry.path().string());
    }
    if (ec) {
        ctx.error(ctx.source("accounts") + ": cannot be read (" + ec.message() + ")");
        return;
    }
    // The order in which a directory lists its files is not defined. Sorting gives the same
    // messages in the same order on every machine, and settles which of two rows for one species
    // counts as the first.
    std::sort(parts.begin(), parts.end());
    if (parts.empty()) ctx.error(ctx.source("accounts") + ": holds no account file (*.tsv)");

    for (const std::string& path : parts) {
        std::vector<std::string> header;
        std::vector<TsvLine> lines;
        // A file that cannot be read or has a wrong header is passed over, and the others are
        // still checked, so one build reports as much as possible.
        if (!readTsv(path, header, lines, ctx.errors)) continue;
        if (!headerIs(header, {"code", "min_in", "max_in", "text"})) {
            ctx.error(path +
                      ": the header must be the four tab-separated names "
                      "code, min_in, max_in, text");
            continue;
        }
        for (const TsvLine& line : lines) {
            const std::string at = where(path, line.number);
            // Must come before the fields are used by number below.
            if (line.fields.size() != 4) {
                ctx.error(at + ": expected 4 tab-separated fields, found " +
                          std::to_string(line.fields.size()));
                continue;
            }
            const std::string code = trimmedSpace(line.fields[0]);
            const Species* species = ctx.catalogue.find(code);
            if (!species) {
                ctx.error(at + ": unknown species code \"" + code + "\"");
                continue;
            }
            // Relies on the catalogue numbering its species from 1 up to their count; accounts has
            // one place for each.
            auto& slot = accounts[static_cast<size_t>(species->dataRecord - 1)];
            if (slot) {
                ctx.error(at + ": " + code + " has an account already, at " + slot->at);
                continue;
            }
            const auto minSize = parseSize(line.fields[1]), maxSize = parseSize(line.fields[2]);
            // Gathers the outcome of the size and text checks. Neither ends the row early, so a
            // row with a bad size and a bad text gets both messages.
            bool sound = true;
            // The values are read only once both are known to be numbers. Testing min_in against
            // the lower limit and max_in against the upper one is enough for both, since the last
            // branch makes sure that min_in is not the larger. Equal sizes are allowed.
            if (!minSize || !maxSize) {
                ctx.error(at + ": " + code + ": min_in and max_in must be numbers of inches");
                sound = false;
            } else if (*minSize < SmallestSize || *maxSize > LargestSize) {
                ctx.error(at + ": " + code + ": sizes must lie within 2.5 to 70 inches");
                sound = false;
            } else if (*minSize > *maxSize) {
                ctx.error(at + ": " + code + ": min_in is larger than max_in");
                sound = false;
            }
            auto text = checkedText(line.fields[3], SpeciesInfoRecord::TextWidth, at,
                                    code + ": the text", ctx.errors);
            if (text && text->empty()) {
                ctx.error(at + ": " + code + ": the text is empty");
                // Turns an empty text into a missing one, so that the next line treats both
                // failures alike.
                text.reset();
            }
            if (!text) sound = false;
            // A faulty row still claims its code, so that a second row is reported too.
            slot = Account{sound ? *text : std::string(), sound ? *minSize : 0.0f,
                           sound ? *maxSize : 0.0f, at};
        }
    }
}

void buildSpeciesInfo(BuildContext& ctx) {
    std::vector<std::optional<Account>> accounts(ctx.catalogue.species.size());
    readAccountParts(ctx, accounts);

    // Every species must have its account, so a forgotten row fails the build.
    std::vector<std::string> missing;
    // Also names species whose row was refused before it could claim its place, for example one
    // with five fields. Such a row leads to two messages, the one at its line and this one.
    for (const Species& s : ctx.catalogue.species)
        if (!accounts[static_cast<size_t>(s.dataRecord - 1)]) missing.push_back(s.code);
    if (!missing.empty())
        ctx.error(ctx.source("accounts") + ": " + std::to_string(missing.size()) +
                  " species have no account: " + joined(missing, " "));

    // The position in the file identifies the species: record i belongs to dataRecord i + 1. A
    // species without an account keeps a default record, so those after it do not move up.
    std::vector<SpeciesInfoRecord> records(ctx.catalogue.species.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (!accounts[i]) continue;
        records[i].infoText = padded(accounts[i]->text, SpeciesInfoRecord::TextWidth);
        records[i].minSize = accounts[i]->minSize;
        records[i].maxSize = accounts[i]->maxSize;
    }
    writeOutput(ctx, ctx.out(files::SpeciesInfo), encodeAll(records));
}

void buildFamilyTexts(BuildContext& ctx) {
    const std::string path = ctx.source("accounts/family.tsv");
    std::vector<std::string> header;
    std::vector<TsvLine> lines;
    if (!readTsv(path, header, lines, ctx.errors)) return;
    if (!headerIs(header, {"record", "group", "text"})) {
        ctx.error(path + ": the header must be the three tab-separated names record, group, text");
        return;
    }
    // Starts with all eleven records, so the rows may come in any order. Record 6 is left at its
    // default.
    std::vector<FamilyTextRecord> records(FamilyRecordCount);
    std::map<int, std::string> seen;
    for (const TsvLine& line : lines) {
        const std::string at = where(path, line.number);
        if (line.fields.size() != 3) {
            ctx.error(at + ": expected 3 tab-separated fields, found " +
                      std::to_string(line.fields.size()));
            continue;
        }
        const std::string number = trimmedSpace(line.fields[0]);
        int record = 0;
        const auto [end, ec] =
            std::from_chars(number.data(), number.data() + number.size(), record);
        // familyTextGroup does the range check: it returns an empty name for 6 and for numbers
        // outside 1 to 11. It also makes records[record - 1] below valid.
        if (number.empty() || ec != std::errc() || end != number.data() + number.size() ||
            familyTextGroup(record).empty()) {
            ctx.error(at + ": \"" + number +
                      "\" is not a record that a group window reads "
                      "(1-5, 7-11)");
            continue;
        }
        // The group column adds no data; it guards against a text filed under the wrong number.
        // Record 8, for instance, must be labelled "Birds of Prey".
        if (trimmedSpace(line.fields[1]) != familyTextGroup(record)) {
            ctx.error(at + ": record " + number + " belongs to the group \"" +
                      familyTextGroup(record) + "\", not \"" + trimmedSpace(line.fields[1]) + "\"");
            continue;
        }
        if (seen.count(record)) {
            ctx.error(at + ": record " + number + " is given already, at " + seen[record]);
            continue;
        }
        // Noted before the text is checked, so a row with a faulty text is reported for that alone
        // and not as absent too.
        seen[record] = at;
        auto text = checkedText(line.fields[2], FamilyTextRecord::Size, at, "the text", ctx.errors);
        if (text && text->empty()) ctx.error(at + ": the text is empty");
        if (text) records[record - 1].text = padded(*text, FamilyTextRecord::Size);
    }
    std::vector<std::string> absent;
    // Passes over record 6, which has no group and needs no text.
    for (int r = 1; r <= FamilyRecordCount; ++r)
        if (!familyTextGroup(r).empty() && !seen.count(r)) absent.push_back(std::to_string(r));
    if (!absent.empty()) ctx.error(path + ": no text for record(s) " + joined(absent, ", "));
    writeOutput(ctx, ctx.out(files::FamilyText), encodeAll(records));
}

void buildBooks(BuildContext& ctx) {
    const std::string path = ctx.source("books.csv");
    Table table;
    if (!readTable(path, ',', true, table, ctx.errors)) return;
    const int cSlot = table.column("slot"), cTitle = table.column("title");
    if (cSlot < 0 || cTitle < 0) {
        ctx.error(path + ": needs the columns slot, title");
        return;
    }
    std::vector<BookTitleRecord> titles(BookCount);
    std::map<int, std::string> seen;
    for (const Row& row : table.rows) {
        // Protects the two lookups by column below. An unquoted comma in a title is the likely
        // cause, as it makes one field too many.
        if (row.fields.size() != table.header.size()) {
            ctx.error(row.where() + ": expected " + std::to_string(table.header.size()) +
                      " fields (quote a title that holds a comma)");
            continue;
        }
        const std::string slotText = trimmedSpace(row.fields[cSlot]);
        const int slot = std::atoi(slotText.c_str());
        // atoi gives 0 for a text that is no number and ignores what follows one. Writing the
        // number out again and comparing catches the rest: "2x" gives 2, but "2" is not "2x", and
        // "02" is refused in the same way.
        if (slot < 1 || slot > BookCount || slotText != std::to_string(slot)) {
            ctx.error(row.where() + ": slot must be 1 to 5");
            continue;
        }
        if (seen.count(slot)) {
            ctx.error(row.where() + ": slot " + slotText + " is given already, at " + seen[slot]);
            continue;
        }
        // Claims the slot even if the title proves faulty, so the count below does not report it a
        // second time.
        seen[slot] = row.where();
        auto title = checkedText(row.fields[cTitle], BookTitleRecord::Size, row.where(),
                                 "the title", ctx.errors);
        if (title && title->empty()) ctx.error(row.where() + ": the title is empty");
        if (title) titles[slot - 1].title = padded(*title, BookTitleRecord::Size);
    }
    // seen holds different numbers from 1 to 5 only, so five of them means that no slot was left
    // out.
    if (seen.size() != static_cast<size_t>(BookCount))
        ctx.error(path + ": needs one title for each of the slots 1 to 5");
    writeOutput(ctx, ctx.out(files::BookTitles), encodeAll(titles));
    // Book 1 is the printable guide, whose step fills in its pages after this one; the other
    // books start blank. Compiling again keeps the guide's pages of a page.dat that holds one
    // record per species, so that page.dat changes (and the guide is laid out again) only
    // when the guide's own sources do.
    std::vector<PageRecord> pages(ctx.catalogue.species.size());
    // No error is asked for, because a missing page.dat is normal in a first build. The old file
    // must be read before the write below replaces it. Only field 0, book 1, is carried over, so
    // the fields of books 2 to 5 come out blank again.
    if (const auto held = readAllRecords<PageRecord>(ctx.out(files::Pages), nullptr);
        held && !held->partial && held->records.size() == pages.size())
        for (size_t i = 0; i < pages.size(); ++i) pages[i].pages[0] = held->records[i].pages[0];
    writeOutput(ctx, ctx.out(files::Pages), encodeAll(pages));
}

}  // namespace

// Converts a UTF-8 source text to the single-byte form of the data files. On failure it returns
// nothing and sets problem to a phrase without a subject, such as "is not valid UTF-8", which
// checkedText puts after the name of the field. On success problem is left alone.
std::optional<std::string> storedText(const std::string& source, std::string& problem) {
    std::string out;
    out.reserve(source.size());
    for (size_t i = 0; i < source.size();) {
        const auto c = static_cast<unsigned char>(source[i]);
        // Looks for the two characters backslash and n, not for a real line break, which is
        // refused below as a control character. A backslash before anything else is kept as plain
        // text.
        if (c == '\\' && i + 1 < source.size() && source[i + 1] == 'n') {
            out += "\r\n";
            i += 2;
            continue;
        }
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02X", c);
                problem = std::string("holds the control character ") + hex +
                          " (write a line break as \\n)";
                return std::nullopt;
            }
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A two-byte UTF-8 sequence is the only form of a Latin-1 letter.
        const bool twoBytes = (c & 0xE0) == 0xC0 && i + 1 < source.size() &&
                              (static_cast<unsigned char>(source[i + 1]) & 0xC0) == 0x80;
        unsigned codePoint = 0;
        // Set to the sequence's length by the branches below, or to 0 where it is malformed.
        size_t length = 1;
        if (twoBytes) {
            codePoint = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(source[i + 1]) & 0x3Fu);
            length = 2;
        } else if ((c & 0xF0) == 0xE0 || (c & 0xF8) == 0xF0) {
            // Longer sequences are decoded so that the message can name the character: E2 80 93
            // gives 0x2, then 0x80, then 0x2013, reported as U+2013.
            length = (c & 0xF0) == 0xE0 ? 3 : 4;
            // Tested before the loop, whose condition starts with valid, so that a sequence cut
            // off by the end of the text is not read past its end.
            bool valid = i + length <= source.size();
            codePoint = c & ((c & 0xF0) == 0xE0 ? 0x0Fu : 0x07u);
            for (size_t k = 1; valid && k < length; ++k) {
                const auto next = static_cast<unsigned char>(source[i + k]);
                valid = (next & 0xC0) == 0x80;
                codePoint = (codePoint << 6) | (next & 0x3Fu);
            }
            if (!valid) length = 0;
        } else {
            length = 0;
        }
        // Two bytes that decode to less than 0x80 are an overlong form, which UTF-8 forbids: C1 81
        // would give 0x41, the letter A.
        if (length == 0 || (length == 2 && codePoint < 0x80)) {
            problem = "is not valid UTF-8";
            return std::nullopt;
        }
        // The range left over is the printable part of Latin-1. 0x80 to 0x9F are control
        // characters there.
        if (codePoint < 0xA0 || codePoint > 0xFF) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", codePoint);
            problem = std::string("holds the character ") + hex +
                      ", which the program cannot show (use plain letters, '-' and '\"')";
            return std::nullopt;
        }
        // In this range the code point is the stored byte: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        out += static_cast<char>(codePoint);
        i += length;
    }
    return out;
}

// An empty name means that no group reads the record, be it record 6 or a number out of range, so
// callers need only the one test.
std::string familyTextGroup(int record) {
    static const char* const groups[FamilyRecordCount] = {
        "Geese, Swans",        "Duck-Like Birds",      "Gull-Like Birds",
        "Wading Birds",        "Perching Water Birds", "",
        "Ground Birds",        "Birds of Prey",        "Owls",
        "Tree-Clinging Birds", "Hummingbirds"};
    // Must precede the lookup, as callers pass numbers straight from the source file, and 0 when a
    // number could not be read.
    if (record < 1 || record > FamilyRecordCount) return {};
    return groups[record - 1];
}

// The three steps do not depend on each other. Each adds its problems to ctx and returns without
// stopping the next, so a single run shows the faults of all the sources.
void buildAccounts(BuildContext& ctx) {
    buildSpeciesInfo(ctx);
    buildFamilyTexts(ctx);
    buildBooks(ctx);
}

}  // namespace featherly::datac
