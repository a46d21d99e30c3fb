#include "core/recordfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "core/paths.h"
#include "core/records.h"

namespace featherly {
namespace {

// Gives each test an empty directory whose name joins gtest's random seed and the test's name, so
// tests of one run do not meet each other's files. TearDown also runs after a failed ASSERT, so
// the directory goes away then too.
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
    // 22 bytes are two 9-character records and 4 bytes over: the tail must set `partial` without
    // becoming a third record.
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
    // The `error` filled here must carry both the errno, for code that tells a missing file from
    // other failures, and the path, for the person reading the message.
    EXPECT_FALSE(readWholeFile(path("none.dat"), &error));
    EXPECT_EQ(error.systemError, ENOENT);
    EXPECT_NE(error.message().find("none.dat"), std::string::npos);
}

TEST_F(RecordFileTest, RecordAtChecksTheRecordIsWhole) {
    std::vector<uint8_t> bytes(38 * 2 + 10, 0);
    // Byte 38 is the first of record 2, so finding 'Z' at out[0] proves that records count from 1
    // and that the offset is (2 - 1) * 38.
    bytes[38] = 'Z';
    ASSERT_TRUE(writeFileAtomically(path("alpha1.dat"), bytes, nullptr));
    std::vector<uint8_t> out;
    FileError error;
    // No expected count is passed, so the 10 stray bytes at the end do not spoil record 2.
    ASSERT_TRUE(readRecordAt(path("alpha1.dat"), 38, 2, out, &error));
    EXPECT_EQ(out[0], 'Z');
    // Record 3 would start at byte 76, where only 10 of its 38 bytes exist.
    EXPECT_FALSE(readRecordAt(path("alpha1.dat"), 38, 3, out, &error));
    EXPECT_NE(error.reason.find("too short"), std::string::npos);
    EXPECT_FALSE(readRecordAt(path("alpha1.dat"), 38, 0, out, &error));
}

TEST_F(RecordFileTest, AtomicWriteReplacesWithoutLeavingATempFile) {
    ASSERT_TRUE(writeFileAtomically(path("s.cfg"), {1, 2, 3}, nullptr));
    // The second content is shorter on purpose: overwriting in place without truncating would
    // leave {4, 2, 3}.
    ASSERT_TRUE(writeFileAtomically(path("s.cfg"), {4}, nullptr));
    auto bytes = readWholeFile(path("s.cfg"), nullptr);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, std::vector<uint8_t>{4});
    EXPECT_FALSE(std::filesystem::exists(path("s.cfg.new")));
    FileError error;
    // The parent folder does not exist, so creating the temporary file already fails, and its
    // errno must reach the caller.
    EXPECT_FALSE(writeFileAtomically((dir_ / "no" / "such" / "dir.cfg").string(), {1}, &error));
    EXPECT_EQ(error.systemError, ENOENT);
}

// Anything but a regular file in place of a data file is refused at once: a FIFO would block
// every reader for ever, a directory reads as nothing, a huge file would fill the memory.
TEST_F(RecordFileTest, OnlyRegularFilesOfSaneSizeAreRead) {
    ASSERT_EQ(::mkfifo(path("fifo.dat").c_str(), 0600), 0);
    std::filesystem::create_directory(dir_ / "folder.dat");
    { std::ofstream huge(path("huge.dat")); }
    // 2^32 bytes is 64 times the default limit of 2^26. The refusal must come from the size alone,
    // since reading the file would take 4 GiB of memory.
    std::filesystem::resize_file(path("huge.dat"), uint64_t{1} << 32);  // sparse: no disk used
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"fifo.dat", "not a regular file"},
        {"folder.dat", "a folder, not a file"},
        {"huge.dat", "4,294,967,296 bytes long, far larger than it can be"},
    };
    // Puts each odd file before every reader in turn. They all open the same way, so they must
    // give the same reason, and the FIFO would hang the test if one of them waited for a writer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileError error;
        EXPECT_FALSE(readWholeFile(path(c.name), &error));
        EXPECT_EQ(error.path, path(c.name));
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
        std::vector<uint8_t> out;
        EXPECT_FALSE(readRecordAt(path(c.name), 38, 1, out, &error));
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
        int visits = 0;
        EXPECT_FALSE(streamRecords(
            path(c.name), 9, 727, [&](size_t, const uint8_t*, size_t) { ++visits; }, &error));
        // The refusal comes before the first block, so the visitor must not have run at all.
        EXPECT_EQ(visits, 0);
        EXPECT_FALSE(checkRegularFile(path(c.name), &error));
    }
}

