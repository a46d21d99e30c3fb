// How well each way of listing names the bird seen, measured on the sightings of
// evaluation_sightings.txt (written from field knowledge, not from the records): for every kind
// of sighting, the share found first, in the first three and in the first five, by the exact
// list in its order, by the exact list followed by the close matches, and by Best matches. The
// figures are printed for the tuning sightings, the held-out third and all of them; the test
// fails when Best matches misses one of its goals on the whole set.
//
// FEATHERLY_EVALUATION_MISSES=1 prints the tuning sightings that Best matches does not place
// first, with the ranking's head; the held-out sightings are never printed one by one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/nearentries.h"
#include "fieldmarks/vocabulary.h"
#include "search/catalogue.h"
#include "search/closematches.h"
#include "search/engine.h"
#include "search/rankedmatches.h"
#include "search/sightings.h"

namespace featherly {
namespace {

// One line of the sightings file, split into its fields. Species is the trimmed name that placeOf
// looks for; region, seasons and marks stay as text for the search to read; line leads a printed
// miss back to its place in the file.
struct Sighting {
    std::string kind, set, group, species, region, seasons, marks;
    int line = 0;
};

// The group words a sighting may use, with the search type each stands for. readSightings refuses
// any other word, which is why place() can call at() without meeting a missing key.
const std::map<std::string, int> GroupWords = {
    {"prey", searchtype::Prey},         {"duck", searchtype::Duck},
    {"goose", searchtype::Goose},       {"ground", searchtype::Ground},
    {"gull", searchtype::Gull},         {"hummingbird", searchtype::Hummingbird},
    {"other", searchtype::Other},       {"owl", searchtype::Owl},
    {"perching", searchtype::Perching}, {"shorebird", searchtype::Shorebird},
    {"songbird", searchtype::Songbird}, {"tree", searchtype::Tree},
    {"wader", searchtype::Wader}};

// Both the kinds readSightings accepts and the order of the printed table. The goals at the end of
// the test use the same words, so a renamed kind has to change there too.
const char* const Kinds[] = {"right", "one-wrong", "two-wrong", "few"};

std::vector<Sighting> readSightings(std::vector<std::string>& errors) {
    const std::string path =
        std::string(FEATHERLY_SOURCE_DIR) + "/src/search/evaluation_sightings.txt";
    std::ifstream in(path);
    if (!in) errors.push_back(path + ": cannot be read");
    std::vector<Sighting> out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (trimmedSpace(line).empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        size_t start = 0;
        while (true) {
            // A field ends at a bar with a blank on both sides, and the scan goes on after all
            // three characters. An empty field therefore needs two blanks between its bars: "a |
            // | b" has an empty second field, while "a | | b" splits into "a" and "| b". At the
            // last field bar is npos, and the huge length makes substr take the rest of the line.
            const size_t bar = line.find(" | ", start);
            fields.push_back(trimmedSpace(line.substr(start, bar - start)));
            if (bar == std::string::npos) break;
            start = bar + 3;
        }
        std::istringstream head(fields[0]);
        Sighting s;
        head >> s.kind >> s.set;
        // The field count is tested first because the next test reads fields[1]. Fields after the
        // sixth are ignored.
        if (fields.size() < 6 || (s.set != "tune" && s.set != "held") ||
            !GroupWords.count(fields[1]) ||
            std::find(std::begin(Kinds), std::end(Kinds), s.kind) == std::end(Kinds)) {
            errors.push_back(path + ":" + std::to_string(number) + ": not a sighting");
            continue;
        }
        s.group = fields[1];
        s.species = fields[2];
        s.region = fields[3];
        s.seasons = fields[4];
        s.marks = fields[5];
        s.line = number;
        out.push_back(s);
    }
    return out;
}

// The place (from 1) of `name` in `names`, 0 when it is not there.
size_t placeOf(const std::vector<std::string>& names, const std::string& name) {
    // Listed names may carry stored padding, so they are trimmed here; name must come in trimmed
    // already, as readSightings leaves it. The first match counts when a name is listed twice.
    for (size_t i = 0; i < names.size(); ++i)
        if (trimmed(names[i]) == name) return i + 1;
    return 0;
}

// Where one sighting's species landed under each method, as placeOf counts: 1 is the top, 0 means
// not listed.
struct Places {
    size_t exact = 0, withClose = 0, best = 0;
};

class BestMatchesEvaluation : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
        ASSERT_TRUE(dir && *dir) << "FEATHERLY_PROGRAM_DIR is not set";
        state_.programDirectory = dir;
        FileError error;
        ASSERT_TRUE(loadSpeciesIndex(state_, &error)) << error.message();
        auto near = loadNearEntries(dir, &error);
        ASSERT_TRUE(near) << error.message();
        near_ = std::move(*near);
    }

