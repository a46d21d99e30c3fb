// The web engine's one binding: JavaScript values in, EngineSession's answers out. It converts
// types and nothing else; what each call answers is said in session.h and README.md.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "session.h"

using emscripten::val;

namespace featherly {
namespace {

// Each exported function below forwards to this one object, so a second load changes the data set
// for all later calls.
EngineSession session;

// JavaScript throws when undefined or null is indexed, so the object itself is tested before the
// member. A member set to null counts as missing, while false, 0 and "" count as given.
bool has(const val& object, const char* key) {
    return !object.isUndefined() && !object.isNull() && !object[key].isUndefined() &&
           !object[key].isNull();
}

// A missing member and an empty string both come back as "", so the caller cannot tell them apart.
std::string text(const val& object, const char* key) {
    return has(object, key) ? object[key].as<std::string>() : std::string();
}

std::vector<std::string> strings(const val& array) {
    std::vector<std::string> out;
    if (array.isUndefined() || array.isNull()) return out;
    const auto n = array["length"].as<unsigned>();
    for (unsigned i = 0; i < n; ++i) out.push_back(array[i].as<std::string>());
    return out;
}

// {group, marks: ["LABEL=ENTRY"], region, seasons: {summer, migrating, winter}, vagrants,
// veryRare, units, book, date, closest, ranked, top}, every member optional.
Question questionOf(const val& q) {
    // Optional fields are assigned just when the member is there, because the session tells "not
    // given" from false or 0. {vagrants: false} sets the option to false, while {} leaves it unset
    // and the default stands.
    Question out;
    if (q.isUndefined() || q.isNull()) return out;
    if (has(q, "group")) out.group = q["group"].as<int>();
    // No has() test is needed here: strings() turns an undefined or null value into an empty list.
    out.marks = strings(q["marks"]);
    if (has(q, "region")) out.region = q["region"].as<int>();
    if (has(q, "seasons")) {
        const val s = q["seasons"];
        // Once a seasons object is given it decides all three flags, and members left out are
        // false: {summer: true} becomes {true, false, false}. The order summer, migrating, winter
        // is the one stateFor in session.cpp reads by index.
        out.seasons = {has(s, "summer") && s["summer"].as<bool>(),
                       has(s, "migrating") && s["migrating"].as<bool>(),
                       has(s, "winter") && s["winter"].as<bool>()};
    }
    if (has(q, "vagrants")) out.vagrants = q["vagrants"].as<bool>();
    if (has(q, "veryRare")) out.veryRare = q["veryRare"].as<bool>();
    if (has(q, "units")) out.units = q["units"].as<std::string>();
    if (has(q, "book")) out.book = q["book"].as<int>();
    if (has(q, "date")) out.date = q["date"].as<std::string>();
    out.closest = has(q, "closest") && q["closest"].as<bool>();
    out.ranked = has(q, "ranked") && q["ranked"].as<bool>();
    if (has(q, "top")) out.top = q["top"].as<int>();
    return out;
}

// Copies the sightings into C++ values for one call, in the order of the array; undefined or null
// gives an empty list.
std::vector<Sighting> sightingsOf(const val& array) {
    std::vector<Sighting> out;
    if (array.isUndefined() || array.isNull()) return out;
    const auto n = array["length"].as<unsigned>();
    for (unsigned i = 0; i < n; ++i) {
        const val s = array[i];
        Sighting one;
        one.code = text(s, "code");
        one.scientificName = text(s, "scientificName");
        one.englishName = text(s, "englishName");
        one.date = text(s, "date");
        one.time = text(s, "time");
        one.region = text(s, "region");
        one.place = text(s, "place");
        // A sighting without a count means "present", which is kept apart from a count of 0 passed
        // in by the page.
        one.count = has(s, "count") ? s["count"].as<int>() : Sighting::Present;
        one.plumage = text(s, "plumage");
        one.identification = text(s, "identification");
        one.note = text(s, "note");
        one.durationMinutes = has(s, "durationMinutes") ? s["durationMinutes"].as<int>() : 0;
        one.submission = text(s, "submission");
        out.push_back(std::move(one));
    }
    return out;
}

std::string load(const std::string& programDirectory) { return session.load(programDirectory); }
std::string groups() { return session.groups(); }
std::string marks(int searchType) { return session.marks(searchType); }
std::string regions() { return session.regions(); }
std::string indexNames() { return session.index(); }
std::string search(const val& q) { return session.search(questionOf(q)); }
std::string counts(const val& q) { return session.counts(questionOf(q)); }
std::string seasonsOfDate(const std::string& date, int region) {
    return session.seasonsOfDate(date, region);
}
std::string describe(const std::string& name, const val& q) {
    return session.describe(name, questionOf(q));
}
std::string compare(const val& names, const val& q) {
    return session.compare(strings(names), questionOf(q));
}
std::string media(const std::string& name) { return session.media(name); }
std::string rangeColours(const std::string& name) { return session.rangeColours(name); }
std::string outlines() { return session.outlines(); }
std::string taxon(const std::string& name) { return session.taxon(name); }
std::string subnational(int regionCode) { return session.subnational(regionCode); }
std::string find(const std::string& text) { return session.find(text); }
int regionAt(double latitude, double longitude) { return session.regionAt(latitude, longitude); }
std::string ebirdCsv(const val& sightings) { return session.ebirdCsv(sightingsOf(sightings)); }
// q: {year} for a year list, {region: "CA-ON"} for a region list, nothing for the life list.
std::string speciesList(const val& sightings, const val& q) {
    // Year 0 stands for "no year" and "" for "no region", so {} or a missing q asks for the life
    // list, and {year: 2020} passes 2020 with an empty region.
    return session.speciesList(sightingsOf(sightings), has(q, "year") ? q["year"].as<int>() : 0,
                               text(q, "region"));
}

}  // namespace
}  // namespace featherly

// This block stands outside the namespace, so the using directive is what lets the short names
// resolve. The quoted names are what JavaScript calls, so changing one breaks the page even though
// the C++ still builds.
EMSCRIPTEN_BINDINGS(featherly) {
    using namespace featherly;
    // Unlike the JSON answers, load returns plain text: "" on success, else the error message.
    emscripten::function("load", &load);
    emscripten::function("groups", &groups);
    emscripten::function("marks", &marks);
    emscripten::function("regions", &regions);
    emscripten::function("index", &indexNames);
    emscripten::function("search", &search);
    emscripten::function("counts", &counts);
    emscripten::function("seasonsOfDate", &seasonsOfDate);
    emscripten::function("describe", &describe);
    emscripten::function("compare", &compare);
    emscripten::function("media", &media);
    emscripten::function("rangeColours", &rangeColours);
    emscripten::function("outlines", &outlines);
    emscripten::function("taxon", &taxon);
    emscripten::function("subnational", &subnational);
    emscripten::function("find", &find);
    emscripten::function("regionAt", &regionAt);
    emscripten::function("ebirdCsv", &ebirdCsv);
    emscripten::function("speciesList", &speciesList);
}
