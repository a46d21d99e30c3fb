// Filling a reference-book slot from a user's page list.
#include "books/pagelist.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/bytes.h"
#include "core/paths.h"
#include "core/recordfile.h"

namespace featherly::books {
namespace {

namespace fs = std::filesystem;

// Pads the name as the data file holds it. The name must not be longer than NameWidth, or the
// count of blanks wraps round.
SpeciesIndexRecord entry(const std::string& name, int dataRecord) {
    SpeciesIndexRecord r;
    r.indexName = name + std::string(SpeciesIndexRecord::NameWidth - name.size(), ' ');
    r.dataRecord = static_cast<int16_t>(dataRecord);
    return r;
}

// Record numbers differ from positions in the vector, so code that mixed the two up would fail the
// tests. The two gulls differ only by a hyphen, which matching ignores, so that one typed name
// finds both.
std::vector<SpeciesIndexRecord> smallIndex() {
    return {entry("Jay, Blue", 5),
            entry("Jay, Steller's", 6),
            entry("Woodpecker, Am. Three-toed", 7),
            entry("Whistling-Duck, Black-bellied", 1),
            entry("Mallard", 2),
            entry("Gull, Black-headed", 3),
            entry("Gull, Black headed", 4)};
}

TEST(PageList, AcceptsTheFormsAUserTypes) {
    struct Case {
        const char* name;
        std::string line;
        int dataRecord;
        const char* page;
    };
    // The page "Plate 12, p. 44" has exactly 15 characters and so tests the upper limit. The last
    // case is split into pieces because a hex escape takes in every hex digit that follows:
    // "\xA72" would be read as one escape.
    const Case cases[] = {
        {"English name", "Blue Jay,312", 5, "312"},
        {"quoted index name", "\"Jay, Blue\",312", 5, "312"},
        {"unquoted index name", "Jay, Blue,312", 5, "312"},
        {"case and blanks", "  blue   JAY ; 312 ", 5, "312"},
        {"tab, no apostrophe", "Stellers Jay\t313", 6, "313"},
        {"typographic apostrophe", "Steller\xE2\x80\x99s Jay,313", 6, "313"},
        {"abbreviation spelled out", "American Three-toed Woodpecker,200", 7, "200"},
        {"abbreviation as stored", "Woodpecker, Am. Three-toed,200", 7, "200"},
        {"hyphens as blanks", "Black bellied Whistling Duck,10", 1, "10"},
        {"one-word name", "mallard,44-45", 2, "44-45"},
        {"quoted page with a comma", "Mallard,\"44, 46\"", 2, "44, 46"},
        {"page of 15 characters", "Mallard,\"Plate 12, p. 44\"", 2, "Plate 12, p. 44"},
        {"Latin-1 page",
         "Mallard,44 \xC2\xA7"
         "2",
         2,
         "44 \xA7"
         "2"},
    };
    for (const Case& c : cases) {
        const PageList list = parsePageList(c.line + "\n", "my.csv", smallIndex());
        // The text after << is evaluated only when the check fails, so problems[0] is not read
        // from an empty vector.
        EXPECT_TRUE(list.problems.empty()) << c.name << ": " << list.problems[0];
        ASSERT_EQ(list.entries.size(), 1u) << c.name;
        EXPECT_EQ(list.entries[0].dataRecord, c.dataRecord) << c.name;
        EXPECT_EQ(list.entries[0].page, c.page) << c.name;
    }
}

TEST(PageList, SkipsHeaderCommentsBomAndCarriageReturns) {
    // The header follows the byte order mark directly, so it is recognised only once the mark is
    // gone.
    const PageList list = parsePageList(
        "\xEF\xBB\xBFspecies,page\r\n# from my guide\r\n\r\nBlue Jay,312\r\nMallard,44\r\n",
        "my.csv", smallIndex());
    EXPECT_TRUE(list.problems.empty()) << list.problems[0];
    ASSERT_EQ(list.entries.size(), 2u);
    // Exact equality shows that the carriage return of the line did not end up in the page.
    EXPECT_EQ(list.entries[1].page, "44");
}

TEST(PageList, ReadsAListThatIsNotUtf8AsLatin1) {
    // 0xA7 alone is a continuation byte without a lead byte, so the text is not UTF-8 and the byte
    // is kept as it stands.
    const PageList list = parsePageList("Mallard,44\xA7\n", "my.csv", smallIndex());
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(list.entries[0].page, "44\xA7");
}

TEST(PageList, ListsEveryProblemLineInOrder) {
    const PageList list = parsePageList(
        "Blue Jay,312\n"              // 1 fine
        "Blue Jya,313\n"              // 2 unknown
        "Mallard\n"                   // 3 no separator
        "Mallard,\n"                  // 4 no page
        "Mallard,1234567890123456\n"  // 5 too long
        "Blue Jay,314\n"              // 6 given already
        "Black-headed Gull,20\n"      // 7 two species match
        ",20\n"                       // 8 no name
        "Mallard,4\x01"
        "5\n",  // 9 control character
        "my.csv", smallIndex());
    const std::vector<std::string> expected = {
        "my.csv:2: \"Blue Jya\" is not a species of Featherly",
        "my.csv:3: needs a species name and a page, separated by a comma",
        "my.csv:4: no page is given for Mallard",
        "my.csv:5: the page \"1234567890123456\" is longer than 15 characters",
        "my.csv:6: Jay, Blue is given already, at line 1",
        "my.csv:7: \"Black-headed Gull\" matches several species: Gull, Black-headed; Gull, "
        "Black headed",
        "my.csv:8: the species name is missing",
        "my.csv:9: the page \"4\x01"
        "5\" holds a character that cannot be stored",
    };
    // Compares the whole vector, so an extra, missing or misplaced message fails as well.
    EXPECT_EQ(list.problems, expected);
    ASSERT_EQ(list.entries.size(), 1u);
}

TEST(PageList, AnEmptyListIsAProblem) {
    // Neither line gives an entry or a problem, so the message comes from the final check and
    // carries no line number.
    const PageList list = parsePageList("species,page\n# nothing yet\n", "my.csv", smallIndex());
    ASSERT_EQ(list.problems.size(), 1u);
    EXPECT_EQ(list.problems[0], "my.csv: lists no species");
}

TEST(StoredTitle, ChecksLengthAndCharacters) {
    std::string problem;
    EXPECT_EQ(storedTitle("  My Guide  ", problem), "My Guide");
    EXPECT_TRUE(problem.empty());
    // 50 and 51 characters are the two sides of the limit. A refused title comes back empty, with
    // the reason in problem.
    EXPECT_EQ(storedTitle(std::string(50, 'x'), problem), std::string(50, 'x'));
    EXPECT_EQ(storedTitle(std::string(51, 'x'), problem), "");
    EXPECT_NE(problem.find("51 characters"), std::string::npos);
    // The dash is a three-byte sequence, which has no place in the single-byte text.
    EXPECT_EQ(storedTitle("Guide \xE2\x80\x94 2nd", problem), "");
    EXPECT_NE(problem.find("cannot be stored"), std::string::npos);
    EXPECT_EQ(storedTitle("   ", problem), "");
    EXPECT_EQ(problem, "the title is empty");
}

// A program directory with a full index (species 1..727, three of them with real names),
// book.dat and page.dat, where book 3 already has pages for two species.
class ProgramDir : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in the buffer it is given, so the pattern has to be a
        // writable string that ends in them. Each test gets a new directory this way.
        std::string pattern = (fs::temp_directory_path() / "featherly-books-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        std::vector<SpeciesIndexRecord> index;
        for (int n = 1; n <= SpeciesCount; ++n) {
            const std::string name = n == 10   ? "Jay, Blue"
                                     : n == 20 ? "Mallard"
                                     : n == 30 ? "Goose, Canada"
                                               : "Species " + std::to_string(n);
            // Here record n stands at position n - 1, as fillSlot expects of the full index and
            // page.dat.
            index.push_back(entry(name, n));
        }
        write(files::SpeciesIndex, encodeAll(index));
        std::vector<BookTitleRecord> books(5);
        books[0].title = padded("Featherly Field Guide", 50);
        for (size_t k = 1; k < 5; ++k) books[k].title = padded("(free slot)", 50);
        books[2].title = padded("Old Guide", 50);
        write(files::BookTitles, encodeAll(books));
        std::vector<PageRecord> pages(SpeciesCount);
        // A page for every species in book 1 lets a test notice if filling another slot disturbs
        // it.
        for (auto& p : pages) p.pages[0] = padded("7", 15);
        // Position 29 is Goose, Canada and position 9 is Jay, Blue; field 2 is slot 3. A new list
        // that leaves out the goose must clear the first page and replace the second.
        pages[29].pages[2] = padded("old 30", 15);
        pages[9].pages[2] = padded("old 10", 15);
        write(files::Pages, encodeAll(pages));
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up does not fail the
        // test.
        fs::remove_all(dir_, ec);
    }
    static std::string padded(const std::string& s, size_t width) {
        return s + std::string(width - s.size(), ' ');
    }
    void write(const char* file, const std::vector<uint8_t>& bytes) {
        FileError error;
        // ASSERT_TRUE returns from the function it stands in, which therefore has to be void. It
        // ends this helper, not its caller.
        ASSERT_TRUE(writeFileAtomically(dataPath(dir_, file), bytes, &error)) << error.message();
    }
    std::vector<uint8_t> bytes(const char* file) {
        // A file that cannot be read gives an empty vector, which then differs from the contents
        // saved before.
        return readWholeFile(dataPath(dir_, file), nullptr).value_or(std::vector<uint8_t>{});
    }
    std::string list(const std::string& text) {
        const std::string path = dir_ + "/list.csv";
        // The stream is a temporary that is closed at the end of this statement, so the list is
        // complete on disk before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    int run(const std::string& slot, const std::string& title, const std::string& listPath) {
        // Emptied before each run, so that a check in a loop cannot be met by the message of an
        // earlier case.
        out_.str("");
        err_.str("");
        return fillSlot(dir_, slot, title, listPath, out_, err_);
    }

