/*
 * Turns the text of the song table into checked rows and a list of error messages. A single pass
 * splits off lines, demands a header first, then takes each row through its codes, its pattern and
 * its length. Faults are collected, not thrown, so one run reports all bad rows; only a wrong
 * header ends the reading early. A row is stored only if it passed every check.
 */
#include "song/songtable.h"

#include <cctype>
#include <cstdio>
#include <map>

#include "song/synth.h"

namespace featherly::song {

namespace {

// Keeps empty fields, so n tabs always give n + 1 fields and an empty line gives one. The views
// point into the caller's text.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t from = 0;
    for (;;) {
        size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
        if (tab == std::string_view::npos) return fields;
        from = tab + 1;
    }
}

bool isSoundCode(const std::string& s) {
    if (s.size() != SoundCodeWidth || s[0] != 'W') return false;
    // unsigned char matters: isupper and isdigit are undefined for negative values, which bytes
    // outside ASCII can give as plain char.
    for (unsigned char c : s)
        if (!std::isupper(c) && !std::isdigit(c)) return false;
    return true;
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

}  // namespace

SongTable readSongTable(std::string_view text, const std::string& fileName,
                        const std::set<std::string>& knownCodes) {
    SongTable table;
    // Line on which each code was first seen. Rows rejected for another fault claim their codes
    // too.
    std::map<std::string, int> codeLine, soundLine;
    bool headerSeen = false;
    int lineNumber = 0;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        std::string_view line = text.substr(from, end == std::string_view::npos ? end : end - from);
        // A last line without a newline is still read; a final newline adds no extra line.
        from = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#' ||
            line.find_first_not_of(" \t") == std::string_view::npos)
            continue;

        const std::string where = fileName + ":" + std::to_string(lineNumber);
        auto fields = splitTabs(line);
        if (!headerSeen) {
            // Set before the check, so that a wrong header is not also reported as a missing one.
            headerSeen = true;
            if (fields.size() != 3 || fields[0] != "code" || fields[1] != "sound" ||
                fields[2] != "pattern") {
                table.errors.push_back(where +
                                       ": the header must be code, sound and pattern, "
                                       "separated by tabs");
                return table;
            }
            continue;
        }
        if (fields.size() != 3) {
            table.errors.push_back(where + ": expected 3 tab-separated fields, found " +
                                   std::to_string(fields.size()));
            continue;
        }

        SongRow row;
        row.line = lineNumber;
        row.code = std::string(fields[0]);
        row.sound = std::string(fields[1]);
        row.patternText = std::string(fields[2]);
        bool ok = true;
        // Records a fault without leaving the row, so one row can give several messages.
        auto problem = [&](const std::string& message) {
            table.errors.push_back(where + ": " + message);
            ok = false;
        };
        if (!knownCodes.contains(row.code)) problem("unknown species code \"" + row.code + "\"");
        // emplace leaves an existing entry alone, so later duplicates all refer to the first line.
        if (auto [it, fresh] = codeLine.emplace(row.code, lineNumber); !fresh)
            problem("species " + row.code + " already has a song on line " +
                    std::to_string(it->second));
        if (!isSoundCode(row.sound))
            problem("sound code \"" + row.sound +
                    "\" must be 5 capital letters or digits starting with W");
        if (auto [it, fresh] = soundLine.emplace(row.sound, lineNumber); !fresh)
            problem("sound code " + row.sound + " is already used on line " +
                    std::to_string(it->second));

        ParseResult parsed = parsePattern(row.patternText);
        if (!parsed.pattern) {
            // Shifts the pattern's column to the line's: fields of 4 and 5 characters plus 2 tabs
            // add 11, so column 19 becomes 30.
            const int column = int(fields[0].size() + fields[1].size() + 2) + parsed.error.column;
            table.errors.push_back(where + ":" + std::to_string(column) + ": " +
                                   parsed.error.message);
            // Without a pattern there is no length to check.
            continue;
        }
        row.pattern = std::move(*parsed.pattern);
        const double length = sketchSeconds(row.pattern);
        if (length < MinSketchSeconds || length > MaxSketchSeconds)
            problem("the sketch lasts " + seconds(length) + "; it must last " +
                    seconds(MinSketchSeconds) + " to " + seconds(MaxSketchSeconds));
        if (ok) table.rows.push_back(std::move(row));
    }
    if (!headerSeen) table.errors.push_back(fileName + ": no header line");
    return table;
}

}  // namespace featherly::song
