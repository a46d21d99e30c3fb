/*
 * Runs SightingsLog against real SQLite files in a temporary home and checks what is stored, what
 * is refused and what is left on disk afterwards. Tests reach the log through SightingsLog::open,
 * and several then read the same file through the plain sqlite3 API, so the result does not rest
 * on the class being tested alone. Other programs are played by a second handle or by forked
 * children, which report through their exit status or the signal that ended them, since a gtest
 * failure in a child would not reach the parent. FullDisk puts itself in front of SQLite's default
 * file layer, so it must exist before the log it is to affect is opened.
 */
#include "log/sightingslog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

#include "log/testlog.h"

namespace featherly {
namespace {

// A valid sighting that tests change a field or two at a time. The note holds a comma, a semicolon
// and double quotes, so comparing it after a round trip also shows that punctuation survives
// storage.
Sighting robin(const std::string& date = "2024-05-01") {
    Sighting s;
    s.code = "AMRO";
    s.scientificName = "Turdus migratorius";
    s.englishName = "American Robin";
    s.date = date;
    s.time = "07:30";
    s.region = "CA-ON";
    s.place = "High Park, Toronto";
    s.count = 3;
    s.note = "singing, \"cheerily\"; two on the lawn";
    return s;
}

// gtest builds a new fixture for each test, so each has its own home member and no test depends on
// the sightings of another.
class SightingsLogTest : public ::testing::Test {
protected:
    testing::TemporaryHome home{"log"};
    std::string dbPath() const { return home.dataDirectory() + "/sightings.db"; }
    // A function that returns a value cannot use ASSERT, so a failed open is recorded here and a
    // null pointer returned. Callers have to check the pointer before using it.
    std::unique_ptr<SightingsLog> openLog() {
        FileError error;
        auto log = SightingsLog::open(dbPath(), &error);
        EXPECT_TRUE(log) << error.message();
        return log;
    }
};

TEST_F(SightingsLogTest, LivesInTheUserDataDirectoryUnlessAPortableCopyHasOne) {
    EXPECT_EQ(sightingsDatabasePath(home.programDirectory()), dbPath());
    // A portable copy without a log of its own still uses the user's.
    const std::string beside = home.programDirectory() + "/sightings.db";
    { std::ofstream(beside) << ""; }
    // The file beside the program is empty, so its presence alone is expected to decide; nothing
    // opens it as a database here.
    EXPECT_EQ(sightingsDatabasePath(home.programDirectory()), beside);
}

TEST_F(SightingsLogTest, AddEditDeleteAndUndo) {
    auto log = openLog();
    ASSERT_TRUE(log);
    FileError error;
    const auto id = log->add(robin(), &error);
    ASSERT_TRUE(id) << error.message();
    auto stored = log->find(*id, &error);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->note, robin().note);
    EXPECT_EQ(stored->count, 3);

    stored->count = Sighting::Present;
    stored->place = "Humber Bay";
    ASSERT_TRUE(log->update(*stored, &error)) << error.message();
    EXPECT_EQ(log->find(*id, &error)->count, Sighting::Present);
    EXPECT_EQ(log->find(*id, &error)->place, "Humber Bay");

    // Undo has something to work on only after a remove. The undo below uses it up, which is why
    // the second undoRemove is expected to fail.
    EXPECT_FALSE(log->canUndoRemove());
    ASSERT_TRUE(log->remove(*id, &error));
    EXPECT_EQ(*log->count(&error), 0);
    ASSERT_TRUE(log->canUndoRemove());
    ASSERT_TRUE(log->undoRemove(&error)) << error.message();
    const auto back = log->find(*id, &error);
    ASSERT_TRUE(back) << "the undone delete keeps the sighting's id";
    EXPECT_EQ(back->place, "Humber Bay");
    EXPECT_FALSE(log->undoRemove(&error));

