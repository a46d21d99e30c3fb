#include "log/sightingslog.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "core/paths.h"
#include "core/userdirs.h"

namespace featherly {

namespace {

// A failure inside one operation; the public functions turn it into a FileError.
struct DbFault {
    std::string reason;
    FileError::Kind kind = FileError::Other;
    int code = 0;  // SQLite's result, when it came from SQLite
};

// What SQLite's result `rc` means to the user: a lock held by another program and a full
// disk in words of their own, anything else as SQLite says it.
DbFault faultOf(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return {"another Featherly is writing the log; try again when it has finished",
                FileError::Busy, rc};
    const int system = sqlite3_system_errno(db);
    if (primary == SQLITE_FULL ||
        (primary == SQLITE_IOERR && (system == ENOSPC || system == EDQUOT)))
        return {"the disk is full; nothing was written (free some space, then try again)",
                FileError::DiskFull, rc};
    return {sqlite3_errmsg(db), FileError::Other, rc};
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); rc != SQLITE_OK)
            throw faultOf(db, rc);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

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
    Statement& bindReal(int i, double value) {
        check(sqlite3_bind_double(stmt_, i, value));
        return *this;
    }
    Statement& bindOptionalReal(int i, const std::optional<double>& value) {
        return value ? bindReal(i, *value) : bindNull(i);
    }
    // Binds 0 as NULL: a count of "X", no checklist, no duration.
    Statement& bindOptional(int i, int64_t value) {
        return value == 0 ? bindNull(i) : bind(i, value);
    }
    // True while there is a row.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw faultOf(db_, rc);
    }
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string text(int column) const {
        const auto* p = sqlite3_column_text(stmt_, column);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string();
    }
    int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    double real(int column) const { return sqlite3_column_double(stmt_, column); }
    bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) throw faultOf(db_, rc);
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

void execute(sqlite3* db, const char* sql) {
    if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        throw faultOf(db, rc);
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

// Version 3 -> 4: a checklist's effort as eBird records it (protocol, distance, area, party
// size, whether every species was reported) and its place's latitude and longitude.
constexpr const char* MigrationV4 = R"sql(
ALTER TABLE checklist ADD COLUMN protocol TEXT NOT NULL DEFAULT '';
ALTER TABLE checklist ADD COLUMN distance_km REAL;
ALTER TABLE checklist ADD COLUMN area_ha REAL;
ALTER TABLE checklist ADD COLUMN party INTEGER;
ALTER TABLE checklist ADD COLUMN all_reported INTEGER NOT NULL DEFAULT 0;
ALTER TABLE checklist ADD COLUMN latitude REAL;
ALTER TABLE checklist ADD COLUMN longitude REAL;
)sql";

// Version 4 -> 5: the species a log holds, each under the names it was logged with, found
// by a few look-ups in this index instead of a read of every sighting (the ticks at start-up).
constexpr const char* MigrationV5 = R"sql(
CREATE INDEX sighting_by_names ON sighting(code, scientific_name, english_name);
)sql";

// Version 5 -> 6: the stored species kept in a table of their own by triggers, so that
// learning them reads a page or two instead of a page of the index for each species.
constexpr const char* MigrationV6 = R"sql(
CREATE TABLE logged_species(
    code TEXT NOT NULL,
    scientific_name TEXT NOT NULL,
    english_name TEXT NOT NULL,
    sightings INTEGER NOT NULL,
    PRIMARY KEY(code, scientific_name, english_name)
) WITHOUT ROWID;
INSERT INTO logged_species
    SELECT code, scientific_name, english_name, count(*) FROM sighting
    GROUP BY code, scientific_name, english_name;
CREATE TRIGGER logged_species_add AFTER INSERT ON sighting BEGIN
    INSERT INTO logged_species VALUES(NEW.code, NEW.scientific_name, NEW.english_name, 1)
        ON CONFLICT DO UPDATE SET sightings = sightings + 1;
END;
CREATE TRIGGER logged_species_remove AFTER DELETE ON sighting BEGIN
    UPDATE logged_species SET sightings = sightings - 1 WHERE code = OLD.code
        AND scientific_name = OLD.scientific_name AND english_name = OLD.english_name;
    DELETE FROM logged_species WHERE sightings <= 0 AND code = OLD.code
        AND scientific_name = OLD.scientific_name AND english_name = OLD.english_name;
END;
CREATE TRIGGER logged_species_rename AFTER UPDATE OF code, scientific_name, english_name
    ON sighting BEGIN
    UPDATE logged_species SET sightings = sightings - 1 WHERE code = OLD.code
        AND scientific_name = OLD.scientific_name AND english_name = OLD.english_name;
    DELETE FROM logged_species WHERE sightings <= 0 AND code = OLD.code
        AND scientific_name = OLD.scientific_name AND english_name = OLD.english_name;
    INSERT INTO logged_species VALUES(NEW.code, NEW.scientific_name, NEW.english_name, 1)
        ON CONFLICT DO UPDATE SET sightings = sightings + 1;
