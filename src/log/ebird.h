#pragma once
// Sightings out to eBird and in from it, as CSV text.
//
// Out: the eBird Record Format, 19 columns and no header row, which eBird's import accepts:
//   common name, genus, species, number ("X" = present), species comments, location,
//   latitude, longitude, date (MM/DD/YYYY), start time (HH:MM), state/province ("ON"),
//   country ("CA"), protocol, number of observers, duration (minutes), all observations
//   reported (Y/N), distance, area, checklist comments.
// In: the same format, or eBird's "My eBird Data" download (a header row naming its columns:
//   Submission ID, Common Name, Scientific Name, Count, State/Province, Location, Date,
//   Time, Duration (Min), Observation Details ...).
// A line's species is found by its scientific name, then its English name, then a former
// name; a subspecies group ("Dark-eyed Junco (Slate-colored)") counts as its species. Lines
// that name no species of the catalogue, or carry a bad date, time or count, are skipped and
// each is reported with the reason.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/sighting.h"
#include "log/taxonomy.h"

namespace featherly {

// The eBird Record Format file of `sightings`, CR LF line ends.
std::string exportEbird(const std::vector<Sighting>& sightings);

struct SkippedLine {
    int line = 0;
    std::string name;    // the species as the line names it
    std::string reason;  // why it was left out
};

struct ImportPlan {
    std::string format;  // "eBird Record Format" or "My eBird Data"
    std::vector<Sighting> sightings;
    std::vector<SkippedLine> skipped;
};

// Reads an eBird CSV file's text. Returns nullopt with `error` when the text is not CSV (an
// unclosed quote) or has no line of either format; a bad line only adds to `skipped`.
std::optional<ImportPlan> parseEbird(std::string_view text, const Taxonomy& taxonomy,
                                     std::string* error);

// The species an eBird line names, or nullptr with `reason`.
const Taxon* matchEbirdSpecies(const std::string& englishName, const std::string& scientificName,
                               const Taxonomy& taxonomy, std::string* reason);

// "07:30 AM", "7:30", "19:05" -> "HH:MM"; "" stays ""; nullopt when it is not a time.
std::optional<std::string> parseEbirdTime(std::string_view text);
// "MM/DD/YYYY", "M/D/YYYY" or "YYYY-MM-DD" -> "YYYY-MM-DD"; nullopt when not a real date.
std::optional<std::string> parseEbirdDate(std::string_view text);

}  // namespace featherly
