#include "search/findname.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "search/catalogue.h"

namespace featherly {
namespace {

// Fills the name with blanks to 30 characters; "Jay, Blue" has 9 and gets 21. The name must not be
// longer than 30, since the unsigned subtraction would wrap round to a huge count.
std::string padded(const std::string& name) { return name + std::string(30 - name.size(), ' '); }

class FindNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto [name, record] :
             {std::pair{"Bittern, American", 1}, std::pair{"Gull, Western", 2},
              std::pair{"Jay, Blue", 3}, std::pair{"Jay, Canada", 4},
              std::pair{"Heron, Great Blue", 5}, std::pair{"Bluebird, Eastern", 6},
              std::pair{"Blue Jay", 3}, std::pair{"Tern, Arctic", 7}, std::pair{"Tern, Common", 8},
              std::pair{"Owl, Eastern Screech-", 9}}) {
            SpeciesIndexRecord r;
            r.indexName = padded(name);
            r.dataRecord = static_cast<int16_t>(record);
            state_.speciesIndex.push_back(r);
        }
        state_.formerNames = {{"Gray Jay", 4}};
        codes_ = {{"blja", 3}, {"caja", 4}, {"gbhe", 5}, {"eabl", 6}};
    }
    std::vector<std::string> find(const char* text) {
        return indexNames(state_, findByName(state_, codes_, text));
    }
    AppState state_;
    std::vector<std::pair<std::string, int>> codes_;
};

TEST_F(FindNameTest, PartOfANameACodeOrAFormerName) {
    struct Case {
        const char* text;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"blue", {padded("Jay, Blue"), padded("Heron, Great Blue"), padded("Bluebird, Eastern")}},
        {"  GREAT blue ", {padded("Heron, Great Blue")}},  // English order, any case
        {"Jay, C", {padded("Jay, Canada")}},               // index order
        {"caja", {padded("Jay, Canada")}},                 // a code
        {"gray jay", {padded("Jay, Canada")}},             // a former name
        {"gray", {padded("Jay, Canada")}},                 // part of one
        {"eabl", {padded("Bluebird, Eastern")}},
        {"b", {}},  // too short to mean a bird
        {"owl", {padded("Owl, Eastern Screech-")}},
        {"swan", {}},
        // Word starts first, then the names that hold the text inside a word.
        {"tern",
         {padded("Tern, Arctic"), padded("Tern, Common"), padded("Bittern, American"),
          padded("Gull, Western"), padded("Bluebird, Eastern"), padded("Owl, Eastern Screech-")}},
        {"screech", {padded("Owl, Eastern Screech-")}},
    };
    for (const Case& c : cases) EXPECT_EQ(find(c.text), c.found) << c.text;
}

// The codes come from the one checked reader of taxa.txt: a damaged file gives no codes and
// a message naming it, where the reader it replaced skipped bad lines and went on.
TEST(SpeciesCodes, ReadFromTheSLinesOfTaxa) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("featherly-findname-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "taxa.txt") << "# comment\n"
                                       "S\tBLJA\tCyanocitta cristata\tBlue Jay\t3\t1\n"
                                       "F\tBLJA\tBlue Jay of old\n";
    FileError error;
    auto codes = readSpeciesCodes(dir.string(), &error);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], (std::pair<std::string, int>{"blja", 3}));
    EXPECT_TRUE(readSpeciesCodes((dir / "none").string()).empty());

    std::ofstream(dir / "taxa.txt", std::ios::app) << "S\tBAD\tx\ty\t9999\t2\n";
    codes = readSpeciesCodes(dir.string(), &error);
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(error.message(), (dir / "taxa.txt").string() +
                                   ": line 4: a species line has 6 fields and a four-letter code");

    // A FIFO there is refused at once: Find's own reader of the file waited on it for ever.
    std::filesystem::remove(dir / "taxa.txt");
    ASSERT_EQ(::mkfifo((dir / "taxa.txt").c_str(), 0644), 0);
    EXPECT_TRUE(readSpeciesCodes(dir.string(), &error).empty());
    EXPECT_NE(error.message().find("not a regular file"), std::string::npos) << error.message();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace featherly
