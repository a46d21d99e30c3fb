// The quiz's choices: real look-alikes, each once, by the rules of what the question shows.
#include "learn/lookalikes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "compare/comparison.h"
#include "regions/regionstatus.h"
#include "search/catalogue.h"

namespace featherly {
namespace {

// Species 1 is the answer. 2..6 share 5, 4, 3, 2 and 0 marks with it; 7 is in another group.
// 3 is drawn like 1, 4 sounds like 2; 5 has no sketch; no mark row tells 1 and 2 apart.
class FakeFacts : public LookAlikeFacts {
public:
    std::optional<int> sharedMarks(SpeciesId a, SpeciesId b) override {
        const int other = a.dataRecord() == 1 ? b.dataRecord() : a.dataRecord();
        static const std::map<int, int> shared = {{2, 5}, {3, 4}, {4, 3}, {5, 2}, {6, 0}};
        const auto s = shared.find(other);
        return s == shared.end() ? std::nullopt : std::optional(s->second);
    }
    bool markTellsApart(SpeciesId a, SpeciesId b) override {
        return a.dataRecord() + b.dataRecord() != 3;
    }
    std::string picture(SpeciesId s) override {
        return s.dataRecord() == 3 ? "picture 1" : "picture " + std::to_string(s.dataRecord());
    }
    std::string sketch(SpeciesId s) override {
        if (s.dataRecord() == 5) return "";
        return s.dataRecord() == 4 ? "song 2" : "song " + std::to_string(s.dataRecord());
    }
};

std::vector<int> records(const std::vector<SpeciesId>& ids) {
    std::vector<int> out;
    for (SpeciesId s : ids) out.push_back(s.dataRecord());
    return out;
}

TEST(LookAlikes, TheRulesOfEachKindOfQuestion) {
    FakeFacts facts;
    std::vector<SpeciesId> pool;
    for (int n : {7, 6, 5, 4, 3, 2, 1, 2, 3}) pool.push_back(SpeciesId(n));
    const struct {
        QuestionKind kind;
        size_t count;
        std::vector<int> expected;
    } cases[] = {
        // The answer first, then by marks shared; the one drawn like the answer is left out.
        {QuestionKind::Picture, 4, {1, 2, 4, 5}},
        // The one that sounds like 2, and the one without a sketch, are left out.
        {QuestionKind::Song, 4, {1, 2, 3}},
        // No mark tells 1 from 2.
        {QuestionKind::Mark, 3, {1, 3, 4}},
        {QuestionKind::Picture, 2, {1, 2}},
    };
    for (const auto& c : cases) {
        const auto choices = lookAlikeChoices(SpeciesId(1), pool, c.kind, c.count, facts);
        EXPECT_EQ(records(choices), c.expected) << questionKindName(c.kind);
    }
    // A song question of a species without a sketch is not asked.
    EXPECT_TRUE(lookAlikeChoices(SpeciesId(5), pool, QuestionKind::Song, 4, facts).empty());
}

// On the shipped data: every choice is in the answer's group and each picture differs.
TEST(LookAlikes, ShippedWoodpeckers) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_NE(dir, nullptr);
    AppState state;
    state.programDirectory = dir;
    ASSERT_TRUE(loadSpeciesIndex(state, nullptr));
    const SpeciesId downy = speciesByName(state, "Woodpecker, Downy");
    const SpeciesId hairy = speciesByName(state, "Woodpecker, Hairy");
    const SpeciesId mallard = speciesByName(state, "Mallard");
    ASSERT_TRUE(downy && hairy && mallard);
    std::vector<SpeciesId> pool;
    for (size_t n = 1; n <= state.speciesIndex.size(); ++n)
        if (const SpeciesId s = speciesAt(state, static_cast<int>(n))) pool.push_back(s);
    const auto facts = dataLookAlikeFacts(state);
    const auto choices = lookAlikeChoices(downy, pool, QuestionKind::Picture, 4, *facts);
    ASSERT_EQ(choices.size(), 4u);
    EXPECT_EQ(choices[0], downy);
    EXPECT_NE(std::find(choices.begin(), choices.end(), hairy), choices.end());
    EXPECT_EQ(std::find(choices.begin(), choices.end(), mallard), choices.end());
    std::set<std::string> pictures;
    for (SpeciesId s : choices) {
        EXPECT_TRUE(facts->sharedMarks(downy, s) || s == downy);
        pictures.insert(facts->picture(s));
    }
    EXPECT_EQ(pictures.size(), choices.size());
}

}  // namespace
}  // namespace featherly
