// The account compiler (Info.dat, family.dat, book.dat, page.dat) on small fixtures, and
// the shipped account files of the program directory.
#include "datac/accounts.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/bytes.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "datac/modules.h"

namespace featherly::datac {
namespace {

namespace fs = std::filesystem;

// Each object owns one directory on disk, from its constructor to its destructor. The destructor
// removes it by path with everything inside, so a path taken from path() is good only while the
// object lives.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "featherly-accounts-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place with a unique suffix, which is why the
        // pattern is a writable std::string and not a literal.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The overload that takes an error_code reports a failed removal there instead of
        // throwing; an exception leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void writeFile(const std::string& path, const std::string& text) {
    // A fresh data directory is empty, so the accounts folder comes into being with the first file
    // written there. A directory that already exists is no error.
    fs::create_directories(fs::path(path).parent_path());
    // Binary mode keeps the bytes exactly as given. Opening truncates, so writing the same path
    // again replaces the file, and the temporary stream is closed at the end of the statement,
    // before a compile can read it.
    std::ofstream(path, std::ios::binary) << text;
}

// Three species are enough to show every rule; the hummingbird carries family code 41.
Catalogue threeSpecies() {
    Catalogue c;
    const char* rows[][3] = {{"MALL", "Mallard", "Anas platyrhynchos"},
                             {"RTHU", "Ruby-throated Hummingbird", "Archilochus colubris"},
                             {"BLJA", "Blue Jay", "Cyanocitta cristata"}};
    for (auto& r : rows) {
        Species s;
        // The size is taken before the push_back, so the records count from 1: MALL is 1, RTHU 2,
        // BLJA 3. The tests find them in the output at index 0, 1 and 2.
        s.dataRecord = static_cast<int>(c.species.size()) + 1;
        s.code = r[0];
        s.englishName = r[1];
        s.scientificName = r[2];
        c.byCode[s.code] = s.dataRecord;
        c.species.push_back(s);
    }
    return c;
}

const char* const Header = "code\tmin_in\tmax_in\ttext\n";

std::string goodFamilyTsv() {
    std::string out = "# fixture\nrecord\tgroup\ttext\n";
    for (int r = 1; r <= 11; ++r)
        if (r != 6)
            out += std::to_string(r) + "\t" + familyTextGroup(r) + "\tGroup " + std::to_string(r) +
                   " text.\n";
    return out;
}

const char* const GoodBooks =
    "slot,title\n1,Featherly Field Guide\n2,(free slot 2)\n3,(free slot 3)\n4,(free slot 4)\n"
    "5,(free slot 5)\n";

// A complete set of sources apart from the species accounts, which each test adds with part()
// before it calls run(). A test may replace a source and run again; the output directory stays, so
// the second run meets the files of the first.
struct Fixture {
    TempDir data, out;
    Catalogue catalogue = threeSpecies();
    std::vector<std::string> errors;

