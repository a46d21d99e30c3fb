/*
 * Moves the user's options between AppState and the fixed-layout record stored in settings.cfg. On
 * reading, the file's bytes become a record and applySettings spreads it over the state; on
 * saving, settingsToSave lays the state over a copy of state.settings and the result goes to disk.
 * state.settings links the two directions: it holds the record last applied or saved, and bytes
 * that have no field in the state survive a save through it. A restore therefore belongs before
 * the first save.
 */
#include "app/settings.h"

#include "core/bytes.h"
#include "core/paths.h"
#include "core/userdirs.h"

namespace featherly {

// Names the place without creating it; saveSettings makes the folder. Reading looks up its path
// separately, so an installed copy can read the shipped file and save to another one.
std::string settingsSavePath(const AppState& state) {
    return dataPath(userFilesDirectory(state.programDirectory), files::Settings);
}

SettingsRecord defaultSettings() {
    SettingsRecord r;
    r.setIntegerAt(settings::Summer, 1);
    r.setIntegerAt(settings::Migrating, 1);
    r.setIntegerAt(settings::Winter, 1);
    r.setIntegerAt(settings::Vagrants, 0);
    r.setIntegerAt(settings::VeryRare, 0);
    r.setIntegerAt(settings::UseInches, 1);
    r.setIntegerAt(settings::ReferenceBook, 1);
    r.setIntegerAt(settings::RegionCode, NorthAmericaCode);
    r.setTextAt(SettingsRecord::CustomPathOffset, SettingsRecord::CustomPathWidth, "");
    r.setTextAt(SettingsRecord::RegionNameOffset, SettingsRecord::RegionNameWidth,
                NorthAmericaName);
    r.setIntegerAt(settings::Reserved1, 0);
    r.setIntegerAt(settings::Reserved2, 0);
    r.setTextAt(settings::ReservedText, settings::ReservedTextWidth, "");
    return r;
}

namespace {

// A flag is on only when it holds 1; any other number stored there is off.
bool flagAt(const SettingsRecord& record, size_t offset) { return record.integerAt(offset) == 1; }

SizeUnit unitAt(const SettingsRecord& record) {
    switch (record.integerAt(settings::UseInches)) {
        case 0:
            return SizeUnit::Centimetres;
        case 1:
            return SizeUnit::Inches;
        default:
            return SizeUnit::Other;
    }
}

// An unchanged flag keeps the number it was read as, so that a save changes in the file
// only what the user changed.
void storeFlag(SettingsRecord& r, size_t offset, bool on) {
    if (flagAt(r, offset) != on) r.setIntegerAt(offset, on ? 1 : 0);
}

// Compares meanings, not numbers: a 5 read as Other stays 5, while choosing inches replaces it
// with 1.
void storeUnit(SettingsRecord& r, SizeUnit unit) {
    if (unitAt(r) == unit) return;
    // Other is only ever read, never chosen: without a number of its own it stays as read.
    if (unit != SizeUnit::Other)
        r.setIntegerAt(settings::UseInches, unit == SizeUnit::Inches ? 1 : 0);
}

}  // namespace

void applySettings(AppState& state, const SettingsRecord& record) {
    state.settings = record;
    state.includeSummer = flagAt(record, settings::Summer);
    state.includeMigrating = flagAt(record, settings::Migrating);
    state.includeWinter = flagAt(record, settings::Winter);
    state.includeVagrants = flagAt(record, settings::Vagrants);
    state.includeVeryRare = flagAt(record, settings::VeryRare);
    state.useInches = unitAt(record);
    state.referenceBook = record.integerAt(settings::ReferenceBook);
    state.regionCode = record.integerAt(settings::RegionCode);
    // A name stored as "  Maine" becomes "Maine", and the next save writes it without the leading
    // blanks. The path below loses only trailing blanks, since a leading one may belong to it.
    state.regionName =
        trimmed(record.textAt(SettingsRecord::RegionNameOffset, SettingsRecord::RegionNameWidth));
    state.customListPath = trimmedRight(
        record.textAt(SettingsRecord::CustomPathOffset, SettingsRecord::CustomPathWidth));
}

bool restoreSettings(AppState& state, FileError* error) {
    std::vector<uint8_t> bytes;
    const std::string path = userFileToRead(state.programDirectory, files::Settings);
    if (!readRecordAt(path, SettingsRecord::Size, 1, bytes, error)) {
        applySettings(state, defaultSettings());
        return false;
    }
    SettingsRecord record;
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    applySettings(state, record);
    // Record 1 is whole and used; a file of another length is still damage worth telling.
    FileError lengthError;
    std::vector<uint8_t> again;
    // This read is made for its length check alone and its bytes are dropped. On failure the
    // result is false although the state already holds the file's values, so false does not imply
    // that the defaults are in place.
    if (!readRecordAt(path, SettingsRecord::Size, 1, again, &lengthError, 1)) {
        if (error) *error = lengthError;
        return false;
    }
    return true;
}

SettingsRecord settingsToSave(const AppState& state) {
    SettingsRecord r = state.settings;
    storeFlag(r, settings::Summer, state.includeSummer);
    storeFlag(r, settings::Migrating, state.includeMigrating);
    storeFlag(r, settings::Winter, state.includeWinter);
    storeFlag(r, settings::Vagrants, state.includeVagrants);
    storeFlag(r, settings::VeryRare, state.includeVeryRare);
    storeUnit(r, state.useInches);
    // Both numbers go into 16-bit fields, so only values in -32768..32767 come back unchanged.
    r.setIntegerAt(settings::ReferenceBook, static_cast<int16_t>(state.referenceBook));
    r.setIntegerAt(settings::RegionCode, static_cast<int16_t>(state.regionCode));
    r.setTextAt(SettingsRecord::RegionNameOffset, SettingsRecord::RegionNameWidth,
                state.regionName);
    // Other regions keep the path read at start-up, so a list chosen once stays remembered.
    if (state.regionCode == CustomRegionCode)
        r.setTextAt(SettingsRecord::CustomPathOffset, SettingsRecord::CustomPathWidth,
                    state.customListPath);
    return r;
}

bool saveSettings(AppState& state, FileError* error) {
    const SettingsRecord record = settingsToSave(state);
    const std::vector<uint8_t> bytes(record.bytes.begin(), record.bytes.end());
    const std::string path = settingsSavePath(state);
    const std::string directory = userFilesDirectory(state.programDirectory);
    // The folder has to exist before the file can be written into it. The error carries the file's
    // path, while its text names the folder that failed.
    if (std::string reason; !ensureDirectory(directory, &reason)) {
        if (error)
            *error = FileError{path, "cannot create the folder " + directory + ": " + reason, 0};
        return false;
    }
    if (!writeFileAtomically(path, bytes, error)) return false;
    // Set only after the write succeeded, so that a failed save leaves the earlier record as the
    // base for the next attempt.
    state.settings = record;
    return true;
}

}  // namespace featherly
