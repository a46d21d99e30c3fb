/*
 * Checks restoring and saving of settings.cfg against real files in a temporary folder that stands
 * in for the program directory. Most tests write a handmade 420-byte record, restore it into a
 * state, change some fields, save, and then inspect the raw bytes or restore them into a fresh
 * AppState. Byte offsets are written as plain numbers here, so a change of the layout constants
 * shows up as a failure. The fixture redirects XDG_CONFIG_HOME, which the tests of an installed
 * copy depend on.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/bytes.h"
#include "core/paths.h"

namespace featherly {
namespace {

namespace fs = std::filesystem;

// Gives each test its own program directory and configuration directory, and puts the environment
// back afterwards. The "config" folder is only named, not created, so a save there has to make it.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the string must be writable and holds the
        // real folder name afterwards.
        std::string tmpl = (fs::temp_directory_path() / "featherly-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        state_.programDirectory = dir_.string();
        // An installed copy saves into the configuration directory: never the tester's own.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // Copied before setenv runs, because the pointer from getenv may no longer be valid once
        // the variable changes. The separate flag tells an unset variable from one set to nothing,
        // so TearDown can restore either.
        if (old) savedConfigHome_ = old;
        hadConfigHome_ = old != nullptr;
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    }
    void TearDown() override {
        if (hadConfigHome_)
            setenv("XDG_CONFIG_HOME", savedConfigHome_.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(dir_);
    }
    std::string savedConfigHome_;
    bool hadConfigHome_ = false;

    // The copy beside the program. In a test of an installed copy this remains the shipped file,
    // not the one a save writes.
    std::string file() const { return (dir_ / "settings.cfg").string(); }
    void writeFile(const std::vector<uint8_t>& bytes) const {
        std::ofstream out(file(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // An unreadable file gives an empty vector, so callers assert the size of 420 before they
    // index into it.
    std::vector<uint8_t> readFile() const {
        auto bytes = readWholeFile(file(), nullptr);
        return bytes ? *bytes : std::vector<uint8_t>{};
    }

    // A record as another copy of the program may have left it: a state region, a list
    // remembered from earlier, and reserved fields holding bytes that are not text.
    static std::vector<uint8_t> storedRecord() {
        // Starting from blanks gives the text fields their filler; the numbers and the reserved
        // bytes are then laid over it.
        std::vector<uint8_t> b(420, ' ');
        putInt16(&b[0], 0);
        putInt16(&b[2], 1);
        putInt16(&b[4], 0);
        putInt16(&b[6], 1);
        putInt16(&b[8], 1);
        putInt16(&b[10], 0);
        putInt16(&b[12], 3);
        putInt16(&b[14], 30);
        putText(&b[16], 200, "/home/birder/My lists/yard.lst");
        putText(&b[216], 100, "  Maine");
        putInt16(&b[316], -12345);
        b[318] = 0xff;
        b[319] = 0x00;
        // The cast keeps the low 8 bits: byte 320 gets 2240 mod 256 = 192 and byte 321 gets 199.
        // All 100 values differ, so a shifted or swapped byte would be noticed.
        for (size_t i = 320; i < 420; ++i) b[i] = static_cast<uint8_t>(i * 7);
        return b;
    }

    fs::path dir_;
    AppState state_;
};

TEST_F(SettingsTest, RestoreSetsTheGlobalsFromRecordOne) {
    std::vector<uint8_t> twoRecords = storedRecord();
    // Growing to 840 bytes appends 420 Q bytes. An integer taken from that second record would
    // read 0x5151 = 20817, far from the values expected below.
    twoRecords.resize(840, 'Q');  // only record 1 counts
    writeFile(twoRecords);
    // A file of two records is damaged and told as such, but its record 1 is used.
    FileError error;
    EXPECT_FALSE(restoreSettings(state_, &error));
    EXPECT_NE(error.reason.find("840 bytes long"), std::string::npos) << error.reason;
    // These values hold although the call returned false: the record is applied before the file's
    // length is judged.
    EXPECT_FALSE(state_.includeSummer);
    EXPECT_TRUE(state_.includeMigrating);
    EXPECT_FALSE(state_.includeWinter);
    EXPECT_TRUE(state_.includeVagrants);
    EXPECT_TRUE(state_.includeVeryRare);
    EXPECT_EQ(state_.useInches, SizeUnit::Centimetres);
    EXPECT_EQ(state_.referenceBook, 3);
    EXPECT_EQ(state_.regionCode, 30);
    EXPECT_EQ(state_.regionName, "Maine");  // no filler blanks on either side
    EXPECT_EQ(state_.customListPath, "/home/birder/My lists/yard.lst");
}

TEST_F(SettingsTest, SaveThenRestoreRoundTripsAndKeepsReservedBytes) {
    const std::vector<uint8_t> original = storedRecord();
    writeFile(original);
    // The restore fills state_.settings, from which the save below takes the reserved bytes and
    // the remembered path.
    ASSERT_TRUE(restoreSettings(state_, nullptr));

    state_.includeSummer = true;
    state_.includeWinter = true;
    state_.includeVeryRare = false;
    state_.useInches = SizeUnit::Inches;
    state_.referenceBook = 5;
    state_.regionCode = 63;
    state_.regionName = "Canada";
    state_.customListPath = "/elsewhere/new.lst";  // not stored: the region is not a list
    FileError error;
    ASSERT_TRUE(saveSettings(state_, &error)) << error.message();

    const std::vector<uint8_t> saved = readFile();
    ASSERT_EQ(saved.size(), 420u);
    EXPECT_EQ(getInt16(&saved[0]), 1);
    EXPECT_EQ(getInt16(&saved[2]), 1);
    EXPECT_EQ(getInt16(&saved[4]), 1);
    EXPECT_EQ(getInt16(&saved[6]), 1);
    EXPECT_EQ(getInt16(&saved[8]), 0);
    EXPECT_EQ(getInt16(&saved[10]), 1);
    EXPECT_EQ(getInt16(&saved[12]), 5);
    EXPECT_EQ(getInt16(&saved[14]), 63);
    EXPECT_EQ(getText(&saved[216], 100), "Canada" + std::string(94, ' '));
    // With the eight integers and the name checked above, these two comparisons account for all
    // 420 bytes: the path at 16..215 and the reserved part at 316..419.
    EXPECT_TRUE(std::equal(saved.begin() + 16, saved.begin() + 216, original.begin() + 16));
    EXPECT_TRUE(std::equal(saved.begin() + 316, saved.end(), original.begin() + 316));

    // A fresh state shows what the file holds; state_ itself still has the unsaved
    // "/elsewhere/new.lst" in memory.
    AppState next;
    next.programDirectory = state_.programDirectory;
    ASSERT_TRUE(restoreSettings(next, nullptr));
    EXPECT_EQ(next.regionCode, 63);
    EXPECT_EQ(next.regionName, "Canada");
    EXPECT_EQ(next.referenceBook, 5);
    EXPECT_EQ(next.customListPath, "/home/birder/My lists/yard.lst");
    // After a save, the record kept in memory must equal the one a new start reads from disk.
    EXPECT_EQ(next.settings.bytes, state_.settings.bytes);
}

TEST_F(SettingsTest, ACustomListRegionStoresItsPathAndStringsAreCutOrPadded) {
    writeFile(storedRecord());
    ASSERT_TRUE(restoreSettings(state_, nullptr));
    struct Case {
        const char* name;
        std::string path, regionName;
        std::string storedPath, storedName;
    };
    // The path has 1 + 250 + 4 = 255 characters and the field takes 200, so the stored text loses
    // its ".lst". The name is cut from 120 to 100.
    const std::string longPath = "/" + std::string(250, 'p') + ".lst";
    const std::string longName = std::string(120, 'n');
    const Case cases[] = {
        {"short", "/lists/yard.lst", "yard.lst", "/lists/yard.lst" + std::string(185, ' '),
         "yard.lst" + std::string(92, ' ')},
        {"too long", longPath, longName, longPath.substr(0, 200), longName.substr(0, 100)},
    };
    // The order of the cases matters: the over-long path is saved last and is the one expected to
    // remain after the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 100 is the code settingsToSave treats as a custom list; with another code the path would
        // not be stored and the comparison below would fail.
        state_.regionCode = 100;
        state_.customListPath = c.path;
        state_.regionName = c.regionName;
        ASSERT_TRUE(saveSettings(state_, nullptr));
        const std::vector<uint8_t> saved = readFile();
        ASSERT_EQ(saved.size(), 420u);
        EXPECT_EQ(getInt16(&saved[14]), 100);
        EXPECT_EQ(getText(&saved[16], 200), c.storedPath);
        EXPECT_EQ(getText(&saved[216], 100), c.storedName);
    }
    // Back on a fixed region, the last list's path stays in the file.
    state_.regionCode = 20;
    state_.regionName = "Dist. of Columbia";
    state_.customListPath = "/ignored.lst";
    ASSERT_TRUE(saveSettings(state_, nullptr));
    AppState next;
    next.programDirectory = state_.programDirectory;
    ASSERT_TRUE(restoreSettings(next, nullptr));
    EXPECT_EQ(next.regionCode, 20);
    // The cut path comes back, not "/ignored.lst", because region 20 leaves the path field as the
    // last custom list save wrote it.
    EXPECT_EQ(next.customListPath, longPath.substr(0, 200));
}

TEST_F(SettingsTest, MissingEmptyOrShortFileStartsWithTheDefaults) {
    struct Case {
        const char* name;
        bool create;
        size_t length;
    };
    // 419 is one byte less than a record, the longest file that must still be refused.
    const Case cases[] = {{"missing", false, 0}, {"empty", true, 0}, {"short", true, 419}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save at the end of each round creates the file again, so it has to go before the
        // next case, above all before "missing".
        fs::remove(file());
        if (c.create) {
            std::vector<uint8_t> part = storedRecord();
            part.resize(c.length);
            writeFile(part);
        }
        AppState s;
        s.programDirectory = state_.programDirectory;
        // The values set here differ from the defaults, so the checks after the call prove that a
        // failed restore overwrites them and does not merely leave the state alone.
        s.includeSummer = s.includeWinter = false;
        s.includeVeryRare = true;
        s.useInches = SizeUnit::Centimetres;
        s.referenceBook = 4;
        s.regionCode = 30;
        s.regionName = "Maine";
        s.customListPath = "/x.lst";
        FileError error;
        EXPECT_FALSE(restoreSettings(s, &error));
        EXPECT_EQ(error.path, file());
        EXPECT_TRUE(s.includeSummer);
        EXPECT_TRUE(s.includeMigrating);
        EXPECT_TRUE(s.includeWinter);
        EXPECT_FALSE(s.includeVagrants);
        EXPECT_FALSE(s.includeVeryRare);
        EXPECT_EQ(s.useInches, SizeUnit::Inches);
        EXPECT_EQ(s.referenceBook, 1);
        EXPECT_EQ(s.regionCode, 62);
        EXPECT_EQ(s.regionName, "North America");
        EXPECT_EQ(s.customListPath, "");
        // A later save writes a whole, valid record.
        ASSERT_TRUE(saveSettings(s, nullptr));
        EXPECT_EQ(readFile().size(), 420u);
        EXPECT_EQ(getText(readFile().data() + 216, 13), "North America");
    }
}

TEST_F(SettingsTest, OutOfRangeValuesAreTakenAsStored) {
    std::vector<uint8_t> b = storedRecord();
    putInt16(&b[10], 5);   // units
    putInt16(&b[14], 70);  // a region code with no field
    putInt16(&b[12], 9);   // reference book
    writeFile(b);
    // The restore succeeds because the file has the right length; odd numbers inside a whole
    // record do not count as damage.
    ASSERT_TRUE(restoreSettings(state_, nullptr));
    EXPECT_EQ(state_.useInches, SizeUnit::Other);
    EXPECT_EQ(state_.regionCode, 70);
    EXPECT_EQ(state_.referenceBook, 9);
    // Saved without a change, the file keeps the numbers it held.
    ASSERT_TRUE(saveSettings(state_, nullptr));
    // The units stay 5 because their meaning did not change, whereas the book and region code are
    // written on every save and simply carry the same numbers.
    const std::vector<uint8_t> saved = readFile();
    ASSERT_EQ(saved.size(), 420u);
    EXPECT_EQ(getInt16(&saved[10]), 5);
    EXPECT_EQ(getInt16(&saved[12]), 9);
    EXPECT_EQ(getInt16(&saved[14]), 70);
}

// A flag is on only when it holds exactly 1, and units are inches only at 1 and centimetres
// only at 0. What a save writes back is the number read, until the meaning is changed.
TEST_F(SettingsTest, NumbersAnEditedFileHoldsMeanOnOffOrOtherUnitsAndSurviveASave) {
    struct Case {
        int16_t stored;
        bool on;
        SizeUnit unit;
    };
    const Case cases[] = {{0, false, SizeUnit::Centimetres},
                          {1, true, SizeUnit::Inches},
                          {2, false, SizeUnit::Other},
                          {5, false, SizeUnit::Other},
                          {-1, false, SizeUnit::Other}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::vector<uint8_t> b = storedRecord();
        // The same number goes into the five flags and the units at offset 10, so one case tests
        // both readings: 2 is off as a flag and Other as a unit.
        for (size_t offset : {0, 2, 4, 6, 8, 10}) putInt16(&b[offset], c.stored);
        writeFile(b);
        AppState s;
        s.programDirectory = state_.programDirectory;
        ASSERT_TRUE(restoreSettings(s, nullptr));
        for (bool flag : {s.includeSummer, s.includeMigrating, s.includeWinter, s.includeVagrants,
                          s.includeVeryRare})
            EXPECT_EQ(flag, c.on);
        EXPECT_EQ(s.useInches, c.unit);
        ASSERT_TRUE(saveSettings(s, nullptr));
        std::vector<uint8_t> saved = readFile();
        ASSERT_EQ(saved.size(), 420u);
        for (size_t offset : {0, 2, 4, 6, 8, 10}) EXPECT_EQ(getInt16(&saved[offset]), c.stored);

        // Changed, a flag and the units are stored as 1 or 0.
        s.includeSummer = !c.on;
        // Picks a unit that differs from the current one in each case, so that the save has to
        // write a new number.
        s.useInches = c.unit == SizeUnit::Inches ? SizeUnit::Centimetres : SizeUnit::Inches;
        ASSERT_TRUE(saveSettings(s, nullptr));
        saved = readFile();
        EXPECT_EQ(getInt16(&saved[0]), c.on ? 0 : 1);
        // Only what was changed is rewritten. For a stored 5, summer and the units both become 1
        // while the untouched migrating flag stays 5.
        EXPECT_EQ(getInt16(&saved[2]), c.stored);
        EXPECT_EQ(getInt16(&saved[10]), c.unit == SizeUnit::Inches ? 0 : 1);
    }
}

TEST_F(SettingsTest, AFailedSaveIsReportedAndLeavesThePreviousFileWhole) {
    const std::vector<uint8_t> original = storedRecord();
    writeFile(original);
    ASSERT_TRUE(restoreSettings(state_, nullptr));
    const SettingsRecord before = state_.settings;
    // The replacement cannot be created beside the file.
    fs::create_directory(dir_ / "settings.cfg.new");
    state_.regionCode = 63;
    state_.regionName = "Canada";
    FileError error;
    EXPECT_FALSE(saveSettings(state_, &error));
    EXPECT_EQ(error.path, file());
    EXPECT_FALSE(error.reason.empty());
    EXPECT_NE(error.message().find("settings.cfg"), std::string::npos);
    EXPECT_EQ(readFile(), original);
    // The new region stays in the state's fields, but the record that the next save builds on must
    // still be the old one.
    EXPECT_EQ(state_.settings.bytes, before.bytes);

    // An installed copy whose configuration directory cannot be made says which folder.
    std::ofstream(dir_ / "installed-copy") << "";
    // A plain file where a folder is needed makes creating "blocked/featherly" fail, even for
    // root, whom permission bits would not stop. TearDown undoes the changed variable.
    std::ofstream(dir_ / "blocked") << "";
    setenv("XDG_CONFIG_HOME", (dir_ / "blocked").c_str(), 1);
    EXPECT_FALSE(saveSettings(state_, &error));
    EXPECT_NE(error.message().find("blocked/featherly"), std::string::npos) << error.message();
}

// An installed copy (even one this user could write, as root can) saves into the user's
// configuration directory, leaves the shipped file alone, and reads the user's file first.
TEST_F(SettingsTest, AnInstalledCopyKeepsTheSettingsInTheConfigurationDirectory) {
    const std::vector<uint8_t> shipped = storedRecord();
    writeFile(shipped);
    std::ofstream(dir_ / "installed-copy") << "";
    // No user file exists yet, so this reads the shipped record with region 30.
    ASSERT_TRUE(restoreSettings(state_, nullptr));
    EXPECT_EQ(state_.regionCode, 30);
    state_.regionCode = 63;
    state_.regionName = "Canada";
    ASSERT_TRUE(saveSettings(state_, nullptr));
    EXPECT_EQ(settingsSavePath(state_), (dir_ / "config" / "featherly" / "settings.cfg").string());
    EXPECT_TRUE(fs::is_regular_file(dir_ / "config" / "featherly" / "settings.cfg"));
    EXPECT_EQ(readFile(), shipped);

    AppState next;
    next.programDirectory = state_.programDirectory;
    // Both files now exist; getting 63 and not 30 shows that the user's copy wins.
    ASSERT_TRUE(restoreSettings(next, nullptr));
    EXPECT_EQ(next.regionCode, 63);
    EXPECT_EQ(next.regionName, "Canada");
}

}  // namespace
}  // namespace featherly
