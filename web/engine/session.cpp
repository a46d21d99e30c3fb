/*
 * Answers questions about field marks, species, maps and sightings as text, mostly JSON, from one
 * data set held in memory. A successful load must come before the calls that read that data set;
 * the group, mark and region lists, subnational codes and the eBird export work without it. For a
 * question, the helpers copy the loaded base state, apply the question's region, seasons, options
 * and marks to the copy, and pass it to the search, compare and view code. Since the loaded data
 * is not changed by a question, no question affects the next. Helpers report a refusal by throwing
 * BadQuestion, which answer() turns into an error object.
 */
#include "session.h"

#include <cmath>
#include <cstdio>

#include "compare/comparison.h"
#include "core/paths.h"
#include "core/text.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/markchoice.h"
#include "fieldmarks/nearentries.h"
#include "fieldmarks/vocabulary.h"
#include "log/ebird.h"
#include "log/lists.h"
#include "log/subnational.h"
#include "log/taxonomy.h"
#include "map/rangelook.h"
#include "map/regionmap.h"
#include "query/answers.h"
#include "regions/regionstatus.h"
#include "regions/regiontable.h"
#include "regions/seasondates.h"
#include "search/catalogue.h"
#include "search/choicecounts.h"
#include "search/closematches.h"
#include "search/engine.h"
#include "search/findname.h"
#include "search/formernames.h"
#include "search/rankedmatches.h"
#include "search/speciesview.h"

