/*
 * Keeps the bird log in an SQLite database: opening checks or creates the file and brings its
 * schema up to date, and the methods then add, change, delete, list and import sightings. SQL runs
 * through small helpers that throw DbFault when SQLite refuses; the public methods catch it and
 * return false, null or nullopt with a LogError. Changes to sightings run inside a Transaction, so
 * a throw or an early return undoes the whole operation. Rows are written by insertSighting, which
 * validates them first, and read back through SelectColumns and readRow.
 */
#include "log/sightingslog.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/paths.h"
#include "core/userdirs.h"

namespace featherly {

namespace {

// A failure inside one operation; the public functions turn it into a LogError.
struct DbFault {
    std::string reason;
};

// Owns one prepared statement, and is not copyable because two owners would finalize the same
// handle. The usual round is bind, step, then text or integer while step returned true; a
// statement used again needs reset first. Parameters count from 1, result columns from 0.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw DbFault{sqlite3_errmsg(db)};
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary, such as the year in list, may
    // be gone before step runs. An empty string is bound as '' and not as NULL, which the NOT NULL
    // columns rely on.
    Statement& bind(int i, const std::string& text) {
        check(sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bind(int i, int64_t value) {
        check(sqlite3_bind_int64(stmt_, i, value));
        return *this;
    }
    Statement& bindNull(int i) {
        check(sqlite3_bind_null(stmt_, i));
        return *this;
    }
    // Binds 0 as NULL: a count of "X", no checklist, no duration.
    Statement& bindOptional(int i, int64_t value) {
        // integer reads NULL back as 0, so the value survives the round trip: a count of 0 is
        // stored as NULL and returns as Sighting::Present.
        return value == 0 ? bindNull(i) : bind(i, value);
    }
    // True while there is a row.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // Any other result throws, so callers that ignore what step returns for an INSERT still
        // learn of a failure.
        throw DbFault{sqlite3_errmsg(db_)};
    }
    void reset() {
        // sqlite3_reset keeps the old parameter values; clearing them to NULL stops a value of the
        // previous row from slipping into the next.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string text(int column) const {
        // The text is fetched before its length, so that sqlite3_column_bytes measures this same
        // UTF-8 form. A NULL column gives a null pointer and becomes an empty string.
        const auto* p = sqlite3_column_text(stmt_, column);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string();
    }
    int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) throw DbFault{sqlite3_errmsg(db_)};
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// For SQL without parameters or wanted rows; one text may hold several statements, as the
// migrations do. SQLite allocates the message, so it is copied into the fault before it is freed.
void execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        DbFault fault{message ? message : sqlite3_errmsg(db)};
        sqlite3_free(message);
        throw fault;
    }
}

// The first column of the first row, or 0 without a row. It serves plain queries too: open counts
// tables with it, and count the sightings.
int64_t pragmaInteger(sqlite3* db, const char* sql) {
    Statement s(db, sql);
    return s.step() ? s.integer(0) : 0;
}

// BEGIN IMMEDIATE ... COMMIT, rolled back unless committed.
class Transaction {
public:
    // IMMEDIATE takes the write lock at once, so a wait for another writer happens here and not
    // between a lookup and the write that depends on it. If BEGIN throws, the object was never
    // built and no ROLLBACK follows.
    explicit Transaction(sqlite3* db) : db_(db) { execute(db, "BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() {
        execute(db_, "COMMIT");
        // Reached only when COMMIT succeeded; if it throws, the destructor still rolls back.
        open_ = false;
    }

private:
    sqlite3* db_;
    bool open_ = true;
};

// Version 1, the first schema: kept here because migrations start from it.
constexpr const char* SchemaV1 = R"sql(
CREATE TABLE sighting(
    id INTEGER PRIMARY KEY,
    code TEXT NOT NULL,
    scientific_name TEXT NOT NULL,
    english_name TEXT NOT NULL,
    date TEXT NOT NULL,
    time TEXT NOT NULL DEFAULT '',
    region TEXT NOT NULL DEFAULT '',
    place TEXT NOT NULL DEFAULT '',
    count INTEGER,
    note TEXT NOT NULL DEFAULT ''
);
)sql";

