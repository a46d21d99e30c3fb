#pragma once
// The JSON answers of the search, show and compare questions, as `featherly-query --json`
// prints them and the web engine returns them. One renderer for both, with no Qt, so that the
// command line and the browser give the same bytes for the same question.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compare/comparison.h"
#include "core/json.h"
#include "core/recordfile.h"
#include "core/species.h"
#include "core/state.h"
#include "core/text.h"
#include "search/closematches.h"
#include "search/rankedmatches.h"
#include "search/speciesview.h"

namespace featherly {

// Account texts hold CR LF line breaks; a terminal and a JSON reader want LF.
std::string withUnixLines(std::string text);

// {"list": WHAT EXTRA, "count": N, "species": [NAME...] MORE}: a list of index names (trimmed
// here). EXTRA and MORE are further members, each starting with ", ".
template <class Names>
std::string namesJson(const Names& names, const std::string& what, const std::string& extra = {},
                      const std::string& more = {}) {
    std::string json = "{\"list\": " + jsonStringLatin1(what) + extra +
                       ", \"count\": " + std::to_string(names.size()) + ", \"species\": [";
    bool first = true;
    for (const auto& name : names) {
        json += (first ? "" : ", ") + jsonStringLatin1(trimmed(name));
        first = false;
    }
    return json + "]" + more + "}";
}

// The answer of a field-mark search of group `searchType` ("list" its group's name): the exact
// list, the close matches when they were asked for (`close` not null), and the first `top` of
// the Best matches when they were (`ranked` not null).
std::string searchJson(const AppState& state, int searchType, const std::vector<SpeciesId>& found,
                       const std::vector<CloseMatch>* close,
                       const std::vector<RankedMatch>* ranked = nullptr, size_t top = 10);

// ", \"ranked\": [...]": the first `top` Best matches as a member to append, each
// {"name", "score" (whole percent), "status", "marks": [{"label", "chosen", "agreement"
// ("yes", "near" or "no"), "record"}]}.
std::string rankedMatchesJson(const AppState& state, const std::vector<RankedMatch>& ranked,
                              size_t top);

// ", \"close\": [...]": the close matches (by index name) as a member to append.
std::string closeMatchesJson(const AppState& state, const std::vector<CloseMatch>& close);

// "ranges": every province and state by name, with the status lines the window would show for
// that region; none when the species' record of winstat.dat cannot be read.
std::optional<std::string> rangesJson(const std::string& programDirectory, int dataRecord,
                                      FileError* error);

// What the Search and Display window shows of a species, with its former names and its
// status lines in every province and state; none (and `error` set) when its ranges cannot be
// read.
std::optional<std::string> speciesJson(const AppState& state, const SpeciesView& view,
                                       const std::vector<std::string>& formerNames,
                                       FileError* error);

// A comparison in the state's region: the species, then the rows in their order.
std::string comparisonJson(const AppState& state, const Comparison& comparison);

}  // namespace featherly
