/*
 * Checks the loading of regional statuses by writing winstat.dat and list files into a temporary
 * directory and comparing what lands in the AppState with what was written. The byte builders give
 * each record and field a status text computed from its position, so a value read from the wrong
 * offset fails the comparison. The fixture gives each of its tests a fresh directory and state,
 * with programDirectory pointing there, so a test that writes no winstat.dat runs without one. The
 * two message tests outside the fixture write no files and pass hand-made errors, paths and mount
 * lists to the functions.
 */
#include "regions/regionstatus.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/paths.h"
#include "regions/regiontable.h"

namespace featherly {
namespace {

namespace fs = std::filesystem;

// Stands for a species the file lacks or holds wrongly. A region code without a field gives the
// empty string instead, so the checks can tell the two outcomes apart.
const std::string Blank(9, ' ');

// A valid status string of three entries that stands for the number v (below 135^3).
std::string numberedStatus(size_t v) {
    // Five abundances, nine statuses and three qualifiers make 5 * 9 * 3 = 135 different entries,
    // hence the base of the number.
    static const char Abundance[] = "CFURX", Status[] = "PpSsWwTVR", Qualifier[] = "LI-";
    std::string text;
    // Writes v in base 135, lowest digit first. For v = 1001 the first digit is 56, giving U (56 /
    // 27 = 2), P (18 % 9 = 0) and - (56 % 3 = 2); then 7 gives CSI and 0 gives CPL, so the text is
    // UP-CSICPL.
    for (int entry = 0; entry < 3; ++entry, v /= 135) {
        const size_t d = v % 135;
        text += Abundance[d / 27];
        text += Status[d / 3 % 9];
        text += Qualifier[d % 3];
    }
    return text;
}

// The field at byte `offset` of record n, so a status names where it came from.
std::string fieldText(size_t offset, size_t n) { return numberedStatus(offset / 9 * 1000 + n); }

// Lays out whole records of 65 fields of 9 bytes, 585 in all, then extraBytes of filler as an
// incomplete tail. Record numbers must not exceed 1000: fieldText adds them to a thousand per
// field, so record 1001 of field 0 would get the text of record 1 of field 1.
std::vector<uint8_t> winstatBytes(size_t records, size_t extraBytes = 0) {
    std::vector<uint8_t> bytes;
    for (size_t n = 1; n <= records; ++n)
        for (size_t offset = 0; offset < 585; offset += 9) {
            const std::string f = fieldText(offset, n);
            bytes.insert(bytes.end(), f.begin(), f.end());
        }
    bytes.insert(bytes.end(), extraBytes, 'Z');
    return bytes;
}

// The highest number a winstat.dat field gets in these tests is 64 * 1000 + 728, so starting at
// 70000 keeps the list texts distinct from those, and a status left over from the other source
// cannot pass.
std::string listText(size_t n) { return numberedStatus(70000 + n); }

// A list record is the 9-byte status alone with no separator, so 727 records take 6543 bytes.
std::vector<uint8_t> listBytes(size_t records, size_t extraBytes = 0) {
    std::vector<uint8_t> bytes;
    for (size_t n = 1; n <= records; ++n) {
        const std::string text = listText(n);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    bytes.insert(bytes.end(), extraBytes, 'Z');
    return bytes;
}

class RegionStatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in the string it is given, so tmpl must be
        // writable and dir_ may be taken from it only afterwards.
        std::string tmpl = (fs::temp_directory_path() / "featherly-regions-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        state_.programDirectory = dir_.string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Replaces a file of the same name, which lets the loops reuse one name. The stream closes on
    // return, so the bytes are in place for the loader that follows. A directory within the name
    // must already exist.
    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    fs::path dir_;
    AppState state_;
};

// Three records are enough to tell the fields and records apart and also leave the file short, so
// each load returns false while the statuses of records 1 to 3 must still be right.
TEST_F(RegionStatusTest, EveryCodeReadsItsOwnFieldOfEveryRecord) {
    write("winstat.dat", winstatBytes(3));
    for (const RegionInfo& region : fixedRegions()) {
        SCOPED_TRACE(std::string(region.name));
        // A file shorter than the catalogue is damage, told, and read as far as it goes.
        FileError error;
        ASSERT_FALSE(loadRegionStatus(state_, region.code, &error));
        EXPECT_NE(error.message().find("winstat.dat"), std::string::npos);
        // 727 species and the unused element 0.
        ASSERT_EQ(state_.regionStatus.size(), 728u);
        for (size_t n = 1; n <= 3; ++n)
            EXPECT_EQ(state_.regionStatus[n], fieldText(region.offset(), n));
        // The species it lacks are blank.
        EXPECT_EQ(state_.regionStatus[4], Blank);
        // Element 4 is the first without a record and 727 the last, so both ends of the blank
        // stretch are checked.
        EXPECT_EQ(state_.regionStatus[727], Blank);
    }
    // Offsets are spelled out here, so these checks do not rest on region.offset(): code 20 has
    // field 59, at byte 59 * 9 = 531. A null error pointer is accepted even when the file is
    // damaged.
    EXPECT_FALSE(loadRegionStatus(state_, 20, nullptr));  // Dist. of Columbia
    EXPECT_EQ(state_.regionStatus[2], fieldText(531, 2));
    EXPECT_FALSE(loadRegionStatus(state_, 63, nullptr));  // Canada
    EXPECT_EQ(state_.regionStatus[1], fieldText(9, 1));
}

// Code and name are set to a region other than the one loaded, so a loader that wrote them would
// show. Whoever calls loadRegionStatus has to set both itself.
TEST_F(RegionStatusTest, OnlyTheRegionChangesTheStatusesNotCodeOrName) {
    write("winstat.dat", winstatBytes(727));
    state_.regionCode = 5;
    state_.regionName = "Manitoba";
    ASSERT_TRUE(loadRegionStatus(state_, 64, nullptr));
    EXPECT_EQ(state_.regionCode, 5);
    EXPECT_EQ(state_.regionName, "Manitoba");
    EXPECT_EQ(state_.regionStatus[727], fieldText(18, 727));
}

TEST_F(RegionStatusTest, CodesWithoutAFieldGiveEmptyStatusesWithoutTheFile) {
    // 65 is the first code past the table, -3 lies below it and 100 marks a custom list.
    for (int code : {65, 99, 100, -3}) {
        // Old statuses are put in first, so that an element left untouched would be noticed.
        state_.regionStatus.assign(728, "CP       ");
        FileError error;
        EXPECT_TRUE(loadRegionStatus(state_, code, &error)) << code;  // winstat.dat is absent
        ASSERT_EQ(state_.regionStatus.size(), 728u);
        for (size_t n = 1; n <= 727; ++n) ASSERT_EQ(state_.regionStatus[n], "") << code << " " << n;
    }
}

TEST_F(RegionStatusTest, WinstatOfAnyOtherLengthIsReportedAndReadAsFarAsItGoes) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t lastRead;  // records 1..lastRead hold the file's statuses, the rest are blank
        const char* reason;
    };
    // The record counts come from dividing by 585: 728 * 585 = 425,880 and 726 * 585 = 424,710,
    // against the 727 * 585 = 425,295 bytes of a correct file.
    const Case cases[] = {
        {"a spare record", winstatBytes(728), 727, "425,880 bytes long (728 whole records)"},
        {"one byte long", winstatBytes(727, 1), 727, "(727 whole records and part of another)"},
        {"one record short", winstatBytes(726), 726, "424,710 bytes long (726 whole records)"},
        {"one byte short", winstatBytes(727, 0), 726, "(726 whole records and part of another)"},
        {"part of a third record", winstatBytes(2, 300), 2, "(2 whole records and part of"},
        {"empty", {}, 0, "the file is empty; it should hold 727 records of 585 bytes"},
    };
    // Taken by value because one case trims its bytes before they are written.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a complete file and drops its last byte. Record 727 still has its code 20
        // field at bytes 531 to 539, yet its status must be blank: a record that is not whole is
        // not used at all.
        if (std::string(c.name) == "one byte short") c.bytes.pop_back();
        write("winstat.dat", c.bytes);
        state_.regionStatus.assign(728, "CP       ");
        FileError error;
        EXPECT_FALSE(loadRegionStatus(state_, 20, &error));
        EXPECT_EQ(error.path, path("winstat.dat"));
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
        ASSERT_EQ(state_.regionStatus.size(), 728u);
        for (size_t n = 1; n <= 727; ++n)
            ASSERT_EQ(state_.regionStatus[n], n <= c.lastRead ? fieldText(531, n) : Blank) << n;
    }
    // A correct file in the same place loads again after all these failures, so none of them
    // leaves a lasting mark on the state.
    write("winstat.dat", winstatBytes(727));
    EXPECT_TRUE(loadRegionStatus(state_, 20, nullptr));
}

