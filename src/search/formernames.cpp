/*
 * Turns the species list of taxa.txt into tables held in AppState and answers look-ups by former
 * name from them. Loading fills vectors indexed by data record for English names and codes, and a
 * list of name and record pairs that the two look-ups scan in file order. The look-ups read only
 * the state, so they find nothing until loadFormerNames has succeeded.
 */
#include "search/formernames.h"

#include <filesystem>

#include "core/paths.h"
#include "core/text.h"

namespace featherly {

namespace {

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
            // Lead bytes C2 and C3 cover U+0080 to U+00FF: C3 A9 gives (3 << 6) | 0x29 = 0xE9. The
            // ++i consumes the second byte.
            out += static_cast<char>(((c & 0x03) << 6) |
                                     (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            return {};
        }
    }
    return out;
}

std::vector<std::string> englishNamesOf(const TaxaList& list) {
    // One slot more than there are species, so that a data record is the index itself; a record
    // without a species line keeps an empty name.
    std::vector<std::string> english(SpeciesCount + 1);
    for (const TaxaSpecies& s : list.species)
        english[static_cast<size_t>(s.dataRecord)] = singleByteName(s.englishName);
    return english;
}

}  // namespace

std::optional<std::vector<FormerName>> parseFormerNames(std::string_view text,
                                                        const std::string& name, std::string* error,
                                                        std::vector<std::string>* englishNames) {
    auto list = parseTaxa(text, name, error);
    if (!list) return std::nullopt;
    // On a parse error the caller's vector is left as it was.
    if (englishNames) *englishNames = englishNamesOf(*list);
    return std::move(list->formerNames);
}

bool loadFormerNames(AppState& state, FileError* error) {
    // Cleared before any return, so a failed load can't leave names of an earlier one behind.
    state.formerNames.clear();
    state.englishNames.clear();
    state.speciesCodes.clear();
    const std::string path = dataPath(state.programDirectory, files::Taxa);
    // Without the file there are no former names; a dangling link there is a damaged file.
    std::error_code ignored;
    // symlink_status does not follow a link, so a dangling one counts as present and goes on to
    // readTaxa.
    if (std::filesystem::symlink_status(path, ignored).type() ==
        std::filesystem::file_type::not_found)
        return true;
    const auto list = readTaxa(path, error);
    if (!list) return false;
    state.englishNames = englishNamesOf(*list);
    state.speciesCodes.assign(SpeciesCount + 1, std::string{});
    for (const TaxaSpecies& s : list->species)
        state.speciesCodes[static_cast<size_t>(s.dataRecord)] = s.code;
    for (const FormerName& f : list->formerNames)
        state.formerNames.emplace_back(f.name, f.dataRecord);
    return true;
}

int formerNameRecord(const AppState& state, std::string_view name) {
    const std::string wanted = lowerCase(trimmed(name));
    // 0 can mean "none" because the parser refuses it as a data record.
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