    // Bad values are refused and change nothing.
    Sighting bad = robin("2023-02-29");
    // 2023 is not a leap year, so this date has the right form but does not exist. The error must
    // quote it and name the log's path.
    EXPECT_FALSE(log->add(bad, &error));
    EXPECT_NE(error.reason.find("2023-02-29"), std::string::npos);
    EXPECT_EQ(error.path, dbPath());
    EXPECT_FALSE(log->remove(9999, &error));
    // The one sighting left is the robin that undo brought back: neither the refused add nor the
    // remove of an unknown id changed the count.
    EXPECT_EQ(*log->count(&error), 1);
}

// The freed id of the newest sighting is taken again by the next one, here or in another
// program writing the same log; undo then puts the deleted sighting back under a new id.
TEST_F(SightingsLogTest, UndoOfADeleteWhoseIdWasTakenKeepsBothSightings) {
    auto log = openLog();
    // A second handle on the same file stands in for another program.
    auto other = openLog();
    ASSERT_TRUE(log && other);
    FileError error;
    // The first round reuses the id through the same handle, the second through the other one. In
    // both, the handle that removed the robin must notice at undo that its id is no longer free.
    for (const bool elsewhere : {false, true}) {
        const auto id = log->add(robin("2024-05-01"), &error);
        ASSERT_TRUE(id) << error.message();
        ASSERT_TRUE(log->remove(*id, &error));
        Sighting jay = robin("2024-05-02");
        jay.code = "BLJA";
        jay.englishName = "Blue Jay";
        // SQLite gives a new row the largest id plus one, or 1 in an empty table. So the robin
        // gets 1, its removal empties the table, and the jay gets 1 as well; undo then has to
        // store the robin under another id.
        const auto taken = (elsewhere ? other : log)->add(jay, &error);
        ASSERT_EQ(taken, id) << "the test needs the freed id reused";
        ASSERT_TRUE(log->undoRemove(&error)) << error.message();
        EXPECT_EQ(log->find(*id, &error)->code, "BLJA");
        SightingFilter robinsOnly;
        robinsOnly.code = "AMRO";
        const auto robins = log->list(robinsOnly, &error);
        ASSERT_EQ(robins->size(), 1u) << "the deleted sighting came back";
        EXPECT_NE(robins->front().id, *id);
        EXPECT_EQ(robins->front().note, robin().note);
        EXPECT_FALSE(log->canUndoRemove());
        // Both sightings go, so the next round starts from an empty table and the id is freed in
        // the same way.
        ASSERT_TRUE(log->remove(robins->front().id, &error));
        ASSERT_TRUE(log->remove(*id, &error));
    }
}

// Many programs writing their first sighting at once to a home with no log yet: one of them
// creates it, and every one's sighting is recorded.
TEST_F(SightingsLogTest, FiftyFirstWritersAtOnceAreAllRecorded) {
    constexpr int Writers = 50;
    std::vector<pid_t> children;
    // The pipe is a starting gate. Nothing is ever written to it: children block in read until
    // every copy of the write end is closed, which happens when the parent closes its own after
    // the last fork.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    for (int i = 0; i < Writers; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each child inherits a copy of the write end. If one kept it open, end of file would
            // never arrive and all the writers would wait forever.
            close(ready[1]);
            char go;
            // Every writer starts when the last one has been made.
            if (read(ready[0], &go, 1) != 0) _exit(5);
            FileError e;
            auto log = SightingsLog::open(dbPath(), &e);
            if (!log) {
                std::fprintf(stderr, "writer %d: %s\n", i, e.message().c_str());
                _exit(3);
            }
            if (!log->add(robin(), &e)) {
                std::fprintf(stderr, "writer %d: %s\n", i, e.message().c_str());
                _exit(4);
            }
            // _exit ends the child without running destructors or the exit handlers copied from
            // the test process. The log is therefore not closed through its destructor, and the
            // sighting must already be stored when add returns.
            _exit(0);
        }
        children.push_back(child);
    }
    close(ready[0]);
    close(ready[1]);
    int failed = 0;
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        // Counts a child that was killed by a signal as well as one that exited with a nonzero
        // code. Waiting for all of them also ensures that no writer is still running when the
        // sightings are counted.
        failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(failed, 0);
    auto log = openLog();
    ASSERT_TRUE(log);
    EXPECT_EQ(*log->count(nullptr), Writers);
}

// Another program holding the write lock past the wait: the failure says who holds the log.
TEST_F(SightingsLogTest, ALockedLogIsSaidToBeWrittenByAnotherFeatherly) {
    auto log = openLog();
    ASSERT_TRUE(log);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would take it only at the first
    // write, and the add below would succeed.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The holder is released by this same thread, so no wait could outlast it. A small value only
    // keeps the test quick.
    log->setBusyWait(20);
    FileError error;
    EXPECT_FALSE(log->add(robin(), &error));
    EXPECT_EQ(error.kind, FileError::Busy);
    EXPECT_EQ(error.message(),
              dbPath() + ": another Featherly is writing the log; try again when it has finished");
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // The same handle is used again: a busy failure must leave it able to write once the lock is
    // gone.
    EXPECT_TRUE(log->add(robin(), &error)) << error.message();
}

