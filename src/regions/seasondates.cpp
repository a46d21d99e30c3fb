#include "regions/seasondates.h"

#include <algorithm>

#include "core/paths.h"
#include "core/text.h"
#include "regions/regiontable.h"

namespace featherly {

namespace {

// bandsByCode's slots of the areas and of a custom list.
constexpr size_t FirstAreaSlot = 62;
constexpr size_t CustomSlot = 65;

struct AreaName {
    const char* name;
    size_t slot;
};
constexpr AreaName Areas[] = {{"North America", FirstAreaSlot},
                              {"Canada", FirstAreaSlot + 1},
                              {"Lower 48 States", FirstAreaSlot + 2},
                              {"custom lists", CustomSlot}};

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
        if (j > i) out.emplace_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

std::optional<SeasonSet> readMonth(std::string_view letters) {
    SeasonSet s;
    for (char c : letters) {
        bool* flag = c == 'S'   ? &s.summer
                     : c == 'M' ? &s.migrating
                     : c == 'W' ? &s.winter
                                : nullptr;
        if (!flag || *flag) return std::nullopt;
        *flag = true;
    }
    return s;
}

SeasonSet joined(SeasonSet a, const SeasonSet& b) {
    a.summer = a.summer || b.summer;
    a.migrating = a.migrating || b.migrating;
    a.winter = a.winter || b.winter;
    return a;
}

}  // namespace

std::string seasonWords(const SeasonSet& seasons) {
    std::string text;
    auto add = [&](bool on, const char* word) {
        if (on) text += (text.empty() ? "" : ",") + std::string(word);
    };
    add(seasons.summer, "summer");
    add(seasons.migrating, "migrating");
    add(seasons.winter, "winter");
    return text;
}

SeasonSet SeasonDates::seasonsOf(int regionCode, int month) const {
    if (month < 1 || month > 12) return {};
    size_t slot = CustomSlot;
    if (regionCode >= 0 && regionCode < static_cast<int>(CustomSlot)) {
        // Region codes 0..61 are the provinces and states, 62..64 the areas.
        slot = static_cast<size_t>(regionCode);
    }
    SeasonSet seasons;
    for (size_t b : bandsByCode[slot])
        if (b < bands.size())
            seasons = joined(seasons, bands[b].months[static_cast<size_t>(month - 1)]);
    return seasons;
}

std::vector<std::string> SeasonDates::bandsOf(int regionCode) const {
    const size_t slot = regionCode >= 0 && regionCode < static_cast<int>(CustomSlot)
                            ? static_cast<size_t>(regionCode)
                            : CustomSlot;
    std::vector<std::string> names;
    for (size_t b : bandsByCode[slot])
        if (b < bands.size()) names.push_back(bands[b].name);
    return names;
}

SeasonDates parseSeasonDates(std::string_view text, const std::string& fileName,
                             std::vector<std::string>& errors) {
    SeasonDates table;
    std::vector<bool> monthsGiven;
    std::array<bool, 4> areaGiven{};
    int lineNumber = 0;
    auto error = [&](const std::string& message) {
        errors.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + message);
    };
    auto bandNamed = [&](const std::string& name) -> std::optional<size_t> {
        for (size_t b = 0; b < table.bands.size(); ++b)
            if (table.bands[b].name == name) return b;
        return std::nullopt;
    };

    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (const size_t hash = raw.find('#'); hash != std::string_view::npos)
            raw = raw.substr(0, hash);
        const std::string line = trimmedSpace(raw);
        if (line.empty()) continue;
        if (!isStoredText(line)) {
            error("the line holds a control character");
            continue;
        }
        const size_t colon = line.find(':');
        const std::vector<std::string> head =
            words(std::string_view(line).substr(0, colon == std::string::npos ? 0 : colon));
        if (colon == std::string::npos || head.size() < 2) {
            error("expected \"band NAME: REGIONS\", \"area NAME: BANDS\" or \"months NAME: ...\"");
            continue;
        }
        const std::string& keyword = head[0];
        const std::string name =
            trimmedSpace(std::string_view(line).substr(keyword.size(), colon - keyword.size()));
        const std::vector<std::string> items = words(std::string_view(line).substr(colon + 1));

