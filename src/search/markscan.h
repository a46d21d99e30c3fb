#pragma once
// One pass over the loaded field-mark records that notes, for every record, which of the chosen
// marks of a group it fails. The live counts and the close matches both start from it: a record
// that fails no chosen mark is what the search compares today, one that fails exactly mark j is
// what it would compare if mark j were changed or cleared.
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "core/state.h"
#include "fieldmarks/vocabulary.h"
#include "search/likelihood.h"

namespace featherly {

struct ScannedRecord {
    const SpeciesIndexRecord* species = nullptr;
    const std::string* status = nullptr;  // regionStatus of the species' dataRecord
    const int16_t* marks = nullptr;       // marks[k] for k = 1..criteriaCount
    uint64_t failed = 0;                  // bit j: fails mark j of the vocabulary
    bool listed = false;  // its species passes the season tests as the options stand
};

class MarkScan {
public:
    // Reads the loaded kind (criteriaCount 9 or 34) against `vocabulary`'s marks. Records the
    // search would skip (species number or data record outside the tables) and records that
    // fail a chosen criterion that no mark of the vocabulary sets are left out: no choice in
    // the window can bring them in.
    MarkScan(const AppState& state, const GroupVocabulary& vocabulary);

    // The records in file order (at most recordCount of them).
    const std::vector<ScannedRecord>& records() const { return records_; }
    const GroupVocabulary& vocabulary() const { return vocabulary_; }
    // Criterion k of the loaded kind, AnyMark outside 1..criteriaCount.
    int criterion(int k) const;
    int criteriaCount() const { return count_; }
    // How many marks of the vocabulary the scan follows (all of them; at most 64).
    size_t markCount() const { return criteriaOf_.size(); }
    // Whether mark j has a criterion chosen.
    bool chosen(size_t j) const { return (chosen_ >> j) & 1u; }
    // The criteria that mark j sets (one, or one per entry for a frame of habitat options).
    const std::vector<int>& criteriaOf(size_t j) const { return criteriaOf_[j]; }

private:
    const GroupVocabulary& vocabulary_;
    const int* criteria_ = nullptr;
    int count_ = 0;
    uint64_t chosen_ = 0;
    std::vector<std::vector<int>> criteriaOf_;
    std::vector<ScannedRecord> records_;
};

// How many marks a failure mask names.
inline int failedCount(uint64_t mask) { return std::popcount(mask); }
// The one mark a mask of exactly one failure names.
inline size_t failedMark(uint64_t mask) { return static_cast<size_t>(std::countr_zero(mask)); }

}  // namespace featherly
