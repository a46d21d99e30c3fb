// Quiz questions: the answer once among real look-alikes, and a mark question only where a
// mark tells the pair apart.
#include "learn/quiz.h"

#include <gtest/gtest.h>

#include <set>

namespace featherly {
namespace {

// Species 1..5 share marks with each other in one group; every picture and sketch differs. A
// mark row tells 1 from 2 apart; 1 and 3 differ in no mark row.
class Facts : public LookAlikeFacts {
public:
    std::optional<int> sharedMarks(SpeciesId a, SpeciesId b) override {
        return 10 - a.dataRecord() - b.dataRecord();
    }
    bool markTellsApart(SpeciesId a, SpeciesId b) override {
        return a.dataRecord() * b.dataRecord() != 3;
    }
    std::string picture(SpeciesId s) override { return "p" + std::to_string(s.dataRecord()); }
    std::string sketch(SpeciesId s) override { return "s" + std::to_string(s.dataRecord()); }
};

std::vector<QuizMarkRow> rows(SpeciesId a, SpeciesId b) {
    std::vector<QuizMarkRow> out = {{"Size", false, "Small", "Small"},
                                    {"Bill", false, "Short", "Short"},
                                    {"Head", false, "Crested", "Crested"}};
    if (a.dataRecord() * b.dataRecord() != 3) out.push_back({"Wings", true, "Barred", "Plain"});
    return out;
}

TEST(Quiz, TheAnswerOnceAmongLookAlikesAndMarkQuestionsOnlyWhereAMarkTells) {
    Facts facts;
    const std::vector<SpeciesId> pool = {SpeciesId(1), SpeciesId(2), SpeciesId(3),
                                         SpeciesId(4), SpeciesId(5), SpeciesId(1)};
    std::set<size_t> places;
    for (uint32_t seed = 0; seed < 20; ++seed) {
        const auto q = makeQuestion(SpeciesId(1), pool, QuestionKind::Picture, facts, rows, seed);
        ASSERT_TRUE(q);
        ASSERT_EQ(q->choices.size(), 4u);
        EXPECT_EQ(std::count(q->choices.begin(), q->choices.end(), SpeciesId(1)), 1);
        EXPECT_EQ(q->choices[q->right], SpeciesId(1));
        EXPECT_EQ(std::set<SpeciesId>(q->choices.begin(), q->choices.end()).size(), 4u);
        places.insert(q->right);
        EXPECT_FALSE(q->telling.empty());
    }
    EXPECT_GT(places.size(), 1u);  // the answer is not always in the same place

    // 1 and 2 share most marks, and a mark tells them apart: the question is about them, and
    // the right mark is the telling one.
    const auto m = makeQuestion(SpeciesId(1), pool, QuestionKind::Mark, facts, rows, 3);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->other, SpeciesId(2));
    ASSERT_EQ(m->marks.size(), 4u);
    EXPECT_EQ(m->marks[m->right], "Wings");
    EXPECT_EQ(m->telling, std::vector<std::string>{"Wings: Barred / Plain"});
    EXPECT_EQ(m->tellingOther, std::vector<SpeciesId>{SpeciesId(2)});
    // Alone with 3, which no mark tells from 1, there is no mark question.
    EXPECT_FALSE(makeQuestion(SpeciesId(1), {SpeciesId(3)}, QuestionKind::Mark, facts, rows, 3));
    // Nor any question without a look-alike.
    EXPECT_FALSE(makeQuestion(SpeciesId(1), {SpeciesId(1)}, QuestionKind::Song, facts, rows, 3));
}

}  // namespace
}  // namespace featherly
