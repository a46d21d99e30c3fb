/*
 * Parses the near-entry source line by line into a table of strengths keyed by search type, mark
 * and chosen entry, with one slot per held entry. Names are resolved to vocabulary indexes while
 * parsing, so lookups afterwards work with numbers alone. A bad line adds one message and is
 * skipped, and parsing goes on, so that one run reports the mistakes of the whole text. The loader
 * is stricter: a single message makes it give up the table.
 */
#include "fieldmarks/nearentries.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "core/paths.h"
#include "core/text.h"
#include "fieldmarks/groups.h"

namespace featherly {

// A missing row and a held index past the row's end both give 0, so callers need no range check of
// their own.
int NearEntries::strength(int searchType, size_t mark, size_t chosen, size_t held) const {
    const std::vector<uint8_t>* r = row(searchType, mark, chosen);
    return r && held < r->size() ? (*r)[held] : 0;
}

// Hands out the stored row itself, not a copy: the pointer is good while this table lives, and a
// later set for the same choice shows through it.
const std::vector<uint8_t>* NearEntries::row(int searchType, size_t mark, size_t chosen) const {
    const auto found = rows_.find({searchType, mark, chosen});
    return found == rows_.end() ? nullptr : &found->second;
}

// Indexes outside the vocabulary are dropped without a word. Held may equal the number of entries,
// which stands for a record that shows none of them; chosen may not.
void NearEntries::set(int searchType, size_t mark, size_t chosen, size_t held, int strength) {
    const GroupVocabulary* group = vocabulary(searchType);
    if (!group || mark >= group->marks.size()) return;
    const size_t entries = group->marks[mark].entries.size();
    if (chosen >= entries || held > entries) return;
    std::vector<uint8_t>& r = rows_[{searchType, mark, chosen}];
    // One slot more than there are entries: a list of three gets four, with slot 3 for none. Slots
    // not yet set read as 0, the value for an unnamed pair.
    r.resize(entries + 1, 0);
    // The strength is not checked here; the parser passes 1 to 99, which fits the byte.
    r[held] = static_cast<uint8_t>(strength);
}

namespace {

// Holds references to the file name and the error list, so it must not outlive the parse call that
// makes it. The line number is raised by the loop and read when a message is made.
struct LineReader {
    const std::string& fileName;
    std::vector<std::string>& errors;
    int line = 0;

