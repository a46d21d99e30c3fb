/*
 * Checks the readers of book titles and page records against files written to a temporary
 * directory. The fixture gives each test its own empty directory, builds files from encoded
 * records and removes them afterwards. The tests go from whole files to torn, missing and wrongly
 * sized ones, where the readers must report an error and still hand back blank fields of full
 * width. The last test sets a user's copy against the program directory's files and checks which
 * of the two each slot is taken from.
 */
#include "search/books.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/paths.h"
#include "core/userdirs.h"

namespace featherly {
namespace {

class BooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs side by side out of each other's directory;
        // whatever an earlier run left under the same name is cleared before use.
        dir_ = std::filesystem::temp_directory_path() /
               ("featherly-books-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const char* name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(writeFileAtomically(dataPath(dir_.string(), name), bytes, nullptr));
    }
    std::vector<uint8_t> titles(size_t count) {
        std::vector<BookTitleRecord> records(count);
        // Six characters are replaced by six, so the title keeps its stored width. That holds for
        // counts up to 9, as "Book 10" would be one character longer.
        for (size_t i = 0; i < count; ++i)
            records[i].title.replace(0, 6, "Book " + std::to_string(i + 1));
        return encodeAll(records);
    }
    std::filesystem::path dir_;
};

TEST_F(BooksTest, FiveTitlesAsStored) {
    write("book.dat", titles(5));
    const BookTitles books = readBookTitles(dir_.string());
    EXPECT_FALSE(books.error);
    EXPECT_EQ(books.titles[0], "Book 1" + std::string(44, ' '));
    EXPECT_EQ(books.titles[4].substr(0, 6), "Book 5");
}

TEST_F(BooksTest, MissingOrShortBookFileGivesBlankTitlesAndNamesTheFile) {
    const std::string blank(50, ' ');
    BookTitles books = readBookTitles(dir_.string());
    ASSERT_TRUE(books.error);
    EXPECT_NE(books.error->message().find("book.dat"), std::string::npos);
    for (const auto& t : books.titles) EXPECT_EQ(t, blank);

    auto bytes = titles(3);
    // Three titles of 50 bytes less 10 leave 140 bytes, and 140 / 50 gives 2 whole records. The
    // reader keeps those two, leaves the other titles blank and reports the wrong length.
    bytes.resize(bytes.size() - 10);  // the third title is torn
    write("book.dat", bytes);
    books = readBookTitles(dir_.string());
    ASSERT_TRUE(books.error);
    EXPECT_EQ(books.titles[1].substr(0, 6), "Book 2");
    EXPECT_EQ(books.titles[2], blank);
    EXPECT_EQ(books.titles[4], blank);
}

TEST_F(BooksTest, PageRecordOfTheSpeciesOrBlankPages) {
    // Data records count from 1, so pages[1] is the record 2 asked for below.
    std::vector<PageRecord> pages(SpeciesCount);
    pages[1].pages[0] = "145            ";
    pages[1].pages[3] = "Plate 12       ";
    write("page.dat", encodeAll(pages));

    PageLookup found = readPageRecord(dir_.string(), 2);
    EXPECT_FALSE(found.error);
    EXPECT_EQ(found.page.pages[0], "145            ");
    EXPECT_EQ(found.page.pages[1], std::string(15, ' '));
    EXPECT_EQ(found.page.pages[3], "Plate 12       ");

    // The file is whole here; only the record numbers lie outside it, one past the end and two
    // below 1.
    for (int record : {SpeciesCount + 1, 0, -1}) {
        SCOPED_TRACE(record);
        PageLookup missing = readPageRecord(dir_.string(), record);
        ASSERT_TRUE(missing.error);
        EXPECT_NE(missing.error->message().find("page.dat"), std::string::npos);
        for (const auto& p : missing.page.pages) EXPECT_EQ(p, std::string(15, ' '));
    }
    // A page.dat of another length is damaged, whichever record is asked for.
    pages.resize(3);
    write("page.dat", encodeAll(pages));
    EXPECT_TRUE(readPageRecord(dir_.string(), 2).error);
    std::filesystem::remove(dir_ / "page.dat");
    EXPECT_TRUE(readPageRecord(dir_.string(), 1).error);
}

// An installed copy reads the user's slots from the configuration directory; book 1 there is
// as old as the copy, so its title and pages come from the files beside the program.
TEST_F(BooksTest, BookOneComesFromTheProgramDirectoryWhenTheUserHasACopy) {
    const std::filesystem::path program = dir_ / "program", config = dir_ / "config";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(config / "featherly");
    // The empty marker file makes this directory count as an installed copy, the case in which the
    // readers turn to the configuration directory.
    ASSERT_TRUE(writeFileAtomically(dataPath(program.string(), InstalledMarker), std::string_view(),
                                    nullptr));
    const auto titlesWith = [](const char* first, const char* second) {
        std::vector<BookTitleRecord> records(ReferenceBookCount);
        // As many characters go out as come in, so the field keeps its width; an empty text
        // changes nothing.
        records[0].title.replace(0, std::string(first).size(), first);
        records[1].title.replace(0, std::string(second).size(), second);
        return encodeAll(records);
    };
    const auto pagesWith = [](const char* first, const char* second) {
        std::vector<PageRecord> pages(SpeciesCount);
        pages[9].pages[0].replace(0, std::string(first).size(), first);
        pages[9].pages[1].replace(0, std::string(second).size(), second);
        return encodeAll(pages);
    };
    const std::string shipped = program.string(), own = (config / "featherly").string();
    ASSERT_TRUE(writeFileAtomically(dataPath(shipped, "book.dat"),
                                    titlesWith("Guide, second edition", ""), nullptr));
    ASSERT_TRUE(writeFileAtomically(dataPath(shipped, "page.dat"), pagesWith("212", ""), nullptr));
    ASSERT_TRUE(writeFileAtomically(dataPath(own, "book.dat"),
                                    titlesWith("Guide, first edition", "My guide"), nullptr));
    ASSERT_TRUE(writeFileAtomically(dataPath(own, "page.dat"), pagesWith("198", "57"), nullptr));

    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const BookTitles books = readBookTitles(shipped);
    const PageLookup found = readPageRecord(shipped, 10);
    // The shipped files missing while the user's copy is whole: the copy's pages, and the
    // shipped file named.
    std::filesystem::remove(program / "page.dat");
    // The user's copy is read first and succeeds; only the second read, for book 1's pages, fails.
    // The result therefore carries both a page and an error.
    const PageLookup withoutShipped = readPageRecord(shipped, 10);
    // Restored before the checks, since a failing ASSERT below would leave the test early and
    // later tests in this process would see the changed variable.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");

    EXPECT_FALSE(books.error);
    EXPECT_EQ(books.titles[0].substr(0, 21), "Guide, second edition");
    EXPECT_EQ(books.titles[1].substr(0, 8), "My guide");
    EXPECT_FALSE(found.error);
    EXPECT_EQ(found.page.pages[0].substr(0, 3), "212");
    EXPECT_EQ(found.page.pages[1].substr(0, 2), "57");
    ASSERT_TRUE(withoutShipped.error);
    EXPECT_EQ(withoutShipped.error->path, dataPath(shipped, "page.dat"));
    EXPECT_EQ(withoutShipped.page.pages[1].substr(0, 2), "57");
}

}  // namespace
}  // namespace featherly
