#include "search/formernames.h"

#include <filesystem>
#include <map>

#include "core/paths.h"
#include "core/text.h"

namespace featherly {

namespace {

std::vector<std::string_view> tabFields(std::string_view line) {
    std::vector<std::string_view> out;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

// The UTF-8 of taxa.txt as the single-byte text the catalogue's names are kept in; "" when a
// character has no single byte (the index name then stands for the species).
std::string singleByteName(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            out += static_cast<char>(((c & 0x03) << 6) |
                                     (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            return {};
        }
    }
    return out;
}

}  // namespace

std::optional<std::vector<FormerName>> parseFormerNames(std::string_view text,
                                                        const std::string& name, std::string* error,
                                                        std::vector<std::string>* englishNames) {
    std::map<std::string, int, std::less<>> records;
    std::vector<std::string> english(SpeciesCount + 1);
    std::vector<std::pair<int, std::vector<std::string_view>>> formerLines;
    auto fail = [&](int line, const std::string& why) {
        if (error) *error = name + ": line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    int lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const auto f = tabFields(line);
        if (f[0] == "S") {
            if (f.size() != 6 || f[1].size() != 4)
                return fail(lineNumber, "a species line has 6 fields and a four-letter code");
            int record = 0;
            for (const char c : f[4]) {
                if (c < '0' || c > '9' || record > SpeciesCount)
                    return fail(lineNumber, "bad data record \"" + std::string(f[4]) + "\"");
                record = record * 10 + (c - '0');
            }
            if (record < 1 || record > SpeciesCount)
                return fail(lineNumber, "data record " + std::string(f[4]) + " is out of range");
            records[std::string(f[1])] = record;
            english[static_cast<size_t>(record)] = singleByteName(trimmed(f[3]));
        } else if (f[0] == "F") {
            if (f.size() != 3 || trimmed(f[2]).empty())
                return fail(lineNumber, "a former-name line has 3 fields and a name");
            formerLines.emplace_back(lineNumber, f);
        } else {
            return fail(lineNumber, "a line starts with S (species) or F (former name)");
        }
    }
    std::vector<FormerName> out;
    for (const auto& [line, f] : formerLines) {
        const auto it = records.find(f[1]);
        if (it == records.end())
            return fail(line, "former name of an unknown code " + std::string(f[1]));
        out.push_back(FormerName{trimmed(f[2]), std::string(f[1]), it->second});
    }
    if (englishNames) *englishNames = std::move(english);
    return out;
}

bool loadFormerNames(AppState& state, FileError* error) {
    state.formerNames.clear();
    state.englishNames.clear();
    const std::string path = dataPath(state.programDirectory, files::Taxa);
    std::error_code missing;
    if (!std::filesystem::exists(path, missing) && !missing) return true;
    const auto bytes = readWholeFile(path, error);
    if (!bytes) return false;
    std::string problem;
    const auto names = parseFormerNames(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path,
        &problem, &state.englishNames);
    if (!names) {
        if (error) *error = FileError{path, problem.substr(path.size() + 2), 0};
        return false;
    }
    for (const FormerName& f : *names) state.formerNames.emplace_back(f.name, f.dataRecord);
    return true;
}

int formerNameRecord(const AppState& state, std::string_view name) {
    const std::string wanted = lowerCase(trimmed(name));
    if (wanted.empty()) return 0;
    for (const auto& [former, record] : state.formerNames)
        if (lowerCase(former) == wanted) return record;
    return 0;
}

std::vector<std::string> formerNamesOf(const AppState& state, int dataRecord) {
    std::vector<std::string> out;
    for (const auto& [former, record] : state.formerNames)
        if (record == dataRecord) out.push_back(former);
    return out;
}

}  // namespace featherly
