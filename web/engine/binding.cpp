// The web engine's one binding: JavaScript values in, the models' answers out. Every answer
// that featherly-query also gives is rendered by the same code (query/answers.h); the rest is
// JSON of the models' own values. Nothing here decides anything a model decides, and nothing
// a user logged is kept: sightings come in with the call that needs them.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "compare/comparison.h"
#include "core/text.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/markchoice.h"
#include "fieldmarks/vocabulary.h"
#include "log/ebird.h"
#include "log/lists.h"
#include "log/sighting.h"
#include "log/taxonomy.h"
#include "map/rangelook.h"
#include "map/regionmap.h"
#include "query/answers.h"
#include "regions/regionstatus.h"
#include "regions/regiontable.h"
#include "search/catalogue.h"
#include "search/choicecounts.h"
#include "search/closematches.h"
#include "search/engine.h"
#include "search/findname.h"
#include "search/formernames.h"
#include "search/speciesview.h"

using emscripten::val;

namespace featherly {
namespace {

// What load() read once: the files every question needs. The data set does not change
// while the page is open; the app calls load() again after writing a new one.
struct LoadedData {
    AppState base;  // program directory, species index and former names
    std::optional<Taxonomy> taxonomy;
    std::vector<std::pair<std::string, int>> codes;
    std::optional<RegionMap> map;
};
std::optional<LoadedData> loaded;

class BadRequest {
public:
    explicit BadRequest(std::string m) : message(std::move(m)) {}
    std::string message;
};

std::string errorJson(const std::string& message) {
    return "{\"error\": " + jsonString(message) + "}";
}

const LoadedData& data() {
    if (!loaded) throw BadRequest("no data set is loaded: call load(programDirectory) first");
    return *loaded;
}

bool has(const val& object, const char* key) {
    return object.isUndefined() || object.isNull()
               ? false
               : !object[key].isUndefined() && !object[key].isNull();
}

bool flag(const val& object, const char* key, bool fallback) {
    return has(object, key) ? object[key].as<bool>() : fallback;
}

std::vector<std::string> strings(const val& array) {
    std::vector<std::string> out;
    if (array.isUndefined() || array.isNull()) return out;
    const auto n = array["length"].as<unsigned>();
    for (unsigned i = 0; i < n; ++i) out.push_back(array[i].as<std::string>());
    return out;
}

// The state a question is asked in: the loaded index, then the region, seasons, options,
// units and reference book the question gives (the models' defaults for those it leaves out).
AppState stateFor(const val& q) {
    AppState state = data().base;
    if (has(q, "region")) {
        const int code = q["region"].as<int>();
        const RegionInfo* region = findRegion(code);
        if (!region) throw BadRequest("unknown region code " + std::to_string(code));
        state.regionCode = region->code;
        state.regionName = std::string(region->name);
    }
    FileError error;
    if (!loadRegionStatus(state, state.regionCode, &error)) throw BadRequest(error.message());
    if (has(q, "seasons")) {
        const val seasons = q["seasons"];
        state.includeSummer = flag(seasons, "summer", false);
        state.includeMigrating = flag(seasons, "migrating", false);
        state.includeWinter = flag(seasons, "winter", false);
    }
    state.includeVagrants = flag(q, "vagrants", state.includeVagrants);
    state.includeVeryRare = flag(q, "veryRare", state.includeVeryRare);
    if (has(q, "units")) {
        const std::string units = q["units"].as<std::string>();
        if (units != "inches" && units != "centimetres")
            throw BadRequest("unknown units \"" + units + "\"; the units are: inches, centimetres");
        state.useInches = units == "inches";
    }
    if (has(q, "book")) {
        const int book = q["book"].as<int>();
        if (book < 1 || book > 5) throw BadRequest("the book is a number 1..5");
        state.referenceBook = static_cast<int16_t>(book);
    }
    return state;
}

const GroupInfo& groupOf(const val& q) {
    const GroupInfo* group = has(q, "group") ? groupBySearchType(q["group"].as<int>()) : nullptr;
    if (!group) throw BadRequest("the question names no group (a search type 2..14)");
    return *group;
}

// The state with the group loaded and the question's marks ("LABEL=ENTRY") chosen.
AppState searchState(const val& q, const GroupInfo& group) {
    AppState state = stateFor(q);
    if (auto error = loadGroup(state, group)) throw BadRequest(error->message());
    const GroupVocabulary& v = *vocabulary(group.searchType);
    for (const std::string& text : strings(q["marks"])) {
        const MarkChoice choice = readMarkChoice(v, text, EntryCodes::Accepted);
        if (!choice.ok()) throw BadRequest(choice.error);
        applyMarkChoice(state, group.kind, choice);
    }
    return state;
}

int speciesNamed(const AppState& state, const std::string& name) {
    if (const int number = findSpecies(state, name)) return number;
    throw BadRequest("no species is named \"" + name + "\"");
}

const char* kindName(MarkKind kind) {
    switch (kind) {
        case MarkKind::List:
            return "list";
        case MarkKind::Option:
            return "option";
        case MarkKind::Flag:
            return "flag";
        case MarkKind::YesNo:
            return "yesno";
        case MarkKind::OneOfFlags:
            return "oneOfFlags";
    }
    return "";
}

std::string colourText(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xffffff));
    return text;
}

