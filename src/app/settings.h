#pragma once
// settings.cfg: one 420-byte record with the options, units, reference book and region.
//
//   offset  0..8   includeSummer, includeMigrating, includeWinter, includeVagrants,
//                  includeVeryRare (16-bit integers)
//   offset 10, 12, 14  useInches, referenceBook, regionCode
//   offset 16      customListPath, 200 characters
//   offset 216     regionName, 100 characters
//   offset 316, 318, 320  reserved: two integers and 100 characters, written back as read
#include <cstddef>
#include <string>

#include "core/recordfile.h"
#include "core/state.h"

namespace featherly {

namespace settings {
inline constexpr size_t Summer = 0, Migrating = 2, Winter = 4, Vagrants = 6, VeryRare = 8;
inline constexpr size_t UseInches = 10, ReferenceBook = 12, RegionCode = 14;
inline constexpr size_t Reserved1 = 316, Reserved2 = 318, ReservedText = 320;
inline constexpr size_t ReservedTextWidth = 100;
}  // namespace settings

// The record a missing or unreadable settings file stands for: all three seasons on,
// vagrants and very rare species off, inches, reference book 1, North America, no list.
SettingsRecord defaultSettings();

// Sets the options, units, reference book and region (code, trimmed name, custom list path
// without its filler blanks) from `record`, which becomes state.settings. A flag is on only
// when it holds 1, and units other than 1 or 0 are SizeUnit::Other; the book and region are
// taken as stored, out-of-range ones included: their readers decide what they mean.
void applySettings(AppState& state, const SettingsRecord& record);

// Reads record 1 of settings.cfg and applies it: the user's own copy in the configuration
// directory when the program is an installed copy and that file exists, else the one in
// state.programDirectory (core/userdirs.h decides). When the file is
// missing, empty or shorter than one record, applies defaultSettings() and returns false
// with `error`. A file longer than one record has its record 1 applied and also returns false
// with `error`: it is damaged. The region statuses are not filled: that is the caller's next
// step.
bool restoreSettings(AppState& state, FileError* error);

// The record a save writes: state.settings with the options, units, reference book, region
// code and name stored, and the custom list path only when the region is a custom list.
// Reserved fields and every byte not stored are those of state.settings, and so is a flag
// or the units wherever the state still means what state.settings holds (a 5 read as
// "off" is written back as 5).
SettingsRecord settingsToSave(const AppState& state);

// Where a save writes settings.cfg: beside the program in a portable copy, else in the
// user's configuration directory.
std::string settingsSavePath(const AppState& state);

// Writes settingsToSave() as settings.cfg (record 1) at settingsSavePath(), creating the
// configuration directory when needed, and makes it state.settings. The file
// is replaced whole, so a failed save leaves the previous file as it was. Returns false with
// `error` naming the file and the reason.
bool saveSettings(AppState& state, FileError* error);

}  // namespace featherly
