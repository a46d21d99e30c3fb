// featherly-query log ... run in-process against a temporary home and a small taxa.txt.
#include "query/logcommand.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "log/sightingslog.h"
#include "log/testlog.h"
#include "query/query.h"

namespace featherly {
namespace {

// Runs commands through runQuery, so option parsing and exit statuses are tested along with the
// log code. GoogleTest makes a new fixture for each test, and with it a new temporary home:
// sightings of one test do not show up in another, and ids start again at 1.
class LogCommandTest : public ::testing::Test {
protected:
    // loadTaxonomy looks in the program directory, so the small species list is put there before
    // the first command.
    void SetUp() override {
        std::ofstream(home.programDirectory() + "/taxa.txt") << testing::smallTaxaText();
    }
    // Both streams are emptied first, so `out` and `err` hold what the latest command wrote. Check
    // one command's output before running the next.
    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return runQuery(args, home.programDirectory(), out, err);
    }
    // With text, writes the file; without it, just gives a path in the temporary home, for a file
    // that a command is to create.
    std::string file(const char* name, const std::string& text = {}) {
        const std::string path = (home.path() / name).string();
        if (!text.empty()) std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    testing::TemporaryHome home{"logcommand"};
    std::ostringstream out, err;
};

// Covers the ways to name a species (former name, code, code in lower case), an option's value
// (next word or after "=") and a region (name, full code, short code).
TEST_F(LogCommandTest, AddListAndLifeList) {
    ASSERT_EQ(run({"log", "add", "Gray Jay", "--date", "2024-02-10", "--place", "Algonquin",
                   "--region", "Ontario", "--count", "2", "--note", "took raisins"}),
              QueryOk)
        << err.str();
    EXPECT_NE(out.str().find("logged Canada Jay on 2024-02-10"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(home.dataDirectory() + "/sightings.db"), std::string::npos);
    ASSERT_EQ(run({"log", "add", "CANG", "--date=2024-03-01", "--place=Lake Ontario",
                   "--region=CA-ON", "--count=X"}),
              QueryOk)
        << err.str();
    ASSERT_EQ(run({"log", "add", "amro", "--date", "2023-04-01", "--place", "Central Park",
                   "--region", "NY"}),
              QueryOk)
        << err.str();

    // The robin of 2023 falls outside the year. The ids follow the order of adding, the empty time
    // leaves two tabs together, and the count "X" comes back as X.
    ASSERT_EQ(run({"log", "list", "--year", "2024"}), QueryOk) << err.str();
    EXPECT_EQ(out.str(),
              "1\t2024-02-10\t\tCanada Jay\t2\tAlgonquin, Ontario\ttook raisins\n"
              "2\t2024-03-01\t\tCanada Goose\tX\tLake Ontario, Ontario\t\n");
    // The order is taxonomic, not by date: the robin has the earliest sighting and still comes
    // last.
    ASSERT_EQ(run({"log", "life"}), QueryOk) << err.str();
    EXPECT_EQ(out.str(),
              "1\tCanada Goose\t2024-03-01\tLake Ontario, Ontario\n"
              "2\tCanada Jay\t2024-02-10\tAlgonquin, Ontario\n"
              "3\tAmerican Robin\t2023-04-01\tCentral Park, New York\n"
              "3 species\n");
    // The region is given by name here, though the sighting was added with "NY": both resolve to
    // the same code.
    ASSERT_EQ(run({"log", "life", "--region", "New York", "--json"}), QueryOk) << err.str();
    EXPECT_NE(out.str().find("{\"count\": 1,"), std::string::npos) << out.str();
}

// Each case spoils one thing in a command, so the message shows which check refused it.
TEST_F(LogCommandTest, BadInputIsRefusedAndNothingIsWritten) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"log", "add", "Jay", "--date", "2024-01-01", "--place", "x"},
         "no species is named \"Jay\"; did you mean:\n  Blue Jay (BLJA)\n  Canada Jay (CAJA)"},
        {{"log", "add", "Blue Jay", "--date", "2024-02-30", "--place", "x"}, "not \"2024-02-30\""},
        {{"log", "add", "Blue Jay", "--place", "x"}, "needs --date and --place"},
        {{"log", "add", "Blue Jay", "--date", "2024-02-03", "--place", "x", "--count", "0"},
         "--count takes a number of birds or X"},
        {{"log", "add", "Blue Jay", "--date", "2024-02-03", "--place", "x", "--region", "Mars"},
         "\"Mars\" is not a province or state"},
        {{"log", "list", "--bogus"}, "unknown option --bogus"},
        {{"log", "fly"}, "unknown log command \"fly\""},
    };
    // All of them are usage errors. The empty list afterwards shows that no refused `log add` left
    // a sighting behind.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), QueryUsageError) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    ASSERT_EQ(run({"log", "list"}), QueryOk);
    EXPECT_EQ(out.str(), "");
}