    Fixture() {
        writeFile(data.path() + "/accounts/family.tsv", goodFamilyTsv());
        writeFile(data.path() + "/books.csv", GoodBooks);
    }
    void part(const std::string& name, const std::string& body) {
        writeFile(data.path() + "/accounts/" + name, Header + body);
    }
    void run() {
        // The context is built anew for each run, but errors is not cleared here. A test that runs
        // twice checks that the list is empty after the first run, so a later message cannot be
        // mistaken for an earlier one.
        BuildContext ctx{catalogue, data.path(), out.path(), errors};
        buildAccounts(ctx);
    }
    std::string allErrors() const {
        std::string s;
        for (const auto& e : errors) s += e + "\n";
        return s;
    }
    // Reads an output file back as records of type R. An unreadable file marks the test as failed
    // and gives an empty vector without ending the test, so callers assert the size before they
    // index into it.
    template <class R>
    std::vector<R> records(const char* file) const {
        FileError error;
        auto set = readAllRecords<R>(dataPath(out.path(), file), &error);
        EXPECT_TRUE(set) << error.message();
        if (!set) return {};
        EXPECT_FALSE(set->partial) << file;
        return set->records;
    }
};

TEST(StoredText, ConvertsLineBreaksAndLatin1) {
    std::string problem;
    // In C++ source `\\n` is a backslash and the letter n, the two characters an account file
    // holds, and not a real line break.
    EXPECT_EQ(storedText("One.\\nTwo.", problem), std::optional<std::string>("One.\r\nTwo."));
    // A backslash that no n follows is ordinary text, also as the very last character, where there
    // is nothing after it to look at.
    EXPECT_EQ(storedText("a\\b \\", problem), std::optional<std::string>("a\\b \\"));
    // The two UTF-8 bytes C3 A9 encode U+00E9, which Latin-1 stores as the single byte E9.
    EXPECT_EQ(storedText("Caf\xC3\xA9", problem), std::optional<std::string>("Caf\xE9"));

    struct Bad {
        const char* name;
        std::string text;
        const char* problem;
    };
    // Decoded without an overlong check, C1 81 would give 0x41, the letter A, so it has to be
    // refused as malformed. C2 85 is well formed and within the Latin-1 range, but it is a control
    // character, so the message names its code point.
    const Bad bad[] = {{"em dash", "a \xE2\x80\x94 b", "U+2014"},
                       {"curly quote", "\xE2\x80\x9Cx\xE2\x80\x9D", "U+201C"},
                       {"tab", "a\tb", "0x09"},
                       {"raw line break", "a\nb", "0x0A"},
                       {"lone continuation byte", "a\x80", "UTF-8"},
                       {"cut two-byte sequence", "a\xC3", "UTF-8"},
                       {"overlong ASCII", "\xC1\x81", "UTF-8"},
                       {"C1 control", "\xC2\x85", "U+0085"}};
    for (const Bad& b : bad) {
        // Cleared for each case, so that a message left by the previous one cannot satisfy the
        // search below.
        problem.clear();
        EXPECT_FALSE(storedText(b.text, problem)) << b.name;
        EXPECT_NE(problem.find(b.problem), std::string::npos) << b.name << ": " << problem;
    }
}

TEST(BuildAccounts, WritesEveryFileFromGoodSources) {
    Fixture f;
    // The rows are spread over two files to show that the record order follows the catalogue. The
    // hummingbird has equal sizes, the form for a single average, and its quotation marks must
    // come through as plain characters.
    f.part("part1.tsv",
           "# comment\nMALL\t20\t26\tA big duck.\\nMales have a green head.\n"
           "RTHU\t3.5\t3.5\t\"Tiny\" hummingbird.\n");
    f.part("part2.tsv", "BLJA\t11\t12\tA crested jay.\n");
    f.run();
    ASSERT_TRUE(f.errors.empty()) << f.allErrors();

    const auto info = f.records<SpeciesInfoRecord>(files::SpeciesInfo);
    ASSERT_EQ(info.size(), 3u);
    // The stored text is padded with blanks to its full width, hence the trimming before the
    // comparison.
    EXPECT_EQ(trimmedRight(info[0].infoText), "A big duck.\r\nMales have a green head.");
    // 20, 26 and 3.5 have exact float values, so plain equality is enough here.
    EXPECT_EQ(info[0].minSize, 20.0f);
    EXPECT_EQ(info[0].maxSize, 26.0f);
    EXPECT_EQ(trimmedRight(info[1].infoText), "\"Tiny\" hummingbird.");
    EXPECT_EQ(info[1].minSize, info[1].maxSize);
    EXPECT_EQ(trimmedRight(info[2].infoText), "A crested jay.");

    const auto family = f.records<FamilyTextRecord>(files::FamilyText);
    ASSERT_EQ(family.size(), 11u);
    EXPECT_EQ(trimmedRight(family[0].text), "Group 1 text.");
    // Record 6 has no source row but keeps its place in the file as 700 blanks. Without it record
    // 7 would move up from index 6 to index 5.
    EXPECT_EQ(family[5].text, std::string(700, ' '));
    EXPECT_EQ(trimmedRight(family[10].text), "Group 11 text.");

    const auto books = f.records<BookTitleRecord>(files::BookTitles);
    ASSERT_EQ(books.size(), 5u);
    // The title has 21 characters; 29 blanks fill it up to the 50 of the field.
    EXPECT_EQ(books[0].title, "Featherly Field Guide" + std::string(29, ' '));
    EXPECT_EQ(trimmedRight(books[4].title), "(free slot 5)");

    // There is one page record per species, and a first compile leaves every field as 15 blanks.
    const auto pages = f.records<PageRecord>(files::Pages);
    ASSERT_EQ(pages.size(), 3u);
    for (const auto& p : pages)
        for (const auto& field : p.pages) EXPECT_EQ(field, std::string(15, ' '));
}

// Compiling again must not disturb what the later steps rely on: a file whose bytes are the
// same keeps its time (so the guide is not laid out again), and the guide's pages of book 1
// survive while the free slots start blank again.
TEST(BuildAccounts, CompilingAgainKeepsUnchangedFilesAndTheGuidesPages) {
    Fixture f;
    f.part("part1.tsv", "MALL\t20\t26\tA big duck.\nRTHU\t3.5\t3.5\tTiny.\nBLJA\t10\t12\tBlue.\n");
    f.run();
    ASSERT_TRUE(f.errors.empty()) << f.allErrors();
    const std::string info = dataPath(f.out.path(), files::SpeciesInfo);
    // The time is moved ten seconds back, so that a rewrite shows as a different time even when
    // both runs fall within one tick of the file clock.
    const auto infoTime = std::filesystem::last_write_time(info) - std::chrono::seconds(10);
    std::filesystem::last_write_time(info, infoTime);

    auto pages = f.records<PageRecord>(files::Pages);
    ASSERT_EQ(pages.size(), 3u);
    // Field 0 belongs to book slot 1 and field 2 to slot 3. Both values are padded to the 15
    // characters of a field: 2 + 13 and 3 + 12.
    pages[1].pages[0] = "57" + std::string(13, ' ');  // as the guide stores it
    pages[1].pages[2] = "312" + std::string(12, ' ');
    ASSERT_TRUE(
        writeFileAtomically(dataPath(f.out.path(), files::Pages), encodeAll(pages), nullptr));
    f.run();
    ASSERT_TRUE(f.errors.empty()) << f.allErrors();
    EXPECT_EQ(std::filesystem::last_write_time(info), infoTime);
    pages = f.records<PageRecord>(files::Pages);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].pages[0], "57" + std::string(13, ' '));
    // Slot 3 is a free slot, so its 312 is gone after the second run, while the 57 of slot 1 is
    // still there.
    EXPECT_EQ(pages[1].pages[2], std::string(15, ' '));

    // The counterpart to the check above: one changed text must bring a new file time, or the
    // first half would also pass with a compiler that writes the file only once.
    f.part("part1.tsv",
           "MALL\t20\t26\tA big duck, changed.\nRTHU\t3.5\t3.5\tTiny.\nBLJA\t10\t12\tBlue.\n");
    f.run();
    EXPECT_NE(std::filesystem::last_write_time(info), infoTime);
}

