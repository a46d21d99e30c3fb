/*
 * Exercises the eBird path from both ends: first the text functions alone (CSV rows, species
 * names, dates and times, a whole download), then the same plans written to real log databases. In
 * the database tests text goes through parseEbird into an ImportPlan, importSightings stores its
 * sightings, and exportEbird over the listed records turns them back into text. The tests share
 * the MyEbirdData download and the small taxonomy, so a change to either moves the counts, line
 * numbers and indexes expected here.
 */
#include "log/ebird.h"

#include <gtest/gtest.h>

#include "log/csv.h"
#include "log/sightingslog.h"
#include "log/testlog.h"

namespace featherly {
namespace {

using testing::MyEbirdData;
using testing::smallTaxonomy;

// The fields cover a comma, a quote, a line break, an empty field and non-ASCII text. The first
// three get quotes, with inner quotes doubled; the empty and the non-ASCII field stay bare.
TEST(Csv, QuotesWhatNeedsItAndReadsItBack) {
    const std::vector<std::string> fields = {"plain",        "a, b", "say \"hi\"",
                                             "two\r\nlines", "",     "ünïcode"};
    const std::string row = csv::formatRow(fields);
    EXPECT_EQ(row, "plain,\"a, b\",\"say \"\"hi\"\"\",\"two\r\nlines\",,ünïcode\r\n");
    std::string error;
    // The byte order mark in front has to be dropped, or the first field would read back as the
    // mark plus "plain" and differ from `fields`.
    const auto rows = csv::parse("\xEF\xBB\xBF" + row + row, &error);
    ASSERT_TRUE(rows) << error;
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].fields, fields);
    EXPECT_EQ((*rows)[1].line, 3) << "the quoted line break counts as a line";
}