namespace featherly {

// Holds what one load reads. It is defined here so that session.h needs none of these types. The
// base state carries no question's choices, because stateFor works on a copy of it.
struct EngineSession::Data {
    AppState base;  // program directory, species index and former names
    Taxonomy taxonomy;
    std::vector<std::pair<std::string, int>> codes;
    RegionMap map;
    NearEntries near;
    SeasonDates seasons;
};

namespace {

// Carries a refusal from any depth of helper up to answer(). It does not derive from
// std::exception, so a handler for that type would not catch it.
class BadQuestion {
public:
    explicit BadQuestion(std::string m) : message(std::move(m)) {}
    std::string message;
};

// Runs one question; a bad question or a damaged file answers {"error": MESSAGE}.
template <class F>
std::string answer(F&& f) {
    // Just BadQuestion is caught; another exception passes on to the caller. The JSON built so far
    // is a local of f and is dropped, so an error answer never follows half a result.
    try {
        return f();
    } catch (const BadQuestion& e) {
        // A message echoes what the app passed in (UTF-8) around words of its own.
        return "{\"error\": " + jsonString(e.message) + "}";
    }
}

// These words are part of the JSON that marks() gives out, so a page may depend on their spelling.
// With no default case, a compiler that checks switches can point out a newly added kind.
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
    // Eight characters hold "#", six hex digits and the closing zero. The mask below keeps the
    // value to 24 bits, so it never needs more than six digits: 0xff8000 gives "#ff8000" and 0xff
    // gives "#0000ff".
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

// A question that names no group keeps the default 0, which lies outside the 2..14 the message
// gives.
const GroupInfo& groupOf(const Question& q) {
    const GroupInfo* group = groupBySearchType(q.group);
    if (!group) throw BadQuestion("the question names no group (a search type 2..14)");
    return *group;
}

// findSpecies answers 0 when nothing matches, so the number doubles as the test. Callers can pass
// the result straight on, because an unknown name has already thrown.
int speciesNamed(const AppState& state, const std::string& name) {
    if (const int number = findSpecies(state, name)) return number;
    throw BadQuestion("no species is named \"" + name + "\"");
}

}  // namespace

// The constructor and destructor are defined here, after Data is complete: unique_ptr needs the
// full type to delete it, and in the header Data is just declared.
EngineSession::EngineSession() = default;
EngineSession::~EngineSession() = default;

std::string EngineSession::load(const std::string& programDirectory) {
    // The old data set goes first, so a load that fails leaves the session with none rather than
    // with the previous one, and two sets are not held in memory together.
    data_.reset();
    // The parts are gathered in a local object and handed to data_ as the last step. An early
    // return drops the local, so data_ is either empty or complete.
    auto d = std::make_unique<Data>();
    // The directory has to be set before the next two calls, which receive it through the base
    // state alone.
    d->base.programDirectory = programDirectory;
    FileError error;
    if (!loadSpeciesIndex(d->base, &error)) return error.message();
    if (!loadFormerNames(d->base, &error)) return error.message();
    auto taxonomy = Taxonomy::load(dataPath(programDirectory, TaxaFile), &error);
    if (!taxonomy) return error.message();
    d->taxonomy = std::move(*taxonomy);
    d->codes = readSpeciesCodes(programDirectory);
    auto map = readMapFile(dataPath(programDirectory, MapFileName), &error);
    if (!map) return error.message();
    d->map = std::move(*map);
    auto near = loadNearEntries(programDirectory, &error);
    if (!near) return error.message();
    d->near = std::move(*near);
    auto seasons = loadSeasonDates(programDirectory, &error);
    if (!seasons) return error.message();
    d->seasons = std::move(*seasons);
    data_ = std::move(d);
    return "";
}

namespace {

const char* NotLoaded = "no data set is loaded: call load(programDirectory) first";

// The month of the question's date, checked as featherly-query checks --date.
std::optional<int> monthOf(const Question& q) {
    // Without a date there is no month and the seasons stay as they are. A date together with
    // seasons is refused even if the two would agree. For 2024-05-17 just the month matters: the
    // year and day play no part after the check.
    if (!q.date) return std::nullopt;
    if (q.seasons) throw BadQuestion("give seasons or a date, not both: each sets the seasons");
    const auto month = monthOfDate(*q.date);
    if (!month)
        throw BadQuestion("the date is a date of the calendar, YYYY-MM-DD, not \"" + *q.date +
                          "\"");
    return month;
}

// The state a question is asked in: the loaded index, then what the question gives.
AppState stateFor(const AppState& base, const Question& q) {
    // The copy is what lets the session stay const: each question starts from the loaded state,
    // not from what the last question chose.
    AppState state = base;
    // When no region is given, the code and name already in the base state stand.
    if (q.region) {
        const RegionInfo* region = findRegion(*q.region);
        if (!region) throw BadQuestion("unknown region code " + std::to_string(*q.region));
        state.regionCode = region->code;
        state.regionName = std::string(region->name);
    }
    FileError error;
    // The status data belongs to one region, so it is read after the region code is settled. This
    // runs for a question without a region too, using the code copied from the base state.
    if (!loadRegionStatus(state, state.regionCode, &error)) throw BadQuestion(error.message());
    if (q.seasons) {
        state.includeSummer = (*q.seasons)[0];
        state.includeMigrating = (*q.seasons)[1];
        state.includeWinter = (*q.seasons)[2];
    }
    // These test whether a value was given, not whether it is true, so an explicit false also
    // overrides the default.
    if (q.vagrants) state.includeVagrants = *q.vagrants;
    if (q.veryRare) state.includeVeryRare = *q.veryRare;
    if (q.units) {
        // The comparison is exact: "Inches" or "cm" is refused rather than read as a default.
        if (*q.units != "inches" && *q.units != "centimetres")
            throw BadQuestion("unknown units \"" + *q.units +
                              "\"; the units are: inches, centimetres");
        // Despite its name, useInches holds a SizeUnit and not a bool.
        state.useInches = *q.units == "inches" ? SizeUnit::Inches : SizeUnit::Centimetres;
    }
    if (q.book) {
        if (*q.book < 1 || *q.book > 5) throw BadQuestion("the book is a number 1..5");
        state.referenceBook = *q.book;
    }
    return state;
}

// The state with the seasons of the question's date, the group loaded and its marks chosen.
AppState searchState(const AppState& base, const SeasonDates& dates, const Question& q,
                     const GroupInfo& group) {
    // The date is checked before stateFor, so a bad date is refused before any region status is
    // read.
    const auto month = monthOf(q);
    AppState state = stateFor(base, q);
    if (month) {
        // The same month can stand for different seasons in different regions, so the lookup uses
        // the region code that stateFor has settled. Overwriting the flags loses no choice of the
        // user's: monthOf has refused a question that gives both a date and seasons.
        const SeasonSet seasons = dates.seasonsOf(state.regionCode, *month);
        state.includeSummer = seasons.summer;
        state.includeMigrating = seasons.migrating;
        state.includeWinter = seasons.winter;
    }
    // The group goes into the state before the marks do, because applyMarkChoice sets its choices
    // on a state whose group is loaded.
    if (FileError error; !loadGroup(state, group, &error)) throw BadQuestion(error.message());
    // The pointer is not tested, so each group that groupBySearchType can return must have a
    // vocabulary.
    const GroupVocabulary& v = *vocabulary(group.searchType);
    for (const std::string& text : q.marks) {
        // Marks are applied in the order given. The first one that cannot be read ends the whole
        // question with its own message, so a search never runs with some of its marks left out.
        const MarkChoice choice = readSearchChoice(v, text, EntryCodes::Accepted);
        if (!choice.ok()) throw BadQuestion(choice.error);
        applyMarkChoice(state, group.kind, choice);
    }
    return state;
}

}  // namespace

std::string EngineSession::groups() const {
    std::string json = "[";
    // The free function is qualified because this member has the same name and would hide it. The
    // text starts as "[", so a size above 1 means an entry is already there and a comma is due.
    // The std::string in the sum is needed: two character pointers cannot be added.
    for (const GroupInfo& g : featherly::groups())
        json += (json.size() > 1 ? ", " : "") + std::string("{\"searchType\": ") +
                std::to_string(g.searchType) + ", \"name\": " + jsonStringLatin1(g.listText) + "}";
    return json + "]";
}

std::string EngineSession::marks(int searchType) const {
    // The marks come from the vocabulary alone, so a page can build a group's window before load
    // has been called.
    return answer([&] {
        const GroupVocabulary* v = vocabulary(searchType);
        if (!v) throw BadQuestion("no group has the search type " + std::to_string(searchType));
        std::string json = "[";
        // The order of marks and entries matters to a page, since counts() gives its numbers
        // without names and they can be matched by position alone.
        for (size_t m = 0; m < v->marks.size(); ++m) {
            const Mark& mark = v->marks[m];
            json += (m ? ", " : "") + std::string("{\"name\": ") +
                    jsonStringLatin1(markName(*v, mark)) +
                    ", \"label\": " + jsonStringLatin1(trimmed(mark.label)) +
                    ", \"frame\": " + jsonStringLatin1(mark.frame) +
                    ", \"kind\": " + jsonStringLatin1(kindName(mark.kind)) +
                    ", \"column\": " + std::to_string(mark.column) + ", \"entries\": [";
            for (size_t e = 0; e < mark.entries.size(); ++e) {
                const MarkEntry& entry = mark.entries[e];
                json += (e ? ", " : "") + std::string("{\"text\": ") +
                        jsonStringLatin1(entry.text) + ", \"code\": " + std::to_string(entry.code) +
                        ", \"caption\": " + jsonStringLatin1(entry.caption) +
                        ", \"description\": " + jsonStringLatin1(entry.description) + "}";
            }
            json += "]}";
        }
        return json + "]";
    });
}

std::string EngineSession::regions() const {
    std::string json = "[";
    for (const RegionInfo& r : fixedRegions())
        json += (json.size() > 1 ? ", " : "") + std::string("{\"code\": ") +
                std::to_string(r.code) + ", \"name\": " + jsonStringLatin1(std::string(r.name)) +
                "}";
    return json + "]";
}

std::string EngineSession::index() const {
    return answer([&] {
        if (!data_) throw BadQuestion(NotLoaded);
        std::vector<std::string> names;
        for (const SpeciesIndexRecord& entry : data_->base.speciesIndex)
            names.push_back(entry.indexName);
        return namesJson(names, "index");
    });
}

std::string EngineSession::search(const Question& q) const {
    return answer([&] {
        if (!data_) throw BadQuestion(NotLoaded);
        const GroupInfo& group = groupOf(q);
        // The search and the live counts both build their state with searchState, so the same
        // question is read alike by the two.
        const AppState state = searchState(data_->base, data_->seasons, q, group);
        // A top without ranked is refused instead of being ignored. The range check also keeps the
        // later cast to size_t from turning a negative number into a huge one.
        if (q.top && !q.ranked) throw BadQuestion("top belongs to ranked");
        if (q.top && (*q.top < 1 || *q.top > SpeciesCount))
            throw BadQuestion("top takes a number of species from 1 to " +
                              std::to_string(SpeciesCount));
        const GroupVocabulary& v = *vocabulary(group.searchType);
        const auto found = runSearch(state);
        // Close matches are worked out from the exact ones, so runSearch has to come first.
        const auto close = q.closest ? closeMatches(state, v, found) : std::vector<CloseMatch>{};
        const auto ranked = q.ranked ? rankedMatches(state, v, data_->near, optionSeasons(state))
                                     : std::vector<RankedMatch>{};
        // A null pointer says the list was not asked for, while an empty list says it was asked
        // for and nothing was found.
        return searchJson(state, group.searchType, found, q.closest ? &close : nullptr,
                          q.ranked ? &ranked : nullptr, static_cast<size_t>(q.top.value_or(10)));
    });
}

std::string EngineSession::counts(const Question& q) const {
    return answer([&] {
        if (!data_) throw BadQuestion(NotLoaded);
        const GroupInfo& group = groupOf(q);
        const AppState state = searchState(data_->base, data_->seasons, q, group);
        const ChoiceCounts c = choiceCounts(state, *vocabulary(group.searchType));
        std::string json =
            "{\"current\": " + std::to_string(c.current) + ", \"text\": " +
            jsonStringLatin1(liveCountLine(state, *vocabulary(group.searchType), &data_->near)) +
            ", \"marks\": [";
        // Each mark becomes its "cleared" number and a plain array of entry numbers: entries
        // counted 4 and 0 are written as "entries": [4, 0].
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

std::string EngineSession::seasonsOfDate(const std::string& date, int regionCode) const {
    return answer([&] {
        if (!data_) throw BadQuestion(NotLoaded);
        // A question holding just the date lets monthOf do the checking. Since the date is set, it
        // returns a month or throws, so the dereference below has a value.
        Question q;
        q.date = date;
        // The custom region's code is let through even when findRegion has no row for it, whereas
        // stateFor refuses a code that findRegion does not know.
        if (!findRegion(regionCode) && regionCode != CustomRegionCode)
            throw BadQuestion("unknown region code " + std::to_string(regionCode));
        const SeasonSet s = data_->seasons.seasonsOf(regionCode, *monthOf(q));
        std::string json = std::string("{\"summer\": ") + (s.summer ? "true" : "false") +
                           ", \"migrating\": " + (s.migrating ? "true" : "false") +
                           ", \"winter\": " + (s.winter ? "true" : "false") + ", \"bands\": [";
        const auto bands = data_->seasons.bandsOf(regionCode);
        for (size_t i = 0; i < bands.size(); ++i)
            json += (i ? ", " : "") + jsonStringLatin1(bands[i]);
        return json + "]}";
    });
}

std::string EngineSession::describe(const std::string& name, const Question& q) const {
    return answer([&] {
        if (!data_) throw BadQuestion(NotLoaded);
        // This takes stateFor and not searchState, so the question's region, seasons, options,
        // units and book count here, while its group, marks and date are not read.
        const AppState state = stateFor(data_->base, q);
        // The name is resolved before describeEntry runs, so an unknown name has thrown by then
        // and the result is dereferenced directly.
        const SpeciesView view = *describeEntry(state, speciesNamed(state, name));
        // The loop throws on its first pass, so it reports the first error and does nothing when
        // there is none.
        for (const FileError& e : view.errors()) throw BadQuestion(e.message());
        FileError error;
        const auto json =
            speciesJson(state, view, formerNamesOf(state, view.species.dataRecord()), &error);
        if (!json) throw BadQuestion(error.message());
        return *json;
    });
}

std::string EngineSession::compare(const std::vector<std::string>& names, const Question& q) const {
    return answer([&] {
        if (!data_) throw BadQuestion(NotLoaded);
        const AppState state = stateFor(data_->base, q);
        // The number of names is checked before any is looked up. The message spells out "two to
        // six", so it has to be changed along with MinCompared or MaxCompared.
        if (names.size() < MinCompared || names.size() > MaxCompared)
            throw BadQuestion("compare takes two to six species");
        ComparedSpecies species;
        // Repeats are found by species and not by spelling, so two different names that lead to
        // the same species are refused as well.
        for (const std::string& name : names)
            if (!species.add(speciesAt(state, speciesNamed(state, name))))
                throw BadQuestion("\"" + name + "\" names a species already compared");
        const Comparison c = compareSpecies(state, species.species());
        for (const FileError& e : c.errors) throw BadQuestion(e.message());
        return comparisonJson(state, c);
    });
}

std::string EngineSession::media(const std::string& name) const {
    return answer([&] {
        if (!data_) throw BadQuestion(NotLoaded);
        const AppState& state = data_->base;
        const SpeciesView view = *describeEntry(state, speciesNamed(state, name));
        // Just a picture error stops this answer, whereas describe stops at any error of the view.
        if (view.pictureError) throw BadQuestion(view.pictureError->message());
        // The view's paths lie in the program directory; the web names them from there.
        const size_t prefix = dataPath(state.programDirectory, "").size();
        // A path no longer than the prefix names no file, so an empty path gives a JSON null and
        // substr is not asked to start past the end.
        const auto file = [prefix](const std::string& path) {
            return path.size() > prefix ? jsonString(webFileName(path.substr(prefix)))
                                        : std::string("null");
        };
        std::string json = "{\"pictures\": [";
        for (size_t i = 0; i < view.pictures.size(); ++i)
            json += (i ? ", " : "") + std::string("{\"caption\": ") +
                    jsonStringLatin1(view.pictures[i].caption.value_or("")) +
                    ", \"file\": " + file(view.pictures[i].path) + "}";
        // "shown" is the first picture of the list, or the shared "no picture" file when the list
        // is empty; "pictures" itself then stays [].
        json += "], \"shown\": " + (view.pictures.empty()
                                        ? file(dataPath(state.programDirectory, files::NoPicture))
                                        : file(view.pictures.front().path));
        // "song" is there in every answer, as null without a recording; "songNote" is added just
        // when there is one.
        json += ", \"song\": " + (view.hasRecording ? file(view.recordingPath) : "null");
        if (view.hasRecording) json += ", \"songNote\": " + jsonString(SongSketchNote);
        return json + "}";
    });
}

namespace {

// Whole metres: the map file's step is coarser than that, so nothing is lost.
std::string pointText(MapPoint p) {
    // Rounding goes to the nearest whole number, with halves away from zero: 1234.5 gives 1235.
    // The pair comes without brackets, so callers can place it in a longer array.
    return std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y));
}

// Returns members without braces, to be set inside an object the caller has opened. Regions and
// legend rows both use it, so their styles are written in the same form.
std::string styleJson(const RegionStyle& style) {
    return "\"fill\": " + jsonStringLatin1(colourText(style.fill)) +
           ", \"ink\": " + jsonStringLatin1(colourText(style.ink)) +
           ", \"pattern\": " + jsonStringLatin1(patternName(style.pattern));
}

}  // namespace

std::string EngineSession::rangeColours(const std::string& name) const {
    return answer([&] {
        if (!data_) throw BadQuestion(NotLoaded);
        const AppState& state = data_->base;
        const SpeciesId species = speciesAt(state, speciesNamed(state, name));
        SpeciesRange range;
        FileError error;
        if (!readSpeciesRange(state.programDirectory, species.dataRecord(), range, &error))
            throw BadQuestion(error.message());
        std::string json = "[";
        // The code serves as region number and as index into the status array. The result of
        // findRegion is dereferenced, so each code below MapRegionCount must have a row in the
        // region table.
        for (int code = 0; code < MapRegionCount; ++code) {
            const RegionStyle style = styleOf(range.look(code));
            json += (code ? ", " : "") + std::string("{\"code\": ") + std::to_string(code) +
                    ", \"name\": " + jsonStringLatin1(std::string(findRegion(code)->name)) +
                    ", \"status\": " +
                    jsonStringLatin1(trimmed(range.status[static_cast<size_t>(code)])) + ", " +
                    styleJson(style) + "}";
        }
        return json + "]";
    });
}

std::string EngineSession::outlines() const {
    return answer([&] {
        if (!data_) throw BadQuestion(NotLoaded);
        const RegionMap& map = data_->map;
        const MapBox& b = map.bounds;
        // The bounds are four numbers in one array: left, bottom, right, top.
        std::string json = "{\"bounds\": [" + pointText({b.left, b.bottom}) + ", " +
                           pointText({b.right, b.top}) + "], \"regions\": [";
        for (size_t i = 0; i < map.regions.size(); ++i) {
            const RegionShape& shape = map.regions[i];
            // A shape whose code has no row in the region table is still drawn, with an empty
            // name.
            const RegionInfo* region = findRegion(shape.code);
            json += (i ? ", " : "") + std::string("{\"code\": ") + std::to_string(shape.code) +
                    ", \"name\": " +
                    jsonStringLatin1(region ? std::string(region->name) : std::string()) +
                    ", \"inside\": [" + pointText(shape.inside) + "], \"rings\": [";
            for (size_t r = 0; r < shape.rings.size(); ++r) {
                json += r ? ", [" : "[";
                // A ring is one flat array of x and y in turn, not an array of pairs: the points
                // (10, 20) and (30, 40) become [10, 20, 30, 40], so a reader steps by two.
                for (size_t k = 0; k < shape.rings[r].size(); ++k)
                    json += (k ? ", " : "") + pointText(shape.rings[r][k]);
                json += "]";
            }
            json += "]}";
        }
        json += "], \"legend\": [";
        const auto legend = legendEntries();
        for (size_t i = 0; i < legend.size(); ++i)
            json += (i ? ", " : "") + std::string("{\"caption\": ") +
                    jsonStringLatin1(legend[i].caption) + ", " + styleJson(legend[i].style) + "}";
        return json + "]}";
    });
}

std::string EngineSession::taxon(const std::string& name) const {
    return answer([&] {
        if (!data_) throw BadQuestion(NotLoaded);
        const AppState& state = data_->base;
        const SpeciesId species = speciesAt(state, speciesNamed(state, name));
        // The taxonomy is looked up by the species' data record, not by the number that
        // speciesNamed returns.
        const Taxon* t = data_->taxonomy.byDataRecord(species.dataRecord());
        if (!t) throw BadQuestion("\"" + name + "\" has no entry in " + TaxaFile);
        return "{\"code\": " + jsonString(t->code) +
               ", \"scientificName\": " + jsonString(t->scientificName) +
               ", \"englishName\": " + jsonString(t->englishName) + "}";
    });
}

std::string EngineSession::subnational(int regionCode) const {
    // The code is returned as bare text, without JSON quotes or the error object.
    return std::string(subnationalForRegion(regionCode));
}

std::string EngineSession::find(const std::string& text) const {
    return answer([&] {
        if (!data_) throw BadQuestion(NotLoaded);
        return namesJson(indexNames(data_->base, findByName(data_->base, data_->codes, text)),
                         "find");
    });
}

int EngineSession::regionAt(double latitude, double longitude) const {
    // The arguments change places here: regionAtGeo takes the longitude first. With a bare int for
    // an answer there is no room for a message, so a missing data set gives -1.
    return data_ ? regionAtGeo(data_->map, longitude, latitude) : -1;
}

std::string EngineSession::ebirdCsv(const std::vector<Sighting>& sightings) const {
    // The answer is CSV text, and no data set is needed for it.
    return exportEbird(sightings);
}

std::string EngineSession::speciesList(const std::vector<Sighting>& sightings, int year,
                                       const std::string& region) const {
    return answer([&] {
        if (!data_) throw BadQuestion(NotLoaded);
        // The sightings are narrowed by year and region first, so the counts and the first
        // sighting of each entry are those within that selection. The qualified name reaches the
        // free function that this member hides.
        const auto list =
            featherly::speciesList(sightingsIn(sightings, year, region), data_->taxonomy);
        std::string json = "[";
        for (size_t i = 0; i < list.size(); ++i) {
            // An entry without a taxon takes its code and scientific name from its first sighting,
            // so a species the taxonomy lacks still shows what was recorded.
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