// Version 1 -> 2: checklists (outings with a duration and eBird's submission id), and what
// a sighting records of its identification.
constexpr const char* MigrationV2 = R"sql(
CREATE TABLE checklist(
    id INTEGER PRIMARY KEY,
    date TEXT NOT NULL,
    time TEXT NOT NULL DEFAULT '',
    region TEXT NOT NULL DEFAULT '',
    place TEXT NOT NULL DEFAULT '',
    duration INTEGER,
    submission TEXT NOT NULL DEFAULT ''
);
ALTER TABLE sighting ADD COLUMN checklist INTEGER REFERENCES checklist(id) ON DELETE SET NULL;
ALTER TABLE sighting ADD COLUMN plumage TEXT NOT NULL DEFAULT '';
ALTER TABLE sighting ADD COLUMN identification TEXT NOT NULL DEFAULT '';
ALTER TABLE sighting ADD COLUMN submission TEXT NOT NULL DEFAULT '';
CREATE INDEX sighting_by_species ON sighting(code, date);
CREATE INDEX sighting_by_date ON sighting(date, time);
CREATE INDEX checklist_by_submission ON checklist(submission);
)sql";

// Version 2 -> 3: the import's duplicate test looks sightings up by their eBird submission.
constexpr const char* MigrationV3 = R"sql(
CREATE INDEX sighting_by_submission ON sighting(submission, code);
)sql";

// Migrations[v] takes a database from version v to v + 1.
const std::map<int, const char*> Migrations = {{1, MigrationV2}, {2, MigrationV3}};

// The column order is tied to the indexes in readRow, from s.id at 0 to s.submission at 14. The
// LEFT JOIN keeps sightings without a checklist. The closing space lets callers append a WHERE
// clause.
const char* SelectColumns =
    "SELECT s.id, s.code, s.scientific_name, s.english_name, s.date, s.time, s.region, "
    "s.place, s.count, s.plumage, s.identification, s.note, s.checklist, c.duration, "
    "s.submission FROM sighting s LEFT JOIN checklist c ON c.id = s.checklist ";

Sighting readRow(const Statement& s) {
    Sighting r;
    r.id = s.integer(0);
    r.code = s.text(1);
    r.scientificName = s.text(2);
    r.englishName = s.text(3);
    r.date = s.text(4);
    r.time = s.text(5);
    r.region = s.text(6);
    r.place = s.text(7);
    r.count = static_cast<int>(s.integer(8));
    r.plumage = s.text(9);
    r.identification = s.text(10);
    r.note = s.text(11);
    // NULL for a sighting without a checklist, which reads as 0; the duration from the join does
    // the same.
    r.checklist = s.integer(12);
    r.durationMinutes = static_cast<int>(s.integer(13));
    r.submission = s.text(14);
    return r;
}

// Refuses what the table would accept: its columns ask for no more than NOT NULL, so "2023-02-30"
// would be stored. A missing scientific name is allowed, and a count of 0 passes as Present.
void validate(const Sighting& s) {
    if (s.code.empty() || s.englishName.empty()) throw DbFault{"a sighting needs a species"};
    if (!isValidDate(s.date)) throw DbFault{"\"" + s.date + "\" is not a date (YYYY-MM-DD)"};
    if (!isValidTime(s.time)) throw DbFault{"\"" + s.time + "\" is not a time (HH:MM)"};
    if (s.count < 0) throw DbFault{"a count is a number of birds or X"};
}

constexpr const char* InsertSighting =
    "INSERT INTO sighting(id, code, scientific_name, english_name, date, time, region, place, "
    "count, plumage, identification, note, checklist, submission) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)";
constexpr const char* InsertChecklist =
    "INSERT INTO checklist(date, time, region, place, duration, submission) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6)";