    Places place(const Sighting& s) {
        const int group = GroupWords.at(s.group);
        // The group is loaded again only when it changes, so sightings of one group in a row share
        // a load. A failed load is reported with EXPECT, since ASSERT cannot be used in a function
        // that returns a value, and loadedGroup_ is set anyway, so the next sighting of that group
        // does not try again.
        if (loadedGroup_ != group) {
            FileError e;
            EXPECT_TRUE(loadGroup(state_, *groupBySearchType(group), &e)) << e.message();
            loadedGroup_ = group;
        }
        const GroupInfo& info = *groupBySearchType(group);
        const GroupVocabulary& words = *vocabulary(group);
        Places p;
        // The search has to come first: closeMatches and rankedMatches below are handed state_ but
        // none of the sighting's texts.
        const std::vector<std::string> exact = sightings::search(
            state_, info.kind, words, s.marks.c_str(), s.region.c_str(), s.seasons.c_str());
        p.exact = placeOf(exact, s.species);
        std::vector<std::string> withClose = exact;
        // Close matches go behind the exact list, so a species found there keeps its place. After
        // 4 exact names the second close match stands at place 6.
        for (const CloseMatch& c : closeMatches(state_, words, runSearch(state_)))
            withClose.push_back(indexName(state_, c.species));
        p.withClose = placeOf(withClose, s.species);
        const auto ranked = rankedMatches(state_, words, near_, optionSeasons(state_));
        std::vector<std::string> names;
        for (const RankedMatch& m : ranked) names.push_back(indexName(state_, m.species));
        p.best = placeOf(names, s.species);
        if (s.set == "tune" && p.best != 1 && std::getenv("FEATHERLY_EVALUATION_MISSES")) {
            std::cout << "line " << s.line << " " << s.kind << " " << s.species << " at " << p.best
                      << " (" << s.region << ", " << s.seasons << "; " << s.marks << "):";
            for (size_t i = 0; i < ranked.size() && i < 6; ++i) {
                std::cout << "\n    " << names[i] << " " << ranked[i].score << "%";
                for (const MarkAgreement& a : ranked[i].marks)
                    if (a.agreement != Agreement::Yes)
                        std::cout << " [" << a.label << " " << agreementName(a.agreement) << ": "
                                  << a.record << "]";
            }
            std::cout << "\n";
        }
        return p;
    }

    AppState state_;
    NearEntries near_;
    int loadedGroup_ = 0;
};

// The percentage of places from 1 to within. A 0 is a miss but still counts in the total: for
// places 1, 3, 0 and 6 and within 5, two of four count, giving 50.0.
double share(const std::vector<size_t>& places, size_t within) {
    if (places.empty()) return 0;
    size_t n = 0;
    for (size_t p : places) n += p >= 1 && p <= within ? 1 : 0;
    return 100.0 * static_cast<double>(n) / static_cast<double>(places.size());
}

TEST_F(BestMatchesEvaluation, MeetsItsGoalsOnTheSightings) {
    std::vector<std::string> errors;
    const std::vector<Sighting> all = readSightings(errors);
    // Bad lines fail the test without stopping it, so the figures for the readable sightings are
    // still printed.
    for (const std::string& e : errors) ADD_FAILURE() << e;
    ASSERT_FALSE(all.empty());

    // places[kind][set][method]
    std::map<std::string, std::map<std::string, std::array<std::vector<size_t>, 3>>> places;
    for (const Sighting& s : all) {
        const Places p = place(s);
        for (const std::string& set : {s.set, std::string("all")}) {
            places[s.kind][set][0].push_back(p.exact);
            places[s.kind][set][1].push_back(p.withClose);
            places[s.kind][set][2].push_back(p.best);
        }
    }

    const char* const methods[] = {"exact list", "exact + close", "Best matches"};
    std::cout << std::fixed << std::setprecision(1)
              << "Top-1 / top-3 / top-5, % of sightings (tune: tuning sightings, held: held-out "
                 "third)\n";
    for (const char* kind : Kinds)
        for (const char* set : {"tune", "held", "all"}) {
            // A kind or set without sightings gets an empty entry from operator[] and prints as
            // n=0 with shares of 0.0.
            const auto& byMethod = places[kind][set];
            std::cout << std::left << std::setw(10) << kind << std::setw(5) << set
                      << "n=" << std::setw(4) << byMethod[0].size();
            for (size_t m = 0; m < 3; ++m)
                std::cout << " | " << methods[m] << " " << share(byMethod[m], 1) << " / "
                          << share(byMethod[m], 3) << " / " << share(byMethod[m], 5);
            std::cout << "\n";
        }

    const auto& best = [&](const char* kind) -> const std::vector<size_t>& {
        return places[kind]["all"][2];
    };
    // A kind without sightings has a share of 0 and so misses its goal. The bounds are inclusive:
    // 17 of 20 placed first is 85.0 and passes, 16 of 20 is 80.0 and fails.
    EXPECT_GE(share(best("right"), 1), 85.0) << "top-1 with every mark right";
    EXPECT_GE(share(best("one-wrong"), 5), 97.0) << "top-5 with one wrong mark";
    EXPECT_GE(share(best("two-wrong"), 5), 90.0) << "top-5 with two wrong marks";
    EXPECT_GE(share(best("few"), 5), 90.0) << "top-5 with one or two marks only";
}

}  // namespace
}  // namespace featherly
