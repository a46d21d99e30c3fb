/*
 * Turns tab-separated species data into lists of species and former names, in one pass over the
 * lines and a second over the former names to give each its data record. A map from folded code to
 * data record, filled by the S lines, links the two passes. The first fault stops parsing and
 * discards everything read so far. readTaxa loads the bytes under a size limit, hands them to
 * parseTaxa and recasts its message as a FileError.
 */
#include "core/taxa.h"

#include <cstdint>
#include <unordered_map>

#include "core/records.h"
#include "core/text.h"

namespace featherly {

namespace {

// Into `out`, whose room is kept from line to line.
void tabFields(std::string_view line, std::vector<std::string_view>& out) {
    // Empty fields count: a line of F, two tabs and Robin gives three fields, the middle one
    // empty. Even an empty line gives one field, so out[0] exists afterwards. The fields are views
    // into the line's text.
    out.clear();
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return;
        start = tab + 1;
    }
}

// A number of at most six digits.
bool parseNumber(std::string_view s, int& out) {
    // Six digits stop at 999999, so n cannot overflow an int. No sign or blank is accepted, and
    // out keeps its value on failure.
    if (s.empty() || s.size() > 6) return false;
    int n = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    out = n;
    return true;
}

// A four-letter code whatever its letter case, as one number: taxa.txt is read at every
// start of the tool, and a tree of strings took most of the reading.
uint32_t codeKey(std::string_view code) {
    // Each character takes eight bits, so four fill the key exactly: "amro" and "AMRO" both give
    // 0x414D524F. A longer code would lose its first characters, so callers check the length
    // before they ask for a key.
    uint32_t key = 0;
    for (const char c : code)
        key = key << 8 | static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return key;
}

}  // namespace

std::optional<TaxaList> parseTaxa(std::string_view text, const std::string& name,
                                  std::string* error) {
    TaxaList list;
    std::unordered_map<uint32_t, int> records;  // by codeKey
    std::vector<std::string_view> f;
    std::vector<int> formerLines;
    auto fail = [&](int line, const std::string& why) {
        if (error) *error = name + ": line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    int lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // A last line without a line break runs to the end of the text; start then passes
        // text.size() and ends the loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        tabFields(line, f);
        for (const std::string_view field : f)
            if (!isStoredText(field))
                return fail(lineNumber, "a control character where a name or number belongs");
        if (f[0] == "S") {
            if (f.size() != 6 || f[1].size() != 4)
                return fail(lineNumber, "a species line has 6 fields and a four-letter code");
            TaxaSpecies s;
            s.code = std::string(f[1]);
            s.scientificName = trimmed(f[2]);
            s.englishName = trimmed(f[3]);
            if (s.scientificName.empty() || s.englishName.empty())
                return fail(lineNumber, "a species line needs both names");
            if (!parseNumber(f[4], s.dataRecord))
                return fail(lineNumber, "bad data record \"" + std::string(f[4]) +
                                            "\"; data record and taxonomic order are numbers");
            if (s.dataRecord < 1 || s.dataRecord > SpeciesCount)
                return fail(lineNumber, "data record " + std::string(f[4]) + " is out of range");
            if (!parseNumber(f[5], s.taxonOrder))
                return fail(lineNumber, "data record and taxonomic order are numbers");
            // emplace adds nothing when the key is already there, so "AMRO" after "amro" is
            // refused.
            if (!records.emplace(codeKey(s.code), s.dataRecord).second)
                return fail(lineNumber, "code " + s.code + " appears twice");
            list.species.push_back(std::move(s));
        } else if (f[0] == "F") {
            if (f.size() != 3 || trimmed(f[2]).empty())
                return fail(lineNumber, "a former-name line has 3 fields and a name");
            list.formerNames.push_back(TaxaFormerName{trimmed(f[2]), std::string(f[1]), 0});
            // Runs parallel to formerNames, so that the second pass can still name the line of an
            // unknown code.
            formerLines.push_back(lineNumber);
        } else {
            return fail(lineNumber, "a line starts with S (species) or F (former name)");
        }
    }
    // A former name may come before the species it stands for.
    for (size_t i = 0; i < list.formerNames.size(); ++i) {
        TaxaFormerName& former = list.formerNames[i];
        // Without the length check "XAMRO" would shift its X out of the key and match AMRO.
        const auto it =
            former.code.size() == 4 ? records.find(codeKey(former.code)) : records.end();
        if (it == records.end())
            return fail(formerLines[i], "former name of an unknown code " + former.code);
        former.dataRecord = it->second;
    }
    if (list.species.empty()) {
        if (error) *error = name + ": holds no species";
        return std::nullopt;
    }
    return list;
}

std::optional<TaxaList> readTaxa(const std::string& path, FileError* error) {
    const auto bytes = readWholeFile(path, error, MaxTaxaFileBytes);
    if (!bytes) return std::nullopt;
    std::string problem;
    auto list =
        parseTaxa(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                  path, &problem);
    if (!list && error) *error = FileError{path, problem.substr(path.size() + 2), 0};
    return list;
}

}  // namespace featherly