TEST_F(RegionStatusTest, AFieldThatIsNotAStatusIsBlankAndReported) {
    // The file has the right length, so the bad field is the only fault there is to report.
    std::vector<uint8_t> bytes = winstatBytes(727);
    // Record 5's Ontario field (field 10) is garbage with a terminal escape in it.
    const char garbage[] = "\x1b[2Jzz  ";
    // Record 5 starts at 4 * 585 = 2340 and its field 10 lies 90 bytes further. The literal has
    // eight characters, so the ninth byte copied is its terminating zero, which fills the field
    // exactly.
    std::copy(garbage, garbage + 9, bytes.begin() + 4 * 585 + 90);
    write("winstat.dat", bytes);
    FileError error;
    EXPECT_FALSE(loadRegionStatus(state_, 6, &error));
    EXPECT_EQ(state_.regionStatus[5], Blank);
    // The record after the bad one is still read, so one fault does not end the loading.
    EXPECT_EQ(state_.regionStatus[6], fieldText(90, 6));
    EXPECT_NE(error.reason.find("record 5"), std::string::npos) << error.reason;
    EXPECT_NE(error.reason.find("Ontario"), std::string::npos) << error.reason;
    EXPECT_EQ(error.reason.find('\x1b'), std::string::npos) << "raw control byte in the message";
    // Other regions' fields of the same record are not affected.
    EXPECT_TRUE(loadRegionStatus(state_, 7, nullptr));
}