// Before the mend text output went unescaped whenever any argument equalled "--json", even as
// an option's value; and JSON let C1 controls and DEL through.
TEST_F(LogCommandTest, OnlyTheJsonOptionMakesJsonAndBothOutputsEscapeControls) {
    // "--json" stands where the value of --place belongs, so it is the place's text. The note
    // carries an escape character, DEL and C1 controls in UTF-8; its literal is split because
    // "\x9b" followed directly by "1" would be read as one longer hex escape.
    ASSERT_EQ(run({"log", "add", "Blue Jay", "--date", "2024-02-10", "--place", "--json", "--note",
                   "a\x1b[2Jbc\x7f\xc2\x9b"
                   "1m\xc2\x9d"
                   "0;t\xc2\x9c"}),
              QueryOk)
        << err.str();
    // "--json" is again a value, so the output must be text. The two UTF-8 bytes of a C1 control
    // appear as a single escape, such as \x9B.
    ASSERT_EQ(run({"log", "list", "--place", "--json"}), QueryOk) << err.str();
    for (const char* raw : {"\x1b", "\x07", "\x7f", "\xc2\x9b", "\xc2\x9d", "\xc2\x9c"})
        EXPECT_EQ(out.str().find(raw), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\t--json\ta\\x1B[2Jbc\\x7F\\x9B1m\\x9D0;t\\x9C\n"), std::string::npos)
        << out.str();
    // A place of "--json" given as a value is text, not the option.
    ASSERT_EQ(
        run({"log", "add", "Blue Jay", "--date", "2024-02-11", "--place", "x", "--note", "--json"}),
        QueryOk);
    ASSERT_EQ(run({"log", "list", "--species", "Blue Jay"}), QueryOk);
    EXPECT_EQ(out.str().find("\x1b"), std::string::npos) << out.str();
    ASSERT_EQ(run({"log", "list", "--json"}), QueryOk);
    EXPECT_NE(out.str().find("\"note\": \"a\\u001b[2Jbc\\u007f\\u009b1m\\u009d0;t"
                             "\\u009c\""),
              std::string::npos)
        << out.str();
    for (const char* raw : {"\x1b", "\x07", "\x7f", "\xc2\x9b", "\xc2\x9d", "\xc2\x9c"})
        EXPECT_EQ(out.str().find(raw), std::string::npos) << out.str();
}

// Fifty `log add` at once on a home with no log yet: every one is recorded, none refused.
TEST_F(LogCommandTest, FiftyFirstAddsAtOnceAreAllRecorded) {
    // The pipe is a starting gate: nobody writes to it, and the children wait in read until its
    // last write end is closed, then go on together.
    constexpr int Writers = 50;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < Writers; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A child holds an inherited copy of the write end. Unless it closes that copy, the
            // pipe does not reach its end and the waiting children stay blocked.
            close(ready[1]);
            char go;
            // The end of the pipe gives 0 and is the signal to start; a byte or an error would
            // mean the gate is broken, so the child leaves with a status of its own.
            if (read(ready[0], &go, 1) != 0) _exit(5);
            std::ostringstream o, e;
            // The place differs from writer to writer, so the fifty sightings are distinct.
            const int status = runQuery({"log", "add", "Blue Jay", "--date", "2024-02-03",
                                         "--place", "Yard " + std::to_string(i)},
                                        home.programDirectory(), o, e);
            if (status != QueryOk) std::fprintf(stderr, "writer %d: %s", i, e.str().c_str());
            // _exit leaves without running destructors or exit handlers, so the child does not
            // take down the fixture it shares with the parent.
            _exit(status);
        }
        children.push_back(child);
    }
    close(ready[0]);
    // Closes the parent's write end, the last one once the children have closed theirs, and so
    // opens the gate.
    close(ready[1]);
    int failed = 0;
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        // Counts a child ended by a signal as failed too, not just one with a status other than 0.
        failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(run({"log", "list"}), QueryOk) << err.str();
    const std::string listed = out.str();
    // A sighting takes one line of text output, so the line ends count the sightings.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), Writers);
}

