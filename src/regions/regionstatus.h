#pragma once
// Filling the regional status table: from winstat.dat for a fixed region, from a custom
// region list for code 100. state.regionStatus has SpeciesCount + 1 elements; element n is
// the status string of the species whose dataRecord is n (element 0 is unused).
//
// winstat.dat must hold exactly SpeciesCount records; one that is shorter gives blank statuses
// (nine blanks) for the species it lacks, a longer one is read no further than record
// SpeciesCount, and either is reported as damage. A field that is not a status code string
// (regions/statuscode.h) is left blank and reported. A custom list is checked whole and
// refused unless it is exactly SpeciesCount valid status strings.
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
// Returns false with `error` when the file cannot be read (every status is then blank, so
// every species reads as not occurring in the region) or is damaged (what could be read is
// kept, the rest is blank).
bool loadRegionStatus(AppState& state, int code, FileError* error);

// Reads the custom region list at `path` into `statuses` (resized to SpeciesCount + 1).
// Returns false with `error` (errno in systemError) when the file cannot be opened or read,
// is not a regular file, is not exactly SpeciesCount records long, or holds a record that is
// not a status code string (the error names the first such record); `statuses` is then
// untouched.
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

// A custom list path as stored in settings.cfg, made absolute: a relative one lies in the
// program directory, like every other file, whatever the working directory.
std::string customListPathFor(const std::string& programDirectory, const std::string& path);

// Start-up with regionCode 100: fills regionStatus from state.customListPath (relative to the
// program directory). Returns the empty string when the list was read; otherwise falls back
// to North America and returns the message the user must be shown: the numbered text of
// customListMessage, then the file and what is wrong with it. A blank path is reported
// against settings.cfg. `winstatError` receives a failure of the fallback, `listError` the
// fault the message is about.
std::string loadCustomList(AppState& state, FileError* winstatError = nullptr,
                           FileError* listError = nullptr);

}  // namespace featherly
