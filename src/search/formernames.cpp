#include "search/formernames.h"

#include <filesystem>

#include "core/paths.h"
#include "core/text.h"

namespace featherly {

std::optional<std::vector<FormerName>> parseFormerNames(std::string_view text,
                                                        const std::string& name,
                                                        std::string* error) {
    auto list = parseTaxa(text, name, error);
    if (!list) return std::nullopt;
    return std::move(list->formerNames);
}

bool loadFormerNames(AppState& state, FileError* error) {
    state.formerNames.clear();
    const std::string path = dataPath(state.programDirectory, files::Taxa);
    // Without the file there are no former names; a dangling link there is a damaged file.
    std::error_code ignored;
    if (std::filesystem::symlink_status(path, ignored).type() ==
        std::filesystem::file_type::not_found)
        return true;
    const auto list = readTaxa(path, error);
    if (!list) return false;
    for (const FormerName& f : list->formerNames) state.formerNames.emplace_back(f.name, f.dataRecord);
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