// The bad years fail for different reasons: "0000" by its value, "202", "20245" and " 2024" by
// length, and "2abc", "20x4" and "+202" by a character that is not a digit although the length is
// four.
TEST_F(LogCommandTest, AYearIsFourDigits) {
    ASSERT_EQ(run({"log", "add", "Blue Jay", "--date", "2024-02-03", "--place", "x"}), QueryOk);
    for (const char* year : {"0000", "2abc", "20x4", "202", "20245", "+202", " 2024"}) {
        for (const char* command : {"list", "life"}) {
            EXPECT_EQ(run({"log", command, "--year", year}), QueryUsageError) << year;
            EXPECT_NE(err.str().find("--year takes a year of four digits (such as 2024), not \"" +
                                     std::string(year) + "\""),
                      std::string::npos)
                << err.str();
            // The year is checked before the log is read, so no partial list comes out ahead of
            // the error.
            EXPECT_EQ(out.str(), "");
        }
    }
    // A proper year still finds the sighting, so the refusals above are not due to an empty log.
    ASSERT_EQ(run({"log", "list", "--year", "2024"}), QueryOk);
    EXPECT_NE(out.str().find("Blue Jay"), std::string::npos);
}

// Reading commands never make a log, and read one they cannot write: a read-only file, or an
// older version that they read without migrating it.
TEST_F(LogCommandTest, ReadCommandsCreateNothingAndChangeNothing) {
    // Gives a path only; the file is made by the export in the loop.
    const std::string exported = file("out.csv");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"log", "list"}, {"log", "life"}, {"log", "export", exported}}) {
        EXPECT_EQ(run(args), QueryOk) << err.str();
        // Checked after each command, so the label names the one that created the folder.
        EXPECT_FALSE(std::filesystem::exists(home.path() / "data")) << args[1];
    }
    // Export runs last, so `out` still holds its report: with no log it succeeds with 0 sightings.
    EXPECT_EQ(out.str(), "exported 0 sightings to " + exported + "\n");

    std::filesystem::create_directories(home.dataDirectory());
    const std::string db = home.dataDirectory() + "/sightings.db";
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    // Builds a version 1 log by hand, without the plumage and identification columns that the JSON
    // output names. The row has id 7 and a NULL count, to be seen again in the listing.
    ASSERT_EQ(sqlite3_exec(handle,
                           "PRAGMA application_id = 1179929689; PRAGMA user_version = 1;"
                           "CREATE TABLE sighting(id INTEGER PRIMARY KEY, code TEXT NOT NULL,"
                           " scientific_name TEXT NOT NULL, english_name TEXT NOT NULL,"
                           " date TEXT NOT NULL, time TEXT NOT NULL DEFAULT '',"
                           " region TEXT NOT NULL DEFAULT '', place TEXT NOT NULL DEFAULT '',"
                           " count INTEGER, note TEXT NOT NULL DEFAULT '');"
                           "INSERT INTO sighting VALUES(7, 'GRJA', 'Perisoreus canadensis',"
                           " 'Gray Jay', '1998-01-03', '', 'CA-QC', 'Gatineau', NULL, '');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(handle);
    // Takes away write permission, so the commands below have to manage with read access.
    std::filesystem::permissions(db, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
    ASSERT_EQ(run({"log", "list"}), QueryOk) << err.str();
    // The NULL count shows as X, and the name stays "Gray Jay" as stored: listing does not bring
    // old names up to date.
    EXPECT_EQ(out.str(), "7\t1998-01-03\t\tGray Jay\tX\tGatineau, Quebec\t\n");
    ASSERT_EQ(run({"log", "life", "--json"}), QueryOk) << err.str();
    EXPECT_NE(out.str().find("{\"count\": 1,"), std::string::npos) << out.str();
    // Still version 1, and no backup: reading migrated nothing.
    std::vector<std::string> files;
    // Looks at the whole folder, so a backup or a journal left behind would show up as an extra
    // name.
    for (const auto& entry : std::filesystem::directory_iterator(home.dataDirectory()))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"sightings.db"});
    // Opened read-only, so that the check itself cannot change the version it reads.
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(handle, "PRAGMA user_version", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close(handle);
}

// Uses two texts a spreadsheet could take for formulas, one starting with "=" and one with "-".
// The plain export keeps them as they are; --spreadsheet puts an apostrophe in front.
TEST_F(LogCommandTest, ExportForASpreadsheetShowsFormulasAsText) {
    ASSERT_EQ(run({"log", "add", "Blue Jay", "--date", "2024-02-03", "--place", "=1+2", "--note",
                   "-5C, windy"}),
              QueryOk);
    const std::string ebird = file("ebird.csv"), sheet = file("sheet.csv");
    ASSERT_EQ(run({"log", "export", ebird}), QueryOk) << err.str();
    ASSERT_EQ(run({"log", "export", "--spreadsheet", sheet}), QueryOk) << err.str();
    auto text = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    EXPECT_NE(text(ebird).find(",\"-5C, windy\",=1+2,"), std::string::npos) << text(ebird);
    // The note is quoted because of its comma, and the apostrophe goes inside the quotes, where it
    // is part of the cell's text.
    EXPECT_NE(text(sheet).find(",'=1+2,\"'-5C, windy\","), std::string::npos) << text(sheet);
}

// The figures belong to testing::MyEbirdData: three good lines and four that are skipped. The
// total goes to `out`, the reason for each skipped line to `err`, with the line's number in the
// file.
TEST_F(LogCommandTest, ImportReportsSkippedLinesAndASecondImportAddsNothing) {
    const std::string csv = file("MyEBirdData.csv", testing::MyEbirdData);
    ASSERT_EQ(run({"log", "import", csv}), QueryOk) << err.str();
    EXPECT_EQ(out.str(), csv +
                             " (My eBird Data): 3 sightings added, 0 already in the log, 4 "
                             "lines skipped\n");
    EXPECT_NE(err.str().find(csv + ": line 4: Apapane: not in Featherly's catalogue"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("line 6: Blue Jay: the date \"2024-13-40\" is not a date"),
              std::string::npos);
    // The same file again: the three sightings are recognised as already logged, so importing a
    // file twice does not double them.
    ASSERT_EQ(run({"log", "import", csv}), QueryOk);
    EXPECT_NE(out.str().find("0 sightings added, 3 already in the log"), std::string::npos);

    // Follows imported data out again, to show that details from the download survive the way
    // through the log.
    const std::string exported = file("out.csv");
    ASSERT_EQ(run({"log", "export", exported}), QueryOk) << err.str();
    std::ifstream in(exported, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The checklist's effort and place as the download recorded them.
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "American Robin,Turdus,migratorius,4,\"sang \"\"cheerily\"\"\",\"Central Park, "
              "The Ramble\",40.77,-73.97,05/01/2024,07:30,NY,US,traveling,1,90,Y,1.3049,,");

    // A file that is not CSV writes nothing.
    ASSERT_EQ(run({"log", "import", file("broken.csv", "American Robin,\"Turdus\n")}),
              QueryUsageError);
    EXPECT_NE(err.str().find("nothing was imported"), std::string::npos);
}

// Before the mend the export wrote FILE.part through a link planted there (and waited for
// ever on a FIFO there); now it goes through the one atomic writer.
TEST_F(LogCommandTest, ExportWritesItsFileOnlyNeverThroughALinkOrAPipe) {
    ASSERT_EQ(run({"log", "add", "Blue Jay", "--date", "2024-02-10", "--place", "Home"}), QueryOk)
        << err.str();
    const std::string outside = file("outside.txt", "keep me");
    const std::string target = file("sightings.csv");
    // Links are planted at two names beside the target that a writer might use for its temporary
    // file. Writing through either would change outside.txt, which the test reads back.
    std::filesystem::create_symlink(outside, target + ".part");
    std::filesystem::create_symlink(outside, target + ".new");
    ASSERT_EQ(run({"log", "export", target}), QueryOk) << err.str();
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    EXPECT_EQ(read(outside), "keep me");
    EXPECT_EQ(read(target).rfind("Blue Jay,Cyanocitta,cristata,1,", 0), 0u) << read(target);
    // The planted link is still there: the export neither used nor removed it.
    EXPECT_TRUE(std::filesystem::is_symlink(target + ".part"));

    // A link or a FIFO as the target itself is replaced, never written through or opened.
    std::filesystem::remove(target);
    // Now the target itself is a link. The export must put a regular file in its place and leave
    // the file it pointed to alone.
    std::filesystem::create_symlink(outside, target);
    ASSERT_EQ(run({"log", "export", target}), QueryOk) << err.str();
    EXPECT_EQ(read(outside), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    const std::string pipe = (home.path() / "pipe.csv").string();
    // FIFOs now stand at the temporary name and at the target. Opening a FIFO for writing normally
    // waits for a reader, so a writer that opened the target would hang here.
    ASSERT_EQ(::mkfifo((pipe + ".part").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Held open for reading, so that the old writer's open of the FIFO could not block.
    const int reader = ::open((pipe + ".part").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(run({"log", "export", pipe}), QueryOk) << err.str();
    ::close(reader);
    ASSERT_TRUE(std::filesystem::is_regular_file(pipe));
    // The log has not changed since the export before, so both files must have the same bytes.
    EXPECT_EQ(read(pipe), read(target));

    // A folder cannot be replaced by a file, so the export fails, and the message names the path
    // given on the command line.
    ASSERT_EQ(run({"log", "export", home.path().string()}), QueryDataError);
    EXPECT_NE(err.str().find(home.path().string() + ": cannot be written"), std::string::npos)
        << err.str();
}

// Before the one checked reader, the log read taxa.txt with a plain stream: a FIFO there hung
// every log command for ever, and /dev/zero or a huge sparse file ran out of memory.
TEST_F(LogCommandTest, ATaxaFileThatIsAPipeADeviceOrHugeIsReportedNotRead) {
    const std::string taxa = home.programDirectory() + "/taxa.txt";
    for (const char* form : {"a FIFO", "/dev/zero", "huge", "garbage"}) {
        // Clears away the form before, at first the fixture's good file. Writing without this
        // would go through the FIFO or the link.
        std::filesystem::remove(taxa);
        const std::string f = form;
        if (f == "a FIFO") {
            // With no writer at the other end, a plain open for reading would wait without end.
            ASSERT_EQ(::mkfifo(taxa.c_str(), 0644), 0);
        } else if (f == "/dev/zero") {
            std::filesystem::create_symlink("/dev/zero", taxa);
        } else if (f == "huge") {
            std::ofstream(taxa) << testing::smallTaxaText();
            // The start is a valid species list, so the size of 2 GiB is what must get the file
            // refused.
            std::filesystem::resize_file(taxa, uint64_t{2} << 30);  // sparse
        } else {
            // Small and a regular file, so here the contents are at fault: control characters
            // where the record's fields should be.
            std::ofstream(taxa, std::ios::binary) << std::string("S\tBLJA\x01\x02\n", 9);
        }
        // One command that reads the log and one that writes it: both load the taxonomy first, so
        // both must end with a data error that names taxa.txt.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"log", "list"},
              {"log", "add", "Blue Jay", "--date", "2024-01-01", "--place", "x"}}) {
            EXPECT_EQ(run(args), QueryDataError) << form;
            EXPECT_NE(err.str().find(taxa + ": "), std::string::npos) << form << ": " << err.str();
        }
    }
    std::filesystem::remove(taxa);
}

// A text file stands where the log should be. The command must name it in the error and leave its
// contents alone, which reading the line back confirms.
TEST_F(LogCommandTest, ADamagedLogIsReportedByName) {
    std::filesystem::create_directories(home.dataDirectory());
    const std::string db = home.dataDirectory() + "/sightings.db";
    std::ofstream(db) << "my shopping list\n";
    EXPECT_EQ(run({"log", "list"}), QueryDataError);
    EXPECT_NE(err.str().find(db + ": is not a Featherly sightings log"), std::string::npos)
        << err.str();
    std::ifstream in(db);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "my shopping list");
}

}  // namespace
}  // namespace featherly
