// The Leitner schedule with a clock the test moves.
#include "learn/schedule.h"

#include <gtest/gtest.h>

namespace featherly {
namespace {

constexpr int64_t Day = 24 * 60 * 60;

TEST(Schedule, AMissedCardReturnsBeforeAKnownOne) {
    int64_t now = 1'700'000'000;
    const QuizClock clock = [&now] { return now; };
    const SpeciesId jay(30), robin(40), junco(60);
    const std::vector<SpeciesId> set = {jay, robin, junco};
    std::vector<QuizCard> cards;
    const auto answer = [&](SpeciesId s, bool right) {
        for (QuizCard& c : cards)
            if (c.species == s && c.kind == QuestionKind::Picture) {
                c = answered(c, right, clock());
                return;
            }
        cards.push_back(firstAnswer(s, QuestionKind::Picture, right, clock()));
    };
    // New species are asked in the set's order.
    EXPECT_EQ(nextQuestion(set, QuestionKind::Picture, cards, clock()), jay);
    answer(jay, true);
    EXPECT_EQ(nextQuestion(set, QuestionKind::Picture, cards, clock()), robin);
    answer(robin, false);
    // The missed robin is due at once, before the new junco and long before the known jay.
    EXPECT_EQ(nextQuestion(set, QuestionKind::Picture, cards, clock()), robin);
    answer(robin, true);
    EXPECT_EQ(nextQuestion(set, QuestionKind::Picture, cards, clock()), junco);
    answer(junco, true);
    EXPECT_EQ(nextQuestion(set, QuestionKind::Picture, cards, clock()), std::nullopt);
    // A day on, the jay's day in box 1 is over; the junco, missed now, is due at once as well,
    // and the robin (box 2) waits another day. The one due first goes first.
    now += Day;
    answer(junco, false);
    now += 60;
    EXPECT_EQ(nextQuestion(set, QuestionKind::Picture, cards, clock()), jay);
    answer(jay, true);  // to box 2: two days
    EXPECT_EQ(nextQuestion(set, QuestionKind::Picture, cards, clock()), junco);
    // Other kinds of question keep their own cards.
    EXPECT_EQ(nextQuestion(set, QuestionKind::Song, cards, clock()), jay);
}

TEST(Schedule, BoxesWaitsAndProgress) {
    const int64_t t = 1'000'000;
    QuizCard c = firstAnswer(SpeciesId(10), QuestionKind::Mark, true, t);
    EXPECT_EQ(c.box, 1);
    EXPECT_EQ(c.due, t + Day);
    for (int box = 2; box <= LeitnerBoxes + 2; ++box) c = answered(c, true, t);
    EXPECT_EQ(c.box, LeitnerBoxes);
    EXPECT_EQ(c.due, t + 16 * Day);
    EXPECT_EQ(answered(c, false, t), (QuizCard{SpeciesId(10), QuestionKind::Mark, 1, t}));
    EXPECT_EQ(firstAnswer(SpeciesId(10), QuestionKind::Mark, false, t).box, 1);

    const std::vector<QuizCard> cards = {
        {SpeciesId(10), QuestionKind::Mark, 3, t},
        {SpeciesId(20), QuestionKind::Mark, 2, t},
        {SpeciesId(30), QuestionKind::Picture, 5, t},  // another kind: new for marks
    };
    EXPECT_EQ(progressOf({SpeciesId(10), SpeciesId(20), SpeciesId(30), SpeciesId(10)},
                         QuestionKind::Mark, cards),
              (QuizProgress{1, 1, 1}));
    EXPECT_EQ(questionKindByName("song"), QuestionKind::Song);
    EXPECT_EQ(questionKindByName("Song"), std::nullopt);
}

}  // namespace
}  // namespace featherly
