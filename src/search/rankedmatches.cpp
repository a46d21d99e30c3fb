#include "search/rankedmatches.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "core/text.h"
#include "search/catalogue.h"
#include "search/choicecounts.h"
#include "search/closematches.h"
#include "search/likelihood.h"
#include "search/markscan.h"
#include "search/texts.h"

namespace featherly {

// Every weight of the ranking, in one place. A species' weight is its fit (the product of its
// chosen marks' agreements) times its likelihood; only the ratios between weights matter, so
// each is best read against the others.
namespace weights {

// Agreement of one chosen mark. The record holding the entry agrees in full; a near entry
// agrees by its strength from near.txt. Anything else still keeps a little, so that no single
// mark, however wrong, removes a bird: a wrong mark costs a common bird about as much as
// being two abundance classes rarer does.
constexpr double Agrees = 1.0;
constexpr double Disagrees = 0.05;
// A songbird colour chosen for one part that the record gives another part (red on the breast
// when "underparts red" was chosen): the colour was seen, only placed on the wrong list.
constexpr double OnAnotherPart = 0.40;

// Likelihood by the commonest status entry that the chosen seasons accept. Each abundance
// class is two to five times likelier than the next, as a birder meets them: an abundant bird
// is met every outing, a rare one in a few outings a year.
constexpr double Abundant = 1.0;   // C
constexpr double Common = 0.5;     // F
constexpr double Uncommon = 0.2;   // U
constexpr double Rare = 0.05;      // R
constexpr double VeryRare = 0.01;  // X
// A vagrant has strayed far out of its range; whatever the options, it weighs least.
constexpr double Vagrant = 0.003;
// A species of the region that occurs in none of the chosen seasons: a late or early bird, or a
// season misjudged. Never more than its weight in its own season, so a vagrant stays lowest.
constexpr double OutOfSeason = 0.01;

}  // namespace weights

namespace {

char letterAt(std::string_view status, size_t n) { return n < status.size() ? status[n] : ' '; }

double entryWeight(char abundance, char statusLetter) {
    if (statusLetter == 'V') return weights::Vagrant;
    switch (abundance) {
        case 'C':
            return weights::Abundant;
        case 'F':
            return weights::Common;
        case 'R':
            return weights::Rare;
        case 'X':
            return weights::VeryRare;
        default:  // U, or a letter outside the table, which says nothing either way
            return weights::Uncommon;
    }
}

// The likelihood of a species with `status` (which occurs in the region) in `seasons`.
double presence(std::string_view status, const SeasonSet& seasons) {
    // Every entry of the chosen seasons counts, the vagrant and very rare ones included.
    SeasonOptions options;
    options.summer = seasons.summer ? 1 : 0;
    options.migrating = seasons.migrating ? 1 : 0;
    options.winter = seasons.winter ? 1 : 0;
    options.vagrants = 1;
    options.veryRare = 1;
    const uint8_t accepted = acceptedEntries(options, status);
    double inSeason = 0, anySeason = 0;
    for (size_t entry = 0; entry < 3; ++entry) {
        const char abundance = letterAt(status, 3 * entry),
                   letter = letterAt(status, 3 * entry + 1);
        if (letter == ' ') continue;
        const double w = entryWeight(abundance, letter);
        anySeason = std::max(anySeason, w);
        if (accepted & (1u << entry)) inSeason = std::max(inSeason, w);
    }
    if (inSeason > 0) return inSeason;
    return std::min(weights::OutOfSeason, anySeason > 0 ? anySeason : weights::Vagrant);
}

std::string joinedStatus(std::string_view status) {
    std::string text;
    for (const std::string& line : statusLines(status)) {
        const std::string t = trimmed(line);
        if (!t.empty()) text += (text.empty() ? "" : "; ") + t;
    }
    return text;
}

bool isSongbirdColour(const GroupVocabulary& vocabulary, const Mark& mark) {
    return vocabulary.searchType == searchtype::Songbird && mark.kind == MarkKind::List &&
           mark.criterion >= songbirdcriterion::FirstColour &&
           mark.criterion <= songbirdcriterion::LastColour;
}

// Whether two songbird colour lists are parts a birder may mix up: lists of the same frame
// (the upperparts, the underparts, the head), the upperparts' "Head" with the head's parts, and
// the throat with the breast. A colour seen on the bird is put on a neighbouring part's list,
// seldom on a far one (black wings for a black crown).
bool neighbouringParts(const Mark& a, const Mark& b) {
    if (a.frame == b.frame) return true;
    constexpr int UpperHead = 2, Breast = 8, FirstHeadPart = 12, Throat = 15;
    auto pair = [&](int x, int lo, int hi) {
        return (a.criterion == x && b.criterion >= lo && b.criterion <= hi) ||
               (b.criterion == x && a.criterion >= lo && a.criterion <= hi);
    };
    return pair(UpperHead, FirstHeadPart, Throat) || pair(Breast, Throat, Throat);
}

// What the ranking needs of one chosen mark, worked out once per ranking.
struct ChosenMark {
    size_t index = 0;  // in the vocabulary
    const Mark* mark = nullptr;
    int criterion = 0;  // the criterion chosen (a habitat: the one set to 1)
    int code = 0;       // its chosen code
    size_t entries = 0;
    const std::vector<uint8_t>* near = nullptr;  // strengths by held entry, or null
    std::array<int, 128> entryOfCode{};          // held code -> entry index, -1 for none
    bool colour = false;                         // a songbird colour list: parts count
};

// The agreement of a record that fails the chosen mark, as a factor, and the entry that
// made it near (-1 for none; for a songbird colour on another part, 1000 + that part's
// criterion).
struct Partial {
    double factor = weights::Disagrees;
    int nearEntry = -1;
};

Partial partialAgreement(const ChosenMark& c, const ScannedRecord& r,
                         const std::vector<ChosenMark>& colourLists) {
    Partial best;
    auto consider = [&](double factor, int entry) {
        if (factor > best.factor) best = {factor, entry};
    };
    if (c.mark->kind == MarkKind::OneOfFlags) {
        if (c.near)
            for (size_t e = 0; e < c.entries; ++e)
                if ((*c.near)[e] && r.marks[c.mark->entries[e].criterion] == 1)
                    consider((*c.near)[e] / 100.0, static_cast<int>(e));
        return best;
    }
    if (c.near) {
        const int held = r.marks[c.criterion];
        const int entry = held >= 0 && held < 128 ? c.entryOfCode[static_cast<size_t>(held)] : -1;
        const size_t column = entry >= 0 ? static_cast<size_t>(entry) : c.entries;  // none
        if ((*c.near)[column]) consider((*c.near)[column] / 100.0, entry);
    }
    if (c.colour) {
        for (const ChosenMark& part : colourLists)
            if (part.criterion != c.criterion && r.marks[part.criterion] == c.code &&
                neighbouringParts(*c.mark, *part.mark)) {
                consider(weights::OnAnotherPart, 1000 + part.criterion);
                break;
            }
    }
    return best;
}

struct Candidate {
    const ScannedRecord* record = nullptr;
    double fit = 0, weight = 0;
    size_t order = 0;
    std::vector<Partial> partials;  // by chosen mark, for the best record
};

std::string habitatsHeld(const Mark& mark, const ScannedRecord& r) {
    std::string text;
    for (const MarkEntry& e : mark.entries)
        if (r.marks[e.criterion] == 1) text += (text.empty() ? "" : "; ") + trimmed(e.text);
    return text.empty() ? "none given" : text;
}

}  // namespace

const char* agreementName(Agreement agreement) {
    switch (agreement) {
        case Agreement::Yes:
            return "yes";
        case Agreement::Near:
            return "near";
        case Agreement::No:
            return "no";
    }
    return "";
}

SeasonSet optionSeasons(const AppState& state) {
    return {state.includeSummer, state.includeMigrating, state.includeWinter};
}

bool anyMarkChosen(const AppState& state, const GroupVocabulary& vocabulary) {
    const MarkScan scan(state, vocabulary);
    for (size_t j = 0; j < scan.markCount(); ++j)
        if (scan.chosen(j)) return true;
    return false;
}

const NearEntries* programNearEntries(const std::string& programDirectory, FileError* error) {
    struct Loaded {
        std::optional<NearEntries> near;
        FileError error;
    };
    static std::map<std::string, Loaded> loaded;
    auto found = loaded.find(programDirectory);
    if (found == loaded.end()) {
        Loaded l;
        l.near = loadNearEntries(programDirectory, &l.error);
        found = loaded.emplace(programDirectory, std::move(l)).first;
    }
    if (!found->second.near && error) *error = found->second.error;
    return found->second.near ? &*found->second.near : nullptr;
}

std::string liveCountLine(const AppState& state, const GroupVocabulary& vocabulary,
                          const NearEntries* near) {
    std::string line = liveCountText(state, liveCount(state));
    if (near && anyMarkChosen(state, vocabulary)) {
        const auto ranked = rankedMatches(state, vocabulary, *near, optionSeasons(state));
        if (!ranked.empty())
            line += "; best match: " + trimmed(indexName(state, ranked.front().species));
    }
    return line;
}

int scoreSteps(int score) {
    if (score >= 40) return 5;
    if (score >= 20) return 4;
    if (score >= 10) return 3;
    if (score >= 4) return 2;
    return score >= 1 ? 1 : 0;
}

std::vector<RankedMatch> rankedMatches(const AppState& state, const GroupVocabulary& vocabulary,
                                       const NearEntries& near, const SeasonSet& seasons) {
    const MarkScan scan(state, vocabulary);

    std::vector<ChosenMark> chosen, colourLists;
    for (size_t j = 0; j < scan.markCount(); ++j) {
        const Mark& mark = vocabulary.marks[j];
        ChosenMark c;
        c.index = j;
        c.mark = &mark;
        c.entries = mark.entries.size();
        c.entryOfCode.fill(-1);
        for (size_t e = 0; e < mark.entries.size(); ++e)
            if (mark.entries[e].code >= 0 && mark.entries[e].code < 128)
                c.entryOfCode[static_cast<size_t>(mark.entries[e].code)] = static_cast<int>(e);
        c.colour = isSongbirdColour(vocabulary, mark);
        if (!scan.chosen(j)) {
            if (c.colour) {
                c.criterion = mark.criterion;
                colourLists.push_back(c);
            }
            continue;
        }
        size_t chosenEntry = c.entries;
        if (mark.kind == MarkKind::OneOfFlags) {
            for (size_t e = 0; e < mark.entries.size(); ++e)
                if (scan.criterion(mark.entries[e].criterion) == 1) {
                    chosenEntry = e;
                    c.criterion = mark.entries[e].criterion;
                    c.code = 1;
                    break;
                }
            if (chosenEntry == c.entries) continue;  // only a habitat set to 0: none to rank by
        } else {
            c.criterion = mark.criterion;
            c.code = scan.criterion(mark.criterion);
            const int e =
                c.code >= 0 && c.code < 128 ? c.entryOfCode[static_cast<size_t>(c.code)] : -1;
            if (e >= 0) chosenEntry = static_cast<size_t>(e);
        }
        if (chosenEntry < c.entries) c.near = near.row(vocabulary.searchType, j, chosenEntry);
        if (c.colour) colourLists.push_back(c);
        chosen.push_back(c);
    }

    // The best record of every species, by the product of its marks' agreements.
    std::vector<Candidate> candidates;
    std::vector<int> bySpecies(state.speciesIndex.size() + 1, -1);  // candidate by species
    const auto& records = scan.records();
    std::vector<Partial> partials(chosen.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const ScannedRecord& r = records[i];
        if (!occursInRegion(*r.status)) continue;
        double fit = 1.0;
        for (size_t m = 0; m < chosen.size(); ++m) {
            if (!((r.failed >> chosen[m].index) & 1u)) {
                partials[m] = {weights::Agrees, -1};
            } else {
                partials[m] = partialAgreement(chosen[m], r, colourLists);
            }
            fit *= partials[m].factor;
        }
        int& known = bySpecies[static_cast<size_t>(r.species - state.speciesIndex.data()) + 1];
        if (known < 0) {
            known = static_cast<int>(candidates.size());
            candidates.push_back({&r, fit, presence(*r.status, seasons), i, partials});
        } else if (fit > candidates[static_cast<size_t>(known)].fit) {
            Candidate& c = candidates[static_cast<size_t>(known)];
            c.record = &r;
            c.fit = fit;
            c.partials = partials;
        }
    }

    double total = 0;
    for (const Candidate& c : candidates) total += c.fit * c.weight;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         const double wa = a.fit * a.weight, wb = b.fit * b.weight;
                         if (wa != wb) return wa > wb;
                         return a.order < b.order;
                     });

    // Every candidate names the same chosen marks: looking each label up once per candidate
    // was a quarter of a search's whole time.
    std::vector<std::string> labels;
    labels.reserve(chosen.size());
    for (const ChosenMark& cm : chosen) labels.push_back(markLabel(vocabulary, *cm.mark));

    std::vector<RankedMatch> out;
    out.reserve(candidates.size());
    for (const Candidate& c : candidates) {
        const ScannedRecord& r = *c.record;
        RankedMatch match;
        match.species = SpeciesId(r.species->dataRecord);
        match.share = total > 0 ? c.fit * c.weight / total : 0;
        match.score = static_cast<int>(std::lround(match.share * 100));
        match.status = joinedStatus(*r.status);
        for (size_t m = 0; m < chosen.size(); ++m) {
            const ChosenMark& cm = chosen[m];
            const Mark& mark = *cm.mark;
            MarkAgreement a;
            a.label = labels[m];
            const Partial& p = c.partials[m];
            if (mark.kind == MarkKind::OneOfFlags) {
                const MarkEntry& wanted =
                    *std::find_if(mark.entries.begin(), mark.entries.end(),
                                  [&](const MarkEntry& e) { return e.criterion == cm.criterion; });
                a.chosen = trimmed(wanted.text);
                if (p.factor >= weights::Agrees) {
                    a.agreement = Agreement::Yes;
                    a.record = a.chosen;
                } else if (p.nearEntry >= 0) {
                    a.agreement = Agreement::Near;
                    a.record = trimmed(mark.entries[static_cast<size_t>(p.nearEntry)].text);
                } else {
                    a.record = habitatsHeld(mark, r);
                }
            } else {
                a.chosen = markCodeText(mark, cm.code);
                const int held = r.marks[cm.criterion];
                a.record = markCodeText(mark, held);
                if (p.factor >= weights::Agrees) {
                    a.agreement = Agreement::Yes;
                } else if (p.factor > weights::Disagrees) {
                    a.agreement = Agreement::Near;
                    if (p.nearEntry >= 1000) {
                        const int part = p.nearEntry - 1000;
                        for (const Mark& other : vocabulary.marks)
                            if (other.kind == MarkKind::List && other.criterion == part)
                                a.record = a.chosen + " on " + markLabel(vocabulary, other);
                    }
                }
            }
            match.marks.push_back(std::move(a));
        }
        out.push_back(std::move(match));
    }
    return out;
}

}  // namespace featherly