        if (keyword == "band") {
            if (bandNamed(name)) {
                error("band \"" + name + "\" is given twice");
                continue;
            }
            const size_t b = table.bands.size();
            table.bands.push_back({name, {}});
            monthsGiven.push_back(false);
            if (items.empty()) error("band \"" + name + "\" holds no region");
            for (const std::string& code : items) {
                const RegionInfo* region = findRegionByAbbreviation(code);
                if (!region) {
                    error("no region \"" + code + "\"");
                    continue;
                }
                auto& slot = table.bandsByCode[static_cast<size_t>(region->code)];
                if (!slot.empty()) {
                    error(code + " is in band \"" + table.bands[slot.front()].name + "\" already");
                    continue;
                }
                slot.push_back(b);
            }
        } else if (keyword == "months") {
            const auto b = bandNamed(name);
            if (!b) {
                error("no band \"" + name + "\" above this line");
                continue;
            }
            if (monthsGiven[*b]) {
                error("the months of \"" + name + "\" are given twice");
                continue;
            }
            if (items.size() != 12) {
                error("expected twelve months, January to December, not " +
                      std::to_string(items.size()));
                continue;
            }
            bool good = true;
            for (size_t m = 0; m < 12; ++m) {
                const auto seasons = readMonth(items[m]);
                if (!seasons || seasons->empty()) {
                    error("month " + std::to_string(m + 1) + " \"" + items[m] +
                          "\": write S, M and W, each at most once");
                    good = false;
                    continue;
                }
                table.bands[*b].months[m] = *seasons;
            }
            monthsGiven[*b] = good;
        } else if (keyword == "area") {
            size_t a = 0;
            while (a < std::size(Areas) && name != Areas[a].name) ++a;
            if (a == std::size(Areas)) {
                error("no area \"" + name +
                      "\"; the areas are North America, Canada, Lower 48 States and custom lists");
                continue;
            }
            if (areaGiven[a]) {
                error("\"" + name + "\" is given twice");
                continue;
            }
            areaGiven[a] = true;
            const AreaName* area = &Areas[a];
            if (items.empty()) error("\"" + name + "\" names no band");
            for (const std::string& bandName : items) {
                const auto b = bandNamed(bandName);
                if (!b)
                    error("no band \"" + bandName + "\" above this line");
                else
                    table.bandsByCode[area->slot].push_back(*b);
            }
        } else {
            error("unknown line \"" + keyword + "\"; expected band, area or months");
        }
    }

    for (size_t i = 0; i < RegionAbbreviations.size(); ++i) {
        const RegionInfo* region = findRegionByAbbreviation(RegionAbbreviations[i]);
        if (region && table.bandsByCode[static_cast<size_t>(region->code)].empty())
            errors.push_back(fileName + ": no band holds " + std::string(RegionAbbreviations[i]));
    }
    for (size_t b = 0; b < table.bands.size(); ++b)
        if (!monthsGiven[b])
            errors.push_back(fileName + ": band \"" + table.bands[b].name + "\" has no months");
    for (size_t a = 0; a < std::size(Areas); ++a)
        if (!areaGiven[a])
            errors.push_back(fileName + ": no line \"area " + Areas[a].name + ": ...\"");
    return table;
}

std::optional<SeasonDates> loadSeasonDates(const std::string& programDirectory, FileError* error) {
    const std::string path = dataPath(programDirectory, files::SeasonDates);
    const auto bytes = readWholeFile(path, error, uint64_t{1} << 20);
    if (!bytes) return std::nullopt;
    std::vector<std::string> errors;
    SeasonDates table = parseSeasonDates(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
        files::SeasonDates, errors);
    if (!errors.empty()) {
        if (error) {
            error->path = path;
            error->reason = errors.front();
            error->systemError = 0;
        }
        return std::nullopt;
    }
    return table;
}

std::optional<int> monthOfDate(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t length) -> std::optional<int> {
        int n = 0;
        for (size_t i = from; i < from + length; ++i) {
            if (date[i] < '0' || date[i] > '9') return std::nullopt;
            n = n * 10 + (date[i] - '0');
        }
        return n;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int last = Days[*month - 1] + (*month == 2 && leap ? 1 : 0);
    if (*day > last) return std::nullopt;
    return *month;
}

}  // namespace featherly
