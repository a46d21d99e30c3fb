/*
 * Builds a quiz question from a seeded generator. The look-alike choices are fetched first; then a
 * mark question takes its own path and returns early, while picture and song questions shuffle the
 * species themselves. Both paths read mark rows through the function the caller passes, so they
 * work with the real comparison or with fixed rows.
 */
#include "learn/quiz.h"

#include <algorithm>
#include <random>

#include "compare/comparison.h"

namespace featherly {

QuizMarkRows comparedMarkRows(const AppState& state) {
    // The state is captured by reference, so it must outlive the returned function.
    return [&state](SpeciesId a, SpeciesId b) {
        std::vector<QuizMarkRow> out;
        const Comparison c = compareSpecies(state, {a, b});
        if (c.columns.size() != 2) return out;
        for (const CompareRow& row : c.rows) {
            // Rows that merely differ are dropped: they neither tell the pair apart nor count as
            // shared.
            if (row.what != CompareRow::What::Mark || row.kind == CompareKind::Differs) continue;
            out.push_back({row.title, row.kind == CompareKind::TellsApart, row.cells[0].text(),
                           row.cells[1].text()});
        }
        return out;
    };
}

std::optional<QuizQuestion> makeQuestion(SpeciesId answer, const std::vector<SpeciesId>& pool,
                                         QuestionKind kind, LookAlikeFacts& facts,
                                         const QuizMarkRows& rows, uint32_t seed) {
    std::mt19937 random(seed);
    const auto choices = lookAlikeChoices(answer, pool, kind, 4, facts);
    if (choices.size() < 2) return std::nullopt;
    QuizQuestion q;
    q.kind = kind;
    q.answer = answer;
    if (kind == QuestionKind::Mark) {
        // The closest look-alike a mark tells apart.
        q.other = choices[1];
        const auto marks = rows(answer, q.other);
        // These point into `marks`, which must stay unchanged while they are used.
        std::vector<const QuizMarkRow*> telling, same;
        for (const QuizMarkRow& r : marks) (r.tellsApart ? telling : same).push_back(&r);
        if (telling.empty() || same.empty()) return std::nullopt;
        const QuizMarkRow* right = telling[random() % telling.size()];
        std::shuffle(same.begin(), same.end(), random);
        // Three shared marks and the telling one make four; shuffling first varies which three of,
        // say, five are kept.
        if (same.size() > 3) same.resize(3);
        q.marks.push_back(right->title);
        for (const QuizMarkRow* r : same) q.marks.push_back(r->title);
        std::shuffle(q.marks.begin(), q.marks.end(), random);
        q.right = static_cast<size_t>(std::find(q.marks.begin(), q.marks.end(), right->title) -
                                      q.marks.begin());
        for (const QuizMarkRow* r : telling) {
            q.telling.push_back(r->title + ": " + r->first + " / " + r->second);
            q.tellingOther.push_back(q.other);
        }
        return q;
    }
    q.choices = choices;
    std::shuffle(q.choices.begin(), q.choices.end(), random);
    q.right = static_cast<size_t>(std::find(q.choices.begin(), q.choices.end(), answer) -
                                  q.choices.begin());
    // Walks the unshuffled list, taking the first telling row of each look-alike; one without such
    // a row adds nothing.
    for (SpeciesId other : choices) {
        if (other == answer) continue;
        for (const QuizMarkRow& r : rows(answer, other))
            if (r.tellsApart) {
                q.telling.push_back(r.title + ": " + r.first + " / " + r.second);
                q.tellingOther.push_back(other);
                break;
            }
    }
    return q;
}

}  // namespace featherly