TEST_F(SightingsLogTest, SurvivesReopeningInWalModeWithForeignKeys) {
    {
        auto log = openLog();
        FileError error;
        Outing outing{"2024-05-02", "06:00", "US-NY", "Central Park", 90, {}};
        // Both sightings say High Park, Toronto, while the outing says Central Park. The checks
        // after reopening expect the outing's place on each of them.
        Sighting a = robin(), b = robin();
        b.code = "BLJA";
        b.englishName = "Blue Jay";
        b.scientificName = "Cyanocitta cristata";
        ASSERT_TRUE(log->addChecklist(outing, {a, b}, &error)) << error.message();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // WAL mode is recorded in the database file itself, so a plain connection that asks for
    // nothing still reports it.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to the statement and is valid only until it is finalized, so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);

    auto log = openLog();
    FileError error;
    // An empty filter selects everything.
    const auto all = log->list({}, &error);
    ASSERT_EQ(all->size(), 2u);
    for (const Sighting& s : *all) {
        EXPECT_EQ(s.place, "Central Park");
        EXPECT_EQ(s.durationMinutes, 90);
        EXPECT_NE(s.checklist, 0);
    }
}

TEST_F(SightingsLogTest, FiltersBindWhatTheUserTyped) {
    auto log = openLog();
    FileError error;
    log->add(robin("2023-04-01"), &error);
    log->add(robin("2024-04-01"), &error);
    Sighting jay = robin("2024-06-01");
    jay.code = "BLJA";
    jay.region = "US-NY";
    jay.place = "O'Brien's Woods";
    log->add(jay, &error);
    // Starts from an empty filter, lets the caller set the fields it cares about and returns how
    // many sightings match. The parameter is generic so that each lambda below can be passed
    // directly.
    auto count = [&](auto set) {
        SightingFilter f;
        set(f);
        return log->list(f, &error)->size();
    };
    EXPECT_EQ(count([](auto&) {}), 3u);
    EXPECT_EQ(count([](auto& f) { f.code = "AMRO"; }), 2u);
    // The robin of 2024-04-01 and the jay of 2024-06-01 match; the robin of 2023 does not.
    EXPECT_EQ(count([](auto& f) { f.year = 2024; }), 2u);
    // Only the robin of 2024-04-01 lies in the range: the jay is a month past its end and the
    // other robin a year too early.
    EXPECT_EQ(count([](auto& f) { f.fromDate = "2024-01-01", f.toDate = "2024-05-01"; }), 1u);
    EXPECT_EQ(count([](auto& f) { f.region = "US-NY"; }), 1u);
    // Finds O'Brien's Woods although the case differs, and the apostrophe must be taken as text
    // and not end an SQL string.
    EXPECT_EQ(count([](auto& f) { f.text = "o'brien"; }), 1u);
    // Pasted into the SQL, this would make the condition true for all three sightings. Zero
    // matches show that it was searched for as plain text.
    EXPECT_EQ(count([](auto& f) { f.text = "' OR 1=1 --"; }), 0u);
    EXPECT_EQ(count([](auto& f) { f.code = "x'); DROP TABLE sighting; --"; }), 0u);
    // Still three, so the DROP TABLE above was compared as a species code and never run.
    EXPECT_EQ(count([](auto&) {}), 3u);
}

// A file that is not ours is reported by name and left byte for byte as it was.
TEST_F(SightingsLogTest, DamagedOrForeignFilesAreReportedAndNeverWritten) {
    std::filesystem::create_directories(home.dataDirectory());
    // make writes a file at the given path, and reason is a piece of the message that opening that
    // file must produce.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    // Returns a function that builds a database from the given SQL. Only the pointer is captured,
    // which works because the callers pass string literals, and those live as long as the program.
    auto withSql = [](const char* sql) {
        return [sql](const std::string& path) {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
            sqlite3_close(db);
        };
    };
    const Case cases[] = {
        {"text file", [](const std::string& p) { std::ofstream(p) << "not a database\n"; },
         "not an SQLite database"},
        {"another program's database", withSql("CREATE TABLE photos(id INTEGER);"),
         "another program"},
        {"another application id",
         withSql("PRAGMA application_id = 7; CREATE TABLE sighting(id INTEGER);"),
         "another program"},
        {"newer Featherly",
         withSql("PRAGMA application_id = 1179929689; PRAGMA user_version = 99;"
                 "CREATE TABLE sighting(id INTEGER);"),
         "newer Featherly"},
        {"damaged pages",
         [&](const std::string& p) {
             {
                 // The inner scope closes the log before the file is overwritten. A handle still
                 // open could write its pages back over the junk.
                 FileError e;
                 auto log = SightingsLog::open(p, &e);
                 // Enough sightings to fill pages beyond the first, so that the junk lands on
                 // pages in use.
                 for (int i = 0; i < 300; ++i) log->add(robin(), &e);
             }
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // The junk covers bytes 4096 to 16383. The start of the file, with SQLite's header,
             // stays intact, so it still passes for a database and the damage shows only when its
             // pages are checked.
             f.seekp(4096);
             const std::string junk(3 * 4096, '\x5a');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
             // Left by a program that did not close the log, so the open checks it.
             std::ofstream(p + "-open") << "";
         },
         "damaged"},
    };
    for (const Case& c : cases) {
        const std::string path = dbPath();
        std::filesystem::remove(path);
        // A write-ahead log left from an earlier case would belong to a different database, so the
        // side files go along with the main one.
        std::filesystem::remove(path + "-wal");
        std::filesystem::remove(path + "-shm");
        c.make(path);
        std::ifstream in(path, std::ios::binary);
        // The whole file is read before and after the attempt, as an unchanged size or date would
        // not prove unchanged bytes.
        const std::string before((std::istreambuf_iterator<char>(in)), {});
        FileError error;
        EXPECT_FALSE(SightingsLog::open(path, &error)) << c.name;
        EXPECT_EQ(error.path, path) << c.name;
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << c.name << ": " << error.reason;
        std::ifstream again(path, std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(again)), {});
        EXPECT_EQ(before, after) << c.name;
    }
}

