#pragma once
// What the tests of real sightings share: a sighting's marks, region and seasons set as a
// birder sets them in the windows, the search run on the compiled data, and a report of the
// share found and the median list length at the end of the run. Header-only, for the tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/state.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/markchoice.h"
#include "fieldmarks/vocabulary.h"
#include "regions/regionstatus.h"
#include "regions/regiontable.h"
#include "search/catalogue.h"
#include "search/engine.h"

namespace featherly::sightings {

inline std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        if (!trimmed(part).empty()) parts.push_back(trimmed(part));
    return parts;
}

// Sighting names for the test list: the species and the row, letters and digits only.
inline std::string caseName(const char* species, size_t row) {
    std::string name;
    for (const char* c = species; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name + "_" + std::to_string(row + 1);
}

inline std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : "; ") + n;
    return text.empty() ? "(nothing)" : text;
}

// Found or not, and the length of the list, of every sighting run; reported at the end.
struct Outcome {
    bool found;
    size_t length;
};

inline std::vector<Outcome>& outcomes() {
    static std::vector<Outcome> all;
    return all;
}

class Report : public ::testing::Environment {
public:
    explicit Report(std::string title) : title_(std::move(title)) {}
    void TearDown() override {
        auto& all = outcomes();
        if (all.empty()) return;
        const auto found =
            std::count_if(all.begin(), all.end(), [](const Outcome& o) { return o.found; });
        std::vector<size_t> lengths;
        for (const Outcome& o : all) lengths.push_back(o.length);
        std::sort(lengths.begin(), lengths.end());
        const size_t n = lengths.size();
        const double median = n % 2 ? lengths[n / 2] : (lengths[n / 2 - 1] + lengths[n / 2]) / 2.0;
        std::cout << title_ << ": " << found << " of " << n << " found (" << 100.0 * found / n
                  << "%); median list length " << median << "\n";
    }

private:
    std::string title_;
};

// Sets the loaded group's criteria from "LABEL=ENTRY; ..." as its window does, the region and
// the seasons as a birder would (vagrants and very rare birds left out), and runs the search.
// The names come back trimmed; a mark, entry or region the windows do not offer fails the test.
inline std::vector<std::string> search(AppState& s, RecordKind kind, const GroupVocabulary& words,
                                       const char* marks, const char* region, const char* seasons) {
    resetCriteria(s, kind);
    for (const std::string& mark : split(marks, ';')) {
        const MarkChoice choice = readSearchChoice(words, mark);
        if (choice.ok())
            applyMarkChoice(s, kind, choice);
        else
            ADD_FAILURE() << choice.error;
    }
    const RegionInfo* r = findRegionByName(region);
    if (!r) {
        ADD_FAILURE() << "no region \"" << region << "\"";
        return {};
    }
    FileError error;
    if (!loadRegionStatus(s, r->code, &error)) {
        ADD_FAILURE() << error.message();
        return {};
    }
    const std::vector<std::string> chosen = split(seasons, ',');
    auto has = [&](const char* season) {
        return std::find(chosen.begin(), chosen.end(), season) != chosen.end();
    };
    s.includeSummer = has("summer");
    s.includeMigrating = has("migrating");
    s.includeWinter = has("winter");
    s.includeVagrants = false;
    s.includeVeryRare = false;
    std::vector<std::string> names;
    for (const std::string& n : indexNames(s, runSearch(s))) names.push_back(trimmed(n));
    return names;
}

}  // namespace featherly::sightings
