#include "log/importfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "log/csv.h"
#include "log/testlog.h"

namespace featherly {
namespace {

using testing::smallTaxonomy;

// The rows of `text` read from blocks of `size` bytes, or the error.
struct Read {
    std::vector<csv::Row> rows;
    std::string error;
};
Read readInBlocks(std::string_view text, size_t size) {
    size_t at = 0;
    csv::Reader reader([&] {
        const std::string_view block = text.substr(at, size);
        at += block.size();
        return block;
    });
    Read read;
    csv::Row row;
    while (reader.next(row, &read.error)) read.rows.push_back(std::move(row));
    EXPECT_EQ(reader.failed(), !read.error.empty());
    return read;
}

// Wherever a block ends (inside a quoted field, between the two quotes of a doubled one,
// between CR and LF, inside the byte-order mark), the rows are those of the whole text.
TEST(CsvReader, ReadsTheSameRowsWhereverABlockEnds) {
    struct Case {
        std::string text;
        std::vector<std::vector<std::string>> fields;
        std::vector<int> lines;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "a,\"two\r\nlines\",c\r\nd,\"say \"\"hi\"\"\",\r\n",
         {{"a", "two\r\nlines", "c"}, {"d", "say \"hi\"", ""}},
         {1, 3}},
        {"x,\"\"\r\r\n\ny,\"one\ntwo\nthree\"\nz",
         {{"x", ""}, {"y", "one\ntwo\nthree"}, {"z"}},
         {1, 4, 7}},
        {"\"\"\"\",\"a,b\"\r\"\"\n", {{"\"", "a,b"}}, {1}},
    };
    for (const Case& c : cases) {
        for (size_t size = 1; size <= c.text.size(); ++size) {
            const Read read = readInBlocks(c.text, size);
            EXPECT_EQ(read.error, "") << "blocks of " << size;
            ASSERT_EQ(read.rows.size(), c.fields.size()) << "blocks of " << size;
            for (size_t r = 0; r < read.rows.size(); ++r) {
                EXPECT_EQ(read.rows[r].fields, c.fields[r]) << "blocks of " << size;
                EXPECT_EQ(read.rows[r].line, c.lines[r]) << "blocks of " << size;
            }
        }
    }
}

TEST(CsvReader, BrokenQuotingIsFoundWhereverABlockEnds) {
    struct Case {
        std::string text;
        const char* error;
        size_t rowsBefore;
    } cases[] = {
        {"a,b\n\"c\nd\"\"\n", "line 2: a quoted field is not closed", 1},
        {"a,b\nc,\"x\"\"\"y\n", "line 2: text after the closing quote of a field", 1},
        {"\"a\nb\"\"\"\r\n\"c\"d", "line 3: text after the closing quote of a field", 1},
    };
    for (const Case& c : cases) {
        for (size_t size = 1; size <= c.text.size(); ++size) {
            const Read read = readInBlocks(c.text, size);
            EXPECT_EQ(read.error, c.error) << c.text << " in blocks of " << size;
            EXPECT_EQ(read.rows.size(), c.rowsBefore) << c.text << " in blocks of " << size;
        }
    }
}

class ImportFileTest : public ::testing::Test {
protected:
    testing::TemporaryHome home{"importfile"};
    const Taxonomy taxonomy = smallTaxonomy();

    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = (home.path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::unique_ptr<SightingsLog> openLog(const std::string& name) {
        FileError error;
        auto log = SightingsLog::open(home.dataDirectory() + "/" + name, &error);
        EXPECT_TRUE(log) << error.message();
        return log;
    }
    // Imports the file at `path` into `log`; nullopt with `failure`.
    std::optional<ImportResult> import(const std::string& path, SightingsLog& log,
                                       ImportFailure* failure, const ImportHooks& hooks = {}) {
        FileError error;
        const auto file = ImportFile::open(path, &error);
        EXPECT_TRUE(file) << error.message();
        if (!file || !file->start(taxonomy, failure)) return std::nullopt;
        return file->importInto(log, hooks, failure);
    }
};

constexpr const char* Header =
    "Submission ID,Common Name,Scientific Name,Taxonomic Order,Count,State/Province,County,"
    "Location ID,Location,Latitude,Longitude,Date,Time,Protocol,Duration (Min),"
    "All Obs Reported,Distance Traveled (km),Area Covered (ha),Number of Observers,"
    "Breeding Code,Observation Details,Checklist Comments,ML Catalog Numbers\r\n";

// Line i of a long My eBird Data file: a checklist of its own, with a note of two lines
// quoted, so that the file's blocks end inside quoted fields and line breaks many times.
std::string longFileLine(int i) {
    const char* species[] = {"American Robin,Turdus migratorius", "Blue Jay,Cyanocitta cristata",
                             "Mallard,Anas platyrhynchos"};
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", 2000 + i % 20, 1 + i % 12, 1 + i % 28);
    return "S" + std::to_string(i) + "," + species[i % 3] + ",1," + std::to_string(1 + i % 7) +
           ",CA-ON,,L1,\"Pond, east side\",,," + date +
           ",07:30 AM,eBird - Stationary,30,1,,,1,,\"seen " + std::to_string(i) +
           "\r\nheard \"\"chip\"\"\",,\r\n";
}

// A file many blocks long is read line by line into one transaction: every line arrives
// whole, a line far down the file still merges with the checklist it belongs to, and a
// broken line at the very end leaves the log as it was.
TEST_F(ImportFileTest, ALongFileImportsWholeOrNotAtAll) {
    constexpr int Lines = 20000;
    std::string text = Header;
    text +=
        "S0,Canada Jay,Perisoreus canadensis,31,2,CA-ON,,L1,Algonquin,,,2024-01-05,"
        "08:00 AM,eBird - Traveling Count,60,1,2,,1,,,,\r\n";
    for (int i = 1; i <= Lines; ++i) text += longFileLine(i);
    ASSERT_GT(text.size(), 20u * 64 * 1024) << "the file spans many blocks";
    const std::string merged =
        "S0,Gray Jay,Perisoreus canadensis,31,3,CA-ON,,L1,Algonquin,,,"
        "2024-01-05,08:00 AM,eBird - Traveling Count,60,1,2,,1,,,,\r\n";

    auto log = openLog("whole.db");
    ImportFailure failure;
    const auto result = import(write("whole.csv", text + merged), *log, &failure);
    ASSERT_TRUE(result) << failure.text << failure.log.message() << failure.file.message();
    EXPECT_EQ(result->format, "My eBird Data");
    EXPECT_EQ(result->skippedLines, 0u);
    EXPECT_EQ(result->outcome.added, Lines + 1);
    ASSERT_EQ(result->outcome.merged.size(), 1u);
    EXPECT_EQ(mergedLineText(result->outcome.merged[0].name, result->outcome.merged[0].line,
                             result->outcome.merged[0].into),
              "Gray Jay (line " + std::to_string(3 + 2 * Lines) +
                  "): merged with Canada Jay on the same checklist (counts added)");
    FileError error;
    const auto all = log->list({}, &error);
    ASSERT_TRUE(all) << error.message();
    ASSERT_EQ(all->size(), static_cast<size_t>(Lines + 1));
    for (const Sighting& s : *all) {
        if (s.submission == "S0") {
            EXPECT_EQ(s.count, 5);
            continue;
        }
        const std::string i = s.submission.substr(1);
        ASSERT_EQ(s.note, "seen " + i + "\r\nheard \"chip\"") << s.submission;
        EXPECT_EQ(s.place, "Pond, east side") << s.submission;
    }

    auto untouched = openLog("untouched.db");
    EXPECT_FALSE(import(write("broken.csv", text + "S9,Mallard,\"Anas platyrhynchos\r\n"),
                        *untouched, &failure));
    EXPECT_EQ(failure.kind, ImportFailure::Text);
    EXPECT_EQ(failure.text,
              "line " + std::to_string(3 + 2 * Lines) + ": a quoted field is not closed");
    EXPECT_EQ(*untouched->count(&error), 0);

    // A cancel near the end writes nothing either.
    ImportHooks hooks;
    hooks.progress = [](uint64_t done, uint64_t total) { return done < total; };
    const auto cancelled = import(write("whole.csv", text), *untouched, &failure, hooks);
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(cancelled->outcome.cancelled);
    EXPECT_EQ(*untouched->count(&error), 0);
}

// The encoding is the whole file's: a byte that is not UTF-8 near the end of a long file
// makes every line Latin-1, as in a file read whole, and NUL bytes anywhere are counted.
TEST_F(ImportFileTest, TheEncodingIsLearntFromTheWholeFile) {
    std::string text = Header;
    text +=
        "S1,Mallard,Anas platyrhynchos,1,1,CA-QC,,L1,\"Montr\xC3\xA9"
        "al\",,,2020-05-01,,,,,,,,,,,\r\n";
    for (int i = 2; i < 5000; ++i) text += longFileLine(i);
    text += std::string("S9,Mallard,Anas platyrhynchos,1,1,CA-QC,,L1,Qu\xE9") + '\0' +
            "bec,,,2020-05-01,,,,,,,,,,,\r\n";
    auto log = openLog("latin1.db");
    ImportFailure failure;
    const auto result = import(write("latin1.csv", text), *log, &failure);
    ASSERT_TRUE(result) << failure.text << failure.log.message();
    EXPECT_EQ(result->notices,
              (std::vector<std::string>{
                  "1 NUL bytes were left out",
                  "the file is not UTF-8; it was read as Windows Latin-1 (code page 1252)"}));
    FileError error;
    SightingFilter filter;
    filter.region = "CA-QC";
    const auto quebec = log->list(filter, &error);
    ASSERT_TRUE(quebec);
    ASSERT_EQ(quebec->size(), 2u);
    EXPECT_EQ((*quebec)[0].place,
              "Montr\xC3\x83\xC2\xA9"
              "al");
    EXPECT_EQ((*quebec)[1].place,
              "Qu\xC3\xA9"
              "bec");
}

// What the report names stays bounded however many lines go wrong; the rest are counted.
TEST_F(ImportFileTest, ManySkippedLinesAreCountedAndTheFirstNamed) {
    constexpr size_t Bad = ImportLinesNamed + 500;
    std::string text = Header;
    for (size_t i = 0; i < Bad; ++i)
        text += "S" + std::to_string(i) +
                ",Apapane,Himatione sanguinea,1,1,US-NY,,L1,Park,,,"
                "2024-05-01,,,,,,,,,,,\r\n";
    auto log = openLog("skipped.db");
    ImportFailure failure;
    const auto result = import(write("skipped.csv", text), *log, &failure);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->skippedLines, Bad);
    ASSERT_EQ(result->skipped.size(), ImportLinesNamed);
    EXPECT_EQ(result->skipped.front().line, 2);
    EXPECT_EQ(result->skipped.back().line, static_cast<int>(ImportLinesNamed) + 1);
    EXPECT_EQ(result->outcome.added, 0);
}

}  // namespace
}  // namespace featherly