TEST(Csv, ReportsBrokenQuoting) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"a,\"open\nb,c\n", "line 1: a quoted field is not closed"},
        {"a,b\nc,\"x\"y\n", "line 2: text after the closing quote of a field"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(csv::parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

// Covers the order of the name lookup and its refusals. "Robin (a typo)" still gives AMRO because
// the scientific name is tried first; an empty scientific name leaves the English one to decide,
// and "Gray Jay" reaches CAJA that way.
TEST(EbirdNames, MatchBySpeciesGroupAndFormerName) {
    const Taxonomy t = smallTaxonomy();
    struct Case {
        const char* english;
        const char* scientific;
        const char* code;  // nullptr: refused
        const char* reason;
    } cases[] = {
        {"American Robin", "Turdus migratorius", "AMRO", ""},
        {"Robin (a typo)", "Turdus migratorius", "AMRO", ""},  // scientific name first
        {"Mallard", "", "MALL", ""},
        {"Dark-eyed Junco (Slate-colored)", "Junco hyemalis hyemalis/carolinensis", "DEJU", ""},
        {"Yellow-rumped Warbler (Myrtle)", "Setophaga coronata coronata", "YRWA", ""},
        {"Gray Jay", "", "CAJA", ""},
        {"Le Conte's Sparrow", "Ammodramus leconteii", "LCSP", ""},
        {"duck sp.", "Anatinae sp.", nullptr, "sp."},
        {"Mallard x American Black Duck (hybrid)", "Anas platyrhynchos x rubripes", nullptr,
         "hybrid"},
        {"Greater/Lesser Scaup", "Aythya marila/affinis", nullptr, "slash"},
        {"Mallard (Domestic type)", "Anas platyrhynchos (Domestic type)", nullptr, "domestic"},
        {"Apapane", "Himatione sanguinea", nullptr, "not in Featherly's catalogue"},
    };
    for (const Case& c : cases) {
        std::string reason;
        const Taxon* taxon = matchEbirdSpecies(c.english, c.scientific, t, &reason);
        if (c.code) {
            // ASSERT, since the next line dereferences the pointer; a failure here ends the test
            // and the remaining cases do not run.
            ASSERT_TRUE(taxon) << c.english << ": " << reason;
            EXPECT_EQ(taxon->code, c.code) << c.english;
        } else {
            EXPECT_FALSE(taxon) << c.english;
            // The expected text need only occur somewhere in the reason, so its wording can change
            // around that part.
            EXPECT_NE(reason.find(c.reason), std::string::npos) << c.english << ": " << reason;
        }
    }
}

TEST(EbirdDates, ReadTheFormsEbirdWrites) {
    EXPECT_EQ(parseEbirdDate("05/01/2024"), "2024-05-01");
    EXPECT_EQ(parseEbirdDate("5/1/2024"), "2024-05-01");
    // A leap day: 2024 has a 29 February, so the day check has to know the year.
    EXPECT_EQ(parseEbirdDate("2024-02-29"), "2024-02-29");
    // Month 2 and day 30 are each in range on their own; only the two together are no date.
    EXPECT_EQ(parseEbirdDate("02/30/2024"), std::nullopt);
    EXPECT_EQ(parseEbirdDate("2024-13-01"), std::nullopt);
    EXPECT_EQ(parseEbirdDate("yesterday"), std::nullopt);
    EXPECT_EQ(parseEbirdTime("07:30 AM"), "07:30");
    // Hour 12 is the special case of the 12-hour clock: 12 AM becomes 00 and 12 PM stays 12, while
    // 7 PM gains 12 to give 19.
    EXPECT_EQ(parseEbirdTime("12:05 AM"), "00:05");
    EXPECT_EQ(parseEbirdTime("12:05 PM"), "12:05");
    EXPECT_EQ(parseEbirdTime("7:05 pm"), "19:05");
    EXPECT_EQ(parseEbirdTime("19:05"), "19:05");
    // An empty time is a valid answer, meaning none was given, and must stay distinct from
    // nullopt, which makes the import skip the line.
    EXPECT_EQ(parseEbirdTime(""), "");
    EXPECT_EQ(parseEbirdTime("25:00"), std::nullopt);
    // With AM or PM the hour has to fit the 12-hour clock, so 13 is refused here although a bare
    // 19:05 is accepted.
    EXPECT_EQ(parseEbirdTime("13:00 PM"), std::nullopt);
}

TEST(EbirdImport, MyEbirdDataWithUnknownNamesABadDateAndAnX) {
    std::string error;
    const auto plan = parseEbird(MyEbirdData, smallTaxonomy(), &error);
    ASSERT_TRUE(plan) << error;
    EXPECT_EQ(plan->format, "My eBird Data");
    ASSERT_EQ(plan->sightings.size(), 3u);
    const Sighting& robin = plan->sightings[0];
    EXPECT_EQ(robin.code, "AMRO");
    EXPECT_EQ(robin.place, "Central Park, The Ramble");
    EXPECT_EQ(robin.date, "2024-05-01");
    EXPECT_EQ(robin.time, "07:30");
    EXPECT_EQ(robin.region, "US-NY");
    EXPECT_EQ(robin.count, 4);
    // The doubled quotes of the CSV field come back as single ones.
    EXPECT_EQ(robin.note, "sang \"cheerily\"");
    EXPECT_EQ(robin.submission, "S100");
    EXPECT_EQ(robin.durationMinutes, 90);
    EXPECT_EQ(plan->sightings[1].code, "DEJU");
    // An "X" in the count column says the bird was there but not counted, so it becomes the
    // Present marker and the line is not skipped.
    EXPECT_EQ(plan->sightings[1].count, Sighting::Present);
    EXPECT_EQ(plan->sightings[2].code, "CAJA");
    EXPECT_EQ(plan->sightings[2].englishName, "Canada Jay");

    // The size must be settled first, because the loop below indexes `expected` by the number of
    // skipped lines.
    ASSERT_EQ(plan->skipped.size(), 4u);
    const struct {
        int line;
        const char* name;
        const char* reason;
    } expected[] = {
        {4, "Apapane", "not in Featherly's catalogue"},
        {5, "duck sp.", "sp."},
        {6, "Blue Jay", "the date \"2024-13-40\" is not a date"},
        {8, "Mallard", "the count \"many\""},
    };
    for (size_t i = 0; i < plan->skipped.size(); ++i) {
        EXPECT_EQ(plan->skipped[i].line, expected[i].line);
        EXPECT_EQ(plan->skipped[i].name, expected[i].name);
        EXPECT_NE(plan->skipped[i].reason.find(expected[i].reason), std::string::npos)
            << plan->skipped[i].reason;
    }
}

// GoogleTest builds a new fixture for each test, so each has its own home directory and starts
// with no database. Logs opened in a test body are destroyed before `home`, the fixture's member.
class EbirdLogTest : public ::testing::Test {
protected:
    testing::TemporaryHome home{"ebird"};
    // EXPECT is used because ASSERT returns void and cannot stand in a function with a result; a
    // failed open is recorded and a null pointer is returned.
    std::unique_ptr<SightingsLog> openLog(const std::string& name = "sightings.db") {
        LogError error;
        auto log = SightingsLog::open(home.dataDirectory() + "/" + name, &error);
        EXPECT_TRUE(log) << error.message();
        return log;
    }
    // A failed parse is recorded and an empty plan handed back, so the caller never dereferences
    // an empty optional.
    ImportPlan plan(const std::string& text) {
        std::string error;
        auto p = parseEbird(text, smallTaxonomy(), &error);
        EXPECT_TRUE(p) << error;
        return p ? *p : ImportPlan{};
    }
};

// Four records make the trip: `a` and `b` added singly, then both again in a checklist with a
// date, time, region and place of its own. `a` carries commas, quotes and a line break that need
// quoting; `b` carries the Present count, an empty time and an empty note.
TEST_F(EbirdLogTest, ExportThenImportGivesTheSameRecords) {
    auto log = openLog();
    LogError error;
    Sighting a;
    a.code = "YRWA";
    a.scientificName = "Setophaga coronata";
    a.englishName = "Yellow-rumped Warbler";
    a.date = "2023-10-09";
    a.time = "08:15";
    a.region = "CA-NS";
    a.place = "Point Pleasant Park, \"the point\"";
    a.count = 12;
    a.note = "flock, with one Palm\nin the alders";
    Sighting b = a;
    b.code = "CANG";
    b.scientificName = "Branta canadensis";
    b.englishName = "Canada Goose";
    b.count = Sighting::Present;
    b.time = "";
    b.note = "";
    ASSERT_TRUE(log->add(a, &error));
    ASSERT_TRUE(log->add(b, &error));
    ASSERT_TRUE(
        log->addChecklist({"2023-10-10", "06:45", "US-ME", "Monhegan", 120}, {a, b}, &error));
    const auto before = *log->list({}, &error);
    const std::string file = exportEbird(before);
    // Traces record `a` into its columns: "Setophaga coronata" splits into genus and species,
    // "CA-NS" into state NS and country CA, and 2023-10-09 turns into 10/09/2023. The coordinates
    // and the duration stay empty.
    EXPECT_NE(
        file.find("Yellow-rumped Warbler,Setophaga,coronata,12,\"flock, with one Palm\nin the "
                  "alders\",\"Point Pleasant Park, \"\"the point\"\"\",,,10/09/2023,08:15,NS,CA,"
                  "incidental,1,,N,,,\r\n"),
        std::string::npos)
        << file;

    // The import goes to a second, empty database; in the first one the records would already be
    // known and nothing would be added.
    auto other = openLog("other.db");
    const ImportPlan p = plan(file);
    EXPECT_EQ(p.format, "eBird Record Format");
    EXPECT_TRUE(p.skipped.empty());
    const auto outcome = other->importSightings(p.sightings, nullptr, &error);
    ASSERT_TRUE(outcome) << error.message();
    EXPECT_EQ(outcome->added, 4);
    const auto after = *other->list({}, &error);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].code, before[i].code);
        EXPECT_EQ(after[i].englishName, before[i].englishName);
        EXPECT_EQ(after[i].date, before[i].date);
        EXPECT_EQ(after[i].time, before[i].time);
        EXPECT_EQ(after[i].region, before[i].region);
        EXPECT_EQ(after[i].place, before[i].place);
        EXPECT_EQ(after[i].count, before[i].count);
        EXPECT_EQ(after[i].note, before[i].note);
        EXPECT_EQ(after[i].durationMinutes, before[i].durationMinutes);
    }
    // Comparing the whole files also checks the order in which the second log lists its records,
    // and the columns the loop above does not look at.
    EXPECT_EQ(exportEbird(after), file);
}

