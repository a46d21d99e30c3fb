/*
 * Counts, in one pass over the scanned records, what the search would list now and what it would
 * list after a change to any single mark. The scan tells which marks a record fails: one that
 * fails none is offered to the current tally and to every mark, one that fails a single mark only
 * to that mark, and the rest to nothing, because one change cannot bring them in. The text
 * functions word a count with its region and seasons.
 */
#include "search/choicecounts.h"

#include <array>

#include "core/text.h"
#include "search/engine.h"
#include "search/markscan.h"

namespace featherly {

namespace {

// One list that a choice would produce, built the way the search builds it: a record adds its
// species unless that species was the last one added.
struct Tally {
    int count = 0;
    // Points at the name inside the species record instead of copying it, so that record must
    // outlive the tally.
    const std::string* lastAdded = nullptr;

    // Records must arrive in search order, as only the last added species is remembered: listed
    // records A, A, B, A count 3. An unlisted record leaves lastAdded alone, so A, unlisted B, A
    // counts 1.
    void offer(const ScannedRecord& r) {
        if (!r.listed) return;
        const std::string& name = r.species->indexName;
        if (lastAdded && *lastAdded == name) return;
        ++count;
        lastAdded = &name;
    }
};

// Entry index of each code (0..99) of a mark that stores one criterion; -1 for none.
std::array<int8_t, AnyMark> entryByCode(const Mark& mark) {
    std::array<int8_t, AnyMark> table;
    table.fill(-1);
    // The bound of 127 keeps e within int8_t, and a code already taken keeps its first entry.
    for (size_t e = 0; e < mark.entries.size() && e < 127; ++e) {
        const int code = mark.entries[e].code;
        if (code >= 0 && code < AnyMark && table[static_cast<size_t>(code)] < 0)
            table[static_cast<size_t>(code)] = static_cast<int8_t>(e);
    }
    return table;
}

}  // namespace

int liveCount(const AppState& state) { return static_cast<int>(runSearch(state).size()); }

ChoiceCounts choiceCounts(const AppState& state, const GroupVocabulary& vocabulary) {
    const MarkScan scan(state, vocabulary);
    const size_t markTotal = scan.markCount();

    // Tallies of mark j: [0] the mark cleared, [1 + e] entry e chosen.
    std::vector<std::vector<Tally>> tallies(markTotal);
    std::vector<std::array<int8_t, AnyMark>> codes(markTotal);
    for (size_t j = 0; j < markTotal; ++j) {
        const Mark& mark = vocabulary.marks[j];
        tallies[j].resize(mark.entries.size() + 1);
        codes[j] = entryByCode(mark);
    }
    Tally current;

    // Expects a record that fails no mark, or only mark j. With mark j cleared such a record
    // passes, so the cleared tally is offered it whatever code it holds.
    auto offerTo = [&](size_t j, const ScannedRecord& r) {
        const Mark& mark = vocabulary.marks[j];
        std::vector<Tally>& t = tallies[j];
        t[0].offer(r);
        const std::vector<int>& ks = scan.criteriaOf(j);
        if (ks.empty()) return;
        if (mark.kind == MarkKind::OneOfFlags) {
            // Each entry here has its own criterion, so one record can count for several entries:
            // holding the codes of entries 0 and 2, it is offered to t[1] and t[3].
            for (size_t e = 0; e < mark.entries.size(); ++e) {
                const MarkEntry& entry = mark.entries[e];
                if (entry.criterion >= 1 && entry.criterion <= scan.criteriaCount() &&
                    r.marks[entry.criterion] == entry.code)
                    t[e + 1].offer(r);
            }
            return;
        }
        const int code = r.marks[ks.front()];
        if (code < 0 || code >= AnyMark) return;
        const int e = codes[j][static_cast<size_t>(code)];
        if (e >= 0) t[static_cast<size_t>(e) + 1].offer(r);
    };

    for (const ScannedRecord& r : scan.records()) {
        if (r.failed == 0) {
            current.offer(r);
            for (size_t j = 0; j < markTotal; ++j) offerTo(j, r);
        } else if (failedCount(r.failed) == 1) {
            offerTo(failedMark(r.failed), r);
        }
    }

    ChoiceCounts counts;
    counts.current = current.count;
    counts.marks.resize(vocabulary.marks.size());
    for (size_t j = 0; j < markTotal; ++j) {
        MarkCounts& m = counts.marks[j];
        m.cleared = tallies[j][0].count;
        for (size_t e = 1; e < tallies[j].size(); ++e) m.entries.push_back(tallies[j][e].count);
    }
    return counts;
}

std::string chosenSeasonsText(const AppState& state) {
    const bool summer = state.includeSummer, migrating = state.includeMigrating,
               winter = state.includeWinter;
    // An empty result stands for no restriction. Past the next check at most two words are joined,
    // so "a and b" is the longest form.
    if (summer && migrating && winter) return {};
    if (!summer && !migrating && !winter) return "no season";
    std::string text;
    auto add = [&](bool on, const char* word) {
        if (!on) return;
        if (!text.empty()) text += " and ";
        text += word;
    };
    add(summer, "summer");
    add(migrating, "migration");
    add(winter, "winter");
    return text;
}

std::string liveCountText(const AppState& state, int count) {
    std::string text = std::to_string(count) + (count == 1 ? " species matches" : " species match");
    text += " in " + trimmed(state.regionName);
    const std::string seasons = chosenSeasonsText(state);
    if (seasons == "no season")
        text += " (no season chosen)";
    else if (!seasons.empty())
        text += " in " + seasons;
    return text;
}

}  // namespace featherly
