#include "core/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using featherly::programDirectoryFor;

namespace {

// A prefix with bin/ and, as each case asks, a data set beside the programs or under share/.
class ProgramDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("featherly-paths-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
    }
    void TearDown() override { fs::remove_all(root_); }
    void touch(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
    std::string bin() const { return (root_ / "bin").string(); }
    fs::path root_;
};

}  // namespace

TEST_F(ProgramDirectoryTest, ABuildTreeOrPortableCopyKeepsItsDataBesideThePrograms) {
    touch(root_ / "bin" / "alpha1.dat");
    fs::create_directories(root_ / "share" /
                           "featherly");  // an installed copy elsewhere is not used
    EXPECT_EQ(programDirectoryFor(bin()), bin());
}

TEST_F(ProgramDirectoryTest, InstalledProgramsFindTheDataSetUnderShare) {
    touch(root_ / "share" / "featherly" / "alpha1.dat");
    EXPECT_EQ(programDirectoryFor(bin()), (root_ / "share" / "featherly").string());
    // Even when the data set is damaged (its index gone), the installed folder is the one named.
    fs::remove(root_ / "share" / "featherly" / "alpha1.dat");
    EXPECT_EQ(programDirectoryFor(bin()), (root_ / "share" / "featherly").string());
}

TEST_F(ProgramDirectoryTest, WithNoDataSetAnywhereTheProgramsOwnFolderIsNamed) {
    EXPECT_EQ(programDirectoryFor(bin()), bin());
}
