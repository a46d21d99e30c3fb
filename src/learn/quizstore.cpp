/*
 * Converts quiz cards between their stored form, with a record number and kind name, and the
 * schedule's typed form.
 */
#include "learn/quizstore.h"

namespace featherly {

std::vector<QuizCard> quizCardsOf(const std::vector<StoredQuizCard>& stored) {
    std::vector<QuizCard> out;
    for (const StoredQuizCard& s : stored) {
        const SpeciesId species(s.dataRecord);
        const auto kind = questionKindByName(s.kind);
        // Of boxes 0 to 6, only 1 to 5 pass.
        if (!species || !kind || s.box < 1 || s.box > LeitnerBoxes) continue;
        out.push_back({species, *kind, s.box, s.due});
    }
    return out;
}

StoredQuizCard storedCard(const QuizCard& card) {
    return {card.species.dataRecord(), questionKindName(card.kind), card.box, card.due};
}

}  // namespace featherly