TEST_F(SightingsLogTest, EveryPageIsCheckedAfterAKillOrOnRequestOnly) {
    {
        // This handle is closed before the fork, because an SQLite connection must not be carried
        // over into a child process.
        auto log = openLog();
        ASSERT_TRUE(log);
        EXPECT_TRUE(log->add(robin("2024-05-01"), nullptr));
    }
    // A program killed with the log open for writing, after a sighting was stored.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileError error;
        auto log = SightingsLog::open(dbPath(), &error);
        // SIGKILL cannot be caught, so neither the log's destructor nor SQLite's own closing runs.
        // The exit below is reached only if the open or the add failed, and the parent then sees a
        // normal exit where it expects a signal.
        if (log && log->add(robin("2024-05-02"), &error)) ::raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    {
        // The next program checks the log, for reading as for writing, and finds both.
        FileError error;
        // The reader is opened first and kept open. It checks the log but must not count as the
        // repair: the writer opened next still has to check for itself.
        auto reader = SightingsLog::open(dbPath(), &error, LogAccess::ReadOnly);
        ASSERT_TRUE(reader) << error.message();
        EXPECT_TRUE(reader->checkedAtOpen());
        auto log = openLog();
        ASSERT_TRUE(log);
        EXPECT_TRUE(log->checkedAtOpen());
        EXPECT_EQ(log->count(nullptr), 2);
        // A second program beside a running one is no sign of a crash.
        auto other = openLog();
        ASSERT_TRUE(other);
        EXPECT_FALSE(other->checkedAtOpen());
        // Closed while the first writer is still open, which is the case the next check depends
        // on.
        other.reset();
        // The first is still running: its marker outlives the other's close.
        auto third = openLog();
        ASSERT_TRUE(third);
        EXPECT_FALSE(third->checkedAtOpen());
    }
    // Closed cleanly: not checked again unless asked.
    auto log = openLog();
    ASSERT_TRUE(log);
    EXPECT_FALSE(log->checkedAtOpen());
    // The marker is there while a log is open for writing, so the log is closed before looking for
    // it.
    log.reset();
    EXPECT_FALSE(std::filesystem::exists(dbPath() + "-open"));
    FileError error;
    log = SightingsLog::open(dbPath(), &error, LogAccess::ReadWrite, LogCheck::Always);
    ASSERT_TRUE(log) << error.message();
    EXPECT_TRUE(log->checkedAtOpen());
}

