#include "regions/regionstatus.h"

#include <gtest/gtest.h>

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

const std::string Blank(9, ' ');

// Field at byte `offset` of record n reads "OOO-NNNN ", so a status names where it came from.
std::string fieldText(size_t offset, size_t n) {
    char text[48];
    std::snprintf(text, sizeof text, "%03zu-%04zu ", offset, n);
    return text;
}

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

std::vector<uint8_t> listBytes(size_t records, size_t extraBytes = 0) {
    std::vector<uint8_t> bytes;
    for (size_t n = 1; n <= records; ++n) {
        char text[48];
        std::snprintf(text, sizeof text, "L%04zu    ", n);
        bytes.insert(bytes.end(), text, text + 9);
    }
    bytes.insert(bytes.end(), extraBytes, 'Z');
    return bytes;
}

std::string listText(size_t n) {
    char text[48];
    std::snprintf(text, sizeof text, "L%04zu    ", n);
    return text;
}

class RegionStatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "featherly-regions-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        state_.programDirectory = dir_.string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    fs::path dir_;
    AppState state_;
};

TEST_F(RegionStatusTest, EveryCodeReadsItsOwnFieldOfEveryRecord) {
    write("winstat.dat", winstatBytes(3));
    for (const RegionInfo& region : fixedRegions()) {
        SCOPED_TRACE(std::string(region.name));
        FileError error;
        ASSERT_TRUE(loadRegionStatus(state_, region.code, &error)) << error.message();
        ASSERT_EQ(state_.regionStatus.size(), 728u);
        for (size_t n = 1; n <= 3; ++n)
            EXPECT_EQ(state_.regionStatus[n], fieldText(region.offset(), n));
        // A file shorter than the catalogue: the species it lacks are blank.
        EXPECT_EQ(state_.regionStatus[4], Blank);
        EXPECT_EQ(state_.regionStatus[727], Blank);
    }
    ASSERT_TRUE(loadRegionStatus(state_, 20, nullptr));  // Dist. of Columbia
    EXPECT_EQ(state_.regionStatus[2], "531-0002 ");
    ASSERT_TRUE(loadRegionStatus(state_, 63, nullptr));  // Canada
    EXPECT_EQ(state_.regionStatus[1], "009-0001 ");
}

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
    for (int code : {65, 99, 100, -3}) {
        state_.regionStatus.assign(728, "CP       ");
        FileError error;
        EXPECT_TRUE(loadRegionStatus(state_, code, &error)) << code;  // winstat.dat is absent
        ASSERT_EQ(state_.regionStatus.size(), 728u);
        for (size_t n = 1; n <= 727; ++n) ASSERT_EQ(state_.regionStatus[n], "") << code << " " << n;
    }
}

TEST_F(RegionStatusTest, LongOrRaggedFilesAreReadOnlyAsFarAsTheCatalogue) {
    // 727 whole records and a spare one: the spare is not read.
    write("winstat.dat", winstatBytes(728));
    ASSERT_TRUE(loadRegionStatus(state_, 62, nullptr));
    EXPECT_EQ(state_.regionStatus.size(), 728u);
    EXPECT_EQ(state_.regionStatus[727], fieldText(0, 727));

    // Two whole records and part of a third: the part counts as missing.
    write("winstat.dat", winstatBytes(2, 300));
    ASSERT_TRUE(loadRegionStatus(state_, 20, nullptr));
    EXPECT_EQ(state_.regionStatus[2], fieldText(531, 2));
    EXPECT_EQ(state_.regionStatus[3], Blank);

    write("winstat.dat", {});
    ASSERT_TRUE(loadRegionStatus(state_, 62, nullptr));
    EXPECT_EQ(state_.regionStatus[1], Blank);
}

TEST_F(RegionStatusTest, MissingWinstatIsReportedAndLeavesEveryStatusBlank) {
    state_.regionStatus.assign(728, "CP       ");
    FileError error;
    EXPECT_FALSE(loadRegionStatus(state_, 62, &error));
    EXPECT_EQ(error.systemError, ENOENT);
    EXPECT_NE(error.message().find("winstat.dat"), std::string::npos);
    for (size_t n = 1; n <= 727; ++n) ASSERT_EQ(state_.regionStatus[n], Blank);
}

TEST_F(RegionStatusTest, CustomListShortLongAndRagged) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t lastRead;  // records 1..lastRead hold the list's text, the rest are blank
    };
    const Case cases[] = {
        {"whole", listBytes(727), 727},
        {"short", listBytes(10), 10},
        {"ragged tail", listBytes(10, 4), 10},
        {"longer than the catalogue", listBytes(800, 3), 727},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("a.lst", c.bytes);
        std::vector<std::string> statuses;
        ASSERT_TRUE(readCustomList(path("a.lst"), statuses, nullptr));
        ASSERT_EQ(statuses.size(), 728u);
        for (size_t n = 1; n <= 727; ++n)
            ASSERT_EQ(statuses[n], n <= c.lastRead ? listText(n) : Blank) << n;
    }
}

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
    ASSERT_TRUE(loadRegionStatus(state_, 5, nullptr));
    state_.regionCode = 5;
    state_.regionName = "Manitoba";
    state_.customListPath = "/old/list.lst";
    state_.customListTitle = "list.lst";
    fs::create_directory(dir_ / "folder.lst");
    const AppState before = state_;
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
        EXPECT_EQ(customListMessage(error, {}), c.message) << c.name;
    }
}

TEST(CustomListMessages, DevicesAndOtherErrors) {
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
    EXPECT_EQ(driveOfPath("/media/usbkey/a.lst", mounts), "/");
    EXPECT_EQ(driveOfPath("/media/usb/../other/a.lst", mounts), "/");
    EXPECT_EQ(driveOfPath("/mnt/my lists/a.lst", mounts), "/mnt/my lists");
    EXPECT_EQ(driveOfPath("c:\\a.lst", mounts), "c");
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

    state_.regionName = "gone.lst";
    state_.customListPath = path("gone.lst");
    EXPECT_EQ(loadCustomList(state_), "Error 53: That file doesn't exist.");
    EXPECT_EQ(state_.regionCode, 62);
    EXPECT_EQ(state_.regionName, "North America");
    EXPECT_EQ(state_.regionStatus[7], fieldText(0, 7));
    EXPECT_EQ(state_.customListPath, path("gone.lst"));  // remembered for the next save

    // A path from an edited settings file that names nothing.
    state_.regionCode = 100;
    state_.customListPath = "";
    EXPECT_EQ(loadCustomList(state_), "Error 53: That file doesn't exist.");
    EXPECT_EQ(state_.regionCode, 62);
}

}  // namespace
}  // namespace featherly
