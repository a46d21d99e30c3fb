#pragma once
// The choices of a quiz question: the answer and real look-alikes, never strangers. A
// look-alike is in a group with the answer and shares marks with it, as the comparison reads
// them; the ones sharing most come first. What the question shows decides what may be offered:
// a picture question leaves out a choice drawn the same as another, a song question one whose
// sketch sounds the same as another's, and "which mark tells these apart" a species no mark
// row tells apart from the answer.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/species.h"
#include "core/state.h"
#include "learn/schedule.h"

namespace featherly {

// What the choice needs to know of two species.
class LookAlikeFacts {
public:
    virtual ~LookAlikeFacts() = default;
    // The marks the two share when a group holds both; nothing when none does.
    virtual std::optional<int> sharedMarks(SpeciesId a, SpeciesId b) = 0;
    // Whether a mark row tells them apart.
    virtual bool markTellsApart(SpeciesId a, SpeciesId b) = 0;
    // What the species' picture and song sketch are, as bytes to compare; empty for none.
    virtual std::string picture(SpeciesId s) = 0;
    virtual std::string sketch(SpeciesId s) = 0;
};

// The answer and up to `count` - 1 look-alikes from `pool` (the answer itself and repeats left
// out), sharing most marks first; only the answer when no look-alike qualifies, and nothing
// when the question cannot be asked of the answer (no picture, no sketch).
std::vector<SpeciesId> lookAlikeChoices(SpeciesId answer, const std::vector<SpeciesId>& pool,
                                        QuestionKind kind, size_t count, LookAlikeFacts& facts);

// The facts of the program directory's data: the comparison of each pair (compare's rows), the
// picture and sketch files' bytes. Each pair and file is read once.
std::unique_ptr<LookAlikeFacts> dataLookAlikeFacts(const AppState& state);

}  // namespace featherly