TEST(BuildAccounts, TextsOfExactlyTheWidthFitAndLongerOnesFail) {
    Fixture f;
    // 698 characters and one line break: 700 once stored.
    const std::string fits = std::string(349, 'a') + "\\n" + std::string(349, 'b');
    f.part("part1.tsv", "MALL\t20\t26\t" + fits + "\nRTHU\t3\t4\t" + std::string(701, 'c') +
                            "\nBLJA\t11\t12\tJay.\n");
    f.run();
    // Exactly one error: a row refused for its length must not be reported a second time as a
    // species without an account.
    ASSERT_EQ(f.errors.size(), 1u) << f.allErrors();
    EXPECT_NE(f.errors[0].find("part1.tsv:3: RTHU"), std::string::npos) << f.errors[0];
    EXPECT_NE(f.errors[0].find("701 characters"), std::string::npos) << f.errors[0];
}

TEST(BuildAccounts, ReportsEveryFaultyRowWithItsLine) {
    struct Case {
        const char* name;
        std::string row;  // line 2 of part1.tsv, after the header
        const char* message;
    };
    // Each row breaks a single rule. In the size cases 2 lies below 2.5 and 71 above 70, while 26
    // and 20 are both in range, so only their order is wrong. A text of two blanks counts as
    // empty.
    const Case cases[] = {
        {"unknown code", "XXXX\t5\t6\tText.", "part1.tsv:2: unknown species code \"XXXX\""},
        {"too few fields", "MALL\t20\tText.", "part1.tsv:2: expected 4 tab-separated fields"},
        {"size not a number", "MALL\t20in\t26\tText.", "part1.tsv:2: MALL: min_in and max_in"},
        {"size too small", "MALL\t2\t3\tText.", "part1.tsv:2: MALL: sizes must lie within"},
        {"size too large", "MALL\t20\t71\tText.", "part1.tsv:2: MALL: sizes must lie within"},
        {"min above max", "MALL\t26\t20\tText.", "part1.tsv:2: MALL: min_in is larger"},
        {"empty text", "MALL\t20\t26\t  ", "part1.tsv:2: MALL: the text is empty"},
        {"bad character", "MALL\t20\t26\tA \xE2\x80\x94 B", "part1.tsv:2: MALL: the text holds"},
    };
    // The rfind call in the loop tests whether the row starts with MALL. If it does, part2 leaves
    // MALL out, as a second row would be a duplicate; for XXXX part2 supplies it, so that no
    // species is missing.
    for (const Case& c : cases) {
        Fixture f;
        f.part("part1.tsv", c.row + "\n");
        // The other species have sound rows, so that the faulty one is the only complaint.
        f.part("part2.tsv",
               std::string(c.row.rfind("MALL", 0) == 0 ? "" : "MALL\t20\t26\tDuck.\n") +
                   "RTHU\t3\t4\tHummer.\nBLJA\t11\t12\tJay.\n");
        f.run();
        ASSERT_GE(f.errors.size(), 1u) << c.name;
        // The complaint about the row has to be the first one, ahead of the summary of species
        // without an account.
        EXPECT_NE(f.errors[0].find(c.message), std::string::npos) << c.name << ": " << f.errors[0];
        // A row too broken to read also leaves its species without an account; nothing else.
        for (size_t i = 1; i < f.errors.size(); ++i)
            EXPECT_NE(f.errors[i].find("1 species have no account: MALL"), std::string::npos)
                << c.name << "\n"
                << f.allErrors();
    }
}

