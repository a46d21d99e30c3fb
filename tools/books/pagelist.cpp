/*
 * Turns a typed page list into one book's column of page.dat and that book's title in book.dat.
 * fillSlot drives it: it gathers problems from the slot, the title, the data files and the list
 * before it writes anything, so that one run reports them together. parsePageList compares each
 * name with the species index as word lists and yields pairs of a record number and a page. Those
 * numbers count from 1 and address the page records at number - 1, so the index and page.dat must
 * hold the same species in the same numbering. Text is converted to single bytes before its length
 * is measured, since the record fields are counted in bytes.
 */
#include "books/pagelist.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/bytes.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/text.h"
#include "core/userdirs.h"

namespace featherly::books {

namespace {

// Decides for the whole list at once whether it is read as UTF-8 or as Latin-1. Only the form of
// the sequences is tested: a lead byte sets the length and the bytes after it must look like
// 10xxxxxx. Plain ASCII passes, and so does an empty text.
bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xC2 gives 2 and 0xE2 gives 3. A continuation
        // byte in this place, such as a lone 0xA7, gives 0 and fails the test.
        size_t length = c < 0x80             ? 1
                        : (c & 0xE0) == 0xC0 ? 2
                        : (c & 0xF0) == 0xE0 ? 3
                        : (c & 0xF8) == 0xF0 ? 4
                                             : 0;
        // Must come before the loop below, which reads up to length - 1 bytes further on.
        if (length == 0 || i + length > s.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// UTF-8 to the single-byte text of the data files; nothing when a character has no place
// there (outside Latin-1, or a control character).
std::optional<std::string> toSingleByte(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f) return std::nullopt;
            out += static_cast<char>(c);
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            // The sign C2 A7 becomes (0x02 << 6) | 0x27 = 0xA7. Latin-1 bytes equal their code
            // points, so the result is stored as it is; codes 0x80 to 0x9F are control characters
            // and are refused.
            const unsigned code =
                ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            if (code < 0xA0 || code > 0xFF) return std::nullopt;
            out += static_cast<char>(code);
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// The words of a name for matching: lower case, hyphens as blanks, apostrophes dropped, a
// comma as a word of its own.
std::vector<std::string> words(const std::string& name) {
    std::string s;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // Dropped rather than turned into a blank, so that "Steller's" and "Stellers" both give
        // the one word "stellers".
        if (c == '\'') continue;
        if (c == 0xE2 && name.compare(i, 3, "\xE2\x80\x99") == 0) {  // typographic apostrophe
            // Skips two of the three bytes; the loop's own ++i takes the third.
            i += 2;
            continue;
        }
        if (c == '-')
            s += ' ';
        else if (c == ',')
            s += " , ";
        else
            s += static_cast<char>(std::tolower(c));
    }
    std::vector<std::string> out;
    size_t start = 0;
    // Runs of blanks give no empty words. After the last word start becomes npos, from which the
    // next search finds nothing, and the loop ends.
    while ((start = s.find_first_not_of(' ', start)) != std::string::npos) {
        const size_t end = s.find(' ', start);
        out.push_back(s.substr(start, end == std::string::npos ? end : end - start));
        start = end;
    }
    return out;
}

// The two sides are not interchangeable: only a word of the index may be an abbreviation. Both
// lists must have equally many words, so the index form, whose comma counts as a word, never
// equals the English form by accident.
bool sameName(const std::vector<std::string>& stored, const std::vector<std::string>& typed) {
    if (stored.size() != typed.size()) return false;
    for (size_t i = 0; i < stored.size(); ++i) {
        const std::string& a = stored[i];
        if (a == typed[i]) continue;
        // The stored "am." matches "american" because the comparison covers the letters before the
        // dot, here "am". The size test keeps a word that is only a dot from matching everything.
        if (a.size() > 1 && a.back() == '.' &&
            typed[i].compare(0, a.size() - 1, a, 0, a.size() - 1) == 0)
            continue;
        return false;
    }
    return true;
}

// "Jay, Blue" -> "Blue Jay".
std::string englishName(const std::string& indexName) {
    // Only the first comma divides the name. A name without one, such as "Mallard", is the same in
    // both forms.
    const auto comma = indexName.find(',');
    if (comma == std::string::npos) return trimmedSpace(indexName);
    return trimmedSpace(indexName.substr(comma + 1)) + " " +
           trimmedSpace(indexName.substr(0, comma));
}

// Splits a line at its last separator outside double quotes into name and page, and
// removes the quotes of each. Nothing when the line has no separator.
std::optional<std::pair<std::string, std::string>> splitLine(const std::string& line) {
    // A doubled quote flips this twice and so leaves the state as it was. Separators inside quotes
    // are therefore not seen, and "Mallard,\"44, 46\"" splits at its first comma.
    bool quoted = false;
    size_t last = std::string::npos;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (!quoted && (line[i] == ',' || line[i] == ';' || line[i] == '\t'))
            last = i;
    }
    if (last == std::string::npos) return std::nullopt;
    auto unquote = [](std::string field) {
        field = trimmedSpace(field);
        std::string out;
        for (size_t i = 0; i < field.size(); ++i) {
            // Single quotes vanish and a doubled one leaves one behind; i++ steps over its
            // partner. The second trim below removes blanks that stood inside the quotes.
            if (field[i] != '"')
                out += field[i];
            else if (i + 1 < field.size() && field[i + 1] == '"')
                out += field[i++];
        }
        return trimmedSpace(out);
    };
    return std::make_pair(unquote(line.substr(0, last)), unquote(line.substr(last + 1)));
}

// Reads a data file whole or not at all. The exact count matters to the callers, which index the
// records without further checks. A failure adds a line to problems and returns nothing, so an
// empty result always comes with a problem.
template <class R>
std::optional<std::vector<R>> readExactly(const std::string& path, size_t count,
                                          std::vector<std::string>& problems) {
    FileError error;
    auto set = readAllRecords<R>(path, &error);
    if (!set) {
        problems.push_back(error.message());
        return std::nullopt;
    }
    if (set->partial || set->records.size() != count) {
        problems.push_back(path + ": is damaged (expected " + std::to_string(count) +
                           " records of " + std::to_string(R::Size) + " bytes)");
        return std::nullopt;
    }
    return std::move(set->records);
}

}  // namespace