const char* patternName(RangePattern pattern) {
    switch (pattern) {
        case RangePattern::Solid:
            return "solid";
        case RangePattern::Hatch:
            return "hatch";
        case RangePattern::Dots:
            return "dots";
        case RangePattern::SparseDots:
            return "sparseDots";
    }
    return "";
}

Sighting sightingOf(const val& s) {
    Sighting out;
    const auto text = [&s](const char* key) {
        return has(s, key) ? s[key].as<std::string>() : std::string();
    };
    out.code = text("code");
    out.scientificName = text("scientificName");
    out.englishName = text("englishName");
    out.date = text("date");
    out.time = text("time");
    out.region = text("region");
    out.place = text("place");
    out.count = has(s, "count") ? s["count"].as<int>() : Sighting::Present;
    out.plumage = text("plumage");
    out.identification = text("identification");
    out.note = text("note");
    out.durationMinutes = has(s, "durationMinutes") ? s["durationMinutes"].as<int>() : 0;
    out.submission = text("submission");
    return out;
}

std::vector<Sighting> sightingsOf(const val& array) {
    std::vector<Sighting> out;
    if (array.isUndefined() || array.isNull()) return out;
    const auto n = array["length"].as<unsigned>();
    for (unsigned i = 0; i < n; ++i) out.push_back(sightingOf(array[i]));
    return out;
}

// Runs one question; a bad question or a damaged file answers {"error": MESSAGE}.
template <class F>
std::string answer(F&& f) {
    try {
        return f();
    } catch (const BadRequest& e) {
        return errorJson(e.message);
    }
}

}  // namespace

// Reads the data set the app wrote under `programDirectory` in the in-memory file system.
// Answers "" when it could be read, else what is missing or damaged.
std::string load(const std::string& programDirectory) {
    loaded.reset();
    LoadedData d;
    d.base.programDirectory = programDirectory;
    FileError error;
    if (!loadSpeciesIndex(d.base, &error)) return error.message();
    if (!loadFormerNames(d.base, &error)) return error.message();
    std::string reason;
    d.taxonomy = Taxonomy::load(dataPath(programDirectory, TaxaFile), &reason);
    if (!d.taxonomy) return reason;
    d.codes = readSpeciesCodes(programDirectory);
    d.map = readMapFile(dataPath(programDirectory, MapFileName), &error);
    if (!d.map) return error.message();
    loaded = std::move(d);
    return "";
}

// [{"searchType": 2, "name": "Birds of Prey"}, ...] in the search-type chooser's order.
std::string groupsJson() {
    std::string json = "[";
    for (const GroupInfo& g : groups())
        json += (json.size() > 1 ? ", " : "") + std::string("{\"searchType\": ") +
                std::to_string(g.searchType) + ", \"name\": " + jsonString(g.listText) + "}";
    return json + "]";
}