TEST(BuildAccounts, DuplicateRowsAcrossPartsPointAtBothLines) {
    Fixture f;
    f.part("part1.tsv", "MALL\t20\t26\tFirst.\n");
    f.part("part2.tsv", "RTHU\t3\t4\tHummer.\nBLJA\t11\t12\tJay.\nMALL\t20\t26\tSecond.\n");
    f.run();
    ASSERT_EQ(f.errors.size(), 1u) << f.allErrors();
    EXPECT_NE(f.errors[0].find("part2.tsv:4: MALL has an account already, at "), std::string::npos);
    EXPECT_NE(f.errors[0].find("part1.tsv:2"), std::string::npos);
}

TEST(BuildAccounts, EverySpeciesNeedsItsAccountWhicheverFileHoldsIt) {
    struct Case {
        const char* name;
        const char* second;  // nullptr: one account file only
        const char* error;   // nullptr: complete
    };
    // The missing codes are listed in catalogue order, RTHU before BLJA.
    const Case cases[] = {
        {"one file, two missing", nullptr, "2 species have no account: RTHU BLJA"},
        {"two files, one missing", "RTHU\t3\t4\tHummer.\n", "1 species have no account: BLJA"},
        {"two files, complete", "RTHU\t3\t4\tHummer.\nBLJA\t11\t12\tJay.\n", nullptr},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.part("ducks.tsv", "MALL\t20\t26\tDuck.\n");
        if (c.second) f.part("landbirds.tsv", c.second);
        f.run();
        if (!c.error) {
            EXPECT_TRUE(f.errors.empty()) << c.name << "\n" << f.allErrors();
            EXPECT_EQ(f.records<SpeciesInfoRecord>(files::SpeciesInfo).size(), 3u);
        } else {
            ASSERT_EQ(f.errors.size(), 1u) << c.name << "\n" << f.allErrors();
            EXPECT_NE(f.errors[0].find(c.error), std::string::npos) << f.errors[0];
        }
    }
}

