#pragma once
// The web engine's questions and answers in plain C++: what binding.cpp exposes to JavaScript,
// with no emscripten in it, so that the native build measures and tests the same code. Each
// answer is JSON text; the answers featherly-query also gives are rendered by the same code
// (query/answers.h). A bad question or a missing or damaged file answers {"error": MESSAGE}.
//
// A session keeps the data set it loaded (it does not change while the page is open) and
// nothing else: sightings come in with the call that needs them and are not kept.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "log/sighting.h"

namespace featherly {

// A question: the group and marks of a search, and the region, seasons, options, units and
// reference book it is asked in. What it leaves out takes the models' defaults (North
// America, every season, no vagrants or very rare species, inches, book 1).
struct Question {
    int group = 0;                   // search type 2..14
    std::vector<std::string> marks;  // "LABEL=ENTRY", as featherly-query --mark takes them
    std::optional<int> region;       // a region code (regions())
    std::optional<std::array<bool, 3>> seasons;  // summer, migrating, winter
    std::optional<bool> vagrants, veryRare;
    std::optional<std::string> units;  // "inches" or "centimetres"
    std::optional<int> book;           // 1..5
    std::optional<std::string> date;   // "YYYY-MM-DD": the seasons of its month in the region
    bool closest = false;              // search: add the close matches
    bool ranked = false;               // search: add the Best matches
    std::optional<int> top;            // how many Best matches (10 when not given)
};

class EngineSession {
public:
    EngineSession();
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // Reads the data set in `programDirectory`: "" when it could be read, else what is
    // missing or damaged (the session then has no data set).
    std::string load(const std::string& programDirectory);

    std::string groups() const;               // [{"searchType", "name"}]
    std::string marks(int searchType) const;  // the window's marks and entries
    std::string regions() const;              // [{"code", "name"}]
    std::string index() const;                // every index name, alphabetical

    std::string search(const Question& q) const;  // featherly-query search --json
    std::string counts(const Question& q) const;  // the live counts of the group's window
    // The seasons a date stands for in a region, by the table search --date uses.
    std::string seasonsOfDate(const std::string& date, int regionCode) const;
    std::string describe(const std::string& name, const Question& q) const;  // show --json
    std::string compare(const std::vector<std::string>& names,
                        const Question& q) const;  // compare --json
    // The files of a species in the data set in web form: its pictures with their captions,
    // the picture shown when it is selected ("no picture" when it has none) and its song.
    std::string media(const std::string& name) const;
    std::string rangeColours(const std::string& name) const;
    // The range map's drawing: the outlines of every province and state in the map file's
    // projected metres (x east, y north), each region's point well inside it, the map's bounds
    // and the legend's rows, so that a page draws the map the windows draw.
    std::string outlines() const;
    // The species as the log records it: {"code", "scientificName", "englishName"}.
    std::string taxon(const std::string& name) const;
    // eBird's province or state code of a region ("CA-ON" for 6); "" for the large areas.
    std::string subnational(int regionCode) const;
    std::string find(const std::string& text) const;
    // The province or state (its code) at a latitude and longitude; -1 over water, outside
    // the map or before a data set is loaded.
    int regionAt(double latitude, double longitude) const;

    std::string ebirdCsv(const std::vector<Sighting>& sightings) const;
    // The life list of `sightings`, or their year list (year != 0) or region list (region,
    // eBird's "CA-ON", not empty).
    std::string speciesList(const std::vector<Sighting>& sightings, int year,
                            const std::string& region) const;

private:
    struct Data;
    std::unique_ptr<Data> data_;  // none before a data set is loaded
};

}  // namespace featherly