// The marks of a group's window in keyboard order, each with the name a question gives it
// ("LABEL=ENTRY" takes that name) and its entries.
std::string marksJson(int searchType) {
    return answer([&] {
        const GroupVocabulary* v = vocabulary(searchType);
        if (!v) throw BadRequest("no group has the search type " + std::to_string(searchType));
        std::string json = "[";
        for (size_t m = 0; m < v->marks.size(); ++m) {
            const Mark& mark = v->marks[m];
            json += (m ? ", " : "") + std::string("{\"name\": ") + jsonString(markName(*v, mark)) +
                    ", \"label\": " + jsonString(trimmed(mark.label)) +
                    ", \"frame\": " + jsonString(mark.frame) +
                    ", \"kind\": " + jsonString(kindName(mark.kind)) +
                    ", \"column\": " + std::to_string(mark.column) + ", \"entries\": [";
            for (size_t e = 0; e < mark.entries.size(); ++e) {
                const MarkEntry& entry = mark.entries[e];
                json += (e ? ", " : "") + std::string("{\"text\": ") + jsonString(entry.text) +
                        ", \"code\": " + std::to_string(entry.code) +
                        ", \"caption\": " + jsonString(entry.caption) +
                        ", \"description\": " + jsonString(entry.description) + "}";
            }
            json += "]}";
        }
        return json + "]";
    });
}

// Every index name, in the index's (alphabetical) order: {"list": "index", "species": [...]}.
std::string indexJson() {
    return answer([&] {
        std::vector<std::string> names;
        for (const SpeciesIndexRecord& entry : data().base.speciesIndex)
            names.push_back(entry.indexName);
        return namesJson(names, "index");
    });
}

// The regions a question may name: [{"code": 0, "name": "Alberta"}, ...].
std::string regionsJson() {
    std::string json = "[";
    for (const RegionInfo& r : fixedRegions())
        json += (json.size() > 1 ? ", " : "") + std::string("{\"code\": ") +
                std::to_string(r.code) + ", \"name\": " + jsonString(std::string(r.name)) + "}";
    return json + "]";
}

// The exact search, with the close matches when q.closest: featherly-query search --json.
std::string search(const val& q) {
    return answer([&] {
        const GroupInfo& group = groupOf(q);
        const AppState state = searchState(q, group);
        const auto names = runSearch(state);
        if (!flag(q, "closest", false)) return searchJson(state, group.searchType, names, nullptr);
        const auto close = closeMatches(state, *vocabulary(group.searchType), names);
        return searchJson(state, group.searchType, names, &close);
    });
}

// The live counts of the group's window as the question's marks stand: what Search would list
// now, its line ("22 species match in Ontario"), and for each mark (in marks() order) what
// leaving it open and choosing each entry would list.
std::string counts(const val& q) {
    return answer([&] {
        const GroupInfo& group = groupOf(q);
        const AppState state = searchState(q, group);
        const ChoiceCounts c = choiceCounts(state, *vocabulary(group.searchType));
        std::string json = "{\"current\": " + std::to_string(c.current) +
                           ", \"text\": " + jsonString(liveCountText(state, c.current)) +
                           ", \"marks\": [";
        for (size_t m = 0; m < c.marks.size(); ++m) {
            json += (m ? ", " : "") + std::string("{\"cleared\": ") +
                    std::to_string(c.marks[m].cleared) + ", \"entries\": [";
            for (size_t e = 0; e < c.marks[m].entries.size(); ++e)
                json += (e ? ", " : "") + std::to_string(c.marks[m].entries[e]);
            json += "]}";
        }
        return json + "]}";
    });
}

// What the Search and Display window shows of a species: featherly-query show --json.
std::string describe(const std::string& name, const val& q) {
    return answer([&] {
        const AppState state = stateFor(q);
        const SpeciesView view = *describeEntry(state, speciesNamed(state, name));
        for (const FileError& e : view.errors()) throw BadRequest(e.message());
        FileError error;
        const auto json = speciesJson(state, view, formerNamesOf(state, view.dataRecord), &error);
        if (!json) throw BadRequest(error.message());
        return *json;
    });
}

// Two to six species side by side: featherly-query compare --json.
std::string compare(const val& names, const val& q) {
    return answer([&] {
        const AppState state = stateFor(q);
        ComparedSpecies species;
        const auto list = strings(names);
        if (list.size() < MinCompared || list.size() > MaxCompared)
            throw BadRequest("compare takes two to six species");
        for (const std::string& name : list)
            if (!species.add(speciesNamed(state, name)))
                throw BadRequest("\"" + name + "\" names a species already compared");
        const Comparison c = compareSpecies(state, species.numbers());
        for (const FileError& e : c.errors) throw BadRequest(e.message());
        return comparisonJson(state, c);
    });
}