TEST(BuildAccounts, RejectsBadHeadersFamilyTextsAndBookSlots) {
    struct Case {
        const char* name;
        const char* file;  // relative to the data directory
        std::string body;
        const char* message;
    };
    // Appended rows have the line numbers 13 and 7, after the twelve lines of the good family text
    // and the six of the good book list. The list of missing records goes from 5 to 7, since
    // record 6 is not expected to have a text.
    const Case cases[] = {
        {"account header", "accounts/part1.tsv", "code\tmin\tmax\ttext\n", "part1.tsv: the header"},
        {"family record 6", "accounts/family.tsv", goodFamilyTsv() + "6\t\tUnread.\n",
         "family.tsv:13: \"6\" is not a record"},
        {"family wrong group", "accounts/family.tsv", "record\tgroup\ttext\n1\tOwls\tText.\n",
         "record 1 belongs to the group \"Geese, Swans\""},
        {"family record missing", "accounts/family.tsv",
         "record\tgroup\ttext\n1\tGeese, Swans\tText.\n", "no text for record(s) 2, 3, 4, 5, 7"},
        {"book slot twice", "books.csv", std::string(GoodBooks) + "5,Again\n",
         "books.csv:7: slot 5 is given already"},
        {"book slot out of range", "books.csv", "slot,title\n6,Six\n", "books.csv:2: slot must be"},
        {"book title too long", "books.csv", "slot,title\n1," + std::string(51, 't') + "\n",
         "the title has 51 characters"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.part("part1.tsv", "MALL\t20\t26\tDuck.\n");
        // Has to come after the constructor and part(), since it overwrites one of the sources
        // they wrote.
        writeFile(f.data.path() + "/" + c.file, c.body);
        f.run();
        // RTHU and BLJA have no rows in these cases, so other complaints may stand beside the
        // expected one. The search therefore covers all messages, with no count and no fixed
        // position.
        EXPECT_NE(f.allErrors().find(c.message), std::string::npos) << c.name << "\n"
                                                                    << f.allErrors();
    }
    Fixture f;  // a family text of 701 characters
    f.part("part1.tsv", "MALL\t20\t26\tDuck.\n");
    // Record 9 with its right group, but one character over the limit of 700.
    writeFile(f.data.path() + "/accounts/family.tsv",
              "record\tgroup\ttext\n9\tOwls\t" + std::string(701, 'o') + "\n");
    f.run();
    EXPECT_NE(f.allErrors().find("family.tsv:2: the text has 701 characters"), std::string::npos)
        << f.allErrors();
}

// --- The shipped data set -------------------------------------------------------------

std::string programDir() {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    // A std::string must not be built from a null pointer, so an unset variable becomes the empty
    // string, which the tests below turn into a clear failure.
    return dir ? dir : "";
}

// Decodes a whole file of fixed-size records. A wrong file size is noted as a failure but decoding
// goes on; the loop takes whole records only, so leftover bytes at the end are never read past.
// Callers still check the number of records.
template <class R>
std::vector<R> shipped(const char* file, size_t count) {
    FileError error;
    auto bytes = readWholeFile(dataPath(programDir(), file), &error);
    EXPECT_TRUE(bytes) << error.message();
    if (!bytes) return {};
    EXPECT_EQ(bytes->size(), count * R::Size) << file;
    std::vector<R> out;
    for (size_t i = 0; i + R::Size <= bytes->size(); i += R::Size)
        out.push_back(R::decode(bytes->data() + i));
    return out;
}

TEST(ShippedAccounts, FilesHaveTheirRecordCounts) {
    ASSERT_FALSE(programDir().empty()) << "FEATHERLY_PROGRAM_DIR is not set";
    // The literal 727 beside SpeciesCount is deliberate double entry: a change to the constant
    // alone fails here.
    EXPECT_EQ(shipped<SpeciesInfoRecord>(files::SpeciesInfo, SpeciesCount).size(), 727u);
    EXPECT_EQ(shipped<FamilyTextRecord>(files::FamilyText, 11).size(), 11u);
    EXPECT_EQ(shipped<BookTitleRecord>(files::BookTitles, 5).size(), 5u);
    EXPECT_EQ(shipped<PageRecord>(files::Pages, SpeciesCount).size(), 727u);
}

TEST(ShippedAccounts, TextsAndSizesArePlausible) {
    ASSERT_FALSE(programDir().empty()) << "FEATHERLY_PROGRAM_DIR is not set";
    const auto info = shipped<SpeciesInfoRecord>(files::SpeciesInfo, SpeciesCount);
    const auto index = shipped<SpeciesIndexRecord>(files::SpeciesIndex, SpeciesCount);
    ASSERT_EQ(info.size(), 727u);
    ASSERT_EQ(index.size(), 727u);
    // The map points into index, which therefore has to stay alive and unchanged while the map is
    // in use.
    std::map<int, const SpeciesIndexRecord*> byRecord;
    for (const auto& r : index) byRecord[r.dataRecord] = &r;
    // Two index rows with the same data record would share one key and leave the map smaller, so
    // this size shows that all the record numbers differ.
    ASSERT_EQ(byRecord.size(), 727u);

    int written = 0;
    for (int n = 1; n <= SpeciesCount; ++n) {
        // Record numbers count from 1 and the vector from 0, so record n is element n - 1.
        const SpeciesInfoRecord& r = info[static_cast<size_t>(n - 1)];
        const std::string name = trimmed(byRecord[n]->indexName);
        const std::string text = trimmedRight(r.infoText);
        ++written;
        EXPECT_FALSE(text.empty()) << name << " has no account";
        // Both directions are checked, so each CR needs its LF and each LF its CR. The bounds
        // tests come first, which keeps a CR at the end or an LF at the start from reading outside
        // the text.
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << name << ": lone CR";
            } else if (text[i] == '\n') {
                EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << name << ": LF without CR";
            }
        }
        // The limits 2.5 and 70 are themselves allowed, and both are exact as floats, so a species
        // right at a limit passes.
        EXPECT_GE(r.minSize, 2.5f) << name;
        EXPECT_LE(r.maxSize, 70.0f) << name;
        EXPECT_LE(r.minSize, r.maxSize) << name;
        // Hummingbirds: under 5 inches, except the two largest (Rivoli's Hummingbird and
        // Blue-throated Mountain-gem), which standard references put at 5 to 5.25; a size
        // entered in centimetres would be far above this.
        if (byRecord[n]->familyCode == 41) {
            EXPECT_LE(r.maxSize, 5.25f) << name;
        }
    }
    EXPECT_EQ(written, SpeciesCount);
}