TEST_F(SightingsLogTest, MigratesAVersionOneLogAfterABackup) {
    std::filesystem::create_directories(home.dataDirectory());
    // A log as the first version wrote it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    // The row has a NULL count and an empty time, and the table has no plumage column. The checks
    // below say what the migration and the reader make of the first and the last.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA application_id = 1179929689; PRAGMA user_version = 1;"
                           "CREATE TABLE sighting(id INTEGER PRIMARY KEY, code TEXT NOT NULL,"
                           " scientific_name TEXT NOT NULL, english_name TEXT NOT NULL,"
                           " date TEXT NOT NULL, time TEXT NOT NULL DEFAULT '',"
                           " region TEXT NOT NULL DEFAULT '', place TEXT NOT NULL DEFAULT '',"
                           " count INTEGER, note TEXT NOT NULL DEFAULT '');"
                           "INSERT INTO sighting VALUES(7, 'GRJA', 'Perisoreus canadensis',"
                           " 'Gray Jay', '1998-01-03', '', 'CA-QC', 'Parc de la Gatineau', NULL,"
                           " 'at the feeder');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto log = openLog();
    ASSERT_TRUE(log);
    // The backup's name is the log's path with the version it was migrated from: .v1.backup here,
    // .v6.backup in the next test.
    EXPECT_EQ(log->backupPath(), dbPath() + ".v1.backup");
    FileError error;
    const auto s = log->find(7, &error);
    ASSERT_TRUE(s) << error.message();
    EXPECT_EQ(s->englishName, "Gray Jay");
    // A NULL count in the table reads back as Present, a bird seen but not counted.
    EXPECT_EQ(s->count, Sighting::Present);
    EXPECT_EQ(s->note, "at the feeder");
    EXPECT_EQ(s->plumage, "");
    Sighting later = *s;
    later.plumage = "Adult";
    // Setting a plumage shows that the migration added a column that can be written, and not just
    // an empty default on reading.
    EXPECT_TRUE(log->update(later, &error)) << error.message();
    log.reset();

    // The backup is the version 1 file, untouched by the migration.
    ASSERT_EQ(sqlite3_open(dbPath().append(".v1.backup").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db, "SELECT (SELECT user_version FROM pragma_user_version), count(*) FROM sighting", -1,
        &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    EXPECT_EQ(sqlite3_column_int(st, 1), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);

    // Opened again, it is at the current version and needs no second backup; its checklists
    // keep an effort.
    auto again = openLog();
    EXPECT_EQ(again->backupPath(), "");
    Outing walk{"2024-05-02", "06:00", "CA-QC", "Gatineau", 90, {}};
    walk.effort = {"traveling", 3.2, 0, 2, true, 45.5, -75.9};
    Sighting jay = *again->find(7, &error);
    ASSERT_TRUE(again->addChecklist(walk, {jay}, &error)) << error.message();
    // Copied out of the temporary result, so that the iterators found below stay valid.
    const auto listed = *again->list({}, &error);
    // The migrated sighting belongs to no checklist and has 0 there, so the first nonzero one is
    // the sighting added with the walk.
    const auto walked = std::find_if(listed.begin(), listed.end(),
                                     [](const Sighting& s) { return s.checklist != 0; });
    ASSERT_NE(walked, listed.end());
    EXPECT_EQ(walked->effort, walk.effort);
}

// A version 6 log (the last before the quiz) gains the quiz's cards after a backup of itself,
// and keeps its sightings.
TEST_F(SightingsLogTest, MigratesAVersionSixLogToQuizCardsAfterABackup) {
    {
        auto log = openLog();
        ASSERT_TRUE(log);
        Sighting s;
        s.code = "BLJA";
        s.scientificName = "Cyanocitta cristata";
        s.englishName = "Blue Jay";
        s.date = "2025-05-01";
        s.count = 1;
        FileError error;
        ASSERT_TRUE(log->add(s, &error)) << error.message();
    }
    // Made a version 6 log again: the quiz's table gone, the version put back.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    // The log was made at the current version. Without the table and with the number lowered, the
    // next open takes it for version 6 and has to create the table again.
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE quiz_card; PRAGMA user_version = 6;", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto log = openLog();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->backupPath(), dbPath() + ".v6.backup");
    FileError error;
    EXPECT_EQ(*log->count(&error), 1);
    EXPECT_EQ(log->quizCards(&error), std::vector<StoredQuizCard>{});
    ASSERT_TRUE(log->saveQuizCard({30, "song", 2, 1000}, &error)) << error.message();
    ASSERT_TRUE(log->saveQuizCard({20, "picture", 1, 500}, &error)) << error.message();
    ASSERT_TRUE(log->saveQuizCard({30, "song", 3, 2000}, &error)) << error.message();
    // The second save for 30 and song replaced the first, so there are two cards and not three.
    // The card for 20 comes first although it was saved after the first one for 30.
    EXPECT_EQ(log->quizCards(&error),
              (std::vector<StoredQuizCard>{{20, "picture", 1, 500}, {30, "song", 3, 2000}}));
    log.reset();
    // The backup is the version 6 file as it was.
    ASSERT_EQ(sqlite3_open(dbPath().append(".v6.backup").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT (SELECT user_version FROM pragma_user_version), count(*), "
        "(SELECT count(*) FROM sqlite_master WHERE name = 'quiz_card') FROM sighting",
        -1, &st, nullptr);
    // Expected are version 6, one sighting and no quiz_card table, which shows that the copy was
    // made before the migration touched the log.
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 6);
    EXPECT_EQ(sqlite3_column_int(st, 1), 1);
    EXPECT_EQ(sqlite3_column_int(st, 2), 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    // The version is now current, so this open makes no backup and reports an empty path.
    EXPECT_EQ(openLog()->backupPath(), "");
}

// Links planted where the log or its backup will be written lead nowhere: the log is not
// made at a dangling link's target, and a migration's backup takes a name of its own.
TEST_F(SightingsLogTest, LinksAreNeverFollowedToWriteTheLogOrItsBackup) {
    std::filesystem::create_directories(home.dataDirectory());
    // Nothing exists at the target, so a link to it dangles. Creating a file through either link
    // would make the target appear, which the checks look for.
    const std::string target = (home.path() / "elsewhere.db").string();
    std::filesystem::create_symlink(target, dbPath());
    FileError error;
    EXPECT_FALSE(SightingsLog::open(dbPath(), &error));
    EXPECT_NE(error.reason.find("symbolic link"), std::string::npos) << error.reason;
    EXPECT_FALSE(std::filesystem::exists(target));
    // Removes the link itself; std::filesystem::remove does not follow it.
    std::filesystem::remove(dbPath());

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA application_id = 1179929689; PRAGMA user_version = 1;"
                           "CREATE TABLE sighting(id INTEGER PRIMARY KEY, code TEXT NOT NULL,"
                           " scientific_name TEXT NOT NULL, english_name TEXT NOT NULL,"
                           " date TEXT NOT NULL, time TEXT NOT NULL DEFAULT '',"
                           " region TEXT NOT NULL DEFAULT '', place TEXT NOT NULL DEFAULT '',"
                           " count INTEGER, note TEXT NOT NULL DEFAULT '');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string planted = dbPath() + ".v1.backup";
    // Sits at exactly the name the backup would take, so the migration must move on to the next
    // one, ending in .2, and leave the link as it is.
    std::filesystem::create_symlink(target, planted);
    auto log = SightingsLog::open(dbPath(), &error);
    ASSERT_TRUE(log) << error.message();
    EXPECT_EQ(log->backupPath(), planted + ".2");
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
}

// A file system that has run out of room once `failure` is set: a write fails as SQLite's own
// file layer reports it (SQLITE_FULL), and the shared-memory file of a new log cannot grow
// (SQLITE_IOERR_SHMSIZE, errno ENOSPC; SQLite says "disk I/O error").
struct FullDisk {
    static inline sqlite3_vfs* real = nullptr;
    // None has to stay the zero value, since xGetLastError treats any nonzero failure as a full
    // disk.
    enum Failure { None, Write, SharedMemory };
    static inline Failure failure = None;
    // What SQLite sees as an open file. base must come first, because SQLite hands back a
    // sqlite3_file pointer that is cast to File; real points to the platform's own record, stored
    // directly behind this one.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static inline sqlite3_io_methods methods{};
    static inline sqlite3_vfs vfs{};

    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
        auto* file = reinterpret_cast<File*>(f);
        // The space behind File comes from szOsFile, which the constructor sets to the size of
        // both records together.
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = real->xOpen(real, name, file->real, flags, out);
        // SQLite calls xClose on a file whose pMethods is set, even if opening it failed. Null
        // tells it that there is nothing to close.
        file->base.pMethods = rc == SQLITE_OK ? &methods : nullptr;
        if (rc == SQLITE_OK) {
            // The methods are the real file's but for writes, taken from the first file.
            const sqlite3_io_methods* m = file->real->pMethods;
            // The copy supplies a complete table, but its functions expect the platform's own
            // record and would misread a File. That is why each entry is replaced below, and why
            // each replacement goes through inner(f) for both the function and its argument.
            methods = *m;
            methods.xClose = [](sqlite3_file* f) {
                const int rc = inner(f)->pMethods->xClose(inner(f));
                f->pMethods = nullptr;
                return rc;
            };
            methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
                return inner(f)->pMethods->xRead(inner(f), p, n, at);
            };
            methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
                // Fails before anything reaches the disk, and for every file SQLite writes this
                // way, the write-ahead log included.
                if (failure == Write) return SQLITE_FULL;
                return inner(f)->pMethods->xWrite(inner(f), p, n, at);
            };
            methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
                return inner(f)->pMethods->xTruncate(inner(f), n);
            };
            methods.xSync = [](sqlite3_file* f, int flags) {
                return inner(f)->pMethods->xSync(inner(f), flags);
            };
            methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
                return inner(f)->pMethods->xFileSize(inner(f), n);
            };
            methods.xLock = [](sqlite3_file* f, int l) {
                return inner(f)->pMethods->xLock(inner(f), l);
            };
            methods.xUnlock = [](sqlite3_file* f, int l) {
                return inner(f)->pMethods->xUnlock(inner(f), l);
            };
            methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
            };
            methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return inner(f)->pMethods->xFileControl(inner(f), op, arg);
            };
            methods.xSectorSize = [](sqlite3_file* f) {
                return inner(f)->pMethods->xSectorSize(inner(f));
            };
            methods.xDeviceCharacteristics = [](sqlite3_file* f) {
                return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
            };
            methods.xShmMap = [](sqlite3_file* f, int i, int n, int extend, void volatile** p) {
                if (failure == SharedMemory) {
                    errno = ENOSPC;
                    return SQLITE_IOERR_SHMSIZE;
                }
                return inner(f)->pMethods->xShmMap(inner(f), i, n, extend, p);
            };
            methods.xShmLock = [](sqlite3_file* f, int at, int n, int flags) {
                return inner(f)->pMethods->xShmLock(inner(f), at, n, flags);
            };
            methods.xShmBarrier = [](sqlite3_file* f) {
                inner(f)->pMethods->xShmBarrier(inner(f));
            };
            methods.xShmUnmap = [](sqlite3_file* f, int drop) {
                return inner(f)->pMethods->xShmUnmap(inner(f), drop);
            };
            // No memory-mapped reads: every page goes through xRead.
            methods.iVersion = 2;
            methods.xFetch = nullptr;
            methods.xUnfetch = nullptr;
        }
        return rc;
    }
    FullDisk() {
        // Must run before the registration below, or it would find this layer itself and each call
        // would go round in a circle.
        real = sqlite3_vfs_find(nullptr);
        // Functions not replaced, such as those for deleting or looking up files, are taken over
        // with the private data they rely on.
        vfs = *real;
        vfs.zName = "featherly-full-disk";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = open;
        // SQLite asks here for the system error behind a failed call, so a set failure is reported
        // as ENOSPC.
        vfs.xGetLastError = [](sqlite3_vfs*, int, char*) { return failure ? ENOSPC : 0; };
        // The 1 makes this the default layer, so SightingsLog::open uses it without being told.
        sqlite3_vfs_register(&vfs, 1);
    }
    // failure is static and outlives the object, so it is cleared here; a later FullDisk would
    // otherwise start out full.
    ~FullDisk() {
        failure = None;
        sqlite3_vfs_unregister(&vfs);
    }
};

