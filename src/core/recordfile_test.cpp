#include "core/recordfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "core/paths.h"
#include "core/records.h"

namespace featherly {
namespace {

class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("featherly-recordfile-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

TEST_F(RecordFileTest, ReadsRecordsAndReportsAPartialTail) {
    std::vector<uint8_t> bytes(2 * 9 + 4, 'x');
    ASSERT_TRUE(writeFileAtomically(path("a.lst"), bytes, nullptr));
    FileError error;
    auto set = readAllRecords<CustomListRecord>(path("a.lst"), &error);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->records.size(), 2u);
    EXPECT_TRUE(set->partial);
}

TEST_F(RecordFileTest, MissingFileNamesThePath) {
    FileError error;
    EXPECT_FALSE(readWholeFile(path("none.dat"), &error));
    EXPECT_EQ(error.systemError, ENOENT);
    EXPECT_NE(error.message().find("none.dat"), std::string::npos);
}

TEST_F(RecordFileTest, RecordAtChecksTheRecordIsWhole) {
    std::vector<uint8_t> bytes(38 * 2 + 10, 0);
    bytes[38] = 'Z';
    ASSERT_TRUE(writeFileAtomically(path("alpha1.dat"), bytes, nullptr));
    std::vector<uint8_t> out;
    FileError error;
    ASSERT_TRUE(readRecordAt(path("alpha1.dat"), 38, 2, out, &error));
    EXPECT_EQ(out[0], 'Z');
    EXPECT_FALSE(readRecordAt(path("alpha1.dat"), 38, 3, out, &error));
    EXPECT_NE(error.reason.find("too short"), std::string::npos);
    EXPECT_FALSE(readRecordAt(path("alpha1.dat"), 38, 0, out, &error));
}

TEST_F(RecordFileTest, AtomicWriteReplacesWithoutLeavingATempFile) {
    ASSERT_TRUE(writeFileAtomically(path("s.cfg"), {1, 2, 3}, nullptr));
    ASSERT_TRUE(writeFileAtomically(path("s.cfg"), {4}, nullptr));
    auto bytes = readWholeFile(path("s.cfg"), nullptr);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, std::vector<uint8_t>{4});
    EXPECT_FALSE(std::filesystem::exists(path("s.cfg.new")));
    FileError error;
    EXPECT_FALSE(writeFileAtomically((dir_ / "no" / "such" / "dir.cfg").string(), {1}, &error));
    EXPECT_EQ(error.systemError, ENOENT);
}

TEST(Paths, JoinWithThePlatformSeparatorKeepingLetterCase) {
    EXPECT_EQ(dataPath("/opt/featherly", "Song.dat"), "/opt/featherly/Song.dat");
    EXPECT_FALSE(executableDirectory().empty());
}

}  // namespace
}  // namespace featherly
