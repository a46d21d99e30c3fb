#pragma once
// The sightings log: one SQLite database, "sightings.db", kept in the user's data directory
// (see core/userdirs.h). Built to be trusted with years of records:
//   - every change runs in one transaction, and the journal is a write-ahead log synced in
//     full, so a crash or a kill leaves the database as it was before or after the change;
//   - foreign keys are enforced;
//   - the schema carries a version (PRAGMA user_version) and the application id 'FTLY';
//     an older log is copied to a backup file and then migrated step by step from version 1;
//   - a file that is not a Featherly log (another program's database, a damaged file, one
//     written by a newer Featherly) is reported by name and never written to;
//   - every value reaches SQL as a bound parameter.
// The schema is described in src/log/README.md.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/fileerror.h"
#include "core/paths.h"
#include "log/sighting.h"

struct sqlite3;

namespace featherly {

inline constexpr const char* SightingsFile = files::Sightings;

// When open() runs SQLite's check of every page (which reads the whole file): only when the
// log was not closed cleanly last time (a crash, a kill, a power cut), or always.
enum class LogCheck { AfterUncleanClose, Always };

// ReadOnly: for commands that only read. Never creates, migrates or writes the file; an older
// log is read through a migrated copy in memory.
enum class LogAccess { ReadWrite, ReadOnly };

// Where the log of a program in `programDirectory` lives: the user's data directory, or
// beside the program for a portable copy that already keeps its sightings.db there.
std::string sightingsDatabasePath(const std::string& programDirectory);

// Which sightings list() returns; empty members do not filter.
struct SightingFilter {
    std::string code;      // species code
    std::string fromDate;  // YYYY-MM-DD, inclusive
    std::string toDate;    // YYYY-MM-DD, inclusive
    std::string region;    // eBird province or state code
    int year = 0;
    std::string text;  // found in the place or note
};

// One outing of a checklist: what its sightings share.
struct Outing {
    std::string date, time, region, place;
    int durationMinutes = 0;
    Effort effort;
};

// A species as the log stores it: the code and names written with its sightings.
struct StoredSpecies {
    std::string code, scientificName, englishName;
};

// A quiz card as the log keeps it: the Leitner box of one species (its data record) for one
// kind of question ("picture", "song", "mark"), and when it is asked again (seconds since
// 1970, UTC).
struct StoredQuizCard {
    int dataRecord = 0;
    std::string kind;
    int box = 1;
    int64_t due = 0;
    bool operator==(const StoredQuizCard&) const = default;
};

// The sightings of one stored species (one code and pair of names): the earliest (by date,
// then time, then id) and how many there are.
struct SpeciesTally {
    Sighting first;
    int sightings = 0;
};

// A line of an import whose species another line of the same checklist already gave under
// another name (two forms now one species, Hoary and Common Redpoll): its count was added to
// that sighting.
struct MergedLine {
    size_t index = 0;  // in the sightings imported
    std::string into;  // the English name of the sighting it joined
    std::string name;  // the species as the line names it
    int line = 0;      // the line of the file, where the import knows it
};

// How many of an import's skipped or merged lines its outcome names; the rest are counted. A
// file of any length thus leaves a report of bounded size.
inline constexpr size_t ImportLinesNamed = 1000;

struct ImportOutcome {
    int added = 0;
    int duplicates = 0;  // already in the log (or earlier in the same file)
    bool cancelled = false;
    std::vector<MergedLine> merged;  // the first ImportLinesNamed
    size_t mergedUnnamed = 0;        // the merged lines past those
};

// "Hoary Redpoll (line 12): merged with Redpoll on the same checklist (counts added)".
std::string mergedLineText(const std::string& name, int line, const std::string& into);

// Called during a long change with the lines done and the total; returning false cancels
// it, and nothing is written.
using ImportProgress = std::function<bool(size_t done, size_t total)>;

class SightingsLog;

// An import under way: sightings added one at a time, as a file is read, in one transaction
// that commit() ends; destroyed without it (a failure, a cancel), it writes nothing. What is
// added is never held in memory, so a file of any length can be imported.
class LogImport {
public:
    ~LogImport();
    LogImport(const LogImport&) = delete;
    LogImport& operator=(const LogImport&) = delete;

    // Adds `sighting` unless it is already in the log, or merges it as importSightings()
    // says; `name` and `line`: the species as its line names it, and the line. False with
    // `error` when the log cannot be written; the import then writes nothing.
    bool add(const Sighting& sighting, const std::string& name, int line, FileError* error);
    // Writes everything added; the outcome, or nullopt with `error` (nothing written).
    std::optional<ImportOutcome> commit(FileError* error);
    // What add() has done so far.
    const ImportOutcome& outcome() const;

private:
    friend class SightingsLog;
    struct Work;
    explicit LogImport(std::unique_ptr<Work> work);
    std::unique_ptr<Work> work_;
};

class SightingsLog {
public:
    static constexpr int SchemaVersion = 7;
    static constexpr int ApplicationId = 0x46544C59;  // 'FTLY'

