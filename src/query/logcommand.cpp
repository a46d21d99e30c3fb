/*
 * Carries out the `log` commands: adding a sighting, listing, the life list, CSV export and
 * import. runLogCommand picks the handler by the first positional word, and a handler that cannot
 * go on throws a Failure, which is caught there and turned into a message and an exit status.
 * Commands that read open the log read-only and take a log that does not exist for an empty one.
 * Commands that write check their input first and open the log last, so refused input leaves it
 * untouched.
 */
#include "query/logcommand.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "core/json.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/text.h"
#include "log/ebird.h"
#include "log/importfile.h"
#include "log/lists.h"
#include "log/logaccess.h"
#include "log/sightingslog.h"
#include "log/subnational.h"
#include "log/taxonomy.h"
#include "query/options.h"
#include "query/query.h"
#include "regions/regiontable.h"

namespace featherly {

// Printed after the error when the word after "log" is absent or unknown; a command added to
// runLogCommand needs its line here too.
const char* LogUsageText =
    "  log add NAME             log a sighting (--date and --place; NAME: English, code,\n"
    "                           scientific or former)\n"
    "  log list                 the sightings, oldest first\n"
    "  log life                 the first sighting of each species, in taxonomic order\n"
    "  log export FILE.csv      every sighting in the eBird Record Format (--spreadsheet: for\n"
    "                           a spreadsheet instead)\n"
    "  log import FILE.csv      an eBird Record Format or My eBird Data file\n";

// The first list holds flags, the second the options that take the next word or the text after "="
// as their value. One table serves the whole command group, so `log list` also accepts --place,
// which it does not read.
const OptionTable LogOptions = {
    {"--json", "--spreadsheet"},
    {"--date", "--place", "--time", "--region", "--count", "--note", "--year", "--species"}};

namespace {

// Thrown by the helpers and commands below and caught in runLogCommand. QueryUsageError is for
// what the user typed or supplied, QueryDataError for the program's data files, the log or an
// export that cannot be written.
struct Failure {
    int status;
    std::string message;
};

// The date by the local clock, not UTC, so an evening sighting does not take the next day's date.
// YYYY-MM-DD needs 10 characters and the terminator, which fit the buffer.
std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

// A taxa file that cannot be read ends the command with a data error, even where the taxonomy
// would serve for little, as in a plain `log list`.
Taxonomy loadTaxonomy(const std::string& dir) {
    FileError error;
    auto t = Taxonomy::load(dataPath(dir, files::Taxa), &error);
    if (!t) throw Failure{QueryDataError, error.message()};
    return std::move(*t);
}

// The log a command changes. One this user cannot change is refused before it is opened for
// writing (which would fail with the database's own words, or, for the administrator, write
// a log meant to stay as it is), as the windows refuse it.
std::unique_ptr<SightingsLog> openLog(const std::string& dir) {
    const std::string path = sightingsDatabasePath(dir);
    // The open comes after this test because SightingsLog::open without an access argument opens
    // for writing. An access other than ReadOnly goes on to that open, which reports its own
    // failure.
    if (const LogWritability w = logWritability(path); w.access == LogAccess::ReadOnly)
        throw Failure{QueryDataError, readOnlyLogMessage(path, w)};
    FileError error;
    auto log = SightingsLog::open(path, &error);
    if (!log) throw Failure{QueryDataError, error.message()};
    return log;
}

// The log a read command reads into `log`, left null when there is none yet (a read never
// creates it); opened read-only, so it may lie in a folder the user cannot write. False with
// `error` when it cannot be opened.
bool openForReading(const std::string& dir, std::unique_ptr<SightingsLog>& log, FileError* error) {
    // A null `log` together with true means "no log yet", so a handle left from before must not
    // survive the call.
    log.reset();
    const std::string path = sightingsDatabasePath(dir);
    std::error_code ec;
    // symlink_status does not follow links: a link that points nowhere still counts as present and
    // goes on to the open, instead of passing for an empty log.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
    log = SightingsLog::open(path, error, LogAccess::ReadOnly);
    return log != nullptr;
}

// The throwing form of readLoggedSightings for the commands here. A missing log gives an empty
// vector, not a Failure.
std::vector<Sighting> readSightings(const std::string& dir, const SightingFilter& filter) {
    FileError error;
    auto sightings = readLoggedSightings(dir, filter, &error);
    if (!sightings) throw Failure{QueryDataError, error.message()};
    return std::move(*sightings);
}

// What the life list is made of, without reading every sighting.
std::vector<SpeciesTally> readTallies(const std::string& dir, const SightingFilter& filter) {
    std::unique_ptr<SightingsLog> log;
    FileError error;
    if (!openForReading(dir, log, &error)) throw Failure{QueryDataError, error.message()};
    // With no log the life list is empty: `log life` then prints "0 species" and succeeds.
    if (!log) return {};
    auto tallies = log->tallies(filter, &error);
    if (!tallies) throw Failure{QueryDataError, error.message()};
    return std::move(*tallies);
}

// "Ontario", "6", "CA-ON" or "ON" -> "CA-ON".
std::string resolveRegion(const std::string& text) {
    // The forms are tried in order: full code, name, region number, then the short code without
    // its country. Surrounding spaces do not count, but the error quotes the text as typed.
    const std::string t = trimmedSpace(text);
    // The way through the region number also puts the code in its standard spelling. "ca-nu" in
    // any case of letters is answered directly, without that way.
    if (regionForSubnational(t) >= 0)
        return lowerCase(t) == "ca-nu" ? "CA-NU"
                                       : std::string(subnationalForRegion(regionForSubnational(t)));
    const RegionInfo* r = findRegionByName(t);
    // At most two characters with a digit in front keep std::stoi from throwing: "6" becomes
    // region 6, which gives "CA-ON".
    if (!r && !t.empty() && t.size() <= 2 && std::isdigit(static_cast<unsigned char>(t[0])))
        r = findRegion(std::stoi(t));
    // A region that was found but has no subnational code is not accepted here; the search goes on
    // to the short codes and may end in the error.
    if (r && !subnationalForRegion(r->code).empty())
        return std::string(subnationalForRegion(r->code));
    // Compares what follows the three characters of the country prefix, so "on" matches "CA-ON".
    // Each code in this range needs a subnational code of at least three characters, since
    // substr(3) throws on a shorter one.
    for (int code = 0; code < ProvinceCount + StateCount; ++code) {
        const std::string_view sub = subnationalForRegion(code);
        if (sameIgnoringCase(sub.substr(3), t)) return std::string(sub);
    }
    throw Failure{QueryUsageError, "\"" + text + "\" is not a province or state"};
}

// Returns a reference to what the taxonomy's find points at, so callers keep the taxonomy alive
// while they use it. An unknown name fails with up to five suggestions, one to a line: "Jay"
// offers Blue Jay (BLJA) and Canada Jay (CAJA).
const Taxon& resolveSpecies(const Taxonomy& taxonomy, const std::string& name) {
    if (const Taxon* t = taxonomy.find(name)) return *t;
    std::string message = "no species is named \"" + name + "\"";
    const auto close = taxonomy.complete(name, 5);
    if (!close.empty()) {
        message += "; did you mean:";
        for (const Taxon* t : close) message += "\n  " + t->englishName + " (" + t->code + ")";
    }
    throw Failure{QueryUsageError, message};
}

// Options that are not given leave their fields at the defaults of SightingFilter. --species needs
// a taxonomy to resolve the name and is passed over when the pointer is null.
SightingFilter filterFrom(const CommandLine& o, const Taxonomy* taxonomy) {
    SightingFilter f;
    if (const auto y = o.value("--year")) {
        // std::stoi by itself would read "20x4" as 20 and accept "+202" or " 2024". Checking for
        // exactly four digits first rules these out and keeps stoi from throwing.
        if (y->size() != 4 || y->find_first_not_of("0123456789") != std::string::npos ||
            *y == "0000")
            throw Failure{QueryUsageError,
                          "--year takes a year of four digits (such as 2024), not \"" + *y + "\""};
        f.year = std::stoi(*y);
    }
    if (const auto r = o.value("--region")) f.region = resolveRegion(*r);
    if (const auto s = o.value("--species"); s && taxonomy)
        f.code = resolveSpecies(*taxonomy, *s).code;
    return f;
}

// The place and region as one text: "Algonquin" with CA-ON gives "Algonquin, Ontario". The comma
// is left out when there is no place, and the region when none was recorded.
std::string where(const Sighting& s) {
    std::string text = s.place;
    if (!s.region.empty()) text += (text.empty() ? "" : ", ") + subnationalName(s.region);
    return text;
}

// Writes one object without a line end, so callers can set it in an array or inside another
// object. The count is a string, not a number, because countText can also give "X".
void printSightingJson(std::ostream& out, const Sighting& s) {
    out << "{\"id\": " << s.id << ", \"code\": " << jsonString(s.code)
        << ", \"english_name\": " << jsonString(s.englishName)
        << ", \"scientific_name\": " << jsonString(s.scientificName)
        << ", \"date\": " << jsonString(s.date) << ", \"time\": " << jsonString(s.time)
        << ", \"region\": " << jsonString(s.region) << ", \"place\": " << jsonString(s.place)
        << ", \"count\": " << jsonString(countText(s.count))
        << ", \"plumage\": " << jsonString(s.plumage)
        << ", \"identification\": " << jsonString(s.identification)
        << ", \"note\": " << jsonString(s.note) << "}";
}

// The positional words include "add" itself, hence two for one species. Date, time, region and
// count are checked before openLog, so a mistake in one of them does not create a log.
int commandAdd(const CommandLine& o, const std::string& dir, std::ostream& out) {
    if (o.positional.size() != 2)
        throw Failure{QueryUsageError,
                      "log add takes one species name (quote a name of several words)"};
    const auto date = o.value("--date");
    const auto place = o.value("--place");
    if (!date || !place) throw Failure{QueryUsageError, "log add needs --date and --place"};
    const Taxonomy taxonomy = loadTaxonomy(dir);
    const Taxon& taxon = resolveSpecies(taxonomy, o.positional[1]);
    Sighting s;
    // The sighting takes its names from the taxon, not from the command line: adding "Gray Jay"
    // logs "Canada Jay".
    s.code = taxon.code;
    s.scientificName = taxon.scientificName;
    s.englishName = taxon.englishName;
    // Just the lower-case word "today" stands for the current date; other text must pass
    // isValidDate, which refuses 2024-02-30.
    s.date = *date == "today" ? today() : *date;
    if (!isValidDate(s.date))
        throw Failure{QueryUsageError, "--date takes a date YYYY-MM-DD, not \"" + *date + "\""};
    // The time is optional, and an empty one passes isValidTime.
    s.time = o.value("--time").value_or("");
    if (!isValidTime(s.time))
        throw Failure{QueryUsageError, "--time takes a time HH:MM, not \"" + s.time + "\""};
    s.place = *place;
    if (const auto r = o.value("--region")) s.region = resolveRegion(*r);
    if (const auto c = o.value("--count")) {
        const std::string t = trimmedSpace(*c);
        if (t == "X" || t == "x") {
            // The length test comes before std::stoi: six digits are at most 999999, which fits an
            // int. "12" gives 12, while "0", "-3" and "1000000" are refused.
            s.count = Sighting::Present;
        } else if (!t.empty() && t.size() < 7 &&
                   t.find_first_not_of("0123456789") == std::string::npos && std::stoi(t) > 0) {
            s.count = std::stoi(t);
        } else {
            throw Failure{QueryUsageError,
                          "--count takes a number of birds or X, not \"" + *c + "\""};
        }
    } else {
        // No --count means one bird; X is the way to record a species as present without a number.
        s.count = 1;
    }
    s.note = o.value("--note").value_or("");
    auto log = openLog(dir);
    FileError error;
    const auto id = log->add(s, &error);
    if (!id) throw Failure{QueryDataError, error.message()};
    out << "logged " << s.englishName << " on " << s.date << " (sighting " << *id << ") in "
        << log->path() << "\n";
    return QueryOk;
}

// Text output has one line per sighting with seven fields parted by tabs. An empty field keeps its
// tab, so a sighting without a time shows two tabs after its date.
int commandList(const CommandLine& o, const std::string& dir, std::ostream& out) {
    const Taxonomy taxonomy = loadTaxonomy(dir);
    const SightingFilter filter = filterFrom(o, &taxonomy);
    const auto sightings = readSightings(dir, filter);
    if (o.json()) {
        out << "[";
        for (size_t i = 0; i < sightings.size(); ++i) {
            // The separator goes before each object but the first, so there is no trailing comma
            // and an empty list comes out as "[]".
            out << (i ? ",\n " : "");
            printSightingJson(out, sightings[i]);
        }
        out << "]\n";
        return QueryOk;
    }
    for (const Sighting& s : sightings)
        out << s.id << '\t' << s.date << '\t' << s.time << '\t' << s.englishName << '\t'
            << countText(s.count) << '\t' << where(s) << '\t' << s.note << '\n';
    return QueryOk;
}

// Works from the tallies per species, which speciesList joins with the taxonomy into ordered
// entries. The filter applies before that: with --year, "first" is the first sighting of that
// year.
int commandLife(const CommandLine& o, const std::string& dir, std::ostream& out) {
    const Taxonomy taxonomy = loadTaxonomy(dir);
    const SightingFilter filter = filterFrom(o, &taxonomy);
    const auto list = speciesList(readTallies(dir, filter), taxonomy);
    if (o.json()) {
        out << "{\"count\": " << list.size() << ", \"species\": [";
        for (size_t i = 0; i < list.size(); ++i) {
            out << (i ? ",\n " : "") << "{\"sightings\": " << list[i].sightings << ", \"first\": ";
            printSightingJson(out, list[i].first);
            out << "}";
        }
        out << "]}\n";
        return QueryOk;
    }
    // The lines are numbered from 1 and the total follows them; the JSON form gives the total as
    // "count" at its start instead.
    int n = 0;
    for (const ListEntry& e : list)
        out << ++n << '\t' << e.name() << '\t' << e.first.date << '\t' << where(e.first) << '\n';
    out << list.size() << " species\n";
    return QueryOk;
}

int commandExport(const CommandLine& o, const std::string& dir, std::ostream& out) {
    if (o.positional.size() != 2) throw Failure{QueryUsageError, "log export takes one FILE.csv"};
    // The empty filter takes the whole log; --year, --region and --species have no effect here.
    // The text is complete in memory before the file is written, so a log that cannot be read
    // leaves an existing FILE.csv as it was.
    const std::vector<Sighting> all = readSightings(dir, {});
    const std::string text = o.has("--spreadsheet") ? exportSpreadsheet(all) : exportEbird(all);
    const std::string path = o.positional[1];
    FileError writeError;
    if (!writeFileAtomically(path, text, &writeError))
        throw Failure{QueryDataError, writeError.path + ": cannot be written (" +
                                          writeError.reason + "); nothing was exported"};
    out << "exported " << all.size() << " sightings to " << path << "\n";
    return QueryOk;
}

// The summary and merged lines go to `out`, notices and skipped lines to `err`. Skipped lines do
// not make the command fail: it still returns QueryOk.
int commandImport(const CommandLine& o, const std::string& dir, std::ostream& out,
                  std::ostream& err) {
    if (o.positional.size() != 2) throw Failure{QueryUsageError, "log import takes one FILE.csv"};
    const std::string path = o.positional[1];
    FileError readError;
    const auto file = ImportFile::open(path, &readError);
    if (!file) throw Failure{QueryUsageError, readError.message() + "; nothing was imported"};
    const Taxonomy taxonomy = loadTaxonomy(dir);
    // Turns the kinds of import failure into a status: a fault in the file or its text is a usage
    // error, one in the log a data error. The reader and the writer steps share it, so their
    // messages end alike.
    auto refused = [&](const ImportFailure& f) {
        if (f.kind == ImportFailure::File)
            return Failure{QueryUsageError, f.file.message() + "; nothing was imported"};
        if (f.kind == ImportFailure::Text)
            return Failure{QueryUsageError, path + ": " + f.text + "; nothing was imported"};
        return Failure{QueryDataError, f.log.message() + "; nothing was imported"};
    };
    ImportFailure failure;
    // start comes before openLog, so a file it refuses does not bring a log into being.
    if (!file->start(taxonomy, &failure)) throw refused(failure);
    auto log = openLog(dir);
    const auto result = file->importInto(*log, {}, &failure);
    if (!result) throw refused(failure);
    for (const std::string& notice : result->notices) err << path << ": " << notice << "\n";
    for (const SkippedLine& s : result->skipped)
        err << path << ": line " << s.line << ": " << s.name << ": " << s.reason << "\n";
    // `skipped` may name fewer lines than were skipped: with 120 skipped and 100 named, this
    // reports 20 more. The comparison also keeps the unsigned subtraction from wrapping round.
    if (result->skippedLines > result->skipped.size())
        err << path << ": " << result->skippedLines - result->skipped.size()
            << " more lines skipped\n";
    const ImportOutcome& outcome = result->outcome;
    out << path << " (" << result->format << "): " << outcome.added << " sightings added, "
        << outcome.duplicates << " already in the log, " << result->skippedLines
        << " lines skipped\n";
    for (const MergedLine& m : outcome.merged)
        out << path << ": " << mergedLineText(m.name, m.line, m.into) << "\n";
    // Merged lines that are not named one by one are given as a number.
    if (outcome.mergedUnnamed > 0)
        out << path << ": " << outcome.mergedUnnamed << " more lines merged\n";
    return QueryOk;
}

}  // namespace

std::optional<std::vector<Sighting>> readLoggedSightings(const std::string& programDirectory,
                                                         const SightingFilter& filter,
                                                         FileError* error) {
    std::unique_ptr<SightingsLog> log;
    // The two tests keep failure and absence apart: a failed open gives nullopt with `error` set,
    // a missing log an empty vector.
    if (!openForReading(programDirectory, log, error)) return std::nullopt;
    if (!log) return std::vector<Sighting>{};
    return log->list(filter, error);
}

// Catches Failure alone; an exception of another type passes on to the caller.
int runLogCommand(const CommandLine& o, const std::string& programDirectory, std::ostream& out,
                  std::ostream& err) {
    try {
        const std::string sub = o.positional.empty() ? "" : o.positional[0];
        if (sub == "add") return commandAdd(o, programDirectory, out);
        if (sub == "list") return commandList(o, programDirectory, out);
        if (sub == "life") return commandLife(o, programDirectory, out);
        if (sub == "export") return commandExport(o, programDirectory, out);
        if (sub == "import") return commandImport(o, programDirectory, out, err);
        // Thrown inside the try block, so a missing or unknown command is reported by the same
        // handler as the rest.
        throw Failure{QueryUsageError, (sub.empty() ? std::string("log needs a command")
                                                    : "unknown log command \"" + sub + "\"") +
                                           "\nusage:\n" + LogUsageText};
    } catch (const Failure& f) {
        err << "featherly-query: " << f.message << '\n';
        return f.status;
    }
}

}  // namespace featherly
