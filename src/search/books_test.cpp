#include "search/books.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/paths.h"

namespace featherly {
namespace {

class BooksTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    bytes.resize(bytes.size() - 10);  // the third title is torn
    write("book.dat", bytes);
    books = readBookTitles(dir_.string());
    ASSERT_TRUE(books.error);
    EXPECT_EQ(books.titles[1].substr(0, 6), "Book 2");
    EXPECT_EQ(books.titles[2], blank);
    EXPECT_EQ(books.titles[4], blank);
}

TEST_F(BooksTest, PageRecordOfTheSpeciesOrBlankPages) {
    std::vector<PageRecord> pages(SpeciesCount);
    pages[1].pages[0] = "145            ";
    pages[1].pages[3] = "Plate 12       ";
    write("page.dat", encodeAll(pages));

    PageLookup found = readPageRecord(dir_.string(), 2);
    EXPECT_FALSE(found.error);
    EXPECT_EQ(found.page.pages[0], "145            ");
    EXPECT_EQ(found.page.pages[1], std::string(15, ' '));
    EXPECT_EQ(found.page.pages[3], "Plate 12       ");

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

}  // namespace
}  // namespace featherly