    // How long a change waits for another program's write to finish before it fails as Busy.
    static constexpr int BusyWaitMilliseconds = 5000;

    // Opens the log at `path`, creating it (and its directory) when there is none; read-only,
    // a log that does not exist is an error. A symbolic link is refused, never followed.
    // A program that has the log open for writing keeps "sightings.db-open" beside it, locked;
    // the clean close removes it, so one found with no program holding it tells of an unclean
    // close, and the log is checked before it is used.
    static std::unique_ptr<SightingsLog> open(const std::string& path, FileError* error,
                                              LogAccess access = LogAccess::ReadWrite,
                                              LogCheck check = LogCheck::AfterUncleanClose);
    // Closes the log, folding its write-ahead journal back into the file first, so that the
    // file alone holds every sighting once the program has ended.
    ~SightingsLog();
    SightingsLog(const SightingsLog&) = delete;
    SightingsLog& operator=(const SightingsLog&) = delete;

    const std::string& path() const { return path_; }
    // Whether open() checked every page of the file.
    bool checkedAtOpen() const { return checkedAtOpen_; }

    // Whether another connection (another program) has committed a change since the last call;
    // the first call only starts the watch.
    bool changedElsewhere();
    // How long a change waits for another program's write before it fails as Busy.
    void setBusyWait(int milliseconds);
    // The backup written before a migration at open, or empty.
    const std::string& backupPath() const { return backupPath_; }

    // Stores a new sighting; returns its id.
    std::optional<int64_t> add(const Sighting& sighting, FileError* error);
    // Stores the changed fields of the sighting with sighting.id.
    bool update(const Sighting& sighting, FileError* error);
    // Deletes a sighting and keeps it for undoRemove().
    bool remove(int64_t id, FileError* error);
    // Puts the last deleted sighting back, with its id unless another sighting has taken it.
    bool undoRemove(FileError* error);
    bool canUndoRemove() const { return lastRemoved_.has_value(); }

    // One outing and its sightings in one transaction; each sighting takes the outing's
    // date, time, region, place and duration. Returns the checklist's id.
    std::optional<int64_t> addChecklist(const Outing& outing, const std::vector<Sighting>& birds,
                                        FileError* error);

    // Sightings in date and time order.
    std::optional<std::vector<Sighting>> list(const SightingFilter& filter, FileError* error) const;
    std::optional<Sighting> find(int64_t id, FileError* error) const;
    std::optional<int64_t> count(FileError* error) const;
    // The codes of every species in the log.
    std::optional<std::set<std::string>> loggedCodes(FileError* error) const;
    // Every species of the log once, with the names it was stored under (a species logged
    // under a former code or name appears under that too); read from a small table the log
    // keeps, never from the sightings themselves.
    std::optional<std::vector<StoredSpecies>> storedSpecies(FileError* error) const;
    // For each stored species among the sightings `filter` chooses, the earliest sighting and
    // the count, in no particular order; what the life, year and region lists are made of.
    std::optional<std::vector<SpeciesTally>> tallies(const SightingFilter& filter,
                                                     FileError* error) const;
    // The years with a sighting, newest first, and the regions, in the order of their codes
    // (the empty region left out).
    std::optional<std::vector<int>> years(FileError* error) const;
    std::optional<std::vector<std::string>> regions(FileError* error) const;

    // The quiz's cards, in the order of species and kind.
    std::optional<std::vector<StoredQuizCard>> quizCards(FileError* error) const;
    // Stores a card, replacing the one of its species and kind.
    bool saveQuizCard(const StoredQuizCard& card, FileError* error);

    // Adds the sightings that are not yet in the log, all in one transaction: a database error
    // or a cancel writes nothing. A sighting is already there when one of the log has the same
    // eBird submission and species, or (where either has no submission) the same species,
    // date, time, place and count. Sightings with the same submission share one checklist.
    // Where `names` (the species as each line names it) is given, a line that names under
    // another name a species that an earlier line of this import added to the same checklist
    // is merged into it, its count added, and listed in the outcome; never dropped.
    std::optional<ImportOutcome> importSightings(const std::vector<Sighting>& sightings,
                                                 const ImportProgress& progress, FileError* error,
                                                 const std::vector<std::string>& names = {});
    // The same, a sighting at a time (LogImport::add): starts the transaction, or returns
    // nullptr with `error` (Busy when another program holds the write lock past the wait).
    std::unique_ptr<LogImport> beginImport(FileError* error);

private:
    SightingsLog(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    bool fail(FileError* error, const std::string& reason) const;

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string backupPath_;
    std::optional<Sighting> lastRemoved_;
    int64_t dataVersion_ = -1;
    bool checkedAtOpen_ = false;
    int openMarker_ = -1;  // the locked "-open" file of a log open for writing
};

}  // namespace featherly