TEST(ShippedAccounts, GroupTextsAndBookTitles) {
    ASSERT_FALSE(programDir().empty()) << "FEATHERLY_PROGRAM_DIR is not set";
    const auto family = shipped<FamilyTextRecord>(files::FamilyText, 11);
    ASSERT_EQ(family.size(), 11u);
    for (int r = 1; r <= 11; ++r) {
        const std::string text = trimmed(family[static_cast<size_t>(r - 1)].text);
        // Blank is right for record 6 only. The other ten need more than 200 characters after
        // trimming, so a placeholder line such as those of the fixtures would fail.
        if (r == 6)
            EXPECT_TRUE(text.empty());
        else
            EXPECT_GT(text.size(), 200u) << "family.dat record " << r;
    }
    const auto books = shipped<BookTitleRecord>(files::BookTitles, 5);
    ASSERT_EQ(books.size(), 5u);
    EXPECT_EQ(trimmed(books[0].title), "Featherly Field Guide");
    // Starts at index 1 because slot 1 holds the guide. Only the words are searched for, so the
    // number in the title does not matter.
    for (size_t k = 1; k < 5; ++k)
        EXPECT_NE(books[k].title.find("free slot"), std::string::npos) << books[k].title;
}

}  // namespace
}  // namespace featherly::datac
