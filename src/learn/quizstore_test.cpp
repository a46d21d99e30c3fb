// The quiz's cards through the sightings log: what is answered is there the next time.
#include "learn/quizstore.h"

#include <gtest/gtest.h>

#include "log/testlog.h"

namespace featherly {
namespace {

TEST(QuizStore, CardsSurviveTheLogAndStrangeOnesAreLeftOut) {
    testing::TemporaryHome home("quizstore");
    const std::string path = home.dataDirectory() + "/sightings.db";
    const int64_t now = 1'700'000'000;
    const QuizCard missed = firstAnswer(SpeciesId(40), QuestionKind::Song, false, now);
    const QuizCard known =
        answered(firstAnswer(SpeciesId(30), QuestionKind::Picture, true, now), true, now);
    {
        FileError error;
        auto log = SightingsLog::open(path, &error);
        ASSERT_TRUE(log) << error.message();
        ASSERT_TRUE(log->saveQuizCard(storedCard(missed), &error)) << error.message();
        ASSERT_TRUE(log->saveQuizCard(storedCard(known), &error)) << error.message();
        ASSERT_TRUE(log->saveQuizCard({0, "song", 1, now}, &error));
        ASSERT_TRUE(log->saveQuizCard({50, "call", 1, now}, &error));
        ASSERT_TRUE(log->saveQuizCard({50, "mark", 9, now}, &error));
    }
    FileError error;
    auto log = SightingsLog::open(path, &error);
    ASSERT_TRUE(log) << error.message();
    const auto cards = quizCardsOf(*log->quizCards(&error));
    EXPECT_EQ(cards, (std::vector<QuizCard>{known, missed}));
    // The missed song comes back before a species never asked its song.
    EXPECT_EQ(nextQuestion({SpeciesId(30), SpeciesId(40)}, QuestionKind::Song, cards, now + 1),
              SpeciesId(40));
}

}  // namespace
}  // namespace featherly