// Duplicates are recognised in two ways: with the submission ids of the download, and from the
// record's own data once an export has dropped those ids.
TEST_F(EbirdLogTest, ASecondImportAddsNothing) {
    auto log = openLog();
    LogError error;
    const ImportPlan p = plan(MyEbirdData);
    EXPECT_EQ(log->importSightings(p.sightings, nullptr, &error)->added, 3);
    const auto again = log->importSightings(p.sightings, nullptr, &error);
    EXPECT_EQ(again->added, 0);
    EXPECT_EQ(again->duplicates, 3);
    // The same records exported and read back without their submission ids are still known.
    const ImportPlan exported = plan(exportEbird(*log->list({}, &error)));
    EXPECT_EQ(log->importSightings(exported.sightings, nullptr, &error)->added, 0);
    EXPECT_EQ(*log->count(&error), 3);
    // One checklist for the submission's two lines.
    const auto all = *log->list({}, &error);
    // The indexes rely on list() putting the submission's two records first.
    EXPECT_EQ(all[0].checklist, all[1].checklist);
}

TEST_F(EbirdLogTest, CancelOrADatabaseErrorWritesNothing) {
    auto log = openLog();
    LogError error;
    ImportPlan p = plan(MyEbirdData);
    int calls = 0;
    // The comma expression counts the call and then returns whether to go on. It turns false only
    // when `done` reaches `total`, so the cancel comes at the last moment, when there is the most
    // to undo.
    auto cancelAtEnd = [&](size_t done, size_t total) { return ++calls, done < total; };
    const auto cancelled = log->importSightings(p.sightings, cancelAtEnd, &error);
    // A cancel is an outcome with its flag set, not an error, so the optional holds a value; the
    // database error below returns an empty one.
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(cancelled->cancelled);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(*log->count(&error), 0);

    // A fault in the last line rolls back the lines before it.
    p.sightings.back().date = "not a date";
    // The bad date is put into the plan after parsing, since parseEbird would have skipped such a
    // line and the log would never have met it.
    EXPECT_FALSE(log->importSightings(p.sightings, nullptr, &error));
    EXPECT_EQ(*log->count(&error), 0);
}

// Separates a refusal of the whole text, for broken quoting or no lines at all, from a plan that
// merely skips lines.
TEST_F(EbirdLogTest, AFileThatIsNotCsvIsRefusedWhole) {
    std::string error;
    EXPECT_FALSE(parseEbird("American Robin,\"Turdus\n", smallTaxonomy(), &error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
    EXPECT_FALSE(parseEbird("", smallTaxonomy(), &error));
    // Rows of the wrong width are skipped one by one with the reason.
    const auto p = parseEbird("a,b,c\n", smallTaxonomy(), &error);
    // "a,b,c" is sound CSV, so there is a plan; its one row has 3 columns where the record format
    // has 19 and ends up in `skipped`.
    ASSERT_TRUE(p);
    ASSERT_EQ(p->skipped.size(), 1u);
    EXPECT_NE(p->skipped[0].reason.find("has 3 columns"), std::string::npos);
}

}  // namespace
}  // namespace featherly