// Runs the prepared INSERT `st` (InsertSighting) for `s`.
int64_t insertSighting(sqlite3* db, Statement& st, const Sighting& s, bool keepId) {
    validate(s);
    // SQLite refuses to bind to a statement that was stepped and not reset, so this is what lets
    // one prepared INSERT serve many birds.
    st.reset();
    // A NULL id makes SQLite choose the row id; keepId is for undoRemove, which inserts under the
    // old one.
    if (keepId)
        st.bind(1, s.id);
    else
        st.bindNull(1);
    st.bind(2, s.code).bind(3, s.scientificName).bind(4, s.englishName).bind(5, s.date);
    st.bind(6, s.time).bind(7, s.region).bind(8, s.place).bindOptional(9, s.count);
    st.bind(10, s.plumage).bind(11, s.identification).bind(12, s.note);
    st.bindOptional(13, s.checklist).bind(14, s.submission);
    st.step();
    return sqlite3_last_insert_rowid(db);
}

int64_t insertSighting(sqlite3* db, const Sighting& s, bool keepId) {
    Statement st(db, InsertSighting);
    return insertSighting(db, st, s, keepId);
}

// Runs the prepared INSERT `st` (InsertChecklist) for one outing.
int64_t insertChecklist(sqlite3* db, Statement& st, const Outing& o,
                        const std::string& submission) {
    // The outing is not validated here. Its date and time are checked when the sightings that
    // carry them go through insertSighting in the same transaction, and a failure there rolls this
    // row back too.
    st.reset();
    st.bind(1, o.date).bind(2, o.time).bind(3, o.region).bind(4, o.place);
    st.bindOptional(5, o.durationMinutes).bind(6, submission);
    st.step();
    return sqlite3_last_insert_rowid(db);
}

int64_t insertChecklist(sqlite3* db, const Outing& o, const std::string& submission) {
    Statement st(db, InsertChecklist);
    return insertChecklist(db, st, o, submission);
}

// The file's first 16 bytes, which every SQLite database begins with.
bool hasSqliteHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    // The literal has 15 characters; its terminating zero is the 16th byte and belongs to the
    // header as well. A shorter file fails on gcount.
    return in.gcount() == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0;
}

// A backup file beside `path` that does not exist yet.
std::string freeBackupName(const std::string& path, int version) {
    // For "log.db" at version 1 the names tried are log.db.v1.backup, log.db.v1.backup.2,
    // log.db.v1.backup.3 and so on, so earlier backups are kept.
    const std::string base = path + ".v" + std::to_string(version) + ".backup";
    std::string name = base;
    for (int n = 2; std::filesystem::exists(name); ++n) name = base + "." + std::to_string(n);
    return name;
}

// Uses SQLite's backup interface because, unlike a plain copy of the file, it also takes in pages
// still in the write-ahead journal.
void backupTo(sqlite3* db, const std::string& target) {
    sqlite3* out = nullptr;
    if (sqlite3_open_v2(target.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied into the fault before the close.
        DbFault fault{"cannot write the backup " + target + ": " + sqlite3_errmsg(out)};
        sqlite3_close(out);
        throw fault;
    }
    sqlite3_backup* b = sqlite3_backup_init(out, "main", db, "main");
    // -1 copies all pages in one step, so success is SQLITE_DONE and not SQLITE_OK.
    int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(out);
    if (b) sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        DbFault fault{"cannot write the backup " + target + ": " + sqlite3_errmsg(out)};
        sqlite3_close(out);
        // A partial backup must not be taken for a whole one. The error_code form keeps a failed
        // removal from throwing in place of the fault.
        std::error_code ec;
        std::filesystem::remove(target, ec);
        throw fault;
    }
    sqlite3_close(out);
}

}  // namespace

std::string sightingsDatabasePath(const std::string& programDirectory) {
    const UserDirectories dirs = userDirectories(programDirectory);
    const std::string beside = dataPath(programDirectory, SightingsFile);
    std::error_code ec;
    // The file beside the program is chosen only in a portable setup and when it is already there;
    // otherwise the path lies in dirs.data, whether or not the file exists yet.
    if (dirs.portable && std::filesystem::is_regular_file(beside, ec)) return beside;
    return dataPath(dirs.data, SightingsFile);
}

