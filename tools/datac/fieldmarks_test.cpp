// The field-mark compiler on small sources, and the shipped group files against the window
// vocabularies, the catalogue and a table of real sightings.
#include "fieldmarks/fieldmarks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <numeric>
#include <optional>
#include <set>

#include "core/bytes.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "datac/fieldmarks_source.h"
#include "datac/modules.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/markchoice.h"
#include "fieldmarks/vocabulary.h"
#include "regions/regionstatus.h"
#include "regions/regiontable.h"
#include "search/catalogue.h"
#include "search/engine.h"

namespace featherly::datac {
namespace {

// A catalogue of four species is enough to exercise every rule of the source format.
Catalogue smallCatalogue() {
    // The four species get data records 1 to 4 in the order they are added, while their species
    // numbers run 3, 4, 1, 2. The two never coincide for any of them, so code that stores one
    // where the other belongs fails a test here.
    Catalogue c;
    // Builds one species and files it twice, in the list and under its code. The family and
    // subfamily numbers matter to the songbird tests, which derive mark 34 from them.
    auto add = [&](const char* code, const char* name, int number, int family, int subfamily) {
        Species s;
        // Data records count from 1, so the number is taken before the species is appended: with
        // the list still empty, the first species gets 0 + 1 = 1.
        s.dataRecord = static_cast<int>(c.species.size()) + 1;
        s.speciesNumber = number;
        s.code = code;
        s.englishName = name;
        s.familyCode = family;
        s.subfamilyCode = subfamily;
        // The code maps to the data record, not to an index into the list, so a reader of byCode
        // has to subtract 1 to reach the species.
        c.byCode[code] = s.dataRecord;
        c.species.push_back(s);
    };
    add("MALL", "Mallard", 3, 16, 0);
    // The one species under family 67, where the subfamily code decides. Its 11 is what the
    // songbird test expects to find at mark 34.
    add("YEWA", "Yellow Warbler", 4, 67, 11);
    // Family 49 is none of the codes in the songbird family list, which gives the tests a bird
    // whose mark 34 stays 0.
    add("BLJA", "Blue Jay", 1, 49, 0);
    add("SEPL", "Semipalmated Plover", 2, 26, 0);
    return c;
}

// Result of one compiler run: the records that were kept and the messages for those that were not.
// Both can be filled at once, since a bad line costs only its own records.
struct Compiled {
    std::vector<CompiledMarks> records;
    std::vector<std::string> errors;
};

Compiled compile(int searchType, const std::string& text) {
    Compiled c;
    // Built on the first call and then shared by the later ones. That works because the compiler
    // takes the catalogue as const, so no test can change it for the next.
    static const Catalogue catalogue = smallCatalogue();
    c.records = compileFieldMarkSource(catalogue, searchType, text, "test.txt", c.errors);
    return c;
}

// Follows words from the source text to codes in memory and on to bytes. The marks are written out
// of window order and in mixed case, so the test also shows that the label and not the place in
// the line decides the position.
TEST(FieldMarkSource, WordsBecomeTheirCodesAtTheirPositions) {
    const Compiled c =
        compile(searchtype::Duck,
                "# a comment line\n"
                "\n"
                "MALL | Head Color=Green | Body Color=Gray with Black Rump | "
                "Bill Color=yellow | Duck Types=Surface Feeders | Family=Ducks  # drake\n"
                "MALL | Body Color=Brownish|Bill Color=Red Spot Near Base\n");
    // Fatal, because the checks below index into the records. The message prints the first error,
    // which is evaluated only when the list is not empty.
    ASSERT_TRUE(c.errors.empty()) << c.errors.front();
    ASSERT_EQ(c.records.size(), 2u);
    EXPECT_EQ(c.records[0].speciesNumber, 3);
    // Index 0 is unused, so index k is mark k. Gray with Black Rump gives 11 at mark 1, Green 1 at
    // mark 2, Yellow 1 at mark 4, Surface Feeders 3 at mark 6 and Ducks 1 at mark 7. Marks that
    // the line does not name stay 0.
    EXPECT_EQ(c.records[0].marks, (std::vector<int16_t>{0, 11, 1, 0, 1, 0, 3, 1, 0, 0}));
    EXPECT_EQ(c.records[1].marks, (std::vector<int16_t>{0, 17, 0, 0, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(c.records[1].line, 4);

    // 20-byte records: species number, then the nine marks, little-endian.
    const std::vector<uint8_t> bytes = encodeGroupFile(searchtype::Duck, c.records);
    // Two records of 2 + 9 * 2 = 20 bytes each, with no header in front and no padding between
    // them.
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(getInt16(bytes.data()), 3);
    EXPECT_EQ(getInt16(bytes.data() + 2), 11);
    // Mark k starts at byte 2 * k of its record, because the species number takes the place of the
    // unused mark 0. Byte 2 + 2 * 6 = 14 is therefore mark 7, the family, and holds 1 for Ducks.
    EXPECT_EQ(getInt16(bytes.data() + 2 + 2 * 6), 1);
    // The second record begins at byte 20, and its mark 1 follows two bytes later: 17 for
    // Brownish.
    EXPECT_EQ(getInt16(bytes.data() + 20 + 2), 17);
}

// Covers the marks that are not plain lists: options named by the caption of their frame, tick
// boxes, and habitats, of which one record may hold several.
TEST(FieldMarkSource, OptionsFlagsAndHabitats) {
    // Items are separated by '|' only, so the commas and full stops inside an entry such as
    // \"Coastal Marshes, Mudflats\" belong to its text and the whole of it must match.
    const Compiled shore = compile(
        searchtype::Shorebird,
        "SEPL | Shorebird Characteristics=Plovers. Body shape distinctive. Short necks and thick "
        "rounded bills. Legs equal body height. | Shorebird Habitat=Sandy Beaches | "
        "Shorebird Habitat=Coastal Marshes, Mudflats | Shorebird Habitat=Open Ocean, Large "
        "Lakes\n");
    ASSERT_TRUE(shore.errors.empty()) << shore.errors.front();
    // The characteristic is a single choice and stores its code, 2, at mark 1. Each habitat is a
    // flag with a position of its own, so the three named here put a 1 at marks 2, 3 and 9 instead
    // of sharing one mark.
    EXPECT_EQ(shore.records[0].marks, (std::vector<int16_t>{0, 2, 1, 1, 0, 0, 0, 0, 0, 1}));

    const Compiled owl =
        compile(searchtype::Owl, "BLJA | Ear Tufts=Y | Yellow Eyes=N | Size=Large\n");
    ASSERT_TRUE(owl.errors.empty()) << owl.errors.front();
    // Large is code 3 at mark 1 and the ticked ear tufts are the 1 at mark 3. The N for yellow
    // eyes leaves a 0, exactly as if that mark had not been written.
    EXPECT_EQ(owl.records[0].marks, (std::vector<int16_t>{0, 3, 0, 1, 0, 0, 0, 0, 0, 0}));

    const Compiled other =
        compile(searchtype::Other, "BLJA | Families=Pigeons,\nSEPL | Families=Swifts\n");
    ASSERT_TRUE(other.errors.empty()) << other.errors.front();
    // The options of the Families frame share mark 1, and each bird holds the code of its own
    // option: 3 here and 2 for the swifts below.
    EXPECT_EQ(other.records[0].marks[1], 3);
    EXPECT_EQ(other.records[1].marks[1], 2);
}

// Mark 34 is filled from the catalogue even where the source says nothing about the family. A
// written family can only confirm the derived code, never replace it.
TEST(FieldMarkSource, SongbirdFamilyComesFromTheCatalogue) {
    // Two of the four lines are meant to fail. The third line repeats the crest of the second and
    // is still accepted, because the second was refused and left no record to repeat.
    const Compiled c =
        compile(searchtype::Songbird,
                "YEWA | Upperpart Colours/Dominant=Yellow | Underpart Colours/Dominant=Yellow"
                " | Streaked Lower=Y | Eye Ring=N | Size=Sparrow-sized\n"
                "BLJA | Crest=Y | Family=\n"  // an empty entry is no entry
                "BLJA | Crest=Y\n"
                "YEWA | Family=Warblers\n");
    // Not preceded by a check for empty errors, as errors are expected in this source. The good
    // lines around the bad ones must still come through.
    ASSERT_EQ(c.records.size(), 2u);
    const std::vector<int16_t>& w = c.records[0].marks;
    ASSERT_EQ(w.size(), 35u);
    // The label Dominant occurs in both colour frames, so the source writes the frame in front.
    // Yellow is 13 in either, at mark 1 for the upper parts and at mark 7 for the underparts.
    EXPECT_EQ(w[1], 13);
    EXPECT_EQ(w[7], 13);
    EXPECT_EQ(w[30], 1);
    // Eye Ring=N was written on the line, yet the mark holds 0 like one left out.
    EXPECT_EQ(w[19], 0);
    EXPECT_EQ(w[33], 2);
    EXPECT_EQ(w[34], 11);  // subfamily code under family 67
    EXPECT_EQ(w[31], 0);
    EXPECT_EQ(c.records[1].marks[21], 1);
    EXPECT_EQ(c.records[1].marks[34], 0);  // jays are in none of the seven families
    // The separated YEWA line is refused for standing apart, the empty Family for its word.
    EXPECT_EQ(c.errors.size(), 2u);

    const std::vector<uint8_t> bytes = encodeGroupFile(searchtype::Songbird, c.records);
    // A songbird record has 34 marks behind its species number, 2 + 34 * 2 = 70 bytes, so two
    // records make 140.
    ASSERT_EQ(bytes.size(), 140u);
    // Byte 68 is where mark 34 of the first record lies, the last two bytes of its 70.
    EXPECT_EQ(getInt16(bytes.data() + 2 * 34), 11);

    // The catalogue gives this bird code 11, which is not the code of Vireos. The disagreement is
    // an error and the line yields no record, so a mistyped family cannot reach the group file.
    const Compiled wrong = compile(searchtype::Songbird, "YEWA | Family=Vireos\n");
    ASSERT_EQ(wrong.errors.size(), 1u);
    EXPECT_NE(wrong.errors[0].find("test.txt:1: Family does not agree"), std::string::npos);
    EXPECT_TRUE(wrong.records.empty());
}

// Checks which records a line with alternatives expands to, in which order, and what happens when
// two lines overlap.
TEST(FieldMarkSource, AlternativesStandForEveryCombination) {
    const Compiled c = compile(
        searchtype::Prey,
        "MALL | Size=Small ( < 14 in) | Upper Parts=Dark; Brown | Tail=Rusty;Banded\n"
        "MALL | Upper Parts=Brown | Tail=Banded; Dark | Size=Small ( < 14 in)\n"
        "MALL | Upper Parts=Grey | Size=Small ( < 14 in); Medium (15-30 in) | Tail=Banded\n");
    ASSERT_TRUE(c.errors.empty()) << c.errors.front();
    // The second line's first combination is one of the first line's and is not stored again.
    std::vector<std::vector<int16_t>> marks;
    // Keeps marks 1, 2 and 5 only, which are size, upper parts and tail in this window. The
    // expected lists below are therefore triples in that order.
    for (const CompiledMarks& r : c.records) marks.push_back({r.marks[1], r.marks[2], r.marks[5]});
    EXPECT_EQ(marks,
              (std::vector<std::vector<int16_t>>{
                  {1, 1, 3}, {1, 1, 5}, {1, 2, 3}, {1, 2, 5}, {1, 2, 1}, {1, 3, 5}, {2, 3, 5}}));
    EXPECT_EQ(c.records[6].line, 3);
}

// One faulty source and the error it must cause. The text may hold good lines too, as long as
// exactly one message results.
struct BadSource {
    // Becomes the last part of the test's name, so it must be unique in the list and consist of
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    int searchType;
    const char* text;
    const char* message;  // part of the one error expected
};

// Needs no set-up of its own. It exists so that each BadSource runs as a separate test with its
// own name in the report.
class FieldMarkSourceErrors : public ::testing::TestWithParam<BadSource> {};

// Asks for exactly one error, so a mistake that sets off a second message fails as well. The text
// is searched as a part of the message, which lets a case name only the words that matter to it.
TEST_P(FieldMarkSourceErrors, NameFileLineAndCause) {
    const BadSource& b = GetParam();
    const Compiled c = compile(b.searchType, b.text);
    // When the count is wrong, the last message is shown, or a fixed text if there is none, since
    // back() on an empty vector is undefined.
    ASSERT_EQ(c.errors.size(), 1u) << (c.errors.empty() ? "no error" : c.errors.back());
    EXPECT_NE(c.errors[0].find(b.message), std::string::npos) << c.errors[0];
}

// Where a case expects a line number, good or blank lines often stand before the bad one, so that
// a constant 1 would not pass. In TooManyCombinations the 7 head colours, 3 bill colours and 2
// duck types multiply to 42, over the limit of 32. RepeatedRecord differs from its first line in
// case and blanks only, which shows that records are compared after their words have become codes.
INSTANTIATE_TEST_SUITE_P(
    Compiler, FieldMarkSourceErrors,
    ::testing::Values(
        BadSource{"UnknownEntry", searchtype::Duck,
                  "MALL | Head Color=Green\nMALL | Head Color=Teal\n",
                  "test.txt:2: \"Teal\" is not an entry of \"Head Color\""},
        BadSource{"NoPrefixMatch", searchtype::Prey, "MALL | Size=Medium\n",
                  "test.txt:1: \"Medium\" is not an entry"},
        BadSource{"UnknownLabel", searchtype::Goose, "MALL | Neck=White\n",
                  "test.txt:1: no mark \"Neck\""},
        BadSource{"LabelOfAnotherWindow", searchtype::Goose, "MALL | Duck Types=Surface Feeders\n",
                  "no mark \"Duck Types\""},
        BadSource{"AmbiguousLabel", searchtype::Songbird, "YEWA | Dominant=Yellow\n",
                  "names several marks; write one of \"Upperpart Colours/Dominant\""},
        BadSource{"UnknownCode", searchtype::Duck, "\n\nXXXX | Head Color=Green\n",
                  "test.txt:3: no species with the code \"XXXX\""},
        BadSource{"NotAdjacent", searchtype::Duck,
                  "MALL | Head Color=Green\nSEPL | Head Color=Brown\nMALL | Head Color=Brown\n",
                  "test.txt:3: the records of MALL must stand together; the first is at line 1"},
        BadSource{"MissingEquals", searchtype::Duck, "MALL | Head Color Green\n",
                  "is not Label=Entry"},
        BadSource{"MarkTwice", searchtype::Duck, "MALL | Head Color=Green | Head Color=Brown\n",
                  "\"Head Color\" is given twice"},
        BadSource{"HabitatTwice", searchtype::Shorebird,
                  "SEPL | Shorebird Habitat=Sandy Beaches | Shorebird Habitat=sandy beaches\n",
                  "given twice"},
        BadSource{"FlagTakesYOrN", searchtype::Owl, "BLJA | Ear Tufts=Yes\n",
                  "\"Ear Tufts\" takes Y or N"},
        BadSource{"TooManyCombinations", searchtype::Duck,
                  "MALL | Head Color=Green;Brown;Rusty;Purple;Gray;White;Black | "
                  "Bill Color=Yellow;Blue;Red | Duck Types=Whistling-Ducks;Perching Ducks\n",
                  "the alternatives make 42 records; at most 32"},
        BadSource{"AlternativeHabitats", searchtype::Shorebird,
                  "SEPL | Shorebird Habitat=Sandy Beaches; Rocky Shores\n",
                  "one \"Shorebird Habitat\" item for each habitat"},
        BadSource{"BadAlternative", searchtype::Duck, "MALL | Head Color=Green; Teal\n",
                  "\"Teal\" is not an entry of \"Head Color\""},
        BadSource{"FamilyAlternativeDisagrees", searchtype::Songbird,
                  "YEWA | Family=Warblers; Vireos\n", "Family does not agree"},
        BadSource{"RepeatedRecord", searchtype::Duck,
                  "MALL | Head Color=Green\nMALL | head color = green \n",
                  "test.txt:2: repeats the record of MALL at line 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The names keep the letter case of the group files, which matters on file systems that tell case
// apart. Search type 1 has no group, since the groups run from 2 to 14, and gives an empty name
// instead of an error.
TEST(FieldMarkSource, FileNamesFollowTheGroupFiles) {
    EXPECT_EQ(fieldMarkSourceName(searchtype::Hummingbird), "Hummer.txt");
    EXPECT_EQ(fieldMarkSourceName(searchtype::Songbird), "Song.txt");
    EXPECT_EQ(fieldMarkSourceName(searchtype::Tree), "wood.txt");
    EXPECT_EQ(fieldMarkSourceName(1), "");
}

// The whole module on a temporary data directory: the files it writes and the coverage rule.
class BuildFieldMarks : public ::testing::Test {
protected:
    // The process number in the name keeps test processes that run at the same time out of each
    // other's directory. Clearing it first removes what an earlier process with the same number
    // may have left behind after a crash.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("featherly-fieldmarks-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data" / "fieldmarks");
        std::filesystem::create_directories(dir_ / "out");
    }
    // GoogleTest also calls this after a failed assertion in the test body, so the directory goes
    // away in that case too.
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before run() reads it. Opening truncates, which lets a test write the same source again with
    // new content.
    void writeSource(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "data" / "fieldmarks" / name) << text;
    }
    // Builds all groups from the sources present at that moment and returns the messages of this
    // run alone. The output directory is not emptied in between, so a second run writes over the
    // files of the first.
    std::vector<std::string> run() {
        std::vector<std::string> errors;
        // The context gets the error list that is returned below, so whatever the module reports
        // during the build reaches the test.
        BuildContext ctx{catalogue_, (dir_ / "data").string(), (dir_ / "out").string(), errors};
        buildFieldMarks(ctx);
        return errors;
    }
    // Throws when the file does not exist, which GoogleTest reports as a failure of the test. A
    // missing file can therefore not pass for an empty one.
    uintmax_t outSize(const std::string& file) {
        return std::filesystem::file_size(dir_ / "out" / file);
    }

    // Each test gets a catalogue of its own here, as GoogleTest creates a new fixture object for
    // each test.
    Catalogue catalogue_ = smallCatalogue();
    std::filesystem::path dir_;
};

// Goes through three states of the same directory: no songbird source, one that leaves a species
// out, and one that covers all four species. Only the middle one may report an error.
TEST_F(BuildFieldMarks, WritesEveryGroupFileAndDemandsCoverageOnceSongbirdsAreWritten) {
    writeSource("ducks.txt", "MALL | Family=Ducks\n");
    writeSource("shore.txt",
                "SEPL | Shorebird Habitat=Sandy Beaches\nSEPL | Shorebird Habitat=Rocky Shores\n");
    EXPECT_TRUE(run().empty());  // two species are in no group, but there is no Song.txt yet
    // Every group has its file after a build, including those without a source, which come out
    // empty. Programs reading the directory can count on all the names being there.
    for (const GroupInfo& g : groups())
        EXPECT_TRUE(std::filesystem::exists(dir_ / "out" / g.file)) << g.file;
    EXPECT_EQ(outSize("ducks.dat"), 20u);
    // Two plain lines for the same species are two records, 2 * 20 bytes, because their habitats
    // differ.
    EXPECT_EQ(outSize("shore.dat"), 40u);
    EXPECT_EQ(outSize("Song.dat"), 0u);

    // From here on Song.txt exists, and its presence alone switches the coverage rule on. The
    // mallard and the plover stand in their groups and the warbler in this one, which leaves only
    // the jay.
    writeSource("Song.txt", "YEWA | Crest=N\n");
    std::vector<std::string> errors = run();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("1 species stand in no bird group"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("BLJA Blue Jay"), std::string::npos);
    // The record is written although its only mark is N, and the file is written although the
    // coverage check has failed: one record of 70 bytes.
    EXPECT_EQ(outSize("Song.dat"), 70u);

    // Adding the jay closes the gap, and the same directory now builds without a message.
    writeSource("Song.txt", "YEWA | Crest=N\nBLJA | Crest=Y\n");
    EXPECT_TRUE(run().empty());
}

// An entry that the window does not know must be reported under the path below the data directory,
// and the group file must still be made.
TEST_F(BuildFieldMarks, ReportsSourceErrorsWithTheirFile) {
    writeSource("gull.txt", "MALL | Size=Huge\n");
    const std::vector<std::string> errors = run();
    ASSERT_EQ(errors.size(), 1u);
    // rfind with start position 0 can match at the very beginning only, so this tests that the
    // message starts with the path and line.
    EXPECT_EQ(errors[0].rfind("fieldmarks/gull.txt:1: ", 0), 0u) << errors[0];
    // The only record was refused, so the file is there with nothing in it.
    EXPECT_EQ(outSize("gull.dat"), 0u);
}

// ---------------------------------------------------------------------------------------
// The shipped data set: the group files the build wrote into the program directory.

const char* programDir() { return std::getenv("FEATHERLY_PROGRAM_DIR"); }

// Loads the catalogue on first use and keeps it for the whole run, because the pointers handed out
// by bySpeciesNumber have to stay valid between tests.
const Catalogue& shippedCatalogue() {
    static const Catalogue catalogue = [] {
        Catalogue c;
        std::vector<std::string> errors;
        loadCatalogue(FEATHERLY_SOURCE_DIR "/data", c, errors);
        // A loading error becomes a failure of whichever test asks first. Later tests get the same
        // catalogue without hearing of the error again.
        for (const auto& e : errors) ADD_FAILURE() << e;
        return c;
    }();
    return catalogue;
}

// Every record of a shipped group file as a species number and marks[1..9] or [1..34].
struct ShippedRecord {
    int speciesNumber;
    // Index 0 is carried along unused, so that a mark or criterion number can be used as the index
    // without a shift.
    std::vector<int16_t> marks;
};

// Reads a group file into one common shape, whichever of the two record types it holds. An
// unreadable file counts as a test failure and gives an empty list. The optional size is left as
// the caller set it in that case.
std::vector<ShippedRecord> shippedRecords(const GroupInfo& g, uintmax_t* size = nullptr) {
    const std::string path = dataPath(programDir(), g.file);
    std::vector<ShippedRecord> out;
    FileError error;
    // The two branches differ only in the record type, which fixes how many bytes are read per
    // record and how many marks it has: 34 for songbirds, 9 for the other groups.
    if (g.kind == RecordKind::Songbird) {
        auto set = readAllRecords<SongbirdMarkRecord>(path, &error);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. The plain return below does the leaving.
        EXPECT_TRUE(set) << error.message();
        if (!set) return out;
        for (const auto& r : set->records)
            out.push_back({r.speciesNumber, std::vector<int16_t>(r.marks.begin(), r.marks.end())});
    } else {
        auto set = readAllRecords<FieldMarkRecord>(path, &error);
        EXPECT_TRUE(set) << error.message();
        if (!set) return out;
        for (const auto& r : set->records)
            out.push_back({r.speciesNumber, std::vector<int16_t>(r.marks.begin(), r.marks.end())});
    }
    // The size comes from the file system and not from the records read, so a caller can notice a
    // few stray bytes after the last whole record.
    if (size) *size = std::filesystem::file_size(path);
    return out;
}

// A species number is the position, from 1, in the catalogue's alphabetical order. The list is
// made once, and a number outside 1 to its length gives a null pointer.
const Species* bySpeciesNumber(int n) {
    static const std::vector<const Species*> order = shippedCatalogue().alphabetical();
    return n >= 1 && n <= static_cast<int>(order.size()) ? order[static_cast<size_t>(n - 1)]
                                                         : nullptr;
}

class ShippedFieldMarks : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests below may use the
    // directory without checking it for null.
    void SetUp() override { ASSERT_TRUE(programDir()) << "FEATHERLY_PROGRAM_DIR is not set"; }
};

// Whole records only; every stored code at a used position is 0 or a code the window can
// ask for, every unused position 0, every species number a species; songbird mark 34 is the
// family code the catalogue gives.
TEST_F(ShippedFieldMarks, EveryStoredCodeIsOneTheWindowCanAskFor) {
    // Failures are not fatal for most checks here, so one run can show the bad codes of several
    // groups together.
    for (const GroupInfo& g : groups()) {
        SCOPED_TRACE(g.file);
        uintmax_t size = 0;
        const std::vector<ShippedRecord> records = shippedRecords(g, &size);
        const size_t length =
            g.kind == RecordKind::Songbird ? SongbirdMarkRecord::Size : FieldMarkRecord::Size;
        // A remainder means that the file was cut short or written with the wrong record length,
        // 70 bytes for songbirds and 20 for the others.
        EXPECT_EQ(size % length, 0u);
        EXPECT_FALSE(records.empty());
        const GroupVocabulary& vocab = *vocabulary(g.searchType);
        std::map<int, std::set<int16_t>> allowed;  // criterion -> codes besides 0
        // For a set of flags, such as the shorebird habitats, each entry has a position of its
        // own, so its code is allowed there only. For the other kinds the entries share the
        // position of their mark.
        for (const Mark& m : vocab.marks)
            for (const MarkEntry& e : m.entries)
                allowed[m.kind == MarkKind::OneOfFlags ? e.criterion : m.criterion].insert(e.code);
        for (size_t i = 0; i < records.size(); ++i) {
            const ShippedRecord& r = records[i];
            // The number is checked before use: ASSERT_NE ends the test on a null pointer, and the
            // messages below read the code from it.
            const Species* s = bySpeciesNumber(r.speciesNumber);
            ASSERT_NE(s, nullptr) << "record " << i + 1 << " species " << r.speciesNumber;
            for (size_t k = 1; k < r.marks.size(); ++k) {
                const auto it = allowed.find(static_cast<int>(k));
                const int16_t code = r.marks[k];
                // A position that no mark of the window uses has no entry in the map, and a value
                // there could never be asked for. Looking it up with find and not with [] keeps
                // such positions from being added.
                if (it == allowed.end()) {
                    EXPECT_EQ(code, 0) << s->code << " unused position " << k;
                } else {
                    EXPECT_TRUE(code == 0 || it->second.count(code))
                        << s->code << " position " << k << " holds " << code;
                }
            }
            // The general check above would accept any of the listed families at mark 34. This one
            // demands the family that the catalogue gives this very species.
            if (g.kind == RecordKind::Songbird) {
                EXPECT_EQ(r.marks[34], songbirdFamilyCode(*s)) << s->code;
            }
        }
    }
}

// Coverage on the finished files, as opposed to the rule the build applies to its sources.
TEST_F(ShippedFieldMarks, EverySpeciesStandsInAGroup) {
    // Stays 0 if Song.dat cannot be read, so the assertion below stops the test for a missing file
    // as well as for an empty one.
    uintmax_t songSize = 0;
    shippedRecords(*groupBySearchType(searchtype::Songbird), &songSize);
    ASSERT_NE(songSize, 0u) << "Song.dat is still empty";
    std::set<int> covered;
    // Collects the species numbers over all groups, since a bird needs to stand in only one of
    // them and may stand in several.
    for (const GroupInfo& g : groups())
        for (const ShippedRecord& r : shippedRecords(g)) covered.insert(r.speciesNumber);
    for (const Species& s : shippedCatalogue().species)
        EXPECT_TRUE(covered.count(s.speciesNumber)) << s.code << " " << s.englishName;
}

// Which scientific families each family entry may name, and which families a group must hold
// completely, so that a bird is neither filed under a wrong family nor missing from the group
// a birder would open. "Cygnus" stands for the swans, the genus that tells them from geese.
struct FamilyRule {
    int searchType;
    int criterion;  // of the family mark, 0 for a group without one
    // Several entries may name the same family, as three entries of the ground birds name
    // Phasianidae. A family therefore does not settle the entry, and only a wrong pairing can be
    // detected.
    std::vector<std::pair<std::string, std::vector<std::string>>> entries;  // entry -> families
    // Families that are allowed in a group but shared with another are left out of this list, like
    // Rallidae in the duck window.
    std::vector<std::string> wholeFamilies;  // every species of these is in the group
};

// Gives the swans a name of their own and everyone else the family of the catalogue. The blank
// after the genus makes the match one on the whole word at the start of the scientific name.
std::string groupFamily(const Species& s) {
    return s.scientificName.rfind("Cygnus ", 0) == 0 ? "Cygnus" : s.family;
}

// Checks two directions for each group: every record belongs there and is filed under a fitting
// family, and no species of the families listed as whole is missing.
TEST_F(ShippedFieldMarks, FamilyListsAgreeWithTheCatalogueAndGroupsAreComplete) {
    // The entry texts must keep the window's own spelling, \"Ibeses, SpoonBills\" included,
    // because they are looked up in its vocabulary. Geese and ducks are both Anatidae, so neither
    // window can claim the whole family. The goose rule claims only the swans, and the loop after
    // the rules checks the two windows together.
    const std::vector<FamilyRule> rules = {
        {searchtype::Prey,
         7,
         {{"Hawks, Eagles", {"Accipitridae"}},
          {"Osprey", {"Pandionidae"}},
          {"Falcons, Caracaras", {"Falconidae"}},
          {"Vultures", {"Cathartidae"}}},
         {"Accipitridae", "Pandionidae", "Falconidae", "Cathartidae"}},
        {searchtype::Duck,
         7,
         {{"Ducks", {"Anatidae"}},
          {"Grebes", {"Podicipedidae"}},
          {"Loons", {"Gaviidae"}},
          {"Coots, Gallinules", {"Rallidae"}}},
         {"Podicipedidae", "Gaviidae"}},
        {searchtype::Goose, 4, {{"Geese", {"Anatidae"}}, {"Swans", {"Cygnus"}}}, {"Cygnus"}},
        {searchtype::Ground,
         8,
         {{"Grouse, Ptarmigan", {"Phasianidae"}},
          {"Partridge, Pheasants", {"Phasianidae"}},
          {"Quail", {"Odontophoridae"}},
          {"NightJars", {"Caprimulgidae"}},
          {"Others", {"Cracidae", "Phasianidae", "Cuculidae"}}},
         {"Cracidae", "Odontophoridae", "Phasianidae", "Caprimulgidae"}},
        {searchtype::Gull,
         8,
         {{"Gulls", {"Laridae"}},
          {"Terns", {"Laridae"}},
          {"Shearwaters, Petrels", {"Procellariidae"}},
          {"Storm-Petrels", {"Hydrobatidae", "Oceanitidae"}},
          {"Albatrosses", {"Diomedeidae"}},
          {"Gannets, Boobies", {"Sulidae"}},
          {"Others", {"Stercorariidae", "Laridae", "Pelecanidae", "Fregatidae", "Phaethontidae"}}},
         {"Laridae", "Stercorariidae", "Diomedeidae", "Procellariidae", "Hydrobatidae",
          "Oceanitidae", "Sulidae", "Pelecanidae", "Fregatidae", "Phaethontidae"}},
        {searchtype::Hummingbird, 0, {}, {"Trochilidae"}},
        {searchtype::Other,
         1,
         {{"Swallows", {"Hirundinidae"}},
          {"Swifts", {"Apodidae"}},
          {"Pigeons, Doves", {"Columbidae"}}},
         {"Hirundinidae", "Apodidae", "Columbidae"}},
        {searchtype::Owl, 0, {}, {"Tytonidae", "Strigidae"}},
        {searchtype::Perching,
         6,
         {{"Auks, Puffins", {"Alcidae"}},
          {"Cormorants", {"Phalacrocoracidae"}},
          {"Anhingas", {"Anhingidae"}}},
         {"Alcidae", "Phalacrocoracidae", "Anhingidae"}},
        {searchtype::Shorebird,
         0,
         {},
         {"Charadriidae", "Haematopodidae", "Recurvirostridae", "Scolopacidae"}},
        {searchtype::Tree,
         6,
         {{"Creepers", {"Certhiidae"}}, {"Nuthatches", {"Sittidae"}}, {"Woodpeckers", {"Picidae"}}},
         {"Picidae", "Sittidae", "Certhiidae"}},
        {searchtype::Wader,
         8,
         {{"Herons", {"Ardeidae"}},
          {"Rails, Coots", {"Rallidae"}},
          {"Stilts, Avocets", {"Recurvirostridae"}},
          {"Ibeses, SpoonBills", {"Threskiornithidae"}},
          {"Cranes", {"Gruidae"}},
          {"Other Waders", {"Ciconiidae", "Phoenicopteridae", "Aramidae", "Jacanidae"}}},
         {"Ardeidae", "Threskiornithidae", "Ciconiidae", "Phoenicopteridae", "Rallidae", "Aramidae",
          "Gruidae", "Jacanidae"}},
    };
    for (const FamilyRule& rule : rules) {
        const GroupInfo& g = *groupBySearchType(rule.searchType);
        SCOPED_TRACE(g.file);
        std::map<int16_t, std::set<std::string>> families;  // family code -> allowed families
        std::set<std::string> groupFamilies;                // every family the group may hold
        // Hummingbirds, owls and shorebirds have no family list, so their rule is judged by
        // wholeFamilies alone.
        if (rule.criterion) {
            const Mark* fam = nullptr;
            // Finds the family mark by its position, because labels differ between the windows:
            // the group of the swallows calls it Families.
            for (const Mark& m : vocabulary(rule.searchType)->marks)
                if (m.criterion == rule.criterion) fam = &m;
            ASSERT_NE(fam, nullptr);
            // A new entry in a window's family list must get a rule as well, or it would go
            // unchecked.
            ASSERT_EQ(rule.entries.size(), fam->entries.size());
            for (const auto& [entry, names] : rule.entries) {
                // Turns the entry's words into the code that the records hold, so that the table
                // need not repeat any code numbers.
                const auto code = entryCode(*fam, entry);
                ASSERT_TRUE(code) << entry;
                families[*code].insert(names.begin(), names.end());
                groupFamilies.insert(names.begin(), names.end());
            }
        }
        // Added for the groups without a family mark, which would otherwise have no family allowed
        // at all.
        groupFamilies.insert(rule.wholeFamilies.begin(), rule.wholeFamilies.end());
        // The species seen in this group, used below to find those that are missing.
        std::set<int> present;
        for (const ShippedRecord& r : shippedRecords(g)) {
            const Species& s = *bySpeciesNumber(r.speciesNumber);
            present.insert(s.speciesNumber);
            const std::string family = groupFamily(s);
            // A swan is an Anatidae too, for the groups that do not tell them apart.
            const bool known = groupFamilies.count(family) ||
                               (family == "Cygnus" && groupFamilies.count("Anatidae"));
            EXPECT_TRUE(known) << s.code << " (" << s.family << ") has no place in this group";
            // Without a family mark there is no code to compare, and belonging to the group has
            // just been checked.
            if (!rule.criterion) continue;
            const int16_t code = r.marks[static_cast<size_t>(rule.criterion)];
            // A record without a family would not be found by any search on that mark. Once
            // reported, the record is skipped, as a lookup of code 0 would only report it a second
            // time.
            EXPECT_NE(code, 0) << s.code << " names no family";
            if (code == 0) continue;
            // A code outside the list gets an empty set here, and the check below then fails for
            // it.
            const auto& ok = families[code];
            // A swan may be filed as Anatidae in the other windows, but not among the geese, which
            // have an entry for swans: there \"Geese\" on a swan fails and \"Swans\" passes.
            EXPECT_TRUE(ok.count(family) || (family == "Cygnus" && ok.count("Anatidae") &&
                                             rule.searchType != searchtype::Goose))
                << s.code << " (" << s.family << ") filed under family entry " << code;
        }
        // The other direction, from the catalogue to the file. A species without a record never
        // appears in the loop above, so it can be noticed only here.
        for (const Species& s : shippedCatalogue().species)
            for (const std::string& f : rule.wholeFamilies)
                if (groupFamily(s) == f) {
                    EXPECT_TRUE(present.count(s.speciesNumber))
                        << s.code << " " << s.englishName << " is missing from the group";
                }
    }
    // The duck and geese windows share the ducks, geese and swans between them.
    std::set<int> waterfowl;
    for (int t : {searchtype::Duck, searchtype::Goose})
        for (const ShippedRecord& r : shippedRecords(*groupBySearchType(t)))
            waterfowl.insert(r.speciesNumber);
    for (const Species& s : shippedCatalogue().species)
        if (s.family == "Anatidae") {
            EXPECT_TRUE(waterfowl.count(s.speciesNumber)) << s.code;
        }
}

// A size entry must fit the species' length range in Info.dat, and the class of its middle
// length must be among its records. Bounds are inclusive: a bird of 14 to 16 in may be called
// small or medium where the classes meet at 14.
struct SizeRule {
    int searchType;
    int criterion;
    // One more bound than there are classes. With {0, 14, 30, 1000}, class 1 is 0 to 14, class 2
    // is 14 to 30 and class 3 is 30 to 1000.
    std::vector<double> bounds;  // class c (1..) spans bounds[c-1] .. bounds[c]
};

// Compares the size codes of five groups with the lengths that the program shows for each species,
// so that a search by size does not contradict its own account of the bird.
TEST_F(ShippedFieldMarks, SizeEntriesAgreeWithTheSpeciesLength) {
    FileError error;
    const auto info =
        readAllRecords<SpeciesInfoRecord>(dataPath(programDir(), files::SpeciesInfo), &error);
    ASSERT_TRUE(info) << error.message();
    // Stands in for the open upper end of the largest class. It has to be greater than any length
    // in Info.dat.
    const double inf = 1000;
    const std::vector<SizeRule> rules = {
        {searchtype::Prey, 1, {0, 14, 30, inf}}, {searchtype::Gull, 1, {0, 14, 30, inf}},
        {searchtype::Perching, 5, {0, 14, inf}}, {searchtype::Owl, 1, {0, 10.5, 19, inf}},
        {searchtype::Tree, 1, {0, 8, 11, inf}},
    };
    for (const SizeRule& rule : rules) {
        const GroupInfo& g = *groupBySearchType(rule.searchType);
        SCOPED_TRACE(g.file);
        // Gathers the sizes of all records of a species first, because a bird between two classes
        // may have a record in each, and the check on its usual length needs them together.
        std::map<int, std::set<int>> classes;  // species number -> size classes on record
        for (const ShippedRecord& r : shippedRecords(g))
            classes[r.speciesNumber].insert(r.marks[static_cast<size_t>(rule.criterion)]);
        for (const auto& [number, sizes] : classes) {
            const Species& s = *bySpeciesNumber(number);
            // Info.dat is ordered by data record and not by species number, so the number goes
            // through the catalogue first. at() throws if the file is shorter than the catalogue,
            // instead of reading past its end.
            const SpeciesInfoRecord& rec = info->records.at(static_cast<size_t>(s.dataRecord - 1));
            if (rec.maxSize <= 0) continue;  // no account yet
            for (int c : sizes) {
                // Protects the two lookups in bounds below, where c - 1 must not fall under 0. It
                // also means that a record of these groups may not leave the size open, as 0 is
                // refused.
                ASSERT_TRUE(c >= 1 && c < static_cast<int>(rule.bounds.size())) << s.code;
                // True when the length range and the class overlap or touch. A bird of prey of 13
                // to 17 in passes as class 1, since 13 <= 14, and as class 2, since 17 >= 14, but
                // not as class 3, since 17 < 30.
                EXPECT_TRUE(rec.maxSize >= rule.bounds[c - 1] && rec.minSize <= rule.bounds[c])
                    << s.code << " " << rec.minSize << "-" << rec.maxSize << " in is not class "
                    << c;
            }
            // The bird of 13 to 17 in has its middle at 15, in class 2 alone. A record of class 1
            // may stand beside that one but not replace it. A middle of exactly 14 would be
            // content with either.
            const double middle = (rec.minSize + rec.maxSize) / 2;
            bool typical = false;
            for (int c : sizes)
                typical = typical || (middle >= rule.bounds[c - 1] && middle <= rule.bounds[c]);
            EXPECT_TRUE(typical) << s.code << " has no record in the class of its usual length "
                                 << middle << " in";
        }
    }
}

// Birds as a birder saw and described them, searched with the program's own engine in the
// region where they were seen, every season on, vagrants and very rare birds left out (the
// shipped default options). The true species must be listed, and the list must be short.
struct Sighting {
    // The observation in plain words, shown when a test fails. It is not searched; only the marks
    // below are.
    const char* seen;
    // Full name as findRegionByName knows it. An unknown region ends the test.
    const char* region;
    int searchType;
    const char* marks;  // as in the field-mark sources: Label=Entry | Label=Entry
    // The four-letter code of the right answer, which is looked up in the shipped catalogue.
    const char* species;
};

// The table stands in a function so that it is built on first use. The using directive inside lets
// the rows write Prey for searchtype::Prey without spreading those short names over the file.
const std::vector<Sighting>& sightings() {
    using namespace searchtype;
    // A species may appear several times in different plumages, as the bald eagle does with a
    // white head and again as a mottled brown bird. Each line is a search of its own and must be
    // met by a single record of the species. A new line has to use the exact entry texts of its
    // window and should name only marks that its description supports.
    static const std::vector<Sighting> table = {
        {"hawk on a roadside pole, brown back, pale belly, rusty tail", "Ontario", Prey,
         "Size=Medium (15-30 in) | Upper Parts=Brown | Under Parts=Light | Tail=Rusty", "RTHA"},
        {"little falcon on a wire, rusty back, two black face stripes", "Texas", Prey,
         "Size=Small ( < 14 in) | Upper Parts=Rusty | Head=Black Face Stripes", "AMKE"},
        {"eagle with white head and white tail", "Alaska", Prey,
         "Size=Large ( > 30 in) | Head=Whitish | Tail=White", "BAEA"},
        {"hawk plunging feet first into a lake for a fish", "Maine", Prey,
         "Under Parts=Light | Special=Dives in Water", "OSPR"},
        {"gray hawk coursing low over a marsh, white rump", "Saskatchewan", Prey,
         "Upper Parts=Grey | Special=White Rump", "NOHA"},
        {"soaring vulture with a red head", "Virginia", Prey, "Head=Red | Family=Vultures", "TUVU"},
        {"white kite hovering, black shoulders", "California", Prey,
         "Upper Parts=Grey | Tail=White | Special=Black Wing Patch", "WTKI"},
        {"crow-sized hawk at the feeder, gray back, barred orange breast, dark cap", "Pennsylvania",
         Prey, "Size=Medium (15-30 in) | Upper Parts=Grey | Under Parts=Rusty | Head=Black Crown",
         "COHA"},
        {"hawk with reddish shoulders and an orange breast", "Florida", Prey,
         "Under Parts=Rusty | Special=Rusty Shoulders", "RSHA"},
        {"pale brown falcon with dark armpits", "Colorado", Prey,
         "Upper Parts=Brown | Special=Black Wing Patch | Family=Falcons, Caracaras", "PRFA"},
        {"winter hawk with black wrist patches and a white tail base", "Minnesota", Prey,
         "Tail=White | Special=Black Wing Patch", "RLHA"},
        {"drake with a green head and a white neck ring", "Ontario", Duck,
         "Head Color=Green | Other Marks=White Collar", "MALL"},
        {"little black-and-white duck, big white patch on the head", "British Columbia", Duck,
         "Body Color=Dark Back, Whitish Sides | Head marks=Large White Patch", "BUFF"},
        {"diving duck, round white spot by the bill, greenish head", "Michigan", Duck,
         "Head Color=Green | Head marks=White Spot Below Eye", "COGO"},
        {"chestnut-headed diver, black breast, white back", "Maryland", Duck,
         "Body Color=Dark Breast, Whitish Sides | Head Color=Rusty", "CANV"},
        {"duck with stiff tail cocked up, white cheeks, blue bill", "Utah", Duck,
         "Head marks=White Face | Bill Color=Blue | Other Marks=Tail Cocked Vertical", "RUDU"},
        {"brown-headed duck with a long pointed tail", "New Mexico", Duck,
         "Head Color=Brown | Other Marks=Long Pointed Tail", "NOPI"},
        {"loon with a red throat and a gray head", "Alaska", Duck,
         "Head Color=Gray | Head marks=Rusty Throat | Family=Loons", "RTLO"},
        {"black water bird with a white bill, pumping its head", "Iowa", Duck,
         "Bill Color=White with Dark Band | Family=Coots, Gallinules", "AMCO"},
        {"whistling duck with a black belly and a red bill", "Texas", Duck,
         "Body Color=Tawny Breast, Black Belly | Bill Color=Red", "BBWD"},
        {"grebe with golden tufts behind the eye on a black head", "North Dakota", Duck,
         "Head Color=Black | Other Marks=Ear Tufts | Family=Grebes", "HOGR"},
        {"white goose with black wingtips", "Quebec", Goose, "Body=White with Black Wing Tips",
         "SNGO"},
        {"big goose with a black neck and a white chinstrap", "Ohio", Goose,
         "Head Marks=White Chin Patch", "CANG"},
        {"swan with a black bill and a yellow spot before the eye", "Washington", Goose,
         "Bill Color=Black, Yellow Spot Near Base", "TUSW"},
        {"swan with an orange bill and a black knob", "New York", Goose,
         "Bill Color=Black Knob at Base | Family=Swans", "MUSW"},
        {"quail with a topknot, black face, chestnut flanks streaked white", "Arizona", Ground,
         "Head=Black and White Face | Flanks=Rusty with White Streaks | Special=Head Plumes",
         "GAQU"},
        {"drumming heard deep in the woods", "Vermont", Ground, "Special=Loud Drumming Sound",
         "RUGR"},
        {"long-tailed game bird with a white neck ring", "Iowa", Ground,
         "Head=White Neck Collar | Tail=Long and Pointed", "RNEP"},
        {"nighthawk at dusk with white wing bars", "Manitoba", Ground,
         "Special=White Wing Patch | Family=NightJars", "CONI"},
        {"bird dashing across a desert road, shaggy crest, long tail", "New Mexico", Ground,
         "Head=Bushy crest | Family=Others", "GRRO"},
        {"gull in a parking lot, ringed yellow bill, yellow legs", "Ohio", Gull,
         "Bill Colour=Yellow with Black Ring | Foot Colour=Yellowish", "RBGU"},
        {"small black-hooded gull with a white wedge in the wing", "Ontario", Gull,
         "Size=Small ( < 14 in) | Head=Black | Wing Colour=White Wing Patch", "BOGU"},
        {"tern with a black cap and a red bill with a black tip", "Massachusetts", Gull,
         "Bill Colour=Red with Black Tip | Family=Terns", "COTE"},
        {"huge black seabird with a red throat pouch", "Florida", Gull, "Head=Red Throat Pouch",
         "MAFR"},
        {"huge white bird with black wingtips and an orange bill on a lake", "Saskatchewan", Gull,
         "Size=Large ( > 30 in) | Body Colour=Mainly White | Wing Colour=Black Wing Tips", "AWPE"},
        {"black-and-white bird skimming the water, red bill with a black tip", "Texas", Gull,
         "Body Colour=Dark Above, Light Below | Bill Colour=Red with Black Tip", "BLSK"},
        {"hummingbird with a ruby throat", "Ontario", Hummingbird, "Throat=Red or Orange", "RTHU"},
        {"all-rufous hummingbird", "British Columbia", Hummingbird, "Upper parts=Rusty", "RUHU"},
        {"hummingbird with a purple crown and gorget", "Arizona", Hummingbird,
         "Throat=Purple | Special=Purplish Head", "COHU"},
        {"large owl with ear tufts and yellow eyes", "Wisconsin", Owl,
         "Size=Large | Ear Tufts=Y | Yellow Eyes=Y", "GHOW"},
        {"pale owl with a white heart-shaped face", "California", Owl,
         "Special=White Heart-shaped Face", "BANO"},
        {"owl with dark eyes and ringed facial discs", "Louisiana", Owl,
         "Special=Ringed facial Discs", "BADO"},
        {"tiny owl with black spots on the back of the neck", "Oregon", Owl,
         "Size=Small | Special=Black Nape Spot", "NOPO"},
        {"seabird with a big triangular colourful bill and a white face", "Maine", Perching,
         "Head Features=White Face | Bill Type=Triangular Orange & Yellow", "ATPU"},
        {"cormorant with an orange throat, drying its wings", "Minnesota", Perching,
         "Head Features=Orangish Throat | Other Marks=Perches, Outstretched Wings", "DCCO"},
        {"snake-necked bird drying its wings on a branch", "Florida", Perching,
         "Head Features=Long Thin Neck", "ANHI"},
        {"black seabird with a big white wing patch", "Nova Scotia", Perching,
         "Body Colour=Mainly Dark | Other Marks=White Wing Patch", "BLGU"},
        {"plover with two black breast bands in a field", "Kansas", Shorebird,
         "Shorebird Characteristics=Plovers. Body shape distinctive. Short necks and thick "
         "rounded bills. Legs equal body height. | Shorebird Habitat=Grasslands, Fields, Open "
         "Areas",
         "KILL"},
        {"black oystercatcher on the rocks", "Oregon", Shorebird,
         "Shorebird Characteristics=Oystercatchers. Stocky birds with a flattened red bill. | "
         "Shorebird Habitat=Rocky Shores",
         "BLOY"},
        {"phalarope spinning on a prairie pond", "Alberta", Shorebird,
         "Shorebird Characteristics=Phalaropes. Swimming shorebirds. Slender necks and "
         "needle-like bills. Females brightly colored. | Shorebird Habitat=Shores of Rivers, "
         "Lakes, Ponds",
         "WIPH"},
        {"tall shorebird with bright yellow legs in a marsh", "Ohio", Shorebird,
         "Shorebird Characteristics=Birds with longer legs and straight long bills. Body "
         "length greater than body height. | Shorebird Habitat=Freshwater Marshes, Wet Fields",
         "GRYE"},
        {"woodpecker with an all-red head and big white wing patches", "Illinois", Tree,
         "Head=Solid Red Head | Special=White Wing Patch(Perched)", "RHWO"},
        {"crow-sized black woodpecker with a red crest", "Nova Scotia", Tree,
         "Size=Large | Head=Red on Crown or Throat | Back=Solid Dark Back", "PIWO"},
        {"nuthatch with rusty underparts and a white eyebrow", "New Hampshire", Tree,
         "Head=Dark Crown & white Eyebrow | Underparts=Rusty", "RBNU"},
        {"brown woodpecker with a black bib and spotted belly, white rump in flight", "Nebraska",
         Tree,
         "Back=Brown Barred with Black | Underparts=Black Spotted | Special=Black Chest Patch",
         "NOFL"},
        {"little woodpecker with a white back stripe and a tiny bill", "Ohio", Tree,
         "Size=Small | Back=White Back", "DOWO"},
        {"tall blue-gray heron with a white face", "Michigan", Wader,
         "Body Type=Long Neck & Legs | Body Color=Gray | Family=Herons", "GBHE"},
        {"white egret, black legs with yellow feet", "Florida", Wader,
         "Body Color=White | Leg Color=Dark Legs, Yellow Feet", "SNEG"},
        {"pink bird with a spoon-shaped bill", "Texas", Wader, "Bill Shape=Flattened", "ROSP"},
        {"small marsh bird with a black face and a short yellow bill", "Wisconsin", Wader,
         "Head Color=Black Face | Bill Shape=Short | Bill Color=Yellowish", "SORA"},
        {"tall gray crane with a red forehead", "Nebraska", Wader,
         "Head Color=Red Crown | Family=Cranes", "SACR"},
        {"swallow over a pond", "Georgia", Other, "Families=Swallows", "BARS"},
        {"fish hawk overhead, brown above, white below, black wrist patches", "Florida", Prey,
         "Upper Parts=Brown | Under Parts=Light | Special=Black Wing Patch", "OSPR"},
        {"perched osprey, brown back, dark eye stripe", "Florida", Prey,
         "Upper Parts=Brown | Head=Eye Stripe", "OSPR"},
        {"dark buteo with a rufous tail", "Colorado", Prey,
         "Upper Parts=Dark | Under Parts=Dark | Tail=Rusty", "RTHA"},
        {"small fast brown falcon, streaked below, banded tail", "Alberta", Prey,
         "Size=Small ( < 14 in) | Upper Parts=Brown | Tail=Banded | Family=Falcons, Caracaras",
         "MERL"},
        {"black vulture with a short dark tail", "Georgia", Prey,
         "Upper Parts=Dark | Tail=Dark | Family=Vultures", "BLVU"},
        {"brown duck with a huge spoon bill", "California", Duck, "Bill Color=Spoon-Shaped",
         "NSHO"},
        {"brown duck with a cinnamon crest", "Ontario", Duck,
         "Body Color=Brownish | Head Color=Rusty | Other Marks=Head Plumes, Crest", "HOME"},
        {"white-headed sea duck with a long pointed tail", "Massachusetts", Duck,
         "Head Color=White | Other Marks=Long Pointed Tail", "LTDU"},
        {"slate duck with chestnut sides and white patches on the face", "British Columbia", Duck,
         "Body Color=Dark Back, Rusty sides | Head marks=Multiple White Patches", "HADU"},
        {"small dark goose with a white necklace", "New Jersey", Goose,
         "Head Marks=White Neck Marks", "BRAN"},
        {"goose with black bars on the belly and orange legs", "Texas", Goose,
         "Body=Under Parts Black Barred", "GWFG"},
        {"displaying grouse, spiky tail, white ruff", "Wyoming", Ground,
         "Breast=White | Tail=Long and Pointed", "GRSG"},
        {"summer ptarmigan, brown with white wings, chestnut head", "Alaska", Ground,
         "Body=Brown with White Wings | Head=Rusty face", "WIPT"},
        {"dark gray gull with a red bill", "California", Gull,
         "Body Colour=Mainly Gray | Bill Colour=Red with Black Tip", "HEEG"},
        {"big white seabird plunging, black wingtips", "Nova Scotia", Gull,
         "Size=Large ( > 30 in) | Body Colour=Mainly White | Wing Colour=Black Wing Tips", "NOGA"},
        {"tern with an orange bill and a shaggy crest", "North Carolina", Gull,
         "Head=Black Cap | Bill Colour=Orange-red | Family=Terns", "ROYT"},
        {"hummingbird with a red head and throat", "California", Hummingbird,
         "Special=Solid red Head", "ANHU"},
        {"hummingbird with a black chin and a violet band", "Texas", Hummingbird,
         "Throat=Black & Violet", "BCHU"},
        {"little long-legged owl by a burrow, white chin", "Colorado", Owl,
         "Size=Small | Special=White Chin Stripe", "BUOW"},
        {"huge gray owl with a big ringed face and yellow eyes", "Manitoba", Owl,
         "Size=Large | Colour=Grey | Yellow Eyes=Y | Special=Ringed facial Discs", "GGOW"},
        {"black puffin with a white face and yellow tufts", "Washington", Perching,
         "Head Features=White Face | Other Marks=Head Plumes", "TUPU"},
        {"slender cormorant with a red face", "Alaska", Perching, "Head Features=Red face", "PECO"},
        {"stocky shorebird turning stones on a jetty", "Maine", Shorebird,
         "Shorebird Characteristics=Stocky and short-necked. Shorter legs, body length similar "
         "to body height. Bills short or curved. | Shorebird Habitat=Rocky Shores",
         "RUTU"},
        {"upturned bill sweeping the water of a salt lake", "Utah", Shorebird,
         "Shorebird Characteristics=Long upcurved or downcurved bills. | Shorebird "
         "Habitat=Shores of Rivers, Lakes, Ponds",
         "AMAV"},
        {"woodpecker with a clown face and a black chest", "California", Tree,
         "Head=Dark Crown & White Face | Special=Black Chest Patch", "ACWO"},
        {"sapsucker with an all-red head and breast", "Oregon", Tree,
         "Head=Solid Red Head | Underparts=Red Breast & Yellow Belly", "RBSA"},
        {"little brown bird spiralling up a trunk", "Minnesota", Tree, "Family=Creepers", "BRCR"},
        {"white wader with a red face and a curved red bill", "Florida", Wader,
         "Head Color=Red Face | Bill Shape=Long & Downcurved | Bill Color=Reddish", "WHIB"},
        {"brown wader with white spots and a long drooping bill", "Florida", Wader,
         "Body Color=Brownish | Bill Shape=Long & Downcurved | Family=Other Waders", "LIMP"},
        {"black-and-white wader on very long pink legs", "California", Wader,
         "Body Color=Dark Upper, Light Lower | Leg Color=Pink", "BNST"},
        {"dove on the lawn", "Ontario", Other, "Families=Pigeons, Doves", "MODO"},
        {"cigar with wings twittering over town", "Ohio", Other, "Families=Swifts", "CHSW"},
        {"female duck, mottled brown, orange-and-dark bill, blue speculum", "Ontario", Duck,
         "Body Color=Brownish | Head Color=Brown | Other Marks=Blue Wing Patch", "MALL"},
        {"female diving duck, brown, white ring on the bill", "Ohio", Duck,
         "Body Color=Brownish | Bill Color=White Center Band", "RNDU"},
        {"gray duck with a rusty crested head and a sharp white chin", "Minnesota", Duck,
         "Body Color=Dark Back, Gray Sides | Head Color=Rusty | Head marks=White Throat", "COME"},
        {"winter loon, dark above, white throat", "Maine", Duck,
         "Head marks=White Throat | Family=Loons", "COLO"},
        {"small brown grebe with a banded pale bill", "Florida", Duck,
         "Bill Color=White with Dark Band | Family=Grebes", "PBGR"},
        {"big brown eagle, mottled, no white head", "Alaska", Prey,
         "Size=Large ( > 30 in) | Upper Parts=Brown | Under Parts=Brown", "BAEA"},
        {"young buteo, brown, streaked below, banded tail", "Ohio", Prey,
         "Size=Medium (15-30 in) | Upper Parts=Brown | Under Parts=Light | Tail=Banded", "RTHA"},
        {"small hawk in migration, barred rufous below, broad tail bands", "Pennsylvania", Prey,
         "Size=Small ( < 14 in) | Under Parts=Rusty | Tail=Banded", "BWHA"},
        {"big dark soaring bird with a red head, called large", "Virginia", Prey,
         "Size=Large ( > 30 in) | Head=Red | Family=Vultures", "TUVU"},
        {"winter gull, gray mantle, streaked head, red spot on the bill, pink legs", "New York",
         Gull,
         "Body Colour=White with Gray Mantle | Head=Streaked head | Bill Colour=Yellow with Red "
         "Spot | Foot Colour=Pink/Flesh",
         "HERG"},
        {"black-hooded gull on the beach in summer, dark mantle, dark legs", "New Jersey", Gull,
         "Body Colour=White with Dark Mantle | Head=Black | Foot Colour=Dark", "LAGU"},
        {"winter tern with a white head and a black bill", "Texas", Gull,
         "Head=White | Bill Colour=Dark | Family=Terns", "FOTE"},
        {"black tern over a marsh", "Manitoba", Gull, "Body Colour=Mainly Dark | Family=Terns",
         "BLTE"},
        {"dark jaeger with white wing flashes chasing terns", "North Carolina", Gull,
         "Body Colour=Mainly Dark | Wing Colour=White Wing Patch | Family=Others", "PAJA"},
        {"female hummingbird, green back with rufous, buffy sides", "California", Hummingbird,
         "Upper parts=Green & Rusty | Under Parts=Buffy Belly", "ALHU"},
        {"female hummingbird, green above, white below", "Ontario", Hummingbird,
         "Upper parts=Greenish | Under Parts=Whitish", "RTHU"},
        {"small red owl with ear tufts in a tree hole", "Ohio", Owl,
         "Size=Small | Colour=Rusty | Ear Tufts=Y", "EASO"},
        {"big white owl on a field in winter", "Quebec", Owl, "Size=Large | Colour=White", "SNOW"},
        {"owl hunting over a field at dusk, black wrist patches", "Ontario", Owl,
         "Special=Black patch on Underwing", "SEOW"},
        {"little pale sandpiper running with the waves", "California", Shorebird,
         "Shorebird Characteristics=The Peeps. Smallest of the shorebirds and very similar in "
         "appearance. Difficult to identify. | Shorebird Habitat=Sandy Beaches",
         "SAND"},
        {"stocky gray sandpiper with a drooping bill on a mudflat in winter", "Washington",
         Shorebird,
         "Shorebird Characteristics=Stocky and short-necked. Shorter legs, body length similar "
         "to body height. Bills short or curved. | Shorebird Habitat=Coastal Marshes, Mudflats",
         "DUNL"},
        {"sandpiper teetering on a lake shore", "Michigan", Shorebird,
         "Shorebird Characteristics=Stocky and short-necked. Shorter legs, body length similar "
         "to body height. Bills short or curved. | Shorebird Habitat=Shores of Rivers, Lakes, "
         "Ponds",
         "SPSA"},
        {"gray shorebird on the beach, bold black-and-white wings", "Virginia", Shorebird,
         "Shorebird Characteristics=Birds with longer legs and straight long bills. Body length "
         "greater than body height. | Shorebird Habitat=Sandy Beaches",
         "WILL"},
        {"woodpecker with a barred back and a red crown and nape", "Georgia", Tree,
         "Head=Red on Crown or Throat | Back=Black & White Barred", "RBWO"},
        {"nuthatch with a black cap and a white face", "Ohio", Tree,
         "Head=Dark Crown & White Face | Family=Nuthatches", "WBNU"},
        {"small stocky heron with a chestnut neck", "Maryland", Wader,
         "Body Type=Stocky Build | Head Color=Rusty", "GRHE"},
        {"tall white egret with a yellow bill and black legs", "Florida", Wader,
         "Body Color=White | Bill Color=Yellowish | Leg Color=Dark", "GREG"},
        {"white heron, dark-tipped bill, greenish legs", "Louisiana", Wader,
         "Body Color=White | Bill Color=Dark | Leg Color=Yellowish", "LBHE"},
        {"flock of turkeys crossing a field", "Pennsylvania", Ground, "Family=Others", "WITU"},
        {"quail with a plume running along the road", "Oregon", Ground, "Special=Head Plumes",
         "CAQU"},
    };
    return table;
}

// The criteria the windows would set for `marks`; false when a word is not in the window.
bool chooseMarks(AppState& state, const GroupVocabulary& vocab, const GroupInfo& g,
                 std::string_view marks) {
    // Cuts the text at each '|'. For \"Head=Red | Family=Vultures\" the bar is at index 9, so the
    // items are \"Head=Red \" and \" Family=Vultures\". The blanks around them are left for
    // readMarkChoice to deal with.
    size_t start = 0;
    while (start < marks.size()) {
        size_t end = marks.find('|', start);
        // The last item has no bar behind it and runs to the end of the text. start then becomes
        // size() + 1, which ends the loop.
        if (end == std::string_view::npos) end = marks.size();
        const std::string_view item = marks.substr(start, end - start);
        start = end + 1;
        const MarkChoice choice = readMarkChoice(vocab, item);
        // Leaves at the first item that cannot be read. The items before it have already been
        // applied to the state, so a caller must not go on to search with it.
        if (!choice.ok()) return false;
        applyMarkChoice(state, g.kind, choice);
    }
    return true;
}

// Runs the whole path of the program, from the files through region and group to the search, and
// judges the result by two measures: the right bird is in the list, and the list has at most ten
// names.
TEST_F(ShippedFieldMarks, RealSightingsFindTheirBirdInAShortList) {
    // One state serves all sightings, as in a running program. The species index and the options
    // are set once; the region, the group and the marks are set again for each sighting.
    AppState state;
    state.programDirectory = programDir();
    FileError error;
    ASSERT_TRUE(loadSpeciesIndex(state, &error)) << error.message();
    // All three seasons are on because the sightings give no date. Leaving out vagrants and very
    // rare birds is what keeps the lists short.
    state.includeSummer = state.includeMigrating = state.includeWinter = 1;
    state.includeVagrants = 0;
    state.includeVeryRare = 0;

    // A floor for the table, so that the test cannot pass by having lost its lines. It also makes
    // sure that the median below has something to work on.
    ASSERT_GE(sightings().size(), 40u);
    std::vector<size_t> lengths;
    int found = 0;
    for (const Sighting& s : sightings()) {
        // Put on the trace before anything can fail, so that even an unknown region is reported
        // with the sighting it belongs to.
        SCOPED_TRACE(std::string(s.species) + ": " + s.seen + " (" + s.region + ")");
        const RegionInfo* region = findRegionByName(s.region);
        ASSERT_NE(region, nullptr);
        // The search draws on the region's status table, so this comes before it, like the group
        // and the marks. Each step is fatal on failure, since a search on a half-prepared state
        // would say nothing about the bird.
        ASSERT_TRUE(loadRegionStatus(state, region->code, &error)) << error.message();
        const GroupInfo& g = *groupBySearchType(s.searchType);
        ASSERT_TRUE(loadGroup(state, g, nullptr));
        // False for a word the window does not have, which points at a mistake in the table and
        // not at a failed search. The marks are printed to find it.
        ASSERT_TRUE(chooseMarks(state, *vocabulary(s.searchType), g, s.marks)) << s.marks;

        const std::vector<std::string> names = indexNames(state, runSearch(state));
        const Species* truth = shippedCatalogue().find(s.species);
        ASSERT_NE(truth, nullptr);
        std::vector<std::string> listed;
        // The names are trimmed before they are compared with the catalogue's index name, so that
        // blanks around a listed name do not hide a match.
        for (const std::string& n : names) listed.push_back(trimmed(n));
        const bool hit = std::find(listed.begin(), listed.end(), truth->indexName) != listed.end();
        // Adds 1 for a hit and 0 for a miss, as a bool converts to int.
        found += hit;
        lengths.push_back(listed.size());
        std::string shown;
        // Lists the names one to a line, so that a failure shows what the search offered instead
        // of the expected bird.
        for (const std::string& n : listed) shown += "\n  " + n;
        // Not fatal, so the remaining sightings are still tried and the totals at the end cover
        // the whole table.
        EXPECT_TRUE(hit) << "not among" << shown;
        EXPECT_LE(listed.size(), 10u) << shown;
    }
    // Sorted for the median only. The lengths no longer belong to their sightings after this.
    std::sort(lengths.begin(), lengths.end());
    // The middle value for an odd count and the mean of the two middle ones for an even count.
    // Lengths 1, 2, 3, 6 give (2 + 3) / 2.0 = 2.5, where dividing by an integer 2 would lose the
    // half.
    const double median =
        lengths.size() % 2 ? static_cast<double>(lengths[lengths.size() / 2])
                           : (lengths[lengths.size() / 2 - 1] + lengths[lengths.size() / 2]) / 2.0;
    // A summary for the reader of the log. It decides nothing, but it shows whether a change in
    // the sources made the lists longer while all of them still pass.
    std::cout << "sightings: " << found << " of " << sightings().size()
              << " found; median list length " << median << "\n";
    // Puts the same figures into the XML or JSON report of GoogleTest, where they can be compared
    // from one run to the next.
    RecordProperty("found", found);
    RecordProperty("sightings", static_cast<int>(sightings().size()));
    RecordProperty("medianListLength", std::to_string(median));
}

}  // namespace
}  // namespace featherly::datac