    void error(const std::string& message) const {
        errors.push_back(fileName + ":" + std::to_string(line) + ": " + message);
    }
};

const GroupVocabulary* groupNamed(std::string_view name) {
    const std::string words = trimmedSpace(name);
    // One to three digits are taken as a search type, so "[11]" goes straight to that vocabulary.
    // The length limit keeps std::stoi in range; anything longer is looked up as list text.
    if (!words.empty() && words.find_first_not_of("0123456789") == std::string::npos &&
        words.size() < 4)
        return vocabulary(std::stoi(words));
    const GroupInfo* info = groupByListText(words);
    return info ? vocabulary(info->searchType) : nullptr;
}

// The marks the line's mark field names: one mark, or for "*" every mark that holds both
// entries; with each, the two entries' indexes.
struct NamedPair {
    size_t mark, first, second;
};

// An entry by its text; an option also by its first sentence ("Plovers" for "Plovers. Body
// shape distinctive. ..."), which names it well enough and keeps the source readable.
std::optional<size_t> entryIndex(const Mark& mark, std::string_view text) {
    // The subtraction gives an index only because the entry found lies in this mark's own entries.
    if (const MarkEntry* e = findEntry(mark, text))
        return static_cast<size_t>(e - mark.entries.data());
    if (mark.kind != MarkKind::Option) return std::nullopt;
    for (size_t i = 0; i < mark.entries.size(); ++i) {
        const std::string& whole = mark.entries[i].text;
        // Without a full stop find gives npos and substr keeps the whole text, so a one-sentence
        // option still compares correctly.
        const std::string first = whole.substr(0, whole.find('.'));
        if (sameIgnoringCase(trimmedSpace(first), trimmedSpace(text))) return i;
    }
    return std::nullopt;
}

// The held side may be "none": a record that shows no entry of the list.
std::optional<size_t> heldIndex(const Mark& mark, std::string_view text) {
    // The index one past the last entry, matching the extra slot in each row.
    if (sameIgnoringCase(trimmedSpace(text), NoEntryWord)) return mark.entries.size();
    return entryIndex(mark, text);
}

std::string entryList(const Mark& mark) {
    std::string text;
    for (const MarkEntry& e : mark.entries) text += (text.empty() ? "\"" : ", \"") + e.text + "\"";
    return text;
}

}  // namespace

NearEntries parseNearEntries(std::string_view text, const std::string& fileName,
                             std::vector<std::string>& errors) {
    NearEntries near;
    LineReader in{fileName, errors};
    const GroupVocabulary* group = nullptr;
    std::string groupName;
    // Every pair a line has given, so that a pair written twice is caught as the slip it is.
    std::map<std::tuple<int, size_t, size_t, size_t>, int> given;

    for (size_t start = 0; start < text.size();) {
        // The last line may lack a newline: find then gives npos, min turns it into the text's
        // end, and start moves past the size, which ends the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        // Counted before any line is skipped, so blank lines and comments keep the numbers in step
        // with the file.
        ++in.line;
        if (const size_t hash = raw.find('#'); hash != std::string_view::npos)
            raw = raw.substr(0, hash);
        const std::string line = trimmedSpace(raw);
        if (line.empty()) continue;
        if (!isStoredText(line)) {
            in.error("the line holds a control character");
            continue;
        }
        if (line.front() == '[') {
            // A lone "[" fails here too, so the size is at least 2 when the brackets are cut off
            // below.
            if (line.back() != ']') {
                in.error("a group heading ends with ']'");
                // Forgets the previous group, so that the lines below are not read into the wrong
                // one.
                group = nullptr;
                continue;
            }
            groupName = trimmedSpace(std::string_view(line).substr(1, line.size() - 2));
            group = groupNamed(groupName);
            if (!group) in.error("no group \"" + groupName + "\"");
            continue;
        }
        if (!group) {
            if (groupName.empty()) in.error("a line before the first [GROUP] heading");
            continue;  // under an unknown group: that heading has been reported
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            in.error("expected MARK: ENTRY ~ ENTRY STRENGTH");
            continue;
        }
        const std::string markName = trimmedSpace(std::string_view(line).substr(0, colon));
        std::string rest = trimmedSpace(std::string_view(line).substr(colon + 1));

        bool bothWays = true;
        // The arrow is looked for first, so a line holding both signs is read as one way.
        size_t sign = rest.find("->");
        size_t signLength = 2;
        if (sign == std::string::npos) {
            sign = rest.find('~');
            signLength = 1;
        } else {
            bothWays = false;
        }
        if (sign == std::string::npos) {
            in.error("expected ENTRY ~ ENTRY (both ways) or ENTRY -> ENTRY (chosen, held)");
            continue;
        }
        const std::string first = trimmedSpace(std::string_view(rest).substr(0, sign));
        std::string second = trimmedSpace(std::string_view(rest).substr(sign + signLength));
        // Entry texts may contain blanks, so the strength is what follows the last one: "The Peeps
        // 45" gives the entry "The Peeps" and 45.
        const size_t blank = second.find_last_of(" \t");
        int strength = 0;
        if (blank != std::string::npos) {
            const std::string number = second.substr(blank + 1);
            const auto [ptr, ec] =
                std::from_chars(number.data(), number.data() + number.size(), strength);
            // The number must use up the whole word. For "45x" from_chars stops after 45, and the
            // reset to 0 sends it to the same message as a number out of range.
            if (ec != std::errc() || ptr != number.data() + number.size()) strength = 0;
        }
        if (blank == std::string::npos || strength < 1 || strength > 99) {
            in.error("the line must end with a strength, a whole number from 1 to 99");
            continue;
        }
        second = trimmedSpace(std::string_view(second).substr(0, blank));
        if (first.empty() || second.empty()) {
            in.error("an entry is missing");
            continue;
        }

        std::vector<NamedPair> pairs;
        if (markName == "*") {
            for (size_t m = 0; m < group->marks.size(); ++m) {
                const auto a = entryIndex(group->marks[m], first);
                // Only the arrow form accepts "none" as held, because nobody can choose it, and a
                // pair both ways would have to make it the chosen side as well.
                const auto b = bothWays ? entryIndex(group->marks[m], second)
                                        : heldIndex(group->marks[m], second);
                if (a && b) pairs.push_back({m, *a, *b});
            }
            if (pairs.empty()) {
                in.error("no mark of " + groupName + " has both \"" + first + "\" and \"" + second +
                         "\"");
                continue;
            }
        } else {
            const Mark* mark = findMark(*group, markName);
            if (!mark) {
                in.error("no mark \"" + markName + "\" in " + groupName);
                continue;
            }
            if (mark->kind == MarkKind::Flag &&
                (bothWays || !sameIgnoringCase(second, NoEntryWord))) {
                in.error("\"" + markName + "\" is a tick box: only Y -> none may be given");
                continue;
            }
            const auto a = entryIndex(*mark, first);
            const auto b = bothWays ? entryIndex(*mark, second) : heldIndex(*mark, second);
            if (!a || !b) {
                // Names the side that failed, or the first when both did.
                in.error("\"" + markName + "\" has no entry \"" + (a ? second : first) +
                         "\"; its entries are " + entryList(*mark));
                continue;
            }
            pairs.push_back({static_cast<size_t>(mark - group->marks.data()), *a, *b});
        }
        // Compares indexes and not words, so "Small ~ small" is caught. The list has at least one
        // pair here, since both branches above skip the line otherwise.
        if (pairs.front().first == pairs.front().second) {
            in.error("\"" + first + "\" is paired with itself");
            continue;
        }
        bool twice = false;
        for (const NamedPair& p : pairs) {
            std::vector<std::pair<size_t, size_t>> ways = {{p.first, p.second}};
            if (bothWays) ways.emplace_back(p.second, p.first);
            for (const auto& [chosen, held] : ways) {
                const auto key = std::make_tuple(group->searchType, p.mark, chosen, held);
                if (const auto earlier = given.find(key); earlier != given.end()) {
                    // One message per line, even if "*" repeats the pair in many marks. The
                    // earlier strength stays, and directions not given before are still set.
                    if (!twice)
                        in.error("the pair is given already, on line " +
                                 std::to_string(earlier->second));
                    twice = true;
                    continue;
                }
                given.emplace(key, in.line);
                near.set(group->searchType, p.mark, chosen, held, strength);
            }
        }
    }
    return near;
}

std::optional<NearEntries> loadNearEntries(const std::string& programDirectory, FileError* error) {
    const std::string path = dataPath(programDirectory, files::NearEntries);
    const auto bytes = readWholeFile(path, error, uint64_t{1} << 20);
    if (!bytes) return std::nullopt;
    std::vector<std::string> errors;
    NearEntries near = parseNearEntries(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
        files::NearEntries, errors);
    // All or nothing: the lines that did parse are discarded too. With three messages the reason
    // is the first followed by " (and 2 more)".
    if (!errors.empty()) {
        if (error) {
            error->path = path;
            error->reason =
                errors.front() + (errors.size() > 1
                                      ? " (and " + std::to_string(errors.size() - 1) + " more)"
                                      : std::string());
            // The file was read, so no system error number belongs to this failure.
            error->systemError = 0;
        }
        return std::nullopt;
    }
    return near;
}

}  // namespace featherly