END;
DROP INDEX sighting_by_names;
)sql";

// Version 6 -> 7: the quiz's spaced repetition, one Leitner box per species and kind of
// question, kept with the sightings so that it moves with the log.
constexpr const char* MigrationV7 = R"sql(
CREATE TABLE quiz_card(
    data_record INTEGER NOT NULL,
    kind TEXT NOT NULL,
    box INTEGER NOT NULL,
    due INTEGER NOT NULL,
    PRIMARY KEY(data_record, kind)
);
)sql";

// Migrations[v] takes a database from version v to v + 1.
const std::map<int, const char*> Migrations = {{1, MigrationV2}, {2, MigrationV3},
                                               {3, MigrationV4}, {4, MigrationV5},
                                               {5, MigrationV6}, {6, MigrationV7}};

// An effort that says more than a single sighting's (an incidental one by one observer): it
// makes its lines an outing of their own.
bool recordsMoreThanASighting(const Effort& e) {
    return !(e.protocol.empty() || e.protocol == "incidental") || e.party > 1 || e.allReported ||
           e.distanceKm > 0 || e.areaHa > 0 || e.latitude || e.longitude;
}

// What readRow reads, from sighting s and checklist c.
const std::string SightingColumns =
    "s.id, s.code, s.scientific_name, s.english_name, s.date, s.time, s.region, s.place, "
    "s.count, s.plumage, s.identification, s.note, s.checklist, c.duration, s.submission, "
    "c.protocol, c.distance_km, c.area_ha, c.party, c.all_reported, c.latitude, c.longitude";
constexpr int SightingColumnCount = 22;
const std::string SelectColumns =
    "SELECT " + SightingColumns + " FROM sighting s LEFT JOIN checklist c ON c.id = s.checklist ";

// The conditions of a SightingFilter on sighting `s`, ?1 to ?6 (bindFilter). Each condition
// is always present and switched off by an empty parameter, so the statement text never
// depends on what the user typed.
const char* FilterWhere =
    "WHERE (?1 = '' OR s.code = ?1) AND (?2 = '' OR s.date >= ?2) "
    "AND (?3 = '' OR s.date <= ?3) AND (?4 = '' OR s.region = ?4) "
    "AND (?5 = '' OR substr(s.date, 1, 4) = ?5) "
    "AND (?6 = '' OR instr(lower(s.place || ' ' || s.note), lower(?6)) > 0) ";

void bindFilter(Statement& st, const SightingFilter& f) {
    st.bind(1, f.code).bind(2, f.fromDate).bind(3, f.toDate).bind(4, f.region);
    st.bind(5, f.year > 0 ? std::to_string(f.year) : std::string()).bind(6, f.text);
}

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
    r.checklist = s.integer(12);
    r.durationMinutes = static_cast<int>(s.integer(13));
    r.submission = s.text(14);
    r.effort.protocol = s.text(15);
    r.effort.distanceKm = s.real(16);
    r.effort.areaHa = s.real(17);
    r.effort.party = static_cast<int>(s.integer(18));
    r.effort.allReported = s.integer(19) != 0;
    if (!s.isNull(20)) r.effort.latitude = s.real(20);
    if (!s.isNull(21)) r.effort.longitude = s.real(21);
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
    "INSERT INTO checklist(date, time, region, place, duration, submission, protocol, "
    "distance_km, area_ha, party, all_reported, latitude, longitude) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)";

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
    st.reset();
    st.bind(1, o.date).bind(2, o.time).bind(3, o.region).bind(4, o.place);
    st.bindOptional(5, o.durationMinutes).bind(6, submission);
    const Effort& e = o.effort;
    st.bind(7, e.protocol);
    st.bindOptionalReal(8, e.distanceKm > 0 ? std::optional<double>(e.distanceKm) : std::nullopt);
    st.bindOptionalReal(9, e.areaHa > 0 ? std::optional<double>(e.areaHa) : std::nullopt);
    st.bindOptional(10, e.party).bind(11, int64_t{e.allReported ? 1 : 0});
    st.bindOptionalReal(12, e.latitude).bindOptionalReal(13, e.longitude);
    st.step();
    return sqlite3_last_insert_rowid(db);
}

int64_t insertChecklist(sqlite3* db, const Outing& o, const std::string& submission) {
    Statement st(db, InsertChecklist);
    return insertChecklist(db, st, o, submission);
}