TEST_F(RegionStatusTest, MissingWinstatIsReportedAndLeavesEveryStatusBlank) {
    // If these survived the failed load, the species would go on showing the statuses of the
    // region loaded before.
    state_.regionStatus.assign(728, "CP       ");
    FileError error;
    EXPECT_FALSE(loadRegionStatus(state_, 62, &error));
    EXPECT_EQ(error.systemError, ENOENT);
    EXPECT_NE(error.message().find("winstat.dat"), std::string::npos);
    for (size_t n = 1; n <= 727; ++n) ASSERT_EQ(state_.regionStatus[n], Blank);
}

TEST_F(RegionStatusTest, CustomListIsCheckedWholeAndRefusedNamingTheFault) {
    std::vector<uint8_t> badRecord = listBytes(727);
    std::copy_n("FS-oops  ", 9, badRecord.begin() + 9 * 99);  // record 100
    // 6543 is 727 * 9, so the length is that of a proper list and only the check of the contents
    // can refuse this file.
    std::vector<uint8_t> picture(6543, 0);
    std::copy_n("BM", 2, picture.begin());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;  // empty: accepted
    };
    const Case cases[] = {
        {"whole", listBytes(727), ""},
        {"short", listBytes(10), "(10 whole records)"},
        {"ragged tail", listBytes(10, 4), "(10 whole records and part of another)"},
        {"longer than the catalogue", listBytes(800, 3), "(800 whole records and part"},
        {"one byte long", listBytes(727, 1), "(727 whole records and part of another)"},
        {"empty", {}, "the file is empty"},
        {"a record that is not a status", badRecord, "record 100 holds \"FS-oops  \""},
        {"a picture renamed .lst", picture, "record 1 holds \"BM\\x00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("a.lst", c.bytes);
        // The marker shows that a refused list leaves the vector as it was, and that an accepted
        // one replaces the old contents instead of adding to them.
        std::vector<std::string> statuses{"before"};
        FileError error;
        const bool read = readCustomList(path("a.lst"), statuses, &error);
        if (*c.reason == 0) {
            ASSERT_TRUE(read) << error.message();
            ASSERT_EQ(statuses.size(), 728u);
            for (size_t n = 1; n <= 727; ++n) ASSERT_EQ(statuses[n], listText(n)) << n;
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(statuses, std::vector<std::string>{"before"});
        EXPECT_EQ(error.path, path("a.lst"));
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    }
}

// Title and region name drop the directory, while customListPath keeps the whole path, from which
// loadCustomList reads the list at start-up.
TEST_F(RegionStatusTest, CustomListFromTheMenuBecomesTheRegion) {
    write("Yard list.lst", listBytes(727));
    FileError error;
    ASSERT_TRUE(openCustomList(state_, path("Yard list.lst"), &error)) << error.message();
    EXPECT_EQ(state_.regionCode, 100);
    EXPECT_EQ(state_.customListPath, path("Yard list.lst"));
    EXPECT_EQ(state_.customListTitle, "Yard list.lst");
    EXPECT_EQ(state_.regionName, "Yard list.lst");
    EXPECT_EQ(state_.regionStatus[500], listText(500));
}

TEST_F(RegionStatusTest, UnreadableCustomListFromTheMenuChangesNothing) {
    write("winstat.dat", winstatBytes(727));
    // A real region is loaded first, so the comparison at the end has statuses to lose.
    ASSERT_TRUE(loadRegionStatus(state_, 5, nullptr));
    state_.regionCode = 5;
    state_.regionName = "Manitoba";
    state_.customListPath = "/old/list.lst";
    state_.customListTitle = "list.lst";
    fs::create_directory(dir_ / "folder.lst");
    const AppState before = state_;
    // The three paths fail in different ways: no such file, a directory in place of a file, and a
    // missing directory on the way.
    for (const std::string& bad : {path("missing.lst"), path("folder.lst"), path("none/a.lst")}) {
        SCOPED_TRACE(bad);
        FileError error;
        EXPECT_FALSE(openCustomList(state_, bad, &error));
        EXPECT_EQ(error.path, bad);
        EXPECT_NE(error.systemError, 0);
        EXPECT_EQ(state_.regionCode, before.regionCode);
        EXPECT_EQ(state_.regionName, before.regionName);
        EXPECT_EQ(state_.customListPath, before.customListPath);
        EXPECT_EQ(state_.customListTitle, before.customListTitle);
        EXPECT_EQ(state_.regionStatus, before.regionStatus);
    }
}

TEST_F(RegionStatusTest, StartUpMessagesNameTheFailure) {
    write("plain.lst", listBytes(1));
    fs::create_directory(dir_ / "folder.lst");
    struct Case {
        const char* name;
        std::string path;
        const char* message;
    };
    // A missing file and a missing directory both give ENOENT, so errno alone cannot decide
    // between 53 and 76. A path that goes through the regular file plain.lst gives ENOTDIR instead
    // and must still end up as 76.
    const Case cases[] = {
        {"missing file", path("gone.lst"), "Error 53: That file doesn't exist."},
        {"missing directory", path("gone/a.lst"), "Error 76: That path doesn't exist."},
        {"file used as a directory", path("plain.lst/a.lst"), "Error 76: That path doesn't exist."},
        {"directory chosen as the list", path("folder.lst"), "Error 75 occurred."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> statuses;
        FileError error;
        ASSERT_FALSE(readCustomList(c.path, statuses, &error)) << c.name;
        // The mount list may be empty because none of these failures is a device error, the one
        // kind whose text names a drive.
        EXPECT_EQ(customListMessage(error, {}), c.message) << c.name;
        // At start-up the numbered text comes first, then the file and what is wrong.
        AppState s;
        s.programDirectory = dir_.string();
        s.regionCode = 100;
        s.customListPath = c.path;
        // This directory has no winstat.dat, so the fallback fails as well, yet the message
        // returned must still be about the list.
        const std::string shown = loadCustomList(s);
        // With position 0, rfind can match only at the start, which makes this a prefix test.
        EXPECT_EQ(shown.rfind(c.message, 0), 0u) << shown;
        EXPECT_NE(shown.find(error.message()), std::string::npos) << shown;
    }
}

// The errors are filled in by hand, so no device has to vanish. ENXIO, EIO, ENODEV and ESTALE
// count alike as a device that is not available.
TEST(CustomListMessages, DevicesAndOtherErrors) {
    // /media/usb is the beginning of /media/usb2 as text, so the i/o error case fails if mounts
    // are compared by characters alone.
    const std::vector<std::string> mounts{"/", "/media", "/media/usb", "/media/usb2"};
    struct Case {
        const char* name;
        FileError error;
        const char* message;
    };
    const Case cases[] = {
        {"device gone",
         {"/media/usb/lists/a.lst", "", ENXIO},
         "Error 68: Drive /media/usb: not available."},
        {"i/o error",
         {"/media/usb2/a.lst", "", EIO},
         "Error 68: Drive /media/usb2: not available."},
        {"no device", {"/home/a.lst", "", ENODEV}, "Error 68: Drive /: not available."},
        {"lettered drive", {"D:\\Lists\\a.lst", "", ESTALE}, "Error 68: Drive D: not available."},
        {"permission", {"/home/a.lst", "", EACCES}, "Error 70 occurred."},
        {"name too long", {"/home/a.lst", "", ENAMETOOLONG}, "Error 64 occurred."},
        {"too many files", {"/home/a.lst", "", EMFILE}, "Error 67 occurred."},
        {"anything else", {"/home/a.lst", "", EINVAL}, "Error 75 occurred."},
    };
    for (const Case& c : cases) EXPECT_EQ(customListMessage(c.error, mounts), c.message) << c.name;
}

TEST(CustomListMessages, DriveIsTheInnermostMountHoldingThePath) {
    const std::vector<std::string> mounts{"/", "/media/usb", "/media/usb/inner", "/mnt/my lists"};
    EXPECT_EQ(driveOfPath("/media/usb/inner/x/a.lst", mounts), "/media/usb/inner");
    // A mount matches only where a path component ends, so /media/usb does not hold /media/usbkey.
    EXPECT_EQ(driveOfPath("/media/usbkey/a.lst", mounts), "/");
    // The .. is resolved before matching: the path leads to /media/other/a.lst, which lies outside
    // /media/usb.
    EXPECT_EQ(driveOfPath("/media/usb/../other/a.lst", mounts), "/");
    EXPECT_EQ(driveOfPath("/mnt/my lists/a.lst", mounts), "/mnt/my lists");
    EXPECT_EQ(driveOfPath("c:\\a.lst", mounts), "c");
    // This reads the mount table of the machine running the test, so it needs a readable
    // /proc/self/mounts.
    EXPECT_FALSE(mountPoints().empty());
}

TEST_F(RegionStatusTest, StartUpFallsBackToNorthAmericaAfterAFailedList) {
    write("winstat.dat", winstatBytes(727));
    write("good.lst", listBytes(727));
    state_.regionCode = 100;
    state_.regionName = "good.lst";
    state_.customListPath = path("good.lst");
    EXPECT_EQ(loadCustomList(state_), "");
    EXPECT_EQ(state_.regionCode, 100);
    EXPECT_EQ(state_.regionStatus[7], listText(7));

    // Code 100 and the statuses of the good list are still in the state here, so the checks below
    // show that the fallback replaces them.
    state_.regionName = "gone.lst";
    state_.customListPath = path("gone.lst");
    const std::string message = loadCustomList(state_);
    EXPECT_EQ(message.rfind("Error 53: That file doesn't exist.", 0), 0u) << message;
    EXPECT_NE(message.find(path("gone.lst")), std::string::npos) << message;
    EXPECT_EQ(state_.regionCode, 62);
    EXPECT_EQ(state_.regionName, "North America");
    // North America has field 0, so its status for species 7 is the first 9 bytes of record 7.
    EXPECT_EQ(state_.regionStatus[7], fieldText(0, 7));
    EXPECT_EQ(state_.customListPath, path("gone.lst"));  // remembered for the next save

    // A path from an edited settings file that names nothing: the message says where the
    // empty name came from instead of naming no file.
    state_.regionCode = 100;
    // The earlier fallback left code 62. With 100 set again, the last check of this test proves
    // that a blank path also leads to the fallback.
    state_.customListPath = "";
    const std::string blank = loadCustomList(state_);
    EXPECT_EQ(blank.rfind("Error 53: That file doesn't exist.", 0), 0u) << blank;
    EXPECT_NE(blank.find(path("settings.cfg")), std::string::npos) << blank;
    EXPECT_NE(blank.find("no list file is named"), std::string::npos) << blank;
    EXPECT_EQ(state_.regionCode, 62);
}

TEST_F(RegionStatusTest, ARelativeListPathLiesInTheProgramDirectoryWhateverTheWorkingOne) {
    write("winstat.dat", winstatBytes(727));
    fs::create_directory(dir_ / "lists");
    write("lists/yard.lst", listBytes(727));
    const fs::path before = fs::current_path();
    // The working directory is moved away from the program directory, so a path resolved against
    // it would miss the list.
    fs::current_path(fs::temp_directory_path());
    state_.regionCode = 100;
    state_.customListPath = "lists/yard.lst";
    const std::string message = loadCustomList(state_);
    // The working directory belongs to the whole process, so it is put back before the results are
    // checked and other tests run.
    fs::current_path(before);
    EXPECT_EQ(message, "");
    EXPECT_EQ(state_.regionCode, 100);
    EXPECT_EQ(state_.regionStatus[9], listText(9));
    EXPECT_EQ(customListPathFor("/opt/f", "/home/a.lst"), "/home/a.lst");
    EXPECT_EQ(customListPathFor("/opt/f", "a.lst"), "/opt/f/a.lst");
}

// Opening a FIFO for reading normally waits for a writer, and none comes here, so a loader that
// opened it the plain way would hang this test rather than fail it.
TEST_F(RegionStatusTest, AFifoInPlaceOfAFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(path("winstat.dat").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(path("fifo.lst").c_str(), 0600), 0);
    FileError error;
    EXPECT_FALSE(loadRegionStatus(state_, 62, &error));
    EXPECT_NE(error.reason.find("not a regular file"), std::string::npos) << error.reason;
    std::vector<std::string> statuses;
    EXPECT_FALSE(readCustomList(path("fifo.lst"), statuses, &error));
    EXPECT_EQ(error.path, path("fifo.lst"));
    state_.regionCode = 100;
    state_.customListPath = path("fifo.lst");
    // winstat.dat is a FIFO too, so the fallback has to get past a second one before the message
    // comes back.
    EXPECT_NE(loadCustomList(state_).find("not a regular file"), std::string::npos);
}

}  // namespace
}  // namespace featherly