// Returns false so that bool methods can end in "return fail(...)"; a null error means the caller
// does not want the reason.
bool SightingsLog::fail(LogError* error, const std::string& reason) const {
    if (error) *error = {path_, reason};
    return false;
}

std::unique_ptr<SightingsLog> SightingsLog::open(const std::string& path, LogError* error) {
    auto report = [&](const std::string& reason) -> std::unique_ptr<SightingsLog> {
        if (error) *error = {path, reason};
        return nullptr;
    };
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (exists) {
        if (!std::filesystem::is_regular_file(path, ec)) return report("is not a file");
        // An empty file passes without a header: further down it counts as a database without
        // tables and is given the schema.
        if (std::filesystem::file_size(path, ec) > 0 && !hasSqliteHeader(path))
            return report(
                "is not a Featherly sightings log (not an SQLite database, or damaged); it is "
                "left as it is");
    } else {
        std::string reason;
        const std::string dir = std::filesystem::path(path).parent_path().string();
        if (!dir.empty() && !ensureDirectory(dir, &reason))
            return report("its folder cannot be made: " + reason);
    }
    sqlite3* db = nullptr;
    // CREATE is passed only when the path did not exist, so a file that vanishes after the check
    // is reported and not silently made anew.
    const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        const std::string reason = db ? sqlite3_errmsg(db) : "cannot be opened";
        sqlite3_close(db);
        return report("cannot be opened: " + reason);
    }
    // From here log owns db, so the early returns and faults below close the connection through
    // its destructor.
    std::unique_ptr<SightingsLog> log(new SightingsLog(db, path));
    try {
        // When another connection holds a lock, SQLite keeps trying for about five seconds before
        // a call fails as busy.
        sqlite3_busy_timeout(db, 5000);
        sqlite3_extended_result_codes(db, 1);
        // Read what the file is before anything is written to it.
        const std::string check = [&] {
            Statement s(db, "PRAGMA quick_check");
            return s.step() ? s.text(0) : std::string();
        }();
        if (check != "ok") return report("is damaged (" + check + "); it is left as it is");
        const int64_t appId = pragmaInteger(db, "PRAGMA application_id");
        const int64_t version = pragmaInteger(db, "PRAGMA user_version");
        const int64_t tables =
            pragmaInteger(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'");
        // Id 0 without tables is a blank database and is taken over. Id 0 with tables is refused,
        // and so is a foreign id even without tables. Our own id goes on to the version checks.
        if (appId != ApplicationId && (appId != 0 || tables > 0))
            return report(
                "is not a Featherly sightings log (another program's database); it "
                "is left as it is");
        if (version > SchemaVersion)
            return report("was written by a newer Featherly (log version " +
                          std::to_string(version) + "); it is left as it is");
        if (appId == ApplicationId && version < 1)
            return report("is a Featherly log without a version; it is left as it is");

        execute(db, "PRAGMA foreign_keys = ON");
        {
            Statement s(db, "PRAGMA journal_mode = WAL");
            if (!s.step() || s.text(0) != "wal")
                throw DbFault{"the write-ahead journal cannot be used"};
        }
        // With a write-ahead journal, FULL syncs it at each commit, so that a sighting reported as
        // stored outlasts a power cut.
        execute(db, "PRAGMA synchronous = FULL");
        // A big import touches every index page; keep them in memory (16 MB at most).
        execute(db, "PRAGMA cache_size = -16000");

        if (tables == 0) {
            Transaction t(db);
            execute(db, SchemaV1);
            // A new log takes the same road as an old one, version 1 and then the migrations, so
            // both end with the same schema. Raising SchemaVersion needs a matching entry in
            // Migrations, since at(v) throws for a missing key.
            for (int v = 1; v < SchemaVersion; ++v) execute(db, Migrations.at(v));
            execute(db, ("PRAGMA application_id = " + std::to_string(ApplicationId)).c_str());
            // The id and version are written in the same transaction as the tables, so an
            // interrupted start does not leave a half-made log.
            execute(db, ("PRAGMA user_version = " + std::to_string(SchemaVersion)).c_str());
            t.commit();
        } else if (version < SchemaVersion) {
            log->backupPath_ = freeBackupName(path, static_cast<int>(version));
            // Made before the transaction, so it holds the log as the older version left it. If it
            // fails, the throw stops the migration.
            backupTo(db, log->backupPath_);
            Transaction t(db);
            // A log at version 2 skips the first migration and starts with Migrations.at(2).
            for (int v = static_cast<int>(version); v < SchemaVersion; ++v)
                execute(db, Migrations.at(v));
            execute(db, ("PRAGMA user_version = " + std::to_string(SchemaVersion)).c_str());
            t.commit();
        }
        // SQLite gives no error when it was built without foreign keys, so the setting is read
        // back.
        if (pragmaInteger(db, "PRAGMA foreign_keys") != 1)
            throw DbFault{"foreign keys cannot be enforced"};
    } catch (const DbFault& fault) {
        return report(fault.reason);
    }
    return log;
}