TEST_F(RecordFileTest, StreamingVisitsWholeRecordsInOrderAndStopsAtTheLimit) {
    std::vector<uint8_t> bytes;
    for (int n = 0; n < 5000; ++n) bytes.push_back(static_cast<uint8_t>(n % 251));
    bytes.resize(5000 * 38 + 7);  // 5,000 records and a tail
    // Fills each record with its index from 0, modulo 251 so that it fits a byte. This replaces
    // the values pushed above. Record 252 has index 251 and so holds 0 again.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i / 38 % 251);
    ASSERT_TRUE(writeFileAtomically(path("a.dat"), bytes, nullptr));
    size_t expectedNext = 1;
    bool inOrder = true;
    const auto scan = streamRecords(
        path("a.dat"), 38, 4000,
        [&](size_t first, const uint8_t* records, size_t count) {
            inOrder = inOrder && first == expectedNext;
            // Record number first + i counts from 1 while the stored index counts from 0, hence
            // the - 1.
            for (size_t i = 0; i < count; ++i)
                inOrder = inOrder && records[i * 38] == (first + i - 1) % 251;
            expectedNext = first + count;
        },
        nullptr);
    ASSERT_TRUE(scan);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(expectedNext, 4001u);  // records beyond the limit are not read
    // This count comes from the file's length, 190,007 bytes, not from the records visited, so it
    // shows all 5,000 despite the limit.
    EXPECT_EQ(scan->wholeRecords(), 5000u);
    EXPECT_TRUE(scan->partial());
}

TEST(RecordCountProblem, SaysHowLongTheFileIsAndWhatItShouldHold) {
    // Needs no file: a scan is just a length and a record size. 727 records of 38 bytes make
    // 27,626, the one length that gives no complaint.
    const auto problem = [](uint64_t bytes) { return recordCountProblem({bytes, 38}, 727); };
    EXPECT_EQ(problem(27626), "");
    EXPECT_EQ(problem(0),
              "the file is empty; it should hold 727 records of 38 bytes (27,626 bytes)");
    EXPECT_EQ(problem(1),
              "the file is 1 bytes long (0 whole records and part of another); it "
              "should hold 727 records of 38 bytes (27,626 bytes)");
    // One byte too many: the record count is right, yet the file is still refused, and the message
    // has to say why.
    EXPECT_EQ(problem(27627),
              "the file is 27,627 bytes long (727 whole records and part of "
              "another); it should hold 727 records of 38 bytes (27,626 bytes)");
    // Exactly one record checks the singular "record" and that no partial record is mentioned.
    EXPECT_EQ(problem(38),
              "the file is 38 bytes long (1 whole record); it should hold 727 "
              "records of 38 bytes (27,626 bytes)");
}