// Never stops at a faulty line: it reports it and goes on, so the user sees the whole list's
// faults together. A line yields one problem, one entry or nothing. When problems is not empty,
// entries may still hold the good lines, and the caller must not use them.
PageList parsePageList(const std::string& input, const std::string& fileName,
                       const std::vector<SpeciesIndexRecord>& index) {
    PageList list;
    std::string text = input;
    // Left in place, the byte order mark would become part of the first name or hide a header or a
    // '#'.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    // A list saved by a program that does not write UTF-8 is taken as Latin-1 bytes.
    const bool utf8 = validUtf8(text);

    struct Candidate {
        int dataRecord;
        std::string shown;
        std::vector<std::string> indexWords, englishWords;
    };
    std::vector<Candidate> candidates;
    for (const auto& r : index) {
        const std::string name = trimmed(r.indexName);
        // Both spellings are prepared once here, since every line is compared with every species.
        candidates.push_back({r.dataRecord, name, words(name), words(englishName(name))});
    }

    // One element longer than the index because dataRecord counts from 1. Zero means that no page
    // was accepted yet, which is free to use as line numbers start at 1 too.
    std::vector<int> lineOf(index.size() + 1, 0);  // dataRecord -> line that gave its page
    std::vector<std::string> lines;
    // The comparison is <= so that a text without a final newline keeps its last line. A text that
    // ends in one gains an empty line, which is skipped below.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
        start = end + 1;
    }
    // Stays true across blank and comment lines and is cleared by the first line that is neither,
    // whether that line was good or not.
    bool headerPossible = true;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int number = static_cast<int>(i) + 1;
        if (trimmedSpace(line).empty() || trimmedSpace(line)[0] == '#') continue;
        const std::string at = fileName + ":" + std::to_string(number) + ": ";
        const auto fields = splitLine(line);
        if (!fields) {
            list.problems.push_back(at + "needs a species name and a page, separated by a comma");
        } else if (headerPossible &&
                   (lowerCase(fields->second) == "page" || lowerCase(fields->second) == "pages")) {
            // the header line
        } else {
            const auto& [name, page] = *fields;
            std::vector<const Candidate*> found;
            const auto typed = words(name);
            // A candidate is added once even when both of its forms match, as for "Mallard". More
            // than one result therefore means different index entries.
            for (const auto& c : candidates)
                if (sameName(c.indexWords, typed) || sameName(c.englishWords, typed))
                    found.push_back(&c);
            // Latin-1 text is already in its stored form. The test below then matters for it,
            // because toSingleByte, which refuses control characters itself, was not run.
            std::optional<std::string> stored = utf8 ? toSingleByte(page) : std::optional(page);
            if (stored && std::any_of(stored->begin(), stored->end(), [](char ch) {
                    const auto u = static_cast<unsigned char>(ch);
                    return u < 0x20 || (u >= 0x7f && u < 0xA0);
                }))
                stored.reset();
            // The order of these tests counts: found[0] may be read only after the empty case is
            // ruled out, and *stored only after the test for it. The length is measured on the
            // stored form, so a two-byte UTF-8 sign takes one place of the field.
            if (name.empty()) {
                list.problems.push_back(at + "the species name is missing");
            } else if (found.empty()) {
                list.problems.push_back(at + "\"" + name + "\" is not a species of Featherly");
            } else if (found.size() > 1) {
                std::string names;
                for (const auto* c : found) names += (names.empty() ? "" : "; ") + c->shown;
                list.problems.push_back(at + "\"" + name + "\" matches several species: " + names);
            } else if (page.empty()) {
                list.problems.push_back(at + "no page is given for " + found[0]->shown);
            } else if (!stored) {
                list.problems.push_back(at + "the page \"" + page +
                                        "\" holds a character that cannot be stored");
            } else if (stored->size() > PageRecord::FieldWidth) {
                list.problems.push_back(at + "the page \"" + page + "\" is longer than " +
                                        std::to_string(PageRecord::FieldWidth) + " characters");
            } else if (found[0]->dataRecord < 1 ||
                       static_cast<size_t>(found[0]->dataRecord) >= lineOf.size()) {
                list.problems.push_back(at + "the species index is damaged");
            } else if (int& first = lineOf[static_cast<size_t>(found[0]->dataRecord)]; first) {
                list.problems.push_back(at + found[0]->shown + " is given already, at line " +
                                        std::to_string(first));
            } else {
                // Writes through the reference into lineOf. Only an accepted line claims its
                // species, so a correct line after a faulty one for the same bird is not called a
                // repeat.
                first = number;
                list.entries.push_back({found[0]->dataRecord, *stored});
            }
        }
        headerPossible = false;
    }
    // Without this a list of nothing but comments would pass and blank the whole slot.
    if (list.entries.empty() && list.problems.empty())
        list.problems.push_back(fileName + ": lists no species");
    return list;
}