// sqlite3_close refuses while statements are open; the methods hold theirs as locals, which are
// finalized by then.
SightingsLog::~SightingsLog() { sqlite3_close(db_); }

std::optional<int64_t> SightingsLog::add(const Sighting& sighting, LogError* error) {
    try {
        Transaction t(db_);
        // The id in the given sighting is ignored; the new one comes from SQLite.
        const int64_t id = insertSighting(db_, sighting, false);
        t.commit();
        return id;
    } catch (const DbFault& fault) {
        fail(error, fault.reason);
        return std::nullopt;
    }
}

bool SightingsLog::update(const Sighting& s, LogError* error) {
    try {
        validate(s);
        Transaction t(db_);
        // Checklist and submission are left out, so an edit keeps the sighting's outing and eBird
        // id whatever s holds for them.
        Statement st(db_,
                     "UPDATE sighting SET code = ?2, scientific_name = ?3, english_name = ?4, "
                     "date = ?5, time = ?6, region = ?7, place = ?8, count = ?9, plumage = ?10, "
                     "identification = ?11, note = ?12 WHERE id = ?1");
        st.bind(1, s.id).bind(2, s.code).bind(3, s.scientificName).bind(4, s.englishName);
        st.bind(5, s.date).bind(6, s.time).bind(7, s.region).bind(8, s.place);
        st.bindOptional(9, s.count).bind(10, s.plumage).bind(11, s.identification);
        st.bind(12, s.note);
        st.step();
        // An UPDATE that matches no row is no error to SQLite. Matched rows count even when their
        // values stay the same, so 0 means an unknown id.
        if (sqlite3_changes(db_) != 1)
            throw DbFault{"sighting " + std::to_string(s.id) + " is not in the log"};
        t.commit();
        return true;
    } catch (const DbFault& fault) {
        return fail(error, fault.reason);
    }
}

bool SightingsLog::remove(int64_t id, LogError* error) {
    try {
        Transaction t(db_);
        // Read in full before the delete, as undoRemove needs the whole row. The inner block
        // finalizes the SELECT before the DELETE runs.
        std::optional<Sighting> removed;
        {
            Statement st(db_, (std::string(SelectColumns) + "WHERE s.id = ?1").c_str());
            st.bind(1, id);
            if (st.step()) removed = readRow(st);
        }
        if (!removed) throw DbFault{"sighting " + std::to_string(id) + " is not in the log"};
        Statement del(db_, "DELETE FROM sighting WHERE id = ?1");
        del.bind(1, id);
        del.step();
        t.commit();
        // Set after the commit, so a failed delete leaves the earlier one to undo. One sighting is
        // remembered; the next delete replaces it.
        lastRemoved_ = removed;
        return true;
    } catch (const DbFault& fault) {
        return fail(error, fault.reason);
    }
}

bool SightingsLog::undoRemove(LogError* error) {
    if (!lastRemoved_) return fail(error, "no deleted sighting to put back");
    try {
        Transaction t(db_);
        Sighting s = *lastRemoved_;
        // Its checklist may have gone meanwhile; the sighting comes back on its own.
        if (s.checklist) {
            Statement st(db_, "SELECT 1 FROM checklist WHERE id = ?1");
            st.bind(1, s.checklist);
            // A checklist id without a row would break the foreign key and make the insert fail.
            if (!st.step()) s.checklist = 0;
        }
        insertSighting(db_, s, true);
        t.commit();
        // Cleared after the commit, so a failed undo can be tried again.
        lastRemoved_.reset();
        return true;
    } catch (const DbFault& fault) {
        return fail(error, fault.reason);
    }
}

