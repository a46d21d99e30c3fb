/*
 * Checks the path from CSV text to parsed plan to stored log and back to text, along with the
 * helpers on the way: quoting, species names, dates, times and regions. The early tests need no
 * database: they pass literal text or generated rows to the parsers and look at the plan, its
 * skipped lines or the error. The later ones run on a fixture that opens SQLite-style log files in
 * a temporary home, import a plan, list what was stored and export it again. Several of them take
 * a second export or a second import as the proof, so a change to the writer, the reader or
 * duplicate detection can fail the same test.
 */
#include "log/ebird.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "log/csv.h"
#include "log/sightingslog.h"
#include "log/testlog.h"

namespace featherly {
namespace {

using testing::MyEbirdData;
using testing::smallTaxonomy;

// Commas, quotes and line breaks force quoting, and an inner quote is doubled. Spaces and
// non-ASCII letters do not, and an empty field is written as nothing between its commas.
TEST(Csv, QuotesWhatNeedsItAndReadsItBack) {
    const std::vector<std::string> fields = {"plain",        "a, b", "say \"hi\"",
                                             "two\r\nlines", "",     "ünïcode"};
    const std::string row = csv::formatRow(fields);
    EXPECT_EQ(row, "plain,\"a, b\",\"say \"\"hi\"\"\",\"two\r\nlines\",,ünïcode\r\n");
    std::string error;
    // The three leading bytes are a UTF-8 byte-order mark. If the parser kept them, they would
    // stick to the first field and the comparison with fields would fail.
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

// An accepted case must give the exact code, while a refused one needs just a telling fragment of
// the reason, so the wording around that fragment can change freely. The empty reason of the
// accepted cases is not looked at.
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
    // English and scientific names are given separately because they can disagree or be missing.
    // "Robin (a typo)" still gives AMRO through Turdus migratorius, and "Gray Jay" with no
    // scientific name reaches CAJA through the former name.
    for (const Case& c : cases) {
        std::string reason;
        const Taxon* taxon = matchEbirdSpecies(c.english, c.scientific, t, &reason);
        if (c.code) {
            // The assertion ends the test on a null taxon, which the next line would otherwise
            // dereference.
            ASSERT_TRUE(taxon) << c.english << ": " << reason;
            EXPECT_EQ(taxon->code, c.code) << c.english;
        } else {
            EXPECT_FALSE(taxon) << c.english;
            EXPECT_NE(reason.find(c.reason), std::string::npos) << c.english << ": " << reason;
        }
    }
}

// An empty time is a valid answer, meaning that no time was recorded, and must stay distinct from
// nullopt, which causes a line to be skipped. On the 12-hour clock 12 AM is hour 0 and 12 PM stays
// 12, so 12:05 AM becomes 00:05, while 13:00 PM is refused. Dates are checked against the
// calendar: February 29 passes in 2024, a leap year, and February 30 does not.
TEST(EbirdDates, ReadTheFormsEbirdWrites) {
    EXPECT_EQ(parseEbirdDate("05/01/2024"), "2024-05-01");
    EXPECT_EQ(parseEbirdDate("5/1/2024"), "2024-05-01");
    EXPECT_EQ(parseEbirdDate("2024-02-29"), "2024-02-29");
    EXPECT_EQ(parseEbirdDate("02/30/2024"), std::nullopt);
    EXPECT_EQ(parseEbirdDate("2024-13-01"), std::nullopt);
    EXPECT_EQ(parseEbirdDate("yesterday"), std::nullopt);
    EXPECT_EQ(parseEbirdTime("07:30 AM"), "07:30");
    EXPECT_EQ(parseEbirdTime("12:05 AM"), "00:05");
    EXPECT_EQ(parseEbirdTime("12:05 PM"), "12:05");
    EXPECT_EQ(parseEbirdTime("7:05 pm"), "19:05");
    EXPECT_EQ(parseEbirdTime("19:05"), "19:05");
    EXPECT_EQ(parseEbirdTime(""), "");
    EXPECT_EQ(parseEbirdTime("25:00"), std::nullopt);
    EXPECT_EQ(parseEbirdTime("13:00 PM"), std::nullopt);
}

// Bad lines must not cost the good ones: the plan keeps three sightings and lists four skipped
// lines beside them, each with its own line number, name and reason.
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
    EXPECT_EQ(robin.note, "sang \"cheerily\"");
    EXPECT_EQ(robin.submission, "S100");
    EXPECT_EQ(robin.durationMinutes, 90);
    EXPECT_EQ(plan->sightings[1].code, "DEJU");
    // An "X" in the count column means the bird was seen but not counted. It has to survive as
    // Present, since turning it into 1 would invent a number.
    EXPECT_EQ(plan->sightings[1].count, Sighting::Present);
    EXPECT_EQ(plan->sightings[2].code, "CAJA");
    EXPECT_EQ(plan->sightings[2].englishName, "Canada Jay");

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
    // Skipped lines are compared by position, so they must come in the order of the file.
    for (size_t i = 0; i < plan->skipped.size(); ++i) {
        EXPECT_EQ(plan->skipped[i].line, expected[i].line);
        EXPECT_EQ(plan->skipped[i].name, expected[i].name);
        EXPECT_NE(plan->skipped[i].reason.find(expected[i].reason), std::string::npos)
            << plan->skipped[i].reason;
    }
}

// One eBird Record Format line of a robin with these region, note and name fields.
std::string recordLine(const std::string& state, const std::string& country,
                       const std::string& note = "", const std::string& name = "American Robin") {
    // All 19 columns must be present, or the row would be skipped for its width before the field
    // under test is looked at. Genus and species stay fixed, so a row with another common name
    // still matches the robin.
    return csv::formatRow({name, "Turdus", "migratorius", "1", note, "Yard", "", "", "05/01/2024",
                           "", state, country, "incidental", "1", "", "N", "", "", ""});
}

// State and country are judged as a pair and in either letter case: "ny" with "us" becomes US-NY,
// but ON with US is refused although ON is a province of Canada. Both empty is accepted as an
// unknown region. A full code such as "US-ON" in the state column is held to the same rule.
TEST(EbirdImport, RegionsMustBeProvincesOrStatesOfCanadaOrTheUnitedStates) {
    const struct {
        const char* state;
        const char* country;
        const char* region;  // nullptr: the line is skipped
    } cases[] = {
        {"ON", "CA", "CA-ON"}, {"ny", "us", "US-NY"},  {"NU", "CA", "CA-NU"},
        {"HI", "US", "US-HI"}, {"", "", ""},           {"XX", "YY", nullptr},
        {"ON", "US", nullptr}, {"A-B-C", "", nullptr}, {"US-ON", "", nullptr},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto plan = parseEbird(recordLine(c.state, c.country), smallTaxonomy(), &error);
        ASSERT_TRUE(plan) << error;
        if (c.region) {
            ASSERT_EQ(plan->sightings.size(), 1u) << c.state << " " << c.country;
            EXPECT_EQ(plan->sightings[0].region, c.region);
        } else {
            EXPECT_TRUE(plan->sightings.empty()) << c.state << " " << c.country;
            ASSERT_EQ(plan->skipped.size(), 1u);
            EXPECT_NE(plan->skipped[0].reason.find("is not one of Canada or the United States"),
                      std::string::npos)
                << plan->skipped[0].reason;
        }
    }
}

// What the text of a file holds besides UTF-8: the import says what it did, or refuses the
// file in one message.
TEST(EbirdImport, EncodingsNulBytesAndLongNamesAreHandledInOneMessage) {
    std::string error;
    // The note holds single-byte characters, which are not valid UTF-8 here. The literal is split
    // before the C because a hex escape takes every hex digit that follows, so \xB0C would be read
    // as one oversized character.
    const std::string line = recordLine("ON", "CA",
                                        "caf\xE9 au lait, -5\xB0"
                                        "C");
    auto plan = parseEbird(line, smallTaxonomy(), &error);
    ASSERT_TRUE(plan) << error;
    ASSERT_EQ(plan->sightings.size(), 1u);
    EXPECT_EQ(plan->sightings[0].note, "caf\u00E9 au lait, -5\u00B0C");
    ASSERT_EQ(plan->notices.size(), 1u);
    EXPECT_NE(plan->notices[0].find("not UTF-8"), std::string::npos);
    // Windows' quotes in the code page's own range.
    plan = parseEbird(recordLine("ON", "CA", "\x93loud\x94"), smallTaxonomy(), &error);
    // Bytes 0x93 and 0x94 are control characters in strict Latin-1 but curly quotes in Windows'
    // code page, so the conversion has to follow the Windows table.
    EXPECT_EQ(plan->sightings.at(0).note, "\u201Cloud\u201D");
    // UTF-8 stays as it is, without a notice.
    plan = parseEbird(recordLine("ON", "CA", "caf\u00E9"), smallTaxonomy(), &error);
    EXPECT_EQ(plan->sightings.at(0).note, "caf\u00E9");
    EXPECT_TRUE(plan->notices.empty());

    // UTF-16, with a byte-order mark or without one: one message for the whole file.
    std::string utf16le = "\xFF\xFE", utf16be;
    // Each byte becomes a two-byte unit by adding a zero, after it for little-endian and before it
    // for big-endian. This is right for the bytes above 0x7F too, since Latin-1 codes equal the
    // first 256 Unicode code points.
    for (const char c : line) {
        utf16le += c;
        utf16le += '\0';
        utf16be += '\0';
        utf16be += c;
    }
    // The last text is the little-endian one without its two-byte mark, so detection cannot rest
    // on the mark alone. It must also come before NUL removal, which would otherwise strip the
    // zeros and read the file as plain text.
    for (const std::string& text : {utf16le, utf16be, utf16le.substr(2)}) {
        EXPECT_FALSE(parseEbird(text, smallTaxonomy(), &error));
        EXPECT_EQ(error, "this file is UTF-16; save it as UTF-8");
    }

    // A NUL inside a note never reaches the log.
    plan = parseEbird(recordLine("ON", "CA", std::string("a\0b", 3)), smallTaxonomy(), &error);
    // The note was built with an explicit length of 3, because a string made from the bare literal
    // would end at the NUL and leave nothing to test.
    ASSERT_TRUE(plan) << error;
    EXPECT_EQ(plan->sightings.at(0).note, "ab");
    EXPECT_EQ(plan->notices.at(0), "1 NUL bytes were left out");

    // A line's name or value echoed in a message is cut short.
    const std::string huge(1'000'000, 'Q');
    const std::string unknown =
        csv::formatRow({huge, "Nonesuch", "avis", "1", "", "Yard", "", "", "05/01/2024", "", "ON",
                        "CA", "", "", "", "", "", "", ""});
    plan = parseEbird(unknown + recordLine(huge, "CA"), smallTaxonomy(), &error);
    ASSERT_TRUE(plan) << error;
    ASSERT_EQ(plan->skipped.size(), 2u);
    for (const SkippedLine& l : plan->skipped)
        EXPECT_LT(l.name.size() + l.reason.size(), 300u) << l.reason.substr(0, 100);
    // Each é takes two bytes, so a limit of 3 falls inside the second one and the cut moves back
    // to 2 bytes. The ellipsis is added on top, so the result can be longer than the limit.
    EXPECT_EQ(echoText("\u00E9\u00E9\u00E9", 3), "\u00E9\u2026") << "cut on a character";
}

// Texts a spreadsheet would run as formulas: the eBird export keeps them as written, the
// spreadsheet export shows them as text.
TEST(EbirdExport, FormulasStayTextInBothExports) {
    // One text for each first character that defusedCell guards against, including the tab and the
    // carriage return.
    const char* formulas[] = {"=1+2", "+1+1", "-1+1", "@SUM(A1:A9)", "\tpadded", "\rreturn"};
    for (const char* formula : formulas) {
        Sighting s;
        s.code = "AMRO";
        s.scientificName = "Turdus migratorius";
        s.englishName = "American Robin";
        s.date = "2024-05-01";
        s.count = 1;
        s.note = formula;
        s.place = formula;
        std::string error;
        const auto back = parseEbird(exportEbird({s}), smallTaxonomy(), &error);
        ASSERT_TRUE(back) << error;
        ASSERT_EQ(back->sightings.size(), 1u) << formula;
        // The field reader trims blanks at the ends, as eBird does; the rest is as written.
        EXPECT_EQ(back->sightings[0].note, trimmedSpace(formula));

        // csv::parse returns fields untrimmed, unlike the import, so the apostrophe and a tab or
        // carriage return after it can be compared exactly. Columns 7 and 8 are place and note;
        // the English name in column 2 shows that ordinary text gets no apostrophe.
        const auto rows = csv::parse(exportSpreadsheet({s}), &error);
        ASSERT_TRUE(rows) << error;
        ASSERT_EQ(rows->size(), 2u);
        EXPECT_EQ(rows->at(0).fields.at(8), "Note");
        EXPECT_EQ(rows->at(1).fields.at(7), std::string("'") + formula);
        EXPECT_EQ(rows->at(1).fields.at(8), std::string("'") + formula);
        EXPECT_EQ(rows->at(1).fields.at(2), "American Robin");
    }
    // What counts is the first character alone: a harmless "-5C, windy" is prefixed too, while the
    // equals sign inside "a=b" is left as it is.
    EXPECT_EQ(defusedCell("-5C, windy"), "'-5C, windy");
    EXPECT_EQ(defusedCell("a=b"), "a=b");
    EXPECT_EQ(defusedCell(""), "");
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty home
// directory. Logs held in a test's body are closed before home is destroyed.
class EbirdLogTest : public ::testing::Test {
protected:
    testing::TemporaryHome home{"ebird"};
    // A second name opens a separate database in the same home, which the round-trip tests use as
    // an empty target. The check is EXPECT because ASSERT returns without a value and does not
    // compile in a function that returns one; after a failure the caller gets a null pointer.
    std::unique_ptr<SightingsLog> openLog(const std::string& name = "sightings.db") {
        FileError error;
        auto log = SightingsLog::open(home.dataDirectory() + "/" + name, &error);
        EXPECT_TRUE(log) << error.message();
        return log;
    }
    // A failed parse records a test failure and gives an empty plan, so the calling test goes on
    // without dereferencing an empty optional.
    ImportPlan plan(const std::string& text) {
        std::string error;
        auto p = parseEbird(text, smallTaxonomy(), &error);
        EXPECT_TRUE(p) << error;
        return p ? *p : ImportPlan{};
    }
};

// The sightings are chosen to strain the format: quotes and a comma in the place, a line break in
// the note, a count of Present and an empty time.
TEST_F(EbirdLogTest, ExportThenImportGivesTheSameRecords) {
    auto log = openLog();
    FileError error;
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
    // The same two sightings are stored again through a checklist with its own date, place and 120
    // minutes, so the export covers both single and checklist records, four in all.
    ASSERT_TRUE(
        log->addChecklist({"2023-10-10", "06:45", "US-ME", "Monhegan", 120, {}}, {a, b}, &error));
    const auto before = *log->list({}, &error);
    const std::string file = exportEbird(before);
    // The region CA-NS is split into the columns NS and CA, and the date turns from 2023-10-09
    // into 10/09/2023. A sighting stored without a checklist is written as incidental, one
    // observer, not all species reported, with the duration left empty.
    EXPECT_NE(
        file.find("Yellow-rumped Warbler,Setophaga,coronata,12,\"flock, with one Palm\nin the "
                  "alders\",\"Point Pleasant Park, \"\"the point\"\"\",,,10/09/2023,08:15,NS,CA,"
                  "incidental,1,,N,,,\r\n"),
        std::string::npos)
        << file;

    auto other = openLog("other.db");
    const ImportPlan p = plan(file);
    EXPECT_EQ(p.format, "eBird Record Format");
    EXPECT_TRUE(p.skipped.empty());
    const auto outcome = other->importSightings(p.sightings, nullptr, &error);
    ASSERT_TRUE(outcome) << error.message();
    EXPECT_EQ(outcome->added, 4);
    const auto after = *other->list({}, &error);
    ASSERT_EQ(after.size(), before.size());
    // Comparing by index also requires both logs to list their records in the same order.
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
    // Exporting the copy must give the same bytes, which also covers columns that the field
    // comparisons above leave out.
    EXPECT_EQ(exportEbird(after), file);
}

// Duplicates have to be recognised in two ways: by the same plan imported again, and by records
// whose submission id is gone, because the Record Format has no column for it. In the second case
// the content of the sighting is all there is to compare.
TEST_F(EbirdLogTest, ASecondImportAddsNothing) {
    auto log = openLog();
    FileError error;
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
    EXPECT_EQ(all[0].checklist, all[1].checklist);
}

// Two lines of one checklist that name one species two ways (a former name and the current
// one): one sighting with both counts, and the outcome says so; a second import adds nothing.
TEST_F(EbirdLogTest, TwoNamesOfOneSpeciesOnAChecklistAreMergedWithTheirCounts) {
    const std::string header =
        "Submission ID,Common Name,Scientific Name,Taxonomic Order,Count,State/Province,County,"
        "Location ID,Location,Latitude,Longitude,Date,Time,Protocol,Duration (Min),"
        "All Obs Reported,Distance Traveled (km),Area Covered (ha),Number of Observers,"
        "Breeding Code,Observation Details,Checklist Comments,ML Catalog Numbers\r\n";
    const std::string file =
        header +
        "S1,Canada Jay,Perisoreus canadensis,31,2,CA-ON,,L1,Algonquin,,,2024-01-05,08:00 AM,"
        "eBird - Traveling Count,60,1,2,,1,,,,\r\n"
        "S1,Gray Jay,Perisoreus canadensis,31,3,CA-ON,,L1,Algonquin,,,2024-01-05,08:00 AM,"
        "eBird - Traveling Count,60,1,2,,1,,,,\r\n";
    const ImportPlan p = plan(file);
    ASSERT_EQ(p.sightings.size(), 2u);
    ASSERT_EQ(p.origins.size(), 2u);
    std::vector<std::string> names;
    // The names run parallel to the sightings, as origins does, and let the import say which line
    // a merged one went into.
    for (const ImportOrigin& o : p.origins) names.push_back(o.name);
    auto log = openLog();
    FileError error;
    const auto outcome = log->importSightings(p.sightings, nullptr, &error, names);
    ASSERT_TRUE(outcome) << error.message();
    EXPECT_EQ(outcome->added, 1);
    // A merged line is counted neither as added nor as a duplicate; it is reported in merged. Here
    // the counts 2 and 3 become one sighting of 5.
    EXPECT_EQ(outcome->duplicates, 0);
    ASSERT_EQ(outcome->merged.size(), 1u);
    EXPECT_EQ(mergedLineText(p.origins[1].name, p.origins[1].line, outcome->merged[0].into),
              "Gray Jay (line 3): merged with Canada Jay on the same checklist (counts added)");
    const auto all = *log->list({}, &error);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].count, 5);
    const auto again = log->importSightings(p.sightings, nullptr, &error, names);
    EXPECT_EQ(again->added, 0);
    // On the second import both lines are duplicates, the merged one included. If it were merged
    // again, the stored count would grow from 5 with every import.
    EXPECT_EQ(again->duplicates, 2);
    EXPECT_TRUE(again->merged.empty());
    EXPECT_EQ(log->list({}, &error)->front().count, 5);
}