// A link planted under the temporary name must not make a save write through it: before the
// mend the save followed it and wrote outside the program directory.
TEST_F(RecordFileTest, AtomicWriteNeverFollowsAPlantedLinkAndReplacesAStaleTempFile) {
    const std::string outside = path("outside.txt");
    {
        std::ofstream out(outside);
        out << "keep me";
    }
    ASSERT_TRUE(writeFileAtomically(path("s.cfg"), {1, 2, 3}, nullptr));
    // The first exclusive open now fails with EEXIST. The save must then unlink the link itself,
    // not its target, and create a fresh file.
    std::filesystem::create_symlink(outside, path("s.cfg.new"));
    FileError error;
    ASSERT_TRUE(writeFileAtomically(path("s.cfg"), {4, 5}, &error)) << error.message();
    EXPECT_EQ(*readWholeFile(outside, nullptr),
              std::vector<uint8_t>({'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    EXPECT_EQ(*readWholeFile(path("s.cfg"), nullptr), std::vector<uint8_t>({4, 5}));
    EXPECT_FALSE(std::filesystem::is_symlink(path("s.cfg")));
    // symlink_status looks at the link rather than through it, so even a link to nothing would
    // count as left behind.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path("s.cfg.new"))));

    // A stale temporary file from a save that was killed is replaced, not appended to.
    {
        std::ofstream stale(path("s.cfg.new"), std::ios::binary);
        stale << "stale bytes from a killed save";
    }
    ASSERT_TRUE(writeFileAtomically(path("s.cfg"), {6}, &error)) << error.message();
    EXPECT_EQ(*readWholeFile(path("s.cfg"), nullptr), std::vector<uint8_t>{6});

    // A settings file that is itself a link ends up a regular file; the link's target is
    // never written.
    std::filesystem::remove(path("s.cfg"));
    std::filesystem::create_symlink(outside, path("s.cfg"));
    ASSERT_TRUE(writeFileAtomically(path("s.cfg"), {7}, &error)) << error.message();
    EXPECT_FALSE(std::filesystem::is_symlink(path("s.cfg")));
    // "keep me" has 7 bytes; a save that went through the link would have left 1. The rename
    // replaces the link under the name instead.
    EXPECT_EQ(readWholeFile(outside, nullptr)->size(), 7u);
}

// A FIFO or a folder where the file goes, or a disk that fills up during the write: the
// writer neither blocks nor leaves the old file cut short.
TEST_F(RecordFileTest, AtomicWriteReplacesAPipeAndKeepsTheOldFileWhenTheDiskIsFull) {
    ASSERT_EQ(::mkfifo(path("out.csv").c_str(), 0644), 0);
    FileError error;
    ASSERT_TRUE(writeFileAtomically(path("out.csv"), std::string_view("a,b\r\n"), &error))
        << error.message();
    EXPECT_TRUE(std::filesystem::is_regular_file(path("out.csv")));
    EXPECT_EQ(readWholeFile(path("out.csv"), nullptr)->size(), 5u);

    std::filesystem::create_directory(path("folder.png"));
    EXPECT_FALSE(writeFileAtomically(path("folder.png"), std::string_view("x"), &error));
    EXPECT_EQ(error.path, path("folder.png"));
    EXPECT_TRUE(std::filesystem::is_directory(path("folder.png")));
    EXPECT_FALSE(std::filesystem::exists(path("folder.png.new")));

    // A full disk, as a file size limit shows it: the write fails part way through.
    const std::string old(3000, 'o');
    ASSERT_TRUE(writeFileAtomically(path("map.png"), old, nullptr));
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = writeFileAtomically(path("map.png"), std::string(5000, 'n'), &error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(error.systemError, EFBIG);
    EXPECT_EQ(readWholeFile(path("map.png"), nullptr)->size(), old.size());
    EXPECT_FALSE(std::filesystem::exists(path("map.png.new")));
}

// A file that gives fewer bytes than its length, as one cut or rewritten while it is read
// does (a file of the kernel's does so always): before the mend the shorter bytes were taken
// as the file, and a status file so read listed too few species without a word.
TEST_F(RecordFileTest, AReadShorterThanTheFileIsDamageNotAShorterFile) {
    const char* shortRead = "/sys/devices/system/cpu/online";  // 4096 bytes long, reads ~5
    struct stat st {};
    ASSERT_TRUE(::stat(shortRead, &st) == 0 && st.st_size > 64)
        << shortRead << ", a kernel file that reads shorter than its length, is not here";
    std::filesystem::create_symlink(shortRead, path("winstat.dat"));
    FileError error;
    EXPECT_FALSE(readWholeFile(path("winstat.dat"), &error));
    EXPECT_NE(error.message().find("winstat.dat: the file changed while it was read"),
              std::string::npos)
        << error.message();
    EXPECT_FALSE(readAllRecords<CustomListRecord>(path("winstat.dat"), &error));
    EXPECT_NE(error.reason.find("changed while it was read"), std::string::npos) << error.reason;
}

TEST(Paths, NamesFromDataFilesArePlainFileNamesOnly) {
    // Dots matter only when they are the whole name, so "x..y" passes while ".." does not.
    for (const char* good : {"001AA", "note1.bmp", "W0727", "a b", "x..y"})
        EXPECT_TRUE(isPlainFileName(good)) << good;
    // The backslash and the drive colon are refused on every platform, and "\x1b[2J" stands for
    // names that begin with a control character.
    for (const char* bad :
         {"", ".", "..", "../etc", "a/b", "/etc", "a\\b", "C:x", "..\\x", "a\nb", "\x1b[2J"})
        EXPECT_FALSE(isPlainFileName(bad)) << bad;
}

TEST_F(RecordFileTest, AFileLiesWithinTheProgramDirectoryOnlyWhenItsRealPathDoes) {
    namespace fs = std::filesystem;
    fs::create_directories(dir_ / "program" / "P0474");
    fs::create_directories(dir_ / "elsewhere");
    std::ofstream(dir_ / "program" / "P0474" / "474AA.bmp") << "x";
    std::ofstream(dir_ / "elsewhere" / "474AF.bmp") << "x";
    fs::create_symlink("P0474/474AA.bmp", dir_ / "program" / "474AA.bmp");
    fs::create_symlink(dir_ / "elsewhere", dir_ / "program" / "P0475");
    fs::create_symlink(dir_ / "program", dir_ / "installed");
    const std::string program = path("program"), installed = path("installed");
    EXPECT_TRUE(liesWithin(program, program + "/P0474/474AA.bmp"));
    EXPECT_TRUE(liesWithin(program, program + "/474AA.bmp"));      // a link inside
    EXPECT_TRUE(liesWithin(installed, installed + "/474AA.bmp"));  // the folder itself a link
    EXPECT_FALSE(liesWithin(program, program + "/P0475/474AF.bmp"));
    EXPECT_FALSE(liesWithin(program, program + "/../elsewhere/474AF.bmp"));
    EXPECT_FALSE(liesWithin(program + "/P04", program + "/P0474/474AA.bmp"));  // not a prefix
    EXPECT_TRUE(liesWithin(program, program + "/missing.bmp"));                // left to the reader
}

TEST(Paths, JoinWithThePlatformSeparatorKeepingLetterCase) {
    // The expected text has '/' as the separator, so this holds on POSIX systems, which the mkfifo
    // test needs as well.
    EXPECT_EQ(dataPath("/opt/featherly", "Song.dat"), "/opt/featherly/Song.dat");
    EXPECT_FALSE(executableDirectory().empty());
}

}  // namespace
}  // namespace featherly