std::optional<int64_t> SightingsLog::addChecklist(const Outing& outing,
                                                  const std::vector<Sighting>& birds,
                                                  LogError* error) {
    try {
        if (birds.empty()) throw DbFault{"a checklist needs at least one species"};
        Transaction t(db_);
        const int64_t checklist = insertChecklist(db_, outing, {});
        Statement insert(db_, InsertSighting);
        // Each bird is a copy that takes the outing's day, start and place over its own, so both
        // tables agree. One invalid bird throws, and the rollback takes the checklist and the
        // birds before it along.
        for (Sighting s : birds) {
            s.date = outing.date;
            s.time = outing.time;
            s.region = outing.region;
            s.place = outing.place;
            s.checklist = checklist;
            insertSighting(db_, insert, s, false);
        }
        t.commit();
        return checklist;
    } catch (const DbFault& fault) {
        fail(error, fault.reason);
        return std::nullopt;
    }
}

std::optional<std::vector<Sighting>> SightingsLog::list(const SightingFilter& f,
                                                        LogError* error) const {
    try {
        // Each condition is always present and switched off by an empty parameter, so the
        // statement text never depends on what the user typed.
        Statement st(db_, (std::string(SelectColumns) +
                           "WHERE (?1 = '' OR s.code = ?1) AND (?2 = '' OR s.date >= ?2) "
                           "AND (?3 = '' OR s.date <= ?3) AND (?4 = '' OR s.region = ?4) "
                           "AND (?5 = '' OR substr(s.date, 1, 4) = ?5) "
                           "AND (?6 = '' OR instr(lower(s.place || ' ' || s.note), lower(?6)) > 0) "
                           "ORDER BY s.date, s.time, s.id")
                              .c_str());
        // Dates can be compared as text because YYYY-MM-DD sorts by time. Both bounds are
        // inclusive, and an empty time sorts first within its day.
        st.bind(1, f.code).bind(2, f.fromDate).bind(3, f.toDate).bind(4, f.region);
        // A year of 0 or less becomes '' and switches its condition off. SQLite's own lower folds
        // only ASCII letters, so É and é remain different in the text search.
        st.bind(5, f.year > 0 ? std::to_string(f.year) : std::string()).bind(6, f.text);
        std::vector<Sighting> out;
        while (st.step()) out.push_back(readRow(st));
        return out;
    } catch (const DbFault& fault) {
        fail(error, fault.reason);
        return std::nullopt;
    }
}

std::optional<Sighting> SightingsLog::find(int64_t id, LogError* error) const {
    try {
        Statement st(db_, (std::string(SelectColumns) + "WHERE s.id = ?1").c_str());
        st.bind(1, id);
        if (st.step()) return readRow(st);
        // An unknown id gives nullopt just as a fault does; the reason is what tells them apart.
        fail(error, "sighting " + std::to_string(id) + " is not in the log");
    } catch (const DbFault& fault) {
        fail(error, fault.reason);
    }
    return std::nullopt;
}

std::optional<int64_t> SightingsLog::count(LogError* error) const {
    try {
        return pragmaInteger(db_, "SELECT count(*) FROM sighting");
    } catch (const DbFault& fault) {
        fail(error, fault.reason);
        return std::nullopt;
    }
}

std::optional<std::set<std::string>> SightingsLog::loggedCodes(LogError* error) const {
    try {
        // Codes come back as they were logged, so a species renamed since can appear under its
        // former code.
        Statement st(db_, "SELECT DISTINCT code FROM sighting");
        std::set<std::string> codes;
        while (st.step()) codes.insert(st.text(0));
        return codes;
    } catch (const DbFault& fault) {
        fail(error, fault.reason);
        return std::nullopt;
    }
}