// A My eBird Data traveling count keeps its protocol, distance, party, "all species reported"
// and place; the export writes what was recorded, and the Record Format reads it back.
TEST_F(EbirdLogTest, AChecklistsEffortAndPlaceComeBackAsRecorded) {
    auto log = openLog();
    FileError error;
    const ImportPlan p = plan(MyEbirdData);
    ASSERT_TRUE(log->importSightings(p.sightings, nullptr, &error)) << error.message();
    const auto all = *log->list({}, &error);
    // The robin is looked up by its code, so the test does not depend on where the log lists it.
    const auto robin =
        std::find_if(all.begin(), all.end(), [](const Sighting& s) { return s.code == "AMRO"; });
    ASSERT_NE(robin, all.end());
    const Effort& e = robin->effort;
    EXPECT_EQ(e.protocol, "traveling");
    EXPECT_DOUBLE_EQ(e.distanceKm, 2.1);
    EXPECT_EQ(e.party, 1);
    EXPECT_TRUE(e.allReported);
    ASSERT_TRUE(e.latitude && e.longitude);
    EXPECT_DOUBLE_EQ(*e.latitude, 40.77);
    EXPECT_DOUBLE_EQ(*e.longitude, -73.97);
    const std::string file = exportEbird(all);
    // The export gives distance in miles: 2.1 km divided by 1.609344 is 1.3049 after rounding to
    // four decimals.
    EXPECT_NE(file.find(",40.77,-73.97,05/01/2024,07:30,NY,US,traveling,1,90,Y,1.3049,,"),
              std::string::npos)
        << file;

    auto other = openLog("effort.db");
    ASSERT_TRUE(other->importSightings(plan(file).sightings, nullptr, &error));
    const auto back = *other->list({}, &error);
    const auto again =
        std::find_if(back.begin(), back.end(), [](const Sighting& s) { return s.code == "AMRO"; });
    ASSERT_NE(again, back.end());
    EXPECT_EQ(again->effort.protocol, "traveling");
    // The rounded miles come back as about 2.10003 km, so exact equality would fail. The drift
    // does not grow: exporting that value gives 1.3049 again, which is why the files can be
    // compared byte for byte below.
    EXPECT_NEAR(again->effort.distanceKm, 2.1, 1e-3);
    EXPECT_TRUE(again->effort.allReported);
    EXPECT_EQ(again->effort.latitude, e.latitude);
    EXPECT_EQ(exportEbird(back), file);
}