    std::string dir_;
    std::ostringstream out_, err_;
};

TEST_F(ProgramDir, FillsTheSlotAndClearsItsOldPages) {
    // The results are read back from dir_, so the test relies on fillSlot treating this writable
    // directory as a portable copy.
    ASSERT_EQ(run("3", "My Own Guide", list("Blue Jay,312\nMallard,44\n")), 0) << err_.str();
    EXPECT_EQ(out_.str(), "Book 3 is now \"My Own Guide\", with pages for 2 species.\n");

    const auto books = readAllRecords<BookTitleRecord>(dataPath(dir_, files::BookTitles), nullptr);
    ASSERT_TRUE(books);
    EXPECT_EQ(trimmed(books->records[2].title), "My Own Guide");
    EXPECT_EQ(trimmed(books->records[0].title), "Featherly Field Guide");
    EXPECT_EQ(trimmed(books->records[3].title), "(free slot)");

    const auto pages = readAllRecords<PageRecord>(dataPath(dir_, files::Pages), nullptr);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->records.size(), 727u);
    // Records 10 and 20 are at positions 9 and 19. The comparison includes the trailing blanks, as
    // these belong to the stored field.
    EXPECT_EQ(pages->records[9].pages[2], padded("312", 15));
    EXPECT_EQ(pages->records[19].pages[2], padded("44", 15));
    EXPECT_EQ(pages->records[29].pages[2], std::string(15, ' '));  // not in the new list
    for (const auto& p : pages->records) EXPECT_EQ(trimmed(p.pages[0]), "7");
}