TEST_F(SightingsLogTest, AFullDiskIsSaidToBeFullAndTheLogKeepsWhatItHad) {
    // Declared before the log, so that the log's files go through it and the log is destroyed
    // first.
    FullDisk disk;
    auto log = openLog();
    ASSERT_TRUE(log);
    FileError error;
    ASSERT_TRUE(log->add(robin(), &error)) << error.message();
    FullDisk::failure = FullDisk::Write;
    EXPECT_FALSE(log->add(robin(), &error));
    EXPECT_EQ(error.kind, FileError::DiskFull) << error.reason;
    EXPECT_NE(error.reason.find("the disk is full"), std::string::npos) << error.reason;
    // Closing a log in WAL mode copies its pages into the main file, so writes have to work again
    // before the reset.
    FullDisk::failure = FullDisk::None;
    log.reset();
    log = openLog();
    ASSERT_TRUE(log);
    EXPECT_EQ(*log->count(&error), 1);
    log.reset();

    // A first sighting on a full disk: the new log cannot be made.
    const std::string fresh = home.dataDirectory() + "/fresh.db";
    // A new log in WAL mode needs its shared-memory file while it is being made, so this failure
    // strikes in open and not at the first add.
    FullDisk::failure = FullDisk::SharedMemory;
    EXPECT_FALSE(SightingsLog::open(fresh, &error));
    EXPECT_EQ(error.kind, FileError::DiskFull) << error.reason;
    EXPECT_NE(error.reason.find("the disk is full"), std::string::npos) << error.reason;
}

