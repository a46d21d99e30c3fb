#pragma once
// Filling the regional status table: from winstat.dat for a fixed region, from a custom
// region list for code 100. state.regionStatus has SpeciesCount + 1 elements; element n is
// the status string of the species whose dataRecord is n (element 0 is unused).
//
// A file that holds fewer than SpeciesCount whole records gives blank statuses (nine blanks)
// for the species it lacks; a longer one is read no further than record SpeciesCount.
#include <span>
#include <string>
#include <vector>

#include "core/recordfile.h"
#include "core/state.h"

namespace featherly {

// Fills state.regionStatus for `code` from winstat.dat in state.programDirectory, reading all
// its records in small blocks and keeping only that region's field of each: the whole table
// is never held in memory.
// A code without a field (100, or above 64) gives the empty string for every species and
// does not touch the file. Only regionStatus changes.
// Returns false with `error` when the file cannot be read; every status is then blank, so
// every species reads as not occurring in the region.
bool loadRegionStatus(AppState& state, int code, FileError* error);

// Reads the custom region list at `path` into `statuses` (resized to SpeciesCount + 1).
// Returns false with `error` (errno in systemError) when the file cannot be opened or read,
// or is a directory; `statuses` is then untouched.
bool readCustomList(const std::string& path, std::vector<std::string>& statuses, FileError* error);

// The custom list chosen from the Region menu. On success the list becomes the current
// region: customListPath = path, customListTitle = its file name, regionName = the title,
// regionCode = 100 and regionStatus = the list. On failure nothing in `state` changes.
bool openCustomList(AppState& state, const std::string& path, FileError* error);

// The mount points of the running system (from /proc/self/mounts), for naming the "drive" of
// a path whose device is not available.
std::vector<std::string> mountPoints();

// The drive of `path`: the letter of a "D:\..." path, else the longest of `mounts` that
// contains the path ("/" when none does).
std::string driveOfPath(const std::string& path, std::span<const std::string> mounts);

// The number of the start-up message for a custom list that failed to load:
// 53 the file does not exist, 68 its device is not available, 76 a directory on the path is
// missing; otherwise 64 bad file name (too long), 67 too many files open, 70 permission
// denied, 75 any other access error (a directory chosen as the list included).
int customListErrorNumber(const FileError& error);

// The text of that message: "Error 53: That file doesn't exist.", "Error 68: Drive D: not
// available.", "Error 76: That path doesn't exist." or "Error N occurred.".
std::string customListMessage(const FileError& error, std::span<const std::string> mounts);
std::string customListMessage(const FileError& error);

// The start-up fallback after a custom list failed: region 62, "North America", statuses
// from winstat.dat. Returns what loadRegionStatus returns.
bool fallBackToNorthAmerica(AppState& state, FileError* error);

// Start-up with regionCode 100: fills regionStatus from state.customListPath. Returns the
// empty string when the list was read; otherwise falls back to North America and returns
// the message the user must be shown. `winstatError` receives a failure of the fallback.
std::string loadCustomList(AppState& state, FileError* winstatError = nullptr);

}  // namespace featherly
