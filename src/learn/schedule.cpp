/*
 * Moves cards between boxes and picks what to ask, working on values and a time the caller passes
 * in. Nothing here keeps a card: answered() returns the changed copy, which the caller must put
 * back for progressOf and nextQuestion to see it. Those two first index the cards of one kind by
 * species, with pointers into the caller's vector.
 */
#include "learn/schedule.h"

#include <algorithm>
#include <chrono>

namespace featherly {

const char* questionKindName(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::Picture:
            return "picture";
        case QuestionKind::Song:
            return "song";
        case QuestionKind::Mark:
            return "mark";
    }
    return "picture";
}

std::optional<QuestionKind> questionKindByName(std::string_view name) {
    // Matches against questionKindName, so both directions share one spelling, case included; a
    // new kind must join this list too.
    for (QuestionKind k : {QuestionKind::Picture, QuestionKind::Song, QuestionKind::Mark})
        if (name == questionKindName(k)) return k;
    return std::nullopt;
}

QuizClock systemQuizClock() {
    return [] {
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
    };
}

QuizCard answered(QuizCard card, bool right, int64_t now) {
    constexpr int64_t Day = 24 * 60 * 60;
    if (!right) {
        card.box = 1;
        // nextQuestion skips only cards due after `now`, so a missed card can return within the
        // same second.
        card.due = now;
        return card;
    }
    // From box 1 a card goes to box 2 and waits 2 days; from box 5 it stays there and waits 16.
    card.box = std::clamp(card.box + 1, 1, LeitnerBoxes);
    card.due = now + BoxWaitDays[static_cast<size_t>(card.box - 1)] * Day;
    return card;
}

QuizCard firstAnswer(SpeciesId species, QuestionKind kind, bool right, int64_t now) {
    QuizCard card{species, kind, 0, now};
    return answered(card, right, now);
}

namespace {

std::map<SpeciesId, const QuizCard*> cardsOf(QuestionKind kind,
                                             const std::vector<QuizCard>& cards) {
    std::map<SpeciesId, const QuizCard*> out;
    // If a species has two cards of this kind, the later one counts.
    for (const QuizCard& c : cards)
        if (c.kind == kind) out[c.species] = &c;
    return out;
}

}  // namespace

QuizProgress progressOf(const std::vector<SpeciesId>& set, QuestionKind kind,
                        const std::vector<QuizCard>& cards) {
    const auto bySpecies = cardsOf(kind, cards);
    QuizProgress p;
    std::set<SpeciesId> counted;
    for (SpeciesId s : set) {
        if (!counted.insert(s).second) continue;
        const auto c = bySpecies.find(s);
        if (c == bySpecies.end())
            ++p.fresh;
        else if (c->second->box >= KnownBox)
            ++p.known;
        else
            ++p.learning;
    }
    return p;
}

std::optional<SpeciesId> nextQuestion(const std::vector<SpeciesId>& set, QuestionKind kind,
                                      const std::vector<QuizCard>& cards, int64_t now) {
    const auto bySpecies = cardsOf(kind, cards);
    const QuizCard* best = nullptr;
    std::optional<SpeciesId> fresh;
    for (SpeciesId s : set) {
        const auto c = bySpecies.find(s);
        if (c == bySpecies.end()) {
            if (!fresh) fresh = s;
            continue;
        }
        const QuizCard* card = c->second;
        if (card->due > now) continue;
        // A card due at 100 in box 3 goes before one due at 200 in box 1; the box decides only
        // between equal times.
        if (!best || card->due < best->due || (card->due == best->due && card->box < best->box))
            best = card;
    }
    if (best) return best->species;
    return fresh;
}

}  // namespace featherly