// Sets problem only on failure and does not clear it on success, so the caller has to pass an
// empty string to be able to test it.
std::string storedTitle(const std::string& title, std::string& problem) {
    const auto stored = toSingleByte(trimmedSpace(title));
    if (!stored) {
        problem = "the title holds a character that cannot be stored (use plain letters)";
        return {};
    }
    if (stored->empty()) {
        problem = "the title is empty";
        return {};
    }
    if (stored->size() > BookTitleRecord::Size) {
        problem = "the title has " + std::to_string(stored->size()) + " characters; at most " +
                  std::to_string(BookTitleRecord::Size) + " fit";
        return {};
    }
    return *stored;
}

int fillSlot(const std::string& programDirectory, const std::string& slotText,
             const std::string& title, const std::string& listPath, std::ostream& out,
             std::ostream& err) {
    std::vector<std::string> problems;
    // Stays 0 when the slot is refused. Each such branch also adds a problem, so the function
    // returns before slot - 1 is formed.
    int slot = 0;
    // Requires a single character, so "12" and "03" are refused. '0' + 2 is the character '2'.
    if (slotText.size() == 1 && slotText[0] >= '0' + FirstUserSlot &&
        slotText[0] <= '0' + LastUserSlot) {
        slot = slotText[0] - '0';
    } else if (slotText == "1") {
        problems.push_back(
            "slot 1 is the Featherly Field Guide, whose pages the build writes; "
            "choose a slot from 2 to 5");
    } else {
        problems.push_back("\"" + slotText + "\" is not a slot; choose one from 2 to 5");
    }
    std::string titleProblem;
    const std::string stored = storedTitle(title, titleProblem);
    if (!titleProblem.empty()) problems.push_back(titleProblem);

    const std::string indexPath = dataPath(programDirectory, files::SpeciesIndex);
    // An installed copy keeps the user's slots in the configuration directory: read from there
    // when an earlier run wrote them, else from the shipped files, and written there.
    const std::string userDirectory = userFilesDirectory(programDirectory);
    const std::string bookPath = dataPath(userDirectory, files::BookTitles);
    const std::string pagePath = dataPath(userDirectory, files::Pages);
    const auto index = readExactly<SpeciesIndexRecord>(indexPath, SpeciesCount, problems);
    auto books = readExactly<BookTitleRecord>(userFileToRead(programDirectory, files::BookTitles),
                                              PageRecord::BookCount, problems);
    auto pages = readExactly<PageRecord>(userFileToRead(programDirectory, files::Pages),
                                         SpeciesCount, problems);

    FileError error;
    const auto listBytes = readWholeFile(listPath, &error);
    if (!listBytes) problems.push_back(error.message());
    PageList list;
    // Without the index every name would be reported as unknown, so the list is left unread when
    // the index failed.
    if (listBytes && index) {
        list = parsePageList(std::string(listBytes->begin(), listBytes->end()), listPath, *index);
        problems.insert(problems.end(), list.problems.begin(), list.problems.end());
    }
    // Everything after this point relies on it: index, books, pages and listBytes all hold a value
    // here, because each of them adds a problem when it does not.
    if (!problems.empty()) {
        for (const auto& p : problems) err << p << '\n';
        err << "Nothing was changed.\n";
        return 1;
    }

    // Slot 3 is field 2, both in the title records and in the pages of each species.
    const size_t field = static_cast<size_t>(slot - 1);
    // Blanks the slot for all species first, so those missing from the new list do not keep a page
    // of the old book. The other four fields are left as read.
    for (auto& record : *pages) record.pages[field] = std::string(PageRecord::FieldWidth, ' ');
    for (const auto& entry : list.entries) {
        std::string& target = (*pages)[static_cast<size_t>(entry.dataRecord - 1)].pages[field];
        // Fills the field to its fixed width: "312" is followed by 12 blanks in a field of 15.
        // parsePageList has limited the page to that width; a longer one would make the
        // subtraction wrap round.
        target = entry.page + std::string(PageRecord::FieldWidth - entry.page.size(), ' ');
    }
    (*books)[field].title = stored + std::string(BookTitleRecord::Size - stored.size(), ' ');

    // Done only after all checks, so a refused run does not leave a new folder behind.
    if (std::string reason; !ensureDirectory(userDirectory, &reason)) {
        err << "cannot create the folder " << userDirectory << ": " << reason << '\n';
        return 1;
    }
    // page.dat first: should book.dat then fail, the old title still names a slot whose
    // pages are the user's new ones, which the next run puts right.
    if (!writeFileAtomically(pagePath, encodeAll(*pages), &error) ||
        !writeFileAtomically(bookPath, encodeAll(*books), &error)) {
        // Names whichever write failed. The || above stops after a failed page.dat, so book.dat is
        // not touched in that case.
        err << error.message() << '\n';
        return 1;
    }
    out << "Book " << slot << " is now \"" << stored << "\", with pages for " << list.entries.size()
        << " species.\n";
    return 0;
}

}  // namespace featherly::books
