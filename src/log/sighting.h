#pragma once
// One sighting of the log, as the windows, featherly-query and the eBird files see it.
#include <cstdint>
#include <optional>
#include <string>

namespace featherly {

// What an outing recorded of its effort and place, as eBird asks for it. Zero (or empty, or
// none) means not given.
struct Effort {
    std::string protocol;      // "incidental", "stationary", "traveling", "area", or empty
    double distanceKm = 0;     // traveling
    double areaHa = 0;         // an area search
    int party = 0;             // the number of observers
    bool allReported = false;  // every species seen and heard was reported
    std::optional<double> latitude, longitude;  // of the place
    bool operator==(const Effort&) const = default;
};

// The protocols eBird knows, as stored and written in its Record Format.
inline constexpr const char* EffortProtocols[] = {"incidental", "stationary", "traveling", "area"};

struct Sighting {
    // Count of a bird recorded as present but not counted (eBird's "X").
    static constexpr int Present = 0;

    int64_t id = 0;  // row id in the log, 0 before it is stored
    // The species by its code and both names as they were when it was logged, so that a
    // later rename still finds its records.
    std::string code;
    std::string scientificName;
    std::string englishName;
    std::string date;    // YYYY-MM-DD
    std::string time;    // HH:MM (24 hours) or empty
    std::string region;  // eBird's province or state code, "CA-ON"; empty when unknown
    std::string place;
    int count = Present;
    std::string plumage;         // the picture caption the bird matched, optional
    std::string identification;  // how it was named: the field-mark window and the marks
    std::string note;
    int64_t checklist = 0;    // the outing it was logged in, 0 for a single sighting
    int durationMinutes = 0;  // of the outing, 0 when not given
    std::string submission;   // eBird's checklist id ("S123456") when it came from eBird
    Effort effort;            // of its outing

    // The year of `date`, or 0.
    int year() const;
};

// "X" for Present, else the number.
std::string countText(int count);

// A date YYYY-MM-DD that exists in the calendar (years 1800..9999).
bool isValidDate(const std::string& date);
// A time HH:MM, 00:00..23:59, or empty.
bool isValidTime(const std::string& time);

}  // namespace featherly