// A log in a folder the user cannot write, read-only itself: reading commands still list it,
// whether it is current (closed cleanly, so no journal beside it) or of the first version.
// Run as root, the reader drops to an unprivileged user, for whom the modes hold.
TEST_F(SightingsLogTest, ALogInAFolderTheUserCannotWriteIsStillRead) {
    const struct {
        const char* name;
        const char* sql;  // nullptr: made by Featherly
    } cases[] = {
        {"current", nullptr},
        {"version 1",
         "PRAGMA application_id = 1179929689; PRAGMA user_version = 1;"
         "CREATE TABLE sighting(id INTEGER PRIMARY KEY, code TEXT NOT NULL,"
         " scientific_name TEXT NOT NULL, english_name TEXT NOT NULL,"
         " date TEXT NOT NULL, time TEXT NOT NULL DEFAULT '',"
         " region TEXT NOT NULL DEFAULT '', place TEXT NOT NULL DEFAULT '',"
         " count INTEGER, note TEXT NOT NULL DEFAULT '');"
         "INSERT INTO sighting VALUES(1, 'AMRO', 'Turdus migratorius', 'American Robin',"
         " '2024-05-01', '', 'CA-ON', 'Yard', 1, '');"},
    };
    namespace fs = std::filesystem;
    for (const auto& c : cases) {
        const fs::path dir = home.path() / "readonly";
        const std::string path = (dir / "sightings.db").string();
        fs::create_directories(dir);
        if (c.sql) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        } else {
            FileError error;
            // Leaving this block closes the log, which also folds its write-ahead log into the
            // main file and leaves that file alone in the folder.
            auto log = SightingsLog::open(path, &error);
            ASSERT_TRUE(log && log->add(robin(), &error)) << error.message();
        }
        fs::permissions(path,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // The execute bits stay so that the file can be reached by its path; without write
        // permission no file can be created next to it.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Root is not bound by file modes. The group is dropped first, since a process that
            // has given up root may no longer change it.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
            FileError error;
            auto log = SightingsLog::open(path, &error, LogAccess::ReadOnly);
            const auto all = log ? log->list({}, &error) : std::nullopt;
            if (!all || all->size() != 1 || all->front().code != "AMRO") {
                std::fprintf(stderr, "%s\n", error.message().c_str());
                _exit(1);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name;
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(dir))
            files.push_back(entry.path().filename().string());
        // Reading must leave nothing behind: no journal, no marker and, for the version 1 log, no
        // backup from a migration.
        EXPECT_EQ(files, std::vector<std::string>{"sightings.db"}) << c.name;
        // The folder needs its write permission back before it can be emptied, and the next case
        // builds its log under the same path.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
        fs::remove_all(dir);
    }
}