std::optional<ImportOutcome> SightingsLog::importSightings(const std::vector<Sighting>& sightings,
                                                           const ImportProgress& progress,
                                                           LogError* error) {
    ImportOutcome outcome;
    try {
        // One transaction covers the whole import, so it is kept entirely or not at all. The
        // lookups below also see rows added earlier in the run: a line that stands twice in the
        // file is added once and counted once as a duplicate.
        Transaction t(db_);
        Statement bySubmission(db_, "SELECT 1 FROM sighting WHERE submission = ?1 AND code = ?2");
        // IS is needed because a count of Present is stored as NULL, and NULL = NULL is not true.
        // The last condition lets the fields decide only when one side lacks a submission: equal
        // robins under S1 and S2 are two sightings.
        Statement byFields(db_,
                           "SELECT 1 FROM sighting WHERE code = ?1 AND date = ?2 AND time = ?3 "
                           "AND place = ?4 AND count IS ?5 AND (submission = '' OR ?6 = '')");
        Statement checklistOf(db_, "SELECT id FROM checklist WHERE submission = ?1");
        Statement insert(db_, InsertSighting), insertOuting(db_, InsertChecklist);
        // Checklists made in this run for records without a submission. It starts empty, so
        // checklists already in the log are not reused through it.
        std::map<std::string, int64_t> outings;
        for (size_t i = 0; i < sightings.size(); ++i) {
            // Asked at records 0, 64, 128 and so on: 200 records give four calls here and one more
            // after the loop.
            if (progress && i % 64 == 0 && !progress(i, sightings.size())) {
                return ImportOutcome{0, 0, true};  // the transaction rolls back
            }
            Sighting s = sightings[i];
            bool duplicate = false;
            if (!s.submission.empty()) {
                bySubmission.reset();
                bySubmission.bind(1, s.submission).bind(2, s.code);
                duplicate = bySubmission.step();
            }
            // A record without a submission (or one the log holds without one) matches by
            // its fields.
            if (!duplicate) {
                byFields.reset();
                byFields.bind(1, s.code).bind(2, s.date).bind(3, s.time).bind(4, s.place);
                byFields.bindOptional(5, s.count).bind(6, s.submission);
                duplicate = byFields.step();
            }
            if (duplicate) {
                ++outcome.duplicates;
                continue;
            }
            if (!s.submission.empty()) {
                checklistOf.reset();
                checklistOf.bind(1, s.submission);
                if (checklistOf.step()) {
                    s.checklist = checklistOf.integer(0);
                } else {
                    // The first record of a submission supplies the outing's fields; later ones
                    // find this row through checklistOf.
                    s.checklist = insertChecklist(
                        db_, insertOuting,
                        Outing{s.date, s.time, s.region, s.place, s.durationMinutes}, s.submission);
                }
            } else if (s.durationMinutes > 0) {
                // An outing from a file without submission ids: its lines share the day,
                // start, place and duration.
                const std::string key = s.date + '\n' + s.time + '\n' + s.region + '\n' + s.place +
                                        '\n' + std::to_string(s.durationMinutes);
                // fresh tells whether the key was new, so a single lookup decides between making a
                // checklist and reusing one. The 0 is replaced at once when it was.
                auto [it, fresh] = outings.try_emplace(key, 0);
                if (fresh)
                    it->second = insertChecklist(
                        db_, insertOuting,
                        Outing{s.date, s.time, s.region, s.place, s.durationMinutes}, {});
                s.checklist = it->second;
            } else {
                // A checklist id in the input is dropped, as it need not name a row of this log.
                s.checklist = 0;
            }
            insertSighting(db_, insert, s, false);
            ++outcome.added;
        }
        // The last chance to cancel while the rollback still undoes everything. For an empty list
        // this is the sole call, with 0 of 0.
        if (progress && !progress(sightings.size(), sightings.size())) {
            return ImportOutcome{0, 0, true};
        }
        t.commit();
        return outcome;
    } catch (const DbFault& fault) {
        fail(error, fault.reason);
        return std::nullopt;
    }
}

}  // namespace featherly