TEST_F(EbirdLogTest, CancelOrADatabaseErrorWritesNothing) {
    auto log = openLog();
    FileError error;
    ImportPlan p = plan(MyEbirdData);
    int calls = 0;
    // The comma operator counts the call and then returns done < total. That is true while lines
    // remain and false once done reaches total, so the import is cancelled at the last moment,
    // when the most work has to be undone.
    auto cancelAtEnd = [&](size_t done, size_t total) { return ++calls, done < total; };
    const auto cancelled = log->importSightings(p.sightings, cancelAtEnd, &error);
    // Cancelling is a normal outcome with its flag set, unlike a database error, which gives no
    // outcome at all.
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(cancelled->cancelled);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(*log->count(&error), 0);

    // A fault in the last line rolls back the lines before it.
    p.sightings.back().date = "not a date";
    EXPECT_FALSE(log->importSightings(p.sightings, nullptr, &error));
    EXPECT_EQ(*log->count(&error), 0);
}

// Broken quoting leaves no reliable row boundaries, so the whole text is refused. A row of the
// wrong width is still readable CSV: the parse succeeds and the row goes to skipped with its
// column count.
TEST_F(EbirdLogTest, AFileThatIsNotCsvIsRefusedWhole) {
    std::string error;
    EXPECT_FALSE(parseEbird("American Robin,\"Turdus\n", smallTaxonomy(), &error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
    EXPECT_FALSE(parseEbird("", smallTaxonomy(), &error));
    // Rows of the wrong width are skipped one by one with the reason.
    const auto p = parseEbird("a,b,c\n", smallTaxonomy(), &error);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->skipped.size(), 1u);
    EXPECT_NE(p->skipped[0].reason.find("has 3 columns"), std::string::npos);
}

}  // namespace
}  // namespace featherly