TEST_F(ProgramDir, RefusesBadInputAndChangesNothing) {
    struct Case {
        const char* name;
        std::string slot, title, list;
        const char* message;
    };
    // Each case has one fault and is otherwise valid, so the refusal can be traced to it. In the
    // last one the first line is good, which shows that a single bad line holds back the good ones
    // too.
    const Case cases[] = {
        {"slot 1", "1", "Mine", "Blue Jay,1\n", "slot 1 is the Featherly Field Guide"},
        {"slot 6", "6", "Mine", "Blue Jay,1\n", "\"6\" is not a slot"},
        {"slot word", "two", "Mine", "Blue Jay,1\n", "\"two\" is not a slot"},
        {"long title", "2", std::string(51, 't'), "Blue Jay,1\n", "the title has 51 characters"},
        {"bad line", "2", "Mine", "Blue Jay,1\nBlue Jya,2\n", "list.csv:2: \"Blue Jya\" is not"},
    };
    // Taken once before all cases: as no case may change the files, the same bytes must be found
    // after each.
    const auto booksBefore = bytes(files::BookTitles), pagesBefore = bytes(files::Pages);
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.slot, c.title, list(c.list)), 1) << c.name;
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << c.name << ": " << err_.str();
        EXPECT_NE(err_.str().find("Nothing was changed."), std::string::npos) << c.name;
        EXPECT_EQ(bytes(files::BookTitles), booksBefore) << c.name;
        EXPECT_EQ(bytes(files::Pages), pagesBefore) << c.name;
    }
    EXPECT_EQ(run("2", "Mine", dir_ + "/no-such-list.csv"), 1);
    EXPECT_NE(err_.str().find("no-such-list.csv"), std::string::npos) << err_.str();
}

TEST_F(ProgramDir, RefusesADamagedPageFile) {
    auto damaged = bytes(files::Pages);
    // Cuts into the last record, so the file no longer holds a whole number of records.
    damaged.resize(damaged.size() - 10);
    write(files::Pages, damaged);
    EXPECT_EQ(run("2", "Mine", list("Blue Jay,1\n")), 1);
    EXPECT_NE(err_.str().find("page.dat: is damaged"), std::string::npos) << err_.str();
    // The damaged file must be left as it was, neither repaired nor replaced by blank pages.
    EXPECT_EQ(bytes(files::Pages), damaged);
}

}  // namespace
}  // namespace featherly::books
