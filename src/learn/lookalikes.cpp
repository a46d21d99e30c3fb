/*
 * Picks quiz choices in two passes: the pool is first reduced to species sharing marks with the
 * answer, then the ranked candidates are taken until the count is reached, skipping any that would
 * show the same as one already taken. The facts come through an interface; the implementation here
 * works them out from the program's data on first request and keeps them, so repeated questions do
 * not repeat comparisons or file reads.
 */
#include "learn/lookalikes.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "compare/comparison.h"
#include "search/speciesview.h"

namespace featherly {

std::vector<SpeciesId> lookAlikeChoices(SpeciesId answer, const std::vector<SpeciesId>& pool,
                                        QuestionKind kind, size_t count, LookAlikeFacts& facts) {
    // A Mark question shows neither file, so it gets an empty string and the checks on it are
    // bypassed for that kind.
    const auto shows = [&](SpeciesId s) {
        if (kind == QuestionKind::Picture) return facts.picture(s);
        if (kind == QuestionKind::Song) return facts.sketch(s);
        return std::string();
    };
    if (!answer || (kind != QuestionKind::Mark && shows(answer).empty())) return {};
    struct Candidate {
        SpeciesId species;
        int shared;
    };
    std::vector<Candidate> candidates;
    // Starting with the answer makes the failed insert below drop both the answer's own place in
    // the pool and repeats.
    std::set<SpeciesId> seen = {answer};
    for (SpeciesId s : pool) {
        if (!s || !seen.insert(s).second) continue;
        const auto shared = facts.sharedMarks(answer, s);
        // No common group and a common group with zero shared marks are different results, but
        // both rule the species out.
        if (!shared || *shared <= 0) continue;
        if (kind == QuestionKind::Mark && !facts.markTellsApart(answer, s)) continue;
        candidates.push_back({s, *shared});
    }
    // Stable, so species sharing equally many marks keep their order in the pool.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.shared > b.shared; });
    std::vector<SpeciesId> choices = {answer};
    // The answer's bytes count as shown from the start. If sketches 2, 3 and 4 are ranked in that
    // order and 4 equals 2, then 2 and 3 are taken and 4 is passed over for the next candidate.
    std::vector<std::string> shown = {shows(answer)};
    for (const Candidate& c : candidates) {
        if (choices.size() >= count) break;
        if (kind != QuestionKind::Mark) {
            const std::string what = shows(c.species);
            // A choice that looks or sounds like another could not be told from it here.
            if (what.empty() || std::find(shown.begin(), shown.end(), what) != shown.end())
                continue;
            shown.push_back(what);
        }
        choices.push_back(c.species);
    }
    return choices;
}

namespace {

std::string fileBytes(const std::string& path) {
    // An empty path or a file that does not open gives an empty string, which the choice treats as
    // nothing to show.
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DataFacts : public LookAlikeFacts {
public:
    explicit DataFacts(const AppState& state) : state_(state) {}

    std::optional<int> sharedMarks(SpeciesId a, SpeciesId b) override { return pair(a, b).shared; }
    bool markTellsApart(SpeciesId a, SpeciesId b) override { return pair(a, b).tellsApart; }
    std::string picture(SpeciesId s) override { return file(s, true); }
    std::string sketch(SpeciesId s) override { return file(s, false); }

private:
    struct Pair {
        std::optional<int> shared;
        bool tellsApart = false;
    };

    const Pair& pair(SpeciesId a, SpeciesId b) {
        // The smaller id goes first, so (a, b) and (b, a) share one entry. The key holds
        // references to the parameters, valid during this call; the map stores its own copies.
        const auto key = std::minmax(a, b);
        const auto found = pairs_.find(key);
        if (found != pairs_.end()) return found->second;
        Pair p;
        const Comparison c = compareSpecies(state_, {a, b});
        if (c.columns.size() == 2) {
            const auto& x = c.columns[0].searchTypes;
            const auto& y = c.columns[1].searchTypes;
            const bool together = std::any_of(x.begin(), x.end(), [&](int t) {
                return std::find(y.begin(), y.end(), t) != y.end();
            });
            // Without a common search type, `shared` stays unset and `tellsApart` false, whatever
            // the rows say. With one, `shared` is set even when it is 0.
            if (together) {
                int shared = 0;
                for (const CompareRow& row : c.rows) {
                    if (row.what != CompareRow::What::Mark) continue;
                    if (row.kind == CompareKind::Same) ++shared;
                    if (row.kind == CompareKind::TellsApart) p.tellsApart = true;
                }
                p.shared = shared;
            }
        }
        // Later insertions into a std::map do not move its entries, so the returned reference
        // stays valid.
        return pairs_.emplace(key, p).first->second;
    }

    std::string file(SpeciesId s, bool picture) {
        auto& cache = picture ? pictures_ : sketches_;
        const auto found = cache.find(s);
        if (found != cache.end()) return found->second;
        std::string bytes;
        if (const auto view = describeSpecies(state_, s)) {
            if (picture && !view->pictures.empty()) bytes = fileBytes(view->pictures.front().path);
            if (!picture && view->hasRecording) bytes = fileBytes(view->recordingPath);
        }
        // Empty results are kept too, so a species without a file is not looked up again.
        return cache.emplace(s, std::move(bytes)).first->second;
    }

    // Held by reference: the state must outlive this object, and what is already cached does not
    // follow later changes to it.
    const AppState& state_;
    std::map<std::pair<SpeciesId, SpeciesId>, Pair> pairs_;
    std::map<SpeciesId, std::string> pictures_, sketches_;
};

}  // namespace

std::unique_ptr<LookAlikeFacts> dataLookAlikeFacts(const AppState& state) {
    return std::make_unique<DataFacts>(state);
}

}  // namespace featherly
