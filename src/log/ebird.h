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
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/sighting.h"
#include "log/taxonomy.h"

namespace featherly {

// The eBird Record Format file of `sightings`, CR LF line ends. Every text is written as it
// stands, since eBird reads it ("-5C, windy" must arrive so): a spreadsheet that opens this
// file may take a cell beginning with = + - or @ for a formula and run it.
std::string exportEbird(const std::vector<Sighting>& sightings);

// `sightings` for a spreadsheet: a header row, then one row a sighting (date, time, English
// and scientific name, code, count, province or state, place, note, plumage, identification,
// duration). A cell that begins with = + - @, a tab or a carriage return gets a leading
// apostrophe, so that a spreadsheet shows it as text instead of running it as a formula.
std::string exportSpreadsheet(const std::vector<Sighting>& sightings);

// `cell` as exportSpreadsheet writes it.
std::string defusedCell(std::string_view cell);

struct SkippedLine {
    int line = 0;
    std::string name;    // the species as the line names it
    std::string reason;  // why it was left out
};

// Where a sighting of an import came from: its line and the species as the line names it.
struct ImportOrigin {
    int line = 0;
    std::string name;
};

struct ImportPlan {
    std::string format;  // "eBird Record Format" or "My eBird Data"
    std::vector<Sighting> sightings;
    std::vector<ImportOrigin> origins;  // one for each sighting, in the same order
    std::vector<SkippedLine> skipped;
    std::vector<std::string> notices;  // what was done to the text to read it, one a line
};

// Reads an eBird CSV file's text: UTF-8, or else Windows Latin-1 converted to UTF-8 with a
// notice; NUL bytes are left out with a notice. Returns nullopt with `error` when the text is
// UTF-16, is not CSV (an unclosed quote) or has no line of either format; a bad line (one
// whose province or state is not a code of Canada or the United States among them) only adds
// to `skipped`, its text cut to a readable length.
std::optional<ImportPlan> parseEbird(std::string_view text, const Taxonomy& taxonomy,
                                     std::string* error);

// The bytes of an eBird file, a block at a time from its start, for EbirdReader.
class EbirdSource {
public:
    virtual ~EbirdSource() = default;
    // Starts again from the first byte.
    virtual void rewind() = 0;
    // The bytes that follow; an empty view at the end, or when reading failed (which the
    // source's owner reports).
    virtual std::string_view next() = 0;
};

// One line of an eBird file: the sighting it gives, or why it is skipped.
struct EbirdLine {
    ImportOrigin origin;  // its line and the species as it names it, cut to a readable length
    Sighting sighting;    // when the line is taken
    std::optional<std::string> refused;  // why it is skipped
};

// An eBird file read as parseEbird() reads its text, one line at a time, so that a file of any
// length costs a few blocks of memory: the source is read to its end once to learn its
// encoding, and then again for its lines.
class EbirdReader {
public:
    EbirdReader(EbirdSource& source, const Taxonomy& taxonomy);
    ~EbirdReader();
    EbirdReader(const EbirdReader&) = delete;
    EbirdReader& operator=(const EbirdReader&) = delete;

    // Learns the encoding and reads the first row; false with `error` as parseEbird() fails
    // for a file that is UTF-16, has no line or a header without the columns it needs.
    bool start(std::string* error);
    // Back to the first line, to read the lines again (the encoding is known by now).
    bool rewind(std::string* error);
    const std::string& format() const;
    const std::vector<std::string>& notices() const;
    // The next line: false at the end, or with `error` (and failed()) where the text stops
    // being CSV; the lines before it have been read.
    bool next(EbirdLine& line, std::string* error);
    bool failed() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// `text` cut to at most `limit` bytes on a character boundary, with "…" when it was cut: what
// a message may echo of a line.
std::string echoText(std::string_view text, size_t limit = 80);

// The species an eBird line names, or nullptr with `reason`.
const Taxon* matchEbirdSpecies(const std::string& englishName, const std::string& scientificName,
                               const Taxonomy& taxonomy, std::string* reason);

// "07:30 AM", "7:30", "19:05" -> "HH:MM"; "" stays ""; nullopt when it is not a time.
std::optional<std::string> parseEbirdTime(std::string_view text);
// "MM/DD/YYYY", "M/D/YYYY" or "YYYY-MM-DD" -> "YYYY-MM-DD"; nullopt when not a real date.
std::optional<std::string> parseEbirdDate(std::string_view text);

}  // namespace featherly
