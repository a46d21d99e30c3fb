#pragma once
// The quiz's spaced repetition: Leitner boxes, one card per species and kind of question. A
// card answered right moves up a box and waits longer before it is asked again (1, 2, 4, 8 and
// 16 days); a card answered wrong goes back to the first box and is due at once, so what is
// missed comes back before what is known. The clock is given, so the tests can move it.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "core/species.h"

namespace featherly {

enum class QuestionKind {
    Picture,  // picture -> name
    Song,     // song sketch -> name
    Mark,     // which mark tells these apart
};

// "picture", "song" and "mark": how the sightings database stores the kind.
const char* questionKindName(QuestionKind kind);
std::optional<QuestionKind> questionKindByName(std::string_view name);

inline constexpr int LeitnerBoxes = 5;
// The days a card waits in box 1..5 after a right answer.
inline constexpr std::array<int, LeitnerBoxes> BoxWaitDays = {1, 2, 4, 8, 16};
// From this box on a card counts as known.
inline constexpr int KnownBox = 3;

struct QuizCard {
    SpeciesId species;
    QuestionKind kind = QuestionKind::Picture;
    int box = 1;      // 1..LeitnerBoxes
    int64_t due = 0;  // seconds since 1970 (UTC) from which it is asked again
    bool operator==(const QuizCard&) const = default;
};

// Seconds since 1970, UTC.
using QuizClock = std::function<int64_t()>;
QuizClock systemQuizClock();

// A card after an answer at `now`: right moves it up a box (the last box keeps it) and makes
// it due after that box's wait; wrong puts it in box 1, due at once.
QuizCard answered(QuizCard card, bool right, int64_t now);
// A species' first answer makes its card: as answered() from box 0.
QuizCard firstAnswer(SpeciesId species, QuestionKind kind, bool right, int64_t now);

struct QuizProgress {
    int known = 0, learning = 0, fresh = 0;  // fresh: never answered ("new")
    bool operator==(const QuizProgress&) const = default;
};

// The progress of `set` for `kind`: known from KnownBox on, learning below it, new without a
// card.
QuizProgress progressOf(const std::vector<SpeciesId>& set, QuestionKind kind,
                        const std::vector<QuizCard>& cards);

// What to ask next from `set`: the cards due at `now`, the longest overdue and lowest box
// first, then the species never asked in the set's order; nothing when every card waits.
std::optional<SpeciesId> nextQuestion(const std::vector<SpeciesId>& set, QuestionKind kind,
                                      const std::vector<QuizCard>& cards, int64_t now);

}  // namespace featherly
