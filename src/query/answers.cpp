/*
 * Builds JSON text by plain string concatenation from search results, species views, ranges and
 * comparisons. Strings that come from the data pass through jsonStringLatin1, which supplies their
 * quotes, while numbers and booleans are appended bare. closeMatchesJson and rankedMatchesJson
 * return fragments that begin with a comma, which searchJson splices in after the species list.
 * speciesJson embeds the object from rangesJson and gives up when that one fails. Nothing is
 * sorted here: the order is that of the input.
 */
#include "query/answers.h"

#include <algorithm>
#include <cstdio>

#include "fieldmarks/groups.h"
#include "map/rangelook.h"
#include "regions/regionstatus.h"
#include "regions/regiontable.h"
#include "search/catalogue.h"
#include "search/texts.h"

namespace featherly {

namespace {

const char* rowKindName(CompareKind kind) {
    return kind == CompareKind::TellsApart ? "tells apart"
           : kind == CompareKind::Differs  ? "differs"
                                           : "same";
}

// Appending a bool to a std::string would add a character of value 0 or 1, not the JSON literal.
const char* boolText(bool value) { return value ? "true" : "false"; }

}  // namespace

// Removes every CR, not only those before an LF: A CR LF B becomes A LF B, and a lone CR vanishes
// with no break in its place.
std::string withUnixLines(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// Members come out as list, searchType, region, count and species, then close and ranked. A null
// pointer leaves its member out, whereas an empty vector still writes an empty array, so a reader
// can tell "not asked for" from "none found".
std::string searchJson(const AppState& state, int searchType, const std::vector<SpeciesId>& found,
                       const std::vector<CloseMatch>* close, const std::vector<RankedMatch>* ranked,
                       size_t top) {
    // An unknown search type is not an error: "list" is then an empty string.
    const GroupInfo* group = groupBySearchType(searchType);
    return namesJson(indexNames(state, found), group ? group->listText : std::string(),
                     ", \"searchType\": " + std::to_string(searchType) +
                         ", \"region\": " + jsonStringLatin1(state.regionName),
                     (close ? closeMatchesJson(state, *close) : std::string()) +
                         (ranked ? rankedMatchesJson(state, *ranked, top) : std::string()));
}

std::string rankedMatchesJson(const AppState& state, const std::vector<RankedMatch>& ranked,
                              size_t top) {
    std::string json = ", \"ranked\": [";
    // Stops at the shorter of the list and top: 25 matches with a top of 10 give 10 entries, and a
    // top of 0 gives an empty array.
    for (size_t i = 0; i < ranked.size() && i < top; ++i) {
        const RankedMatch& r = ranked[i];
        json += (i ? ", " : "") + std::string("{\"name\": ") +
                jsonStringLatin1(trimmed(indexName(state, r.species))) +
                ", \"score\": " + std::to_string(r.score) +
                ", \"status\": " + jsonStringLatin1(r.status) + ", \"marks\": [";
        for (size_t m = 0; m < r.marks.size(); ++m) {
            const MarkAgreement& a = r.marks[m];
            json += (m ? ", " : "") + std::string("{\"label\": ") + jsonStringLatin1(a.label) +
                    ", \"chosen\": " + jsonStringLatin1(a.chosen) +
                    ", \"agreement\": " + jsonStringLatin1(agreementName(a.agreement)) +
                    ", \"record\": " + jsonStringLatin1(a.record) + "}";
        }
        json += "]}";
    }
    return json + "]";
}

// Takes no limit, unlike the ranked list. Each entry sets what was chosen against what the record
// holds, mark by mark, and a match with no differing marks still gets an empty array.
std::string closeMatchesJson(const AppState& state, const std::vector<CloseMatch>& close) {
    std::string json = ", \"close\": [";
    for (size_t i = 0; i < close.size(); ++i) {
        const CloseMatch& c = close[i];
        json += (i ? ", " : "") + std::string("{\"name\": ") +
                jsonStringLatin1(trimmed(indexName(state, c.species))) +
                ", \"reason\": " + jsonStringLatin1(closeReasonName(c.reason)) + ", \"differs\": [";
        for (size_t d = 0; d < c.differs.size(); ++d)
            json += (d ? ", " : "") + std::string("{\"label\": ") +
                    jsonStringLatin1(c.differs[d].label) +
                    ", \"chosen\": " + jsonStringLatin1(c.differs[d].chosen) +
                    ", \"record\": " + jsonStringLatin1(c.differs[d].record) + "}";
        json += "]}";
    }
    return json + "]";
}

std::optional<std::string> rangesJson(const std::string& programDirectory, int dataRecord,
                                      FileError* error) {
    SpeciesRange range;
    if (!readSpeciesRange(programDirectory, dataRecord, range, error)) return std::nullopt;
    std::string json = "{";
    // The code both indexes the statuses and looks up the region's name, so the two must share one
    // numbering, from 0 to MapRegionCount - 1.
    for (int code = 0; code < MapRegionCount; ++code) {
        const auto lines = statusLines(range.status[static_cast<size_t>(code)]);
        json += (code ? ", " : "") + jsonStringLatin1(std::string(findRegion(code)->name)) + ": [";
        // Three entries in each case, blank ones included, so a line keeps its position in the
        // array.
        for (size_t i = 0; i < 3; ++i) json += (i ? ", " : "") + jsonStringLatin1(lines[i]);
        json += "]";
    }
    return json + "}";
}

std::optional<std::string> speciesJson(const AppState& state, const SpeciesView& view,
                                       const std::vector<std::string>& formerNames,
                                       FileError* error) {
    // Read first, as it is the one step that can end the answer with nullopt.
    const auto ranges = rangesJson(state.programDirectory, view.species.dataRecord(), error);
    if (!ranges) return std::nullopt;
    std::string json = "{\"name\": " + jsonStringLatin1(view.name) +
                       ", \"indexName\": " + jsonStringLatin1(view.indexName) +
                       ", \"formerNames\": [";
    for (size_t i = 0; i < formerNames.size(); ++i)
        json += (i ? ", " : "") + jsonStringLatin1(formerNames[i]);
    // A missing size is written as an empty string, so the member is present for each species; a
    // picture without a caption is treated alike.
    json += "], \"family\": " + jsonStringLatin1(view.family) +
            ", \"size\": " + jsonStringLatin1(view.size.value_or("")) +
            ", \"region\": " + jsonStringLatin1(state.regionName) + ", \"status\": [";
    for (size_t i = 0; i < 3; ++i) json += (i ? ", " : "") + jsonStringLatin1(view.status[i]);
    json += "], \"pictures\": [";
    for (size_t i = 0; i < view.pictures.size(); ++i)
        json += (i ? ", " : "") + jsonStringLatin1(view.pictures[i].caption.value_or(""));
    json += std::string("], \"recording\": ") + boolText(view.hasRecording);
    if (view.hasRecording) json += ", \"recordingNote\": " + jsonStringLatin1(SongSketchNote);
    // The account's line ends are changed before quoting, while a CR is still a single character
    // in the text.
    return json + ", \"page\": " + jsonStringLatin1(view.pageText) +
           ", \"account\": " + jsonStringLatin1(withUnixLines(view.account)) +
           ", \"ranges\": " + *ranges + "}";
}

// Columns and rows are written separately, and cells carry no species name: a reader has only
// their order to match them by.
std::string comparisonJson(const AppState& state, const Comparison& c) {
    std::string json = "{\"region\": " + jsonStringLatin1(state.regionName) + ", \"species\": [";
    for (size_t i = 0; i < c.columns.size(); ++i) {
        const SpeciesView& v = c.columns[i].view;
        json += (i ? ", " : "") + std::string("{\"name\": ") + jsonStringLatin1(v.name) +
                ", \"indexName\": " + jsonStringLatin1(v.indexName) +
                ", \"family\": " + jsonStringLatin1(v.family) +
                ", \"size\": " + jsonStringLatin1(v.size.value_or("")) + ", \"groups\": [";
        // Unlike searchJson, this needs each search type to be one that groupBySearchType finds,
        // since the result is used at once.
        for (size_t g = 0; g < c.columns[i].searchTypes.size(); ++g)
            json += (g ? ", " : "") +
                    jsonStringLatin1(groupBySearchType(c.columns[i].searchTypes[g])->listText);
        json += "]}";
    }
    json += "], \"rows\": [";
    for (size_t r = 0; r < c.rows.size(); ++r) {
        const CompareRow& row = c.rows[r];
        json += (r ? ", " : "") + std::string("{\"label\": ") + jsonStringLatin1(row.label) +
                ", \"group\": " + jsonStringLatin1(row.group) +
                ", \"kind\": " + jsonStringLatin1(rowKindName(row.kind)) + ", \"cells\": [";
        for (size_t i = 0; i < row.cells.size(); ++i) {
            // The flag and the entries are separate, so a cell that does not apply can be told
            // from one that applies but has no entries.
            json += (i ? ", " : "") + std::string("{\"applies\": ") +
                    boolText(row.cells[i].applies) + ", \"entries\": [";
            for (size_t e = 0; e < row.cells[i].entries.size(); ++e)
                json += (e ? ", " : "") + jsonStringLatin1(row.cells[i].entries[e]);
            json += "]}";
        }
        json += "]}";
    }
    return json + "], \"noMarkTellsApart\": " + boolText(c.noMarkTellsApart) + "}";
}

}  // namespace featherly
