/*
 * Turns the near misses of a field-mark search into a short ranked list, each with its reason in
 * words. The main function walks the scanned records, drops species already listed or absent from
 * the region, and asks optionReason about records that pass every mark and markReason about those
 * that fail one. Both fill a CloseMatch, at most one is kept per species, and the list is sorted
 * before it is cut. The exact list must come from the same state, because the scan is made anew
 * from that state.
 */
#include "search/closematches.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "core/text.h"
#include "search/choicecounts.h"
#include "search/engine.h"
#include "search/likelihood.h"
#include "search/markscan.h"

namespace featherly {

namespace {

// An option's text is a description ("Plovers. Body shape distinctive. ..."); its first
// sentence names it well enough in a reason.
std::string shortText(const Mark& mark, const std::string& text) {
    if (mark.kind != MarkKind::Option) return trimmed(text);
    const auto stop = text.find(". ");
    return trimmed(stop == std::string::npos ? text : text.substr(0, stop));
}

// What code `code` means for `mark` (not for a frame of habitat options).
std::string codeWords(const Mark& mark, int code) {
    // A tick box has only two readings, so any code but 1 reads as no, while a yes/no pair keeps 0
    // for no and words other codes as none given.
    if (mark.kind == MarkKind::Flag) return code == 1 ? "yes" : "no";
    if (mark.kind == MarkKind::YesNo) return code == 1 ? "yes" : code == 0 ? "no" : "none given";
    for (const MarkEntry& e : mark.entries)
        if (e.code == code) return shortText(mark, e.text);
    return "none given";
}

struct Candidate {
    CloseMatch match;
    size_t order = 0;  // the record's place in the search
};

// Season and Option share class 0, so these two are ordered among themselves by abundance and
// search order, not by kind.
int rankClass(CloseReason r) { return r == CloseReason::Mark ? 1 : 0; }

struct SeasonChange {
    const char* word;
    bool SeasonOptions::*flag;
};
// The member pointers let one loop test and set each season. The order here is also the order of
// the words in a reason.
constexpr SeasonChange Seasons[] = {{"summer", &SeasonOptions::summer},
                                    {"migration", &SeasonOptions::migrating},
                                    {"winter", &SeasonOptions::winter}};

std::string joinedSeasons(const std::vector<const char*>& words) {
    std::string text;
    for (const char* w : words) text += (text.empty() ? "" : " and ") + std::string(w);
    return text;
}

// The seasons now off in which, each turned on by itself, `status` would pass under `base`.
std::vector<const char*> missedSeasons(const SeasonOptions& base, const std::string& status,
                                       SeasonOptions& relaxed) {
    std::vector<const char*> found;
    relaxed = base;
    for (const SeasonChange& s : Seasons) {
        if (base.*s.flag) continue;
        // Each season is tried alone from base, not on top of those already found, so every word
        // returned is enough by itself, while relaxed gathers them all. If none is found, relaxed
        // equals base.
        SeasonOptions tried = base;
        tried.*s.flag = true;
        if (acceptedEntries(tried, status)) {
            found.push_back(s.word);
            relaxed.*s.flag = true;
        }
    }
    return found;
}

// Why a species whose record passes every chosen mark is not listed, when only the seasons or
// the rarity options keep it out; false when no choice of them would list it.
bool optionReason(const AppState& state, const std::string& status, CloseMatch& match) {
    const SeasonOptions base = seasonOptions(state);
    SeasonOptions relaxed;
    std::vector<const char*> seasons = missedSeasons(base, status, relaxed);
    const std::string chosenSeasons =
        chosenSeasonsText(state).empty() ? "all" : chosenSeasonsText(state);
    if (!seasons.empty()) {
        match.reason = CloseReason::Season;
        match.differs.push_back({"Seasons", chosenSeasons, joinedSeasons(seasons)});
        match.why = "in " + joinedSeasons(seasons);
        match.abundance = occurrence(relaxed, status).rank;
        return true;
    }
    struct RarityChange {
        bool vagrants, veryRare;
    };
    // Rarity changes alone come before those with a season, so a season is named only when it is
    // needed. With winter and very rare species off, the status XW- passes neither by a season
    // alone nor in the first round; in the second, very rare plus winter accepts it, giving "very
    // rare, in winter".
    for (bool withSeasons : {false, true}) {
        for (RarityChange change :
             {RarityChange{true, false}, RarityChange{false, true}, RarityChange{true, true}}) {
            if ((change.vagrants && base.vagrants) || (change.veryRare && base.veryRare)) continue;
            SeasonOptions tried = base;
            if (change.vagrants) tried.vagrants = true;
            if (change.veryRare) tried.veryRare = true;
            if (withSeasons) {
                seasons = missedSeasons(tried, status, relaxed);
                if (seasons.empty()) continue;
                // From here tried also holds the seasons found, so the abundance below is ranked
                // by the entries the whole change would accept.
                tried = relaxed;
            } else if (!acceptedEntries(tried, status)) {
                continue;
            }
            match.reason = CloseReason::Option;
            std::string words;
            // Very rare goes first so that both options together read "very rare vagrant".
            if (change.veryRare) {
                match.differs.push_back({"Very Rare Species", "not included", "very rare"});
                words = "very rare";
            }
            if (change.vagrants) {
                match.differs.push_back({"Vagrants", "not included", "vagrant"});
                words += words.empty() ? "vagrant" : " vagrant";
            }
            if (withSeasons) {
                match.differs.push_back({"Seasons", chosenSeasons, joinedSeasons(seasons)});
                words += ", in " + joinedSeasons(seasons);
            }
            match.why = words;
            match.abundance = occurrence(tried, status).rank;
            return true;
        }
    }
    return false;
}

// Why a record that fails only mark j is close, or false when it is not (a size two or more
// classes off).
bool markReason(const MarkScan& scan, size_t j, const ScannedRecord& r, CloseMatch& match) {
    const Mark& mark = scan.vocabulary().marks[j];
    // Mark j must be the one that failed. Its first chosen criterion with a differing code gives
    // the reason; criteria at AnyMark or above are open and are passed over.
    for (int k : scan.criteriaOf(j)) {
        const int wanted = scan.criterion(k);
        const int held = r.marks[k];
        if (wanted >= AnyMark || wanted == held) continue;
        const std::string label = markLabel(scan.vocabulary(), mark);
        // A size below 1 counts as not given and is not close. With 3 chosen, a held 2 is one
        // class off and goes on, while a held 1 is two off and is refused.
        if (mark.sizeClass && (held < 1 || std::abs(wanted - held) != 1)) return false;
        Difference d{label, {}, {}};
        // Here the entry that owns criterion k supplies the words, so a chosen Sandy Beaches
        // against a record holding 0 gives "not Sandy Beaches".
        if (mark.kind == MarkKind::OneOfFlags) {
            std::string text;
            for (const MarkEntry& e : mark.entries)
                if (e.criterion == k) text = trimmed(e.text);
            d.chosen = wanted == 1 ? text : "not " + text;
            d.record = held == 1 ? text : "not " + text;
        } else {
            d.chosen = codeWords(mark, wanted);
            d.record = codeWords(mark, held);
        }
        match.reason = CloseReason::Mark;
        match.why = label + ": " + d.record;
        match.differs.push_back(std::move(d));
        return true;
    }
    return false;
}

}  // namespace

const char* closeReasonName(CloseReason reason) {
    switch (reason) {
        case CloseReason::Season:
            return "season";
        case CloseReason::Option:
            return "option";
        case CloseReason::Mark:
            return "mark";
    }
    return "";
}

std::string markCodeText(const Mark& mark, int code) { return codeWords(mark, code); }

std::string markLabel(const GroupVocabulary& vocabulary, const Mark& mark) {
    const std::string label = trimmed(mark.label);
    // The comparison is by address, so mark must be an element of vocabulary itself; a copy would
    // get the frame form even where its label is unique.
    if (findMark(vocabulary, label) == &mark) return label;
    return trimmed(mark.frame) + "/" + label;
}

std::vector<CloseMatch> closeMatches(const AppState& state, const GroupVocabulary& vocabulary) {
    return closeMatches(state, vocabulary, runSearch(state));
}

std::vector<CloseMatch> closeMatches(const AppState& state, const GroupVocabulary& vocabulary,
                                     const std::vector<SpeciesId>& exact) {
    if (exact.size() >= CloseMatchLimit) return {};
    const std::set<SpeciesId> listed(exact.begin(), exact.end());
    const SeasonOptions options = seasonOptions(state);
    const MarkScan scan(state, vocabulary);

    std::vector<Candidate> candidates;
    // Holds positions in candidates, which stay right while the vector grows; they lose their
    // meaning once it is sorted.
    std::map<SpeciesId, size_t> bySpecies;
    const auto& records = scan.records();
    for (size_t i = 0; i < records.size(); ++i) {
        const ScannedRecord& r = records[i];
        const SpeciesId species(r.species->dataRecord);
        if (listed.count(species) || !occursInRegion(*r.status)) continue;
        const auto known = bySpecies.find(species);
        // A species keeps its first reason, unless a later record passes every mark.
        if (known != bySpecies.end() &&
            (candidates[known->second].match.reason != CloseReason::Mark || r.failed != 0))
            continue;
        CloseMatch match;
        if (r.failed == 0) {
            // Every mark passes; the species is out only because of the seasons or options.
            if (r.listed || !optionReason(state, *r.status, match)) continue;
        } else if (failedCount(r.failed) == 1 && r.listed) {
            // The record is also required to be listed, so this one mark is all that stands in its
            // way, and its abundance is ranked under the options as they stand.
            if (!markReason(scan, failedMark(r.failed), r, match)) continue;
            match.abundance = occurrence(options, *r.status).rank;
        } else {
            continue;
        }
        match.species = species;
        if (known != bySpecies.end()) {
            candidates[known->second] = Candidate{std::move(match), i};
        } else {
            bySpecies.emplace(species, candidates.size());
            candidates.push_back(Candidate{std::move(match), i});
        }
    }
    // The highest abundance goes first within a class, and equal ranks keep the order of the scan.
    // Sorting must come before the cut below: of six candidates the one ranked last is dropped,
    // not the one found last.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         if (rankClass(a.match.reason) != rankClass(b.match.reason))
                             return rankClass(a.match.reason) < rankClass(b.match.reason);
                         if (a.match.abundance != b.match.abundance)
                             return a.match.abundance > b.match.abundance;
                         return a.order < b.order;
                     });
    std::vector<CloseMatch> out;
    for (size_t i = 0; i < candidates.size() && i < CloseMatchLimit; ++i)
        out.push_back(std::move(candidates[i].match));
    return out;
}

}  // namespace featherly
