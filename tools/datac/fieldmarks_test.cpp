// The field-mark compiler on small sources, and the shipped group files against the window
// vocabularies, the catalogue and a table of real sightings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <unistd.h>

#include "core/bytes.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "datac/fieldmarks_source.h"
#include "datac/modules.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"

namespace featherly::datac {
namespace {

// A catalogue of four species is enough to exercise every rule of the source format.
Catalogue smallCatalogue() {
    Catalogue c;
    auto add = [&](const char* code, const char* name, int number, int family, int subfamily) {
        Species s;
        s.dataRecord = static_cast<int>(c.species.size()) + 1;
        s.speciesNumber = number;
        s.code = code;
        s.englishName = name;
        s.familyCode = family;
        s.subfamilyCode = subfamily;
        c.byCode[code] = s.dataRecord;
        c.species.push_back(s);
    };
    add("MALL", "Mallard", 3, 16, 0);
    add("YEWA", "Yellow Warbler", 4, 67, 11);
    add("BLJA", "Blue Jay", 1, 49, 0);
    add("SEPL", "Semipalmated Plover", 2, 26, 0);
    return c;
}

struct Compiled {
    std::vector<CompiledMarks> records;
    std::vector<std::string> errors;
};

Compiled compile(int searchType, const std::string& text) {
    Compiled c;
    static const Catalogue catalogue = smallCatalogue();
    c.records = compileFieldMarkSource(catalogue, searchType, text, "test.txt", c.errors);
    return c;
}

TEST(FieldMarkSource, WordsBecomeTheirCodesAtTheirPositions) {
    const Compiled c = compile(searchtype::Duck,
                               "# a comment line\n"
                               "\n"
                               "MALL | Head Color=Green | Body Color=Gray with Black Rump | "
                               "Bill Color=yellow | Duck Types=Surface Feeders | Family=Ducks  # drake\n"
                               "MALL | Body Color=Brownish|Bill Color=Red Spot Near Base\n");
    ASSERT_TRUE(c.errors.empty()) << c.errors.front();
    ASSERT_EQ(c.records.size(), 2u);
    EXPECT_EQ(c.records[0].speciesNumber, 3);
    EXPECT_EQ(c.records[0].marks, (std::vector<int16_t>{0, 11, 1, 0, 1, 0, 3, 1, 0, 0}));
    EXPECT_EQ(c.records[1].marks, (std::vector<int16_t>{0, 17, 0, 0, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(c.records[1].line, 4);

    // 20-byte records: species number, then the nine marks, little-endian.
    const std::vector<uint8_t> bytes = encodeGroupFile(searchtype::Duck, c.records);
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(getInt16(bytes.data()), 3);
    EXPECT_EQ(getInt16(bytes.data() + 2), 11);
    EXPECT_EQ(getInt16(bytes.data() + 2 + 2 * 6), 1);
    EXPECT_EQ(getInt16(bytes.data() + 20 + 2), 17);
}

TEST(FieldMarkSource, OptionsFlagsAndHabitats) {
    const Compiled shore = compile(
        searchtype::Shorebird,
        "SEPL | Shorebird Characteristics=Plovers. Body shape distinctive. Short necks and thick "
        "rounded bills. Legs equal body height. | Shorebird Habitat=Sandy Beaches | "
        "Shorebird Habitat=Coastal Marshes, Mudflats | Shorebird Habitat=Open Ocean, Large Lakes\n");
    ASSERT_TRUE(shore.errors.empty()) << shore.errors.front();
    EXPECT_EQ(shore.records[0].marks, (std::vector<int16_t>{0, 2, 1, 1, 0, 0, 0, 0, 0, 1}));

    const Compiled owl = compile(searchtype::Owl, "BLJA | Ear Tufts=Y | Yellow Eyes=N | Size=Large\n");
    ASSERT_TRUE(owl.errors.empty()) << owl.errors.front();
    EXPECT_EQ(owl.records[0].marks, (std::vector<int16_t>{0, 3, 0, 1, 0, 0, 0, 0, 0, 0}));

    const Compiled other = compile(searchtype::Other, "BLJA | Families=Pigeons,\nSEPL | Families=Swifts\n");
    ASSERT_TRUE(other.errors.empty()) << other.errors.front();
    EXPECT_EQ(other.records[0].marks[1], 3);
    EXPECT_EQ(other.records[1].marks[1], 2);
}

TEST(FieldMarkSource, SongbirdFamilyComesFromTheCatalogue) {
    const Compiled c = compile(searchtype::Songbird,
                               "YEWA | Upperpart Colours/Dominant=Yellow | Underpart Colours/Dominant=Yellow"
                               " | Streaked Lower=Y | Eye Ring=N | Size=Sparrow-sized\n"
                               "BLJA | Crest=Y | Family=\n"  // an empty entry is no entry
                               "BLJA | Crest=Y\n"
                               "YEWA | Family=Warblers\n");
    ASSERT_EQ(c.records.size(), 2u);
    const std::vector<int16_t>& w = c.records[0].marks;
    ASSERT_EQ(w.size(), 35u);
    EXPECT_EQ(w[1], 13);
    EXPECT_EQ(w[7], 13);
    EXPECT_EQ(w[30], 1);
    EXPECT_EQ(w[19], 0);
    EXPECT_EQ(w[33], 2);
    EXPECT_EQ(w[34], 11);  // subfamily code under family 67
    EXPECT_EQ(w[31], 0);
    EXPECT_EQ(c.records[1].marks[21], 1);
    EXPECT_EQ(c.records[1].marks[34], 0);  // jays are in none of the seven families
    // The separated YEWA line is refused for standing apart, the empty Family for its word.
    EXPECT_EQ(c.errors.size(), 2u);

    const std::vector<uint8_t> bytes = encodeGroupFile(searchtype::Songbird, c.records);
    ASSERT_EQ(bytes.size(), 140u);
    EXPECT_EQ(getInt16(bytes.data() + 2 * 34), 11);

    const Compiled wrong = compile(searchtype::Songbird, "YEWA | Family=Vireos\n");
    ASSERT_EQ(wrong.errors.size(), 1u);
    EXPECT_NE(wrong.errors[0].find("test.txt:1: Family does not agree"), std::string::npos);
    EXPECT_TRUE(wrong.records.empty());
}

struct BadSource {
    const char* name;
    int searchType;
    const char* text;
    const char* message;  // part of the one error expected
};

class FieldMarkSourceErrors : public ::testing::TestWithParam<BadSource> {};

TEST_P(FieldMarkSourceErrors, NameFileLineAndCause) {
    const BadSource& b = GetParam();
    const Compiled c = compile(b.searchType, b.text);
    ASSERT_EQ(c.errors.size(), 1u) << (c.errors.empty() ? "no error" : c.errors.back());
    EXPECT_NE(c.errors[0].find(b.message), std::string::npos) << c.errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Compiler, FieldMarkSourceErrors,
    ::testing::Values(
        BadSource{"UnknownEntry", searchtype::Duck, "MALL | Head Color=Green\nMALL | Head Color=Teal\n",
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
        BadSource{"RepeatedRecord", searchtype::Duck,
                  "MALL | Head Color=Green\nMALL | head color = green \n",
                  "test.txt:2: repeats the record of MALL at line 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldMarkSource, FileNamesFollowTheGroupFiles) {
    EXPECT_EQ(fieldMarkSourceName(searchtype::Hummingbird), "Hummer.txt");
    EXPECT_EQ(fieldMarkSourceName(searchtype::Songbird), "Song.txt");
    EXPECT_EQ(fieldMarkSourceName(searchtype::Tree), "wood.txt");
    EXPECT_EQ(fieldMarkSourceName(1), "");
}

// The whole module on a temporary data directory: the files it writes and the coverage rule.
class BuildFieldMarks : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("featherly-fieldmarks-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data" / "fieldmarks");
        std::filesystem::create_directories(dir_ / "out");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void writeSource(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "data" / "fieldmarks" / name) << text;
    }
    std::vector<std::string> run() {
        std::vector<std::string> errors;
        BuildContext ctx{catalogue_, (dir_ / "data").string(), (dir_ / "out").string(), errors};
        buildFieldMarks(ctx);
        return errors;
    }
    uintmax_t outSize(const std::string& file) { return std::filesystem::file_size(dir_ / "out" / file); }

    Catalogue catalogue_ = smallCatalogue();
    std::filesystem::path dir_;
};

TEST_F(BuildFieldMarks, WritesEveryGroupFileAndWaitsForAllSourcesBeforeDemandingCoverage) {
    writeSource("ducks.txt", "MALL | Family=Ducks\n");
    writeSource("shore.txt", "SEPL | Shorebird Habitat=Sandy Beaches\nSEPL | Shorebird Habitat=Rocky Shores\n");
    EXPECT_TRUE(run().empty());  // two species are in no group, but sources are still missing
    for (const GroupInfo& g : groups()) EXPECT_TRUE(std::filesystem::exists(dir_ / "out" / g.file)) << g.file;
    EXPECT_EQ(outSize("ducks.dat"), 20u);
    EXPECT_EQ(outSize("shore.dat"), 40u);
    EXPECT_EQ(outSize("Song.dat"), 0u);

    for (const GroupInfo& g : groups())
        if (!std::filesystem::exists(dir_ / "data" / "fieldmarks" / fieldMarkSourceName(g.searchType)))
            writeSource(fieldMarkSourceName(g.searchType), "# nothing yet\n");
    writeSource("Song.txt", "YEWA | Crest=N\n");
    std::vector<std::string> errors = run();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("1 species stand in no bird group"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("BLJA Blue Jay"), std::string::npos);
    EXPECT_EQ(outSize("Song.dat"), 70u);

    writeSource("Song.txt", "YEWA | Crest=N\nBLJA | Crest=Y\n");
    EXPECT_TRUE(run().empty());
}

TEST_F(BuildFieldMarks, ReportsSourceErrorsWithTheirFile) {
    writeSource("gull.txt", "MALL | Size=Huge\n");
    const std::vector<std::string> errors = run();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("fieldmarks/gull.txt:1: ", 0), 0u) << errors[0];
    EXPECT_EQ(outSize("gull.dat"), 0u);
}

}  // namespace
}  // namespace featherly::datac