// A writer killed at random moments, many times: each time the log opens, passes the
// integrity check and holds a whole number of the writer's transactions.
TEST_F(SightingsLogTest, KillDuringWriteLeavesTheLogAsBeforeOrAfter) {
    // Each import stores 25 sightings in one transaction, so a count that is not a multiple of 25
    // means that part of one was kept.
    constexpr int Batch = 25;
    { auto log = openLog(); }
    // A fixed seed repeats the same delays on each run, though where in a write the kill lands
    // still depends on scheduling.
    std::mt19937 random(20241220);
    int64_t previous = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileError e;
            auto log = SightingsLog::open(dbPath(), &e);
            if (!log) _exit(3);
            std::vector<Sighting> batch;
            for (int i = 0; i < Batch; ++i) {
                Sighting s = robin();
                s.submission = "S" + std::to_string(round) + "-" + std::to_string(i);
                batch.push_back(s);
            }
            for (int n = 0;; ++n) {
                // Each pass lengthens every submission, so none is used twice: sighting 3 of round
                // 2 goes in as S2-3x, then as S2-3xx. The round number keeps later writers apart
                // from earlier ones.
                for (Sighting& s : batch) s.submission += "x";
                if (!log->importSightings(batch, nullptr, &e)) _exit(4);
            }
        }
        // Waits between 2000 and 31999 microseconds, so some kills may come while the log is being
        // opened and others after several imports.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // The writer loops until an import fails, so a normal exit means an error and not a
        // finished job.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
        // integrity_check returns the single row ok when it finds nothing wrong, and otherwise
        // rows that describe the problems.
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
        sqlite3_finalize(st);
        sqlite3_close(db);

        FileError e;
        auto log = SightingsLog::open(dbPath(), &e);
        ASSERT_TRUE(log) << e.message();
        const int64_t n = *log->count(&e);
        EXPECT_EQ(n % Batch, 0) << "round " << round << ": a transaction was torn";
        // What an earlier round had committed must survive later kills, so the count may stay the
        // same but never drop.
        EXPECT_GE(n, previous);
        previous = n;
    }
    // If every kill came before the first commit, the count would be 0 in each round and pass the
    // checks above without testing anything.
    EXPECT_GT(previous, 0) << "the writer never committed: the test proved nothing";
}

}  // namespace
}  // namespace featherly