// The file's first 16 bytes, which every SQLite database begins with. Read without following
// a link or waiting on a pipe that has been put in its place.
bool hasSqliteHeader(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    char header[16] = {};
    size_t got = 0;
    while (got < sizeof header) {
        const ssize_t n = ::read(fd, header + got, sizeof header - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    return got == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0;
}

// Creates a new, empty backup file beside `path` under the first free name, never through a
// link or over a file already there, so that a planted name cannot redirect the backup.
std::string createBackupFile(const std::string& path, int version) {
    const std::string base = path + ".v" + std::to_string(version) + ".backup";
    for (int n = 1; n < 1000; ++n) {
        const std::string name = n == 1 ? base : base + "." + std::to_string(n);
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST)
            throw DbFault{"cannot write the backup " + name + ": " + std::strerror(errno)};
    }
    throw DbFault{"cannot write a backup: every name " + base + ".N is taken"};
}

void backupTo(sqlite3* db, const std::string& target) {
    sqlite3* out = nullptr;
    if (sqlite3_open_v2(target.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        DbFault fault{"cannot write the backup " + target + ": " + sqlite3_errmsg(out)};
        sqlite3_close(out);
        throw fault;
    }
    sqlite3_backup* b = sqlite3_backup_init(out, "main", db, "main");
    int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(out);
    if (b) sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        DbFault fault = faultOf(out, rc);
        fault.reason = "cannot write the backup " + target + ": " + fault.reason;
        sqlite3_close(out);
        std::error_code ec;
        std::filesystem::remove(target, ec);
        throw fault;
    }
    sqlite3_close(out);
}

// The marker a program keeps beside a log it has open for writing (see open()).
std::string openMarkerPath(const std::string& path) { return path + "-open"; }

// Whether the log's marker is there with no program holding it: left by one that ended
// without closing the log.
bool closedUncleanly(const std::string& path) {
    const int fd = ::open(openMarkerPath(path).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno != ENOENT;  // a marker that cannot be read: check to be safe
    const bool unheld = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);  // lets go of the lock
    return unheld;
}

// Creates (or joins) the marker and holds it with a shared lock until closeMarker(); -1 when
// it cannot be written, which leaves the next open without the knowledge, not broken.
int holdMarker(const std::string& path) {
    const std::string marker = openMarkerPath(path);
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = ::open(marker.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return -1;
        struct stat held {};
        if (::flock(fd, LOCK_SH) == 0 && ::fstat(fd, &held) == 0 && held.st_nlink > 0) return fd;
        // Another program's clean close removed it between the open and the lock.
        ::close(fd);
    }
    return -1;
}

// After a clean close: the last program holding the marker removes it.
void closeMarker(const std::string& path, int fd) {
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(openMarkerPath(path).c_str());
    ::close(fd);
}

// "file:PATH?immutable=1", the path's bytes escaped as a URI needs them.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || std::strchr("/._-~", ch)) {
            uri += ch;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?immutable=1";
}

// What the file says it is, read in one transaction so that a log another program is
// creating at this moment is seen either before or after, never half made.
struct Header {
    int64_t applicationId = 0;
    int64_t version = 0;
    int64_t tables = 0;
};

