/*
 * Turns plain text into a lookup from search type and record to picture number.
 * readPlumagePictures loads the bytes and hands them to parsePlumagePictures, which cuts each
 * line's # comment, reads three numbers through readNumber and checks them before storing. One bad
 * line rejects the whole table, so a partly filled one is never returned.
 */
#include "search/plumages.h"

#include <charconv>
#include <set>
#include <vector>

#include "core/text.h"

namespace featherly {

int PlumagePictures::pictureOf(int searchType, int record) const {
    const auto it = pictures_.find({searchType, record});
    return it == pictures_.end() ? 0 : it->second;
}

namespace {

bool readNumber(std::string_view& rest, int& out) {
    rest = trimmedSpaceView(rest);
    const char* end = rest.data() + rest.size();
    const auto [ptr, ec] = std::from_chars(rest.data(), end, out);
    if (ec != std::errc() || ptr == rest.data()) return false;
    // from_chars stops at the first character that is no digit, so "1x" would pass as 1 without
    // this check.
    if (ptr != end && *ptr != ' ' && *ptr != '\t') return false;
    rest.remove_prefix(static_cast<size_t>(ptr - rest.data()));
    return true;
}

}  // namespace

std::optional<PlumagePictures> parsePlumagePictures(std::string_view text, std::string* reason) {
    PlumagePictures table;
    int lineNo = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Without a final newline end is text.size(), so start moves past it and the loop ends.
        // Blank and comment lines are counted too, keeping reported numbers true to the file.
        start = end + 1;
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = trimmedSpaceView(line);
        if (line.empty()) continue;
        auto fail = [&](const std::string& why) {
            if (reason) *reason = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        int searchType = 0, record = 0, picture = 0;
        std::string_view rest = line;
        if (!readNumber(rest, searchType) || !readNumber(rest, record) ||
            !readNumber(rest, picture) || !trimmedSpaceView(rest).empty())
            return fail("not three numbers (search type, record, picture)");
        if (searchType < 2 || searchType > 14) return fail("no bird group has this search type");
        if (record < 1 || record > 32767) return fail("record out of range");
        if (picture < 0 || picture > 3) return fail("a picture is 1 to 3, or 0 for none");
        // Must come before set, which would silently overwrite the earlier picture. A stored 0
        // counts as named too.
        if (table.has(searchType, record)) return fail("the record is named twice");
        table.set(searchType, record, picture);
    }
    return table;
}

std::optional<PlumagePictures> readPlumagePictures(const std::string& path, FileError* error) {
    const auto bytes = readWholeFile(path, error);
    if (!bytes) return std::nullopt;
    // The view borrows from bytes, which lives until the function returns; the table keeps only
    // numbers.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::string reason;
    auto table = parsePlumagePictures(text, &reason);
    if (!table && error) *error = FileError{path, reason, 0};
    return table;
}

}  // namespace featherly