// The range map's colours of a species in every province and state: [{"code", "name",
// "status", "fill", "ink", "pattern"}], colours as "#rrggbb".
std::string rangeColours(const std::string& name) {
    return answer([&] {
        const AppState& state = data().base;
        const SpeciesIndexRecord& entry = *indexEntry(state, speciesNamed(state, name));
        SpeciesRange range;
        FileError error;
        if (!readSpeciesRange(state.programDirectory, entry.dataRecord, range, &error))
            throw BadRequest(error.message());
        std::string json = "[";
        for (int code = 0; code < MapRegionCount; ++code) {
            const RegionStyle style = styleOf(range.look(code));
            json +=
                (code ? ", " : "") + std::string("{\"code\": ") + std::to_string(code) +
                ", \"name\": " + jsonString(std::string(findRegion(code)->name)) +
                ", \"status\": " + jsonString(trimmed(range.status[static_cast<size_t>(code)])) +
                ", \"fill\": " + jsonString(colourText(style.fill)) +
                ", \"ink\": " + jsonString(colourText(style.ink)) +
                ", \"pattern\": " + jsonString(patternName(style.pattern)) + "}";
        }
        return json + "]";
    });
}

// The Find box: the species that part of a name, a code or a former name finds.
std::string find(const std::string& text) {
    return answer([&] {
        const LoadedData& d = data();
        return namesJson(findByName(d.base, d.codes, text), "find");
    });
}

// The province or state (its code) that contains a latitude and longitude, -1 over water or
// outside the map.
int regionAtLatLon(double latitude, double longitude) {
    if (!loaded) return -1;
    return regionAtGeo(*loaded->map, longitude, latitude);
}

// The eBird Record Format file of the sightings given (CR LF line ends).
std::string ebirdCsv(const val& sightings) { return exportEbird(sightingsOf(sightings)); }

// The life list of the sightings given, or their year list (q.year) or region list
// (q.region, eBird's "CA-ON"): [{"name", "code", "scientificName", "sightings", "first":
// {"date", "place", "region"}}] in taxonomic order.
std::string speciesListJson(const val& sightings, const val& q) {
    return answer([&] {
        const LoadedData& d = data();
        const int year = has(q, "year") ? q["year"].as<int>() : 0;
        const std::string region = has(q, "region") ? q["region"].as<std::string>() : "";
        const auto list =
            speciesList(sightingsIn(sightingsOf(sightings), year, region), *d.taxonomy);
        std::string json = "[";
        for (size_t i = 0; i < list.size(); ++i) {
            const ListEntry& e = list[i];
            json += (i ? ", " : "") + std::string("{\"name\": ") + jsonString(e.name()) +
                    ", \"code\": " + jsonString(e.taxon ? e.taxon->code : e.first.code) +
                    ", \"scientificName\": " +
                    jsonString(e.taxon ? e.taxon->scientificName : e.first.scientificName) +
                    ", \"sightings\": " + std::to_string(e.sightings) +
                    ", \"first\": {\"date\": " + jsonString(e.first.date) +
                    ", \"place\": " + jsonString(e.first.place) +
                    ", \"region\": " + jsonString(e.first.region) + "}}";
        }
        return json + "]";
    });
}

}  // namespace featherly

EMSCRIPTEN_BINDINGS(featherly) {
    using namespace featherly;
    emscripten::function("load", &load);
    emscripten::function("groups", &groupsJson);
    emscripten::function("marks", &marksJson);
    emscripten::function("regions", &regionsJson);
    emscripten::function("index", &indexJson);
    emscripten::function("search", &search);
    emscripten::function("counts", &counts);
    emscripten::function("describe", &describe);
    emscripten::function("compare", &compare);
    emscripten::function("rangeColours", &rangeColours);
    emscripten::function("find", &find);
    emscripten::function("regionAt", &regionAtLatLon);
    emscripten::function("ebirdCsv", &ebirdCsv);
    emscripten::function("speciesList", &speciesListJson);
}