Header readHeader(sqlite3* db) {
    Header h;
    h.applicationId = pragmaInteger(db, "PRAGMA application_id");
    h.version = pragmaInteger(db, "PRAGMA user_version");
    h.tables = pragmaInteger(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'");
    return h;
}

Header readHeaderAtOnce(sqlite3* db) {
    execute(db, "BEGIN");
    try {
        const Header h = readHeader(db);
        execute(db, "COMMIT");
        return h;
    } catch (const DbFault&) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Why a file with this header is not to be used, or empty.
std::string refusal(const Header& h) {
    if (h.applicationId != SightingsLog::ApplicationId && (h.applicationId != 0 || h.tables > 0))
        return "is not a Featherly sightings log (another program's database); it is left as it "
               "is";
    if (h.version > SightingsLog::SchemaVersion)
        return "was written by a newer Featherly (log version " + std::to_string(h.version) +
               "); it is left as it is";
    if (h.applicationId == SightingsLog::ApplicationId && h.version < 1)
        return "is a Featherly log without a version; it is left as it is";
    return {};
}

void createSchema(sqlite3* db) {
    execute(db, SchemaV1);
    for (int v = 1; v < SightingsLog::SchemaVersion; ++v) execute(db, Migrations.at(v));
    execute(db, ("PRAGMA application_id = " + std::to_string(SightingsLog::ApplicationId)).c_str());
    execute(db, ("PRAGMA user_version = " + std::to_string(SightingsLog::SchemaVersion)).c_str());
}

void migrate(sqlite3* db, int64_t from) {
    for (int v = static_cast<int>(from); v < SightingsLog::SchemaVersion; ++v)
        execute(db, Migrations.at(v));
    execute(db, ("PRAGMA user_version = " + std::to_string(SightingsLog::SchemaVersion)).c_str());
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

bool SightingsLog::fail(FileError* error, const std::string& reason) const {
    if (error) *error = {path_, reason};
    return false;
}

namespace {
// The public functions' catch blocks: the fault with its kind.
bool failWith(const SightingsLog& log, FileError* error, const DbFault& fault) {
    if (error) *error = {log.path(), fault.reason, 0, fault.kind};
    return false;
}
}  // namespace

std::unique_ptr<SightingsLog> SightingsLog::open(const std::string& path, FileError* error,
                                                 LogAccess access, LogCheck wanted) {
    auto report = [&](const std::string& reason,
                      FileError::Kind kind = FileError::Other) -> std::unique_ptr<SightingsLog> {
        if (error) *error = {path, reason, 0, kind};
        return nullptr;
    };
    const bool readOnly = access == LogAccess::ReadOnly;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    const bool exists = std::filesystem::exists(status);
    if (std::filesystem::is_symlink(status))
        return report(
            "is a symbolic link; the log is opened only as a file of its own, so it is left as "
            "it is");
    if (exists) {
        if (!std::filesystem::is_regular_file(status)) return report("is not a file");
        if (std::filesystem::file_size(path, ec) > 0 && !hasSqliteHeader(path))
            return report(
                "is not a Featherly sightings log (not an SQLite database, or damaged); it is "
                "left as it is");
    } else if (readOnly) {
        return report("does not exist");
    } else {
        std::string reason;
        const std::string dir = std::filesystem::path(path).parent_path().string();
        if (!dir.empty() && !ensureDirectory(dir, &reason))
            return report("its folder cannot be made: " + reason);
    }
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_NOFOLLOW |
                      (readOnly ? SQLITE_OPEN_READONLY
                                : SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE));
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        const std::string reason = db ? sqlite3_errmsg(db) : "cannot be opened";
        sqlite3_close(db);
        return report("cannot be opened: " + reason);
    }
    std::unique_ptr<SightingsLog> log(new SightingsLog(db, path));
    try {
        sqlite3_busy_timeout(db, BusyWaitMilliseconds);
        sqlite3_extended_result_codes(db, 1);
        // Read what the file is before anything is written to it. Every page is read only
        // when asked or when the log was not closed cleanly: a big log takes long to read,
        // and SQLite's journal leaves a log that was closed cleanly whole.
        const bool checkAll = wanted == LogCheck::Always || closedUncleanly(path);
        auto firstRead = [&] {
            if (!checkAll) {
                pragmaInteger(db, "SELECT count(*) FROM sqlite_schema");
                return std::string("ok");
            }
            Statement s(db, "PRAGMA quick_check");
            return s.step() ? s.text(0) : std::string();
        };
        std::string check;
        try {
            check = firstRead();
        } catch (const DbFault& fault) {
            // A log closed cleanly in a folder this user cannot write: its shared-memory index
            // cannot be made there, and with no journal beside it nothing can be writing it,
            // so it is read as a file that does not change.
            const int primary = fault.code & 0xff;
            if (!readOnly || (primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN) ||
                std::filesystem::exists(std::filesystem::symlink_status(path + "-wal", ec)))
                throw;
            sqlite3* unchanging = nullptr;
            if (sqlite3_open_v2(immutableUri(path).c_str(), &unchanging,
                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                                nullptr) != SQLITE_OK) {
                sqlite3_close(unchanging);
                throw;
            }
            sqlite3_close(log->db_);
            log->db_ = db = unchanging;
            sqlite3_extended_result_codes(db, 1);
            check = firstRead();
        }
        if (check != "ok") return report("is damaged (" + check + "); it is left as it is");
        log->checkedAtOpen_ = checkAll;
        Header header = readHeaderAtOnce(db);
        if (const std::string why = refusal(header); !why.empty()) return report(why);

        if (readOnly) {
            // An older log is read through a migrated copy in memory: reading never changes
            // the file, which may lie in a folder the user cannot write.
            if (header.tables > 0 && header.version >= SchemaVersion) return log;
            sqlite3* memory = nullptr;
            if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
                sqlite3_close(memory);
                throw DbFault{"no memory for a copy of the log"};
            }
            std::unique_ptr<SightingsLog> copy(new SightingsLog(memory, path));
            if (header.tables > 0) {
                sqlite3_backup* b = sqlite3_backup_init(memory, "main", db, "main");
                const int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(memory);
                if (b) sqlite3_backup_finish(b);
                if (rc != SQLITE_DONE) throw faultOf(db, rc);
                migrate(memory, header.version);
            } else {
                createSchema(memory);
            }
            return copy;
        }

        execute(db, "PRAGMA foreign_keys = ON");
        // Turning the journal into a write-ahead log takes the whole file for a moment and
        // does not wait for a program reading it meanwhile (another one opening a new log),
        // so it is tried again for as long as a change would wait.
        for (int waited = 0;; waited += 10) {
            try {
                Statement s(db, "PRAGMA journal_mode = WAL");
                if (!s.step() || s.text(0) != "wal")
                    throw DbFault{"the write-ahead journal cannot be used"};
                break;
            } catch (const DbFault& fault) {
                if (fault.kind != FileError::Busy || waited >= BusyWaitMilliseconds) throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        execute(db, "PRAGMA synchronous = FULL");
        // A big import touches every index page; keep them in memory (16 MB at most).
        execute(db, "PRAGMA cache_size = -16000");

        if (header.tables == 0 || header.version < SchemaVersion) {
            // The backup is read before the write lock is taken (a backup cannot read through
            // a connection that is writing).
            std::string backup;
            if (header.tables > 0) {
                backup = createBackupFile(path, static_cast<int>(header.version));
                backupTo(db, backup);
            }
            // Another program may be creating or migrating the same log at this moment: look
            // again once the write lock is held, and leave to it what it has done.
            Transaction t(db);
            header = readHeader(db);
            if (const std::string why = refusal(header); !why.empty()) return report(why);
            if (header.tables == 0) {
                createSchema(db);
            } else if (header.version < SchemaVersion) {
                migrate(db, header.version);
                log->backupPath_ = backup;
            }
            t.commit();
            if (log->backupPath_.empty() && !backup.empty()) std::filesystem::remove(backup, ec);
        }
        if (pragmaInteger(db, "PRAGMA foreign_keys") != 1)
            throw DbFault{"foreign keys cannot be enforced"};
    } catch (const DbFault& fault) {
        return report(fault.reason, fault.kind);
    }
    log->openMarker_ = holdMarker(path);
    return log;
}

SightingsLog::~SightingsLog() {
    // The last connection to close folds the journal back by itself; another program's
    // connection still open keeps it, so fold back what it allows here first.
    sqlite3_busy_timeout(db_, 1000);
    sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    if (sqlite3_close(db_) == SQLITE_OK)
        closeMarker(path_, openMarker_);
    else if (openMarker_ >= 0)
        ::close(openMarker_);  // left, so the next open checks the log
}

bool SightingsLog::changedElsewhere() {
    int64_t version = dataVersion_;
    try {
        version = pragmaInteger(db_, "PRAGMA data_version");
    } catch (const DbFault&) {
        return false;  // the next change or list reports what is wrong
    }
    const bool changed = dataVersion_ >= 0 && version != dataVersion_;
    dataVersion_ = version;
    return changed;
}

void SightingsLog::setBusyWait(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

std::optional<int64_t> SightingsLog::add(const Sighting& sighting, FileError* error) {
    try {
        Transaction t(db_);
        const int64_t id = insertSighting(db_, sighting, false);
        t.commit();
        return id;
    } catch (const DbFault& fault) {
        failWith(*this, error, fault);
        return std::nullopt;
    }
}

bool SightingsLog::update(const Sighting& s, FileError* error) {
    try {
        validate(s);
        Transaction t(db_);
        Statement st(db_,
                     "UPDATE sighting SET code = ?2, scientific_name = ?3, english_name = ?4, "
                     "date = ?5, time = ?6, region = ?7, place = ?8, count = ?9, plumage = ?10, "
                     "identification = ?11, note = ?12 WHERE id = ?1");
        st.bind(1, s.id).bind(2, s.code).bind(3, s.scientificName).bind(4, s.englishName);
        st.bind(5, s.date).bind(6, s.time).bind(7, s.region).bind(8, s.place);
        st.bindOptional(9, s.count).bind(10, s.plumage).bind(11, s.identification);
        st.bind(12, s.note);
        st.step();
        if (sqlite3_changes(db_) != 1)
            throw DbFault{"sighting " + std::to_string(s.id) + " is not in the log"};
        t.commit();
        return true;
    } catch (const DbFault& fault) {
        return failWith(*this, error, fault);
    }
}

bool SightingsLog::remove(int64_t id, FileError* error) {
    try {
        Transaction t(db_);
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
        lastRemoved_ = removed;
        return true;
    } catch (const DbFault& fault) {
        return failWith(*this, error, fault);
    }
}

bool SightingsLog::undoRemove(FileError* error) {
    if (!lastRemoved_) return fail(error, "no deleted sighting to put back");
    try {
        Transaction t(db_);
        Sighting s = *lastRemoved_;
        // Its checklist may have gone meanwhile; the sighting comes back on its own.
        if (s.checklist) {
            Statement st(db_, "SELECT 1 FROM checklist WHERE id = ?1");
            st.bind(1, s.checklist);
            if (!st.step()) s.checklist = 0;
        }
        // Another sighting may have taken the freed id since (a new one here, another
        // window, featherly-query): then it comes back under a new one.
        bool idFree = true;
        {
            Statement st(db_, "SELECT 1 FROM sighting WHERE id = ?1");
            st.bind(1, s.id);
            idFree = !st.step();
        }
        insertSighting(db_, s, idFree);
        t.commit();
        lastRemoved_.reset();
        return true;
    } catch (const DbFault& fault) {
        return failWith(*this, error, fault);
    }
}

std::optional<int64_t> SightingsLog::addChecklist(const Outing& outing,
                                                  const std::vector<Sighting>& birds,
                                                  FileError* error) {
    try {
        if (birds.empty()) throw DbFault{"a checklist needs at least one species"};
        Transaction t(db_);
        const int64_t checklist = insertChecklist(db_, outing, {});
        Statement insert(db_, InsertSighting);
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
        failWith(*this, error, fault);
        return std::nullopt;
    }
}

std::optional<std::vector<Sighting>> SightingsLog::list(const SightingFilter& f,
                                                        FileError* error) const {
    try {
        Statement st(
            db_,
            (std::string(SelectColumns) + FilterWhere + "ORDER BY s.date, s.time, s.id").c_str());
        bindFilter(st, f);
        std::vector<Sighting> out;
        while (st.step()) out.push_back(readRow(st));
        return out;
    } catch (const DbFault& fault) {
        failWith(*this, error, fault);
        return std::nullopt;
    }
}

std::optional<Sighting> SightingsLog::find(int64_t id, FileError* error) const {
    try {
        Statement st(db_, (std::string(SelectColumns) + "WHERE s.id = ?1").c_str());
        st.bind(1, id);
        if (st.step()) return readRow(st);
        fail(error, "sighting " + std::to_string(id) + " is not in the log");
    } catch (const DbFault& fault) {
        failWith(*this, error, fault);
    }
    return std::nullopt;
}

std::optional<int64_t> SightingsLog::count(FileError* error) const {
    try {
        return pragmaInteger(db_, "SELECT count(*) FROM sighting");
    } catch (const DbFault& fault) {
        failWith(*this, error, fault);
        return std::nullopt;
    }
}

std::optional<std::set<std::string>> SightingsLog::loggedCodes(FileError* error) const {
    try {
        Statement st(db_, "SELECT DISTINCT code FROM sighting");
        std::set<std::string> codes;
        while (st.step()) codes.insert(st.text(0));
        return codes;
    } catch (const DbFault& fault) {
        failWith(*this, error, fault);
        return std::nullopt;
    }
}

std::optional<std::vector<StoredSpecies>> SightingsLog::storedSpecies(FileError* error) const {
    try {
        Statement st(db_, "SELECT code, scientific_name, english_name FROM logged_species");
        std::vector<StoredSpecies> out;
        while (st.step()) out.push_back({st.text(0), st.text(1), st.text(2)});
        return out;
    } catch (const DbFault& fault) {
        failWith(*this, error, fault);
        return std::nullopt;
    }
}

std::optional<std::vector<SpeciesTally>> SightingsLog::tallies(const SightingFilter& f,
                                                               FileError* error) const {
    try {
        // min() makes SQLite take the group's other columns from the row with the least
        // value, the first such row it meets, which is the lowest id among those of one date
        // and time (rows and index entries alike come in id order). Dates all have ten
        // characters, and a missing time sorts first, as the lists take it.
        Statement st(db_, ("SELECT " + SightingColumns +
                           ", g.n FROM (SELECT s.id AS first, min(s.date || s.time), count(*) AS n "
                           "FROM sighting s " +
                           FilterWhere +
                           "GROUP BY s.code, s.scientific_name, s.english_name) g "
                           "JOIN sighting s ON s.id = g.first "
                           "LEFT JOIN checklist c ON c.id = s.checklist")
                              .c_str());
        bindFilter(st, f);
        std::vector<SpeciesTally> out;
        while (st.step())
            out.push_back({readRow(st), static_cast<int>(st.integer(SightingColumnCount))});
        return out;
    } catch (const DbFault& fault) {
        failWith(*this, error, fault);
        return std::nullopt;
    }
}

std::optional<std::vector<StoredQuizCard>> SightingsLog::quizCards(FileError* error) const {
    try {
        Statement st(
            db_, "SELECT data_record, kind, box, due FROM quiz_card ORDER BY data_record, kind");
        std::vector<StoredQuizCard> out;
        while (st.step())
            out.push_back({static_cast<int>(st.integer(0)), st.text(1),
                           static_cast<int>(st.integer(2)), st.integer(3)});
        return out;
    } catch (const DbFault& fault) {
        failWith(*this, error, fault);
        return std::nullopt;
    }
}

bool SightingsLog::saveQuizCard(const StoredQuizCard& card, FileError* error) {
    try {
        Transaction t(db_);
        Statement st(db_,
                     "INSERT OR REPLACE INTO quiz_card(data_record, kind, box, due) "
                     "VALUES(?1, ?2, ?3, ?4)");
        st.bind(1, int64_t{card.dataRecord}).bind(2, card.kind).bind(3, int64_t{card.box});
        st.bind(4, card.due);
        st.step();
        t.commit();
        return true;
    } catch (const DbFault& fault) {
        return failWith(*this, error, fault);
    }
}

std::optional<std::vector<int>> SightingsLog::years(FileError* error) const {
    try {
        Statement st(db_,
                     "SELECT DISTINCT CAST(substr(date, 1, 4) AS INTEGER) AS y FROM sighting "
                     "ORDER BY y DESC");
        std::vector<int> out;
        while (st.step())
            if (const auto y = st.integer(0); y > 0) out.push_back(static_cast<int>(y));
        return out;
    } catch (const DbFault& fault) {
        failWith(*this, error, fault);
        return std::nullopt;
    }
}

std::optional<std::vector<std::string>> SightingsLog::regions(FileError* error) const {
    try {
        Statement st(db_,
                     "SELECT DISTINCT region FROM sighting WHERE region <> '' ORDER BY region");
        std::vector<std::string> out;
        while (st.step()) out.push_back(st.text(0));
        return out;
    } catch (const DbFault& fault) {
        failWith(*this, error, fault);
        return std::nullopt;
    }
}

std::string mergedLineText(const std::string& name, int line, const std::string& into) {
    return name + " (line " + std::to_string(line) + "): merged with " + into +
           " on the same checklist (counts added)";
}

struct LogImport::Work {
    explicit Work(SightingsLog& log, sqlite3* db)
        : log(log),
          db(db),
          transaction(db),
          bySubmission(db, "SELECT id FROM sighting WHERE submission = ?1 AND code = ?2"),
          byFields(db,
                   "SELECT id FROM sighting WHERE code = ?1 AND date = ?2 AND time = ?3 "
                   "AND place = ?4 AND count IS ?5 AND (submission = '' OR ?6 = '')"),
          addCount(db,
                   "UPDATE sighting SET count = CASE WHEN count IS NULL OR ?1 IS NULL THEN NULL "
                   "ELSE count + ?1 END WHERE id = ?2"),
          checklistOf(db, "SELECT id FROM checklist WHERE submission = ?1"),
          insert(db, InsertSighting),
          insertOuting(db, InsertChecklist),
          // What this import added and the outings it made are kept in temporary tables, on
          // disk past a small cache, so that memory stays flat however long the file.
          tables(db),
          addedHere(db,
                    "SELECT a.name, s.english_name FROM temp.import_added a "
                    "JOIN sighting s ON s.id = a.id WHERE a.id = ?1"),
          noteAdded(db, "INSERT INTO temp.import_added(id, name) VALUES (?1, ?2)"),
          outingOf(db, "SELECT checklist FROM temp.import_outing WHERE key = ?1"),
          noteOuting(db, "INSERT INTO temp.import_outing(key, checklist) VALUES (?1, ?2)") {}

    // Makes the temporary tables empty before the statements that use them are prepared.
    struct Tables {
        explicit Tables(sqlite3* db) {
            execute(db,
                    "CREATE TEMP TABLE IF NOT EXISTS import_added("
                    "id INTEGER PRIMARY KEY, name TEXT NOT NULL);"
                    "CREATE TEMP TABLE IF NOT EXISTS import_outing("
                    "key TEXT PRIMARY KEY, checklist INTEGER NOT NULL) WITHOUT ROWID;"
                    "DELETE FROM temp.import_added; DELETE FROM temp.import_outing");
        }
    };

    void add(const Sighting& sighting, const std::string& name, int line);

    SightingsLog& log;
    sqlite3* db;
    Transaction transaction;
    Statement bySubmission, byFields, addCount, checklistOf, insert, insertOuting;
    Tables tables;
    Statement addedHere, noteAdded, outingOf, noteOuting;
    ImportOutcome outcome;
    size_t index = 0;  // of the next sighting added
    bool broken = false;
};

void LogImport::Work::add(const Sighting& sighting, const std::string& name, int line) {
    Sighting s = sighting;
    const size_t i = index++;
    bool duplicate = false;
    int64_t found = 0;
    if (!s.submission.empty()) {
        bySubmission.reset();
        bySubmission.bind(1, s.submission).bind(2, s.code);
        duplicate = bySubmission.step();
        if (duplicate) found = bySubmission.integer(0);
    }
    // A record without a submission (or one the log holds without one) matches by its
    // fields.
    if (!duplicate) {
        byFields.reset();
        byFields.bind(1, s.code).bind(2, s.date).bind(3, s.time).bind(4, s.place);
        byFields.bindOptional(5, s.count).bind(6, s.submission);
        duplicate = byFields.step();
        if (duplicate) found = byFields.integer(0);
    }
    if (duplicate && !name.empty()) {
        addedHere.reset();
        addedHere.bind(1, found);
        if (addedHere.step() && addedHere.text(0) != name) {
            // Another name of a species this checklist gave already: one sighting, both
            // counts.
            addCount.reset();
            addCount.bindOptional(1, s.count).bind(2, found);
            addCount.step();
            if (outcome.merged.size() < ImportLinesNamed)
                outcome.merged.push_back({i, addedHere.text(1), name, line});
            else
                ++outcome.mergedUnnamed;
            return;
        }
    }
    if (duplicate) {
        ++outcome.duplicates;
        return;
    }
    if (!s.submission.empty()) {
        checklistOf.reset();
        checklistOf.bind(1, s.submission);
        if (checklistOf.step()) {
            s.checklist = checklistOf.integer(0);
        } else {
            s.checklist = insertChecklist(
                db, insertOuting,
                Outing{s.date, s.time, s.region, s.place, s.durationMinutes, s.effort},
                s.submission);
        }
    } else if (s.durationMinutes > 0 || recordsMoreThanASighting(s.effort)) {
        // An outing from a file without submission ids: its lines share the day, start,
        // place, duration and effort.
        const std::string key = s.date + '\n' + s.time + '\n' + s.region + '\n' + s.place + '\n' +
                                std::to_string(s.durationMinutes) + '\n' + s.effort.protocol +
                                '\n' + std::to_string(s.effort.distanceKm) + '\n' +
                                std::to_string(s.effort.areaHa) + '\n' +
                                std::to_string(s.effort.party) + '\n' +
                                std::to_string(s.effort.latitude.value_or(1000)) + '\n' +
                                std::to_string(s.effort.longitude.value_or(1000));
        outingOf.reset();
        outingOf.bind(1, key);
        if (outingOf.step()) {
            s.checklist = outingOf.integer(0);
        } else {
            s.checklist = insertChecklist(
                db, insertOuting,
                Outing{s.date, s.time, s.region, s.place, s.durationMinutes, s.effort}, {});
            noteOuting.reset();
            noteOuting.bind(1, key).bind(2, s.checklist);
            noteOuting.step();
        }
    } else {
        s.checklist = 0;
    }
    const int64_t id = insertSighting(db, insert, s, false);
    noteAdded.reset();
    noteAdded.bind(1, id).bind(2, name);
    noteAdded.step();
    ++outcome.added;
}

LogImport::LogImport(std::unique_ptr<Work> work) : work_(std::move(work)) {}

LogImport::~LogImport() = default;

const ImportOutcome& LogImport::outcome() const { return work_->outcome; }

bool LogImport::add(const Sighting& sighting, const std::string& name, int line, FileError* error) {
    if (work_->broken) return failWith(work_->log, error, DbFault{"the import failed earlier"});
    try {
        work_->add(sighting, name, line);
        return true;
    } catch (const DbFault& fault) {
        work_->broken = true;
        return failWith(work_->log, error, fault);
    }
}

std::optional<ImportOutcome> LogImport::commit(FileError* error) {
    if (work_->broken) {
        failWith(work_->log, error, DbFault{"the import failed earlier"});
        return std::nullopt;
    }
    try {
        execute(work_->db, "DELETE FROM temp.import_added; DELETE FROM temp.import_outing");
        work_->transaction.commit();
        return work_->outcome;
    } catch (const DbFault& fault) {
        work_->broken = true;
        failWith(work_->log, error, fault);
        return std::nullopt;
    }
}

std::unique_ptr<LogImport> SightingsLog::beginImport(FileError* error) {
    try {
        return std::unique_ptr<LogImport>(
            new LogImport(std::make_unique<LogImport::Work>(*this, db_)));
    } catch (const DbFault& fault) {
        failWith(*this, error, fault);
        return nullptr;
    }
}

std::optional<ImportOutcome> SightingsLog::importSightings(const std::vector<Sighting>& sightings,
                                                           const ImportProgress& progress,
                                                           FileError* error,
                                                           const std::vector<std::string>& names) {
    auto import = beginImport(error);
    if (!import) return std::nullopt;
    for (size_t i = 0; i < sightings.size(); ++i) {
        if (progress && i % 64 == 0 && !progress(i, sightings.size()))
            return ImportOutcome{0, 0, true, {}, 0};  // nothing is written
        if (!import->add(sightings[i], i < names.size() ? names[i] : std::string(), 0, error))
            return std::nullopt;
    }
    if (progress && !progress(sightings.size(), sightings.size()))
        return ImportOutcome{0, 0, true, {}, 0};
    return import->commit(error);
}

}  // namespace featherly
