#pragma once
// One quiz question and what is drilled: the sets to learn, and the question made from the
// answer the schedule picked, its look-alike choices and, for "which mark tells these apart",
// the mark rows of the comparison.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/species.h"
#include "core/state.h"
#include "learn/lookalikes.h"
#include "learn/schedule.h"

namespace featherly {

// A row of the comparison of two species: its title and whether it tells them apart, with
// the two cells' texts.
struct QuizMarkRow {
    std::string title;
    bool tellsApart = false;
    std::string first, second;
};
using QuizMarkRows = std::function<std::vector<QuizMarkRow>(SpeciesId, SpeciesId)>;
// The mark rows compare.h gives for the pair, with the state's data.
QuizMarkRows comparedMarkRows(const AppState& state);

struct QuizQuestion {
    QuestionKind kind = QuestionKind::Picture;
    SpeciesId answer;
    // Picture and song: the species to choose from, the answer among them.
    std::vector<SpeciesId> choices;
    // Which mark: the look-alike the answer is told from, and the marks to choose from.
    SpeciesId other;
    std::vector<std::string> marks;
    size_t right = 0;  // the index of the right choice or mark
    // After the answer: the marks that tell the answer from the other choices, "TITLE: A / B".
    std::vector<std::string> telling;
    std::vector<SpeciesId> tellingOther;  // for each of `telling`, the look-alike it is about
};

// Makes the question of `answer` from `pool`'s look-alikes; at most four choices, shuffled by
// `seed`. Nothing when it cannot be asked fairly: no look-alike to choose from, no picture or
// sketch of the answer, or (which mark) no look-alike that a mark row tells apart, or no mark
// the two share to offer beside the telling one.
std::optional<QuizQuestion> makeQuestion(SpeciesId answer, const std::vector<SpeciesId>& pool,
                                         QuestionKind kind, LookAlikeFacts& facts,
                                         const QuizMarkRows& rows, uint32_t seed);

}  // namespace featherly
