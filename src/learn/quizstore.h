#pragma once
// The quiz's cards as the sightings log keeps them (StoredQuizCard) and as the schedule reads
// them (QuizCard).
#include <vector>

#include "learn/schedule.h"
#include "log/sightingslog.h"

namespace featherly {

// The stored cards the schedule can use: a card of no species of the catalogue, of a kind
// this version does not ask, or of a box outside 1..LeitnerBoxes is left out (a newer
// Featherly may have written it; it stays in the log as it is).
std::vector<QuizCard> quizCardsOf(const std::vector<StoredQuizCard>& stored);
StoredQuizCard storedCard(const QuizCard& card);

}  // namespace featherly
