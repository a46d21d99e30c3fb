/*
 * Walks the loaded field-mark records once and notes which chosen marks each one fails, as bits of
 * a 64-bit mask. The constructor picks the criteria array by criteriaCount, maps each mark to its
 * criteria, gathers the chosen criteria no mark covers, and only then runs scanRecords. The
 * results point into the state's tables and the vocabulary is held by reference, so both must
 * outlive the scan and the tables must not be reloaded meanwhile.
 */
#include "search/markscan.h"

#include <algorithm>

#include "search/catalogue.h"

namespace featherly {

namespace {

template <class R>
void scanRecords(const AppState& state, const std::vector<R>& records, size_t limit,
                 const int* criteria, const std::vector<std::vector<int>>& marks, uint64_t chosen,
                 const std::vector<int>& loose, std::vector<ScannedRecord>& out) {
    const SeasonOptions options = seasonOptions(state);
    const size_t n = std::min(records.size(), limit);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const R& record = records[i];
        const SpeciesIndexRecord* species = indexEntry(state, record.speciesNumber);
        if (!species) continue;
        const int dataRecord = species->dataRecord;
        // dataRecord indexes regionStatus directly from 1, so a table of size 5 serves records 1
        // to 4.
        if (dataRecord < 1 || static_cast<size_t>(dataRecord) >= state.regionStatus.size())
            continue;
        // A mismatch on a loose criterion has no bit to report it, so it drops the record
        // altogether.
        bool blocked = false;
        for (int k : loose)
            blocked = blocked || criteria[k] != record.marks[static_cast<size_t>(k)];
        if (blocked) continue;
        ScannedRecord scanned;
        scanned.species = species;
        scanned.status = &state.regionStatus[static_cast<size_t>(dataRecord)];
        scanned.marks = record.marks.data();
        for (size_t j = 0; j < marks.size(); ++j) {
            if (!((chosen >> j) & 1u)) continue;
            for (int k : marks[j])
                if (criteria[k] < AnyMark && criteria[k] != record.marks[static_cast<size_t>(k)]) {
                    // One mismatch fails the whole mark: failing marks 0 and 3 gives 1 + 8 = 9.
                    // The 64-bit one is needed for shifts past 31.
                    scanned.failed |= uint64_t{1} << j;
                    break;
                }
        }
        // Out-of-season records are kept and only flagged, so callers can still weigh them.
        scanned.listed = acceptedEntries(options, *scanned.status) != 0;
        out.push_back(scanned);
    }
}

}  // namespace

MarkScan::MarkScan(const AppState& state, const GroupVocabulary& vocabulary)
    : vocabulary_(vocabulary) {
    if (state.criteriaCount == static_cast<int>(FieldMarkRecord::MarkCount)) {
        criteria_ = state.groupCriteria.data();
        count_ = state.criteriaCount;
    } else if (state.criteriaCount == static_cast<int>(SongbirdMarkRecord::MarkCount)) {
        criteria_ = state.songbirdCriteria.data();
        count_ = state.criteriaCount;
    }
    std::vector<bool> covered(static_cast<size_t>(count_) + 1, false);
    // The masks have 64 bits. A chosen criterion set only by a later mark counts as loose below.
    for (size_t j = 0; j < vocabulary.marks.size() && j < 64; ++j) {
        const Mark& mark = vocabulary.marks[j];
        std::vector<int> ks;
        if (mark.kind == MarkKind::OneOfFlags) {
            for (const MarkEntry& e : mark.entries) ks.push_back(e.criterion);
        } else {
            ks.push_back(mark.criterion);
        }
        // This also guards the null criteria_: when criteriaCount fits neither kind, count_ is 0
        // and every k is removed before it is read.
        ks.erase(std::remove_if(ks.begin(), ks.end(), [&](int k) { return k < 1 || k > count_; }),
                 ks.end());
        for (int k : ks) {
            covered[static_cast<size_t>(k)] = true;
            if (criteria_[k] < AnyMark) chosen_ |= uint64_t{1} << j;
        }
        // Pushed even when empty, so that index j stays the same as in the vocabulary.
        criteriaOf_.push_back(std::move(ks));
    }
    // A criterion that no mark sets takes part in the search all the same when it is chosen.
    std::vector<int> loose;
    for (int k = 1; k <= count_; ++k)
        if (!covered[static_cast<size_t>(k)] && criteria_[k] < AnyMark) loose.push_back(k);
    if (!criteria_) return;
    // A negative count must become 0 before the cast, which would otherwise turn it into a huge
    // limit.
    const size_t limit = static_cast<size_t>(std::max<int>(state.recordCount, 0));
    if (count_ == static_cast<int>(FieldMarkRecord::MarkCount))
        scanRecords(state, state.groupRecords, limit, criteria_, criteriaOf_, chosen_, loose,
                    records_);
    else
        scanRecords(state, state.songbirdRecords, limit, criteria_, criteriaOf_, chosen_, loose,
                    records_);
}

int MarkScan::criterion(int k) const {
    return criteria_ && k >= 1 && k <= count_ ? criteria_[k] : AnyMark;
}

}  // namespace featherly
