/*
 * Fills the table of status strings, indexed by species number, from one region's field in the
 * shared status file or from a custom list file. Both readers stream fixed-size records and check
 * the record count and each code, but a region keeps its good records when others are bad, while a
 * custom list is taken whole or refused. A saved list that cannot be read gives way to North
 * America, together with a message for the user. That message starts from a number derived from
 * the system error, and for an unavailable drive it names the mount point holding the path.
 */
#include "regions/regionstatus.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/bytes.h"
#include "core/paths.h"
#include "regions/regiontable.h"
#include "regions/statuscode.h"

namespace featherly {

namespace {

const std::string& blankStatus() {
    static const std::string blank(RegionStatusRecord::FieldWidth, ' ');
    return blank;
}

// Species numbers start at 1, so the table has one slot more than there are species and slot 0
// stays empty.
std::vector<std::string> blankStatuses() {
    std::vector<std::string> statuses(SpeciesCount + 1, blankStatus());
    statuses[0].clear();
    return statuses;
}

// Makes bad file bytes fit to print in a message: a zero byte becomes \x00, while bytes from 0x80
// up pass through. Without the unsigned cast, those high bytes could be negative and be taken for
// control characters.
std::string shown(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// A bare file name has no parent and counts as lying in an existing directory. The error_code form
// makes a failed lookup answer false instead of throwing.
bool directoryOfPathExists(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    return std::filesystem::is_directory(parent, ec);
}

std::string unescapeMountField(const std::string& field) {
    // /proc/self/mounts writes blanks, tabs, line breaks and backslashes as \ooo.
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // The length test comes before the digits are read, so a backslash too near the end is
        // copied as it stands. For \040 the sum is 0 * 64 + 4 * 8 + 0 = 32, a blank.
        if (field[i] == '\\' && i + 3 < field.size() && octal(field[i + 1]) &&
            octal(field[i + 2]) && octal(field[i + 3])) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

}  // namespace

// Leaves a full-length table whatever happens; false means that something in it is missing and
// error says what. A code with no region is not an error: it gives empty strings and true.
bool loadRegionStatus(AppState& state, int code, FileError* error) {
    std::vector<std::string>& statuses = state.regionStatus;
    const RegionInfo* region = findRegion(code);
    if (!region) {
        statuses.assign(SpeciesCount + 1, std::string());
        return true;
    }
    // Blanked in place: a new table of 728 strings, and freeing the old one, cost as much as
    // reading the file.
    statuses.resize(SpeciesCount + 1);
    statuses[0].clear();
    // Records that are missing or hold a bad code are not written below, so without this they
    // would keep the previous region's status.
    for (size_t i = 1; i < statuses.size(); ++i) statuses[i].assign(blankStatus());

    const std::string path = dataPath(state.programDirectory, files::RegionStatus);
    constexpr size_t Size = RegionStatusRecord::Size;
    constexpr size_t Width = RegionStatusRecord::FieldWidth;
    const size_t offset = region->offset();
    size_t firstBad = 0;
    std::string badText;
    const auto scan = streamRecords(
        path, Size, SpeciesCount,
        [&](size_t first, const uint8_t* bytes, size_t count) {
            // Records arrive in batches, and first is the species number of the batch's first
            // record. As no species is number 0, firstBad can use 0 for "none so far".
            for (size_t i = 0; i < count; ++i) {
                const std::string_view field(
                    reinterpret_cast<const char*>(bytes + i * Size + offset), Width);
                if (isStatusCodeString(field)) {
                    statuses[first + i].assign(field);
                } else if (!firstBad) {
                    firstBad = first + i;
                    badText = std::string(field);
                }
            }
        },
        error);
    // Batches delivered before the failure have already been stored, so the table is blanked again
    // rather than left half filled.
    if (!scan) {
        statuses = blankStatuses();
        return false;
    }
    // Checked ahead of the codes, so a file with both troubles is reported for its length. The
    // statuses that were read are kept.
    if (const std::string problem = recordCountProblem(*scan, SpeciesCount); !problem.empty()) {
        if (error)
            *error =
                FileError{path, problem + "; the species it lacks are shown as not occurring", 0};
        return false;
    }
    if (firstBad) {
        if (error)
            *error = FileError{path,
                               "record " + std::to_string(firstBad) + " holds \"" + shown(badText) +
                                   "\" for " + std::string(region->name) +
                                   ", which is not a status code; such statuses are left blank",
                               0};
        return false;
    }
    return true;
}

// Reads into a table of its own, so the caller's statuses are untouched unless the result is true.
bool readCustomList(const std::string& path, std::vector<std::string>& statuses, FileError* error) {
    constexpr size_t Size = CustomListRecord::Size;
    std::vector<std::string> read = blankStatuses();
    size_t firstBad = 0;
    std::string badText;
    const auto scan = streamRecords(
        path, Size, SpeciesCount,
        [&](size_t first, const uint8_t* bytes, size_t count) {
            for (size_t i = 0; i < count; ++i) {
                read[first + i] = getText(bytes + i * Size, Size);
                if (!firstBad && !isStatusCodeString(read[first + i])) {
                    firstBad = first + i;
                    badText = read[first + i];
                }
            }
        },
        error);
    if (!scan) return false;
    // A list is checked whole: one that is cut short or is some other file would give
    // statuses that look real and are not.
    if (const std::string problem = recordCountProblem(*scan, SpeciesCount); !problem.empty()) {
        if (error) *error = FileError{path, problem + "; it is not a custom region list", 0};
        return false;
    }
    if (firstBad) {
        if (error)
            *error = FileError{path,
                               "record " + std::to_string(firstBad) + " holds \"" + shown(badText) +
                                   "\", which is not a status code; it is not a custom region list",
                               0};
        return false;
    }
    statuses = std::move(read);
    return true;
}

// The state changes only once the list has been accepted; a refused file leaves the former region
// in place. The file name without its directory serves as both title and region name.
bool openCustomList(AppState& state, const std::string& path, FileError* error) {
    std::vector<std::string> statuses;
    if (!readCustomList(path, statuses, error)) return false;
    state.customListPath = path;
    state.customListTitle = std::filesystem::path(path).filename().string();
    state.regionName = state.customListTitle;
    state.regionCode = CustomRegionCode;
    state.regionStatus = std::move(statuses);
    return true;
}

// The mount point is the second field of each line. Escapes are undone only after splitting, since
// a decoded blank would cut the field in two. If the file cannot be opened, the result is empty.
std::vector<std::string> mountPoints() {
    std::vector<std::string> mounts;
    std::ifstream in("/proc/self/mounts");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        if (fields >> device >> mountPoint) mounts.push_back(unescapeMountField(mountPoint));
    }
    return mounts;
}

// A path such as C:\a.lst gives "C". Otherwise the longest mount point containing the path wins:
// with /media and /media/usb mounted, /media/usb/a.lst gives /media/usb. With no match the answer
// is "/".
std::string driveOfPath(const std::string& path, std::span<const std::string> mounts) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (path.size() >= 2 && isLetter(path[0]) && path[1] == ':') return path.substr(0, 1);
    const std::string p = std::filesystem::path(path).lexically_normal().generic_string();
    const std::string* best = nullptr;
    for (const std::string& m : mounts) {
        if (m.empty() || m == "/") continue;
        // The slash after the prefix matters: without that test, /media/usb2/a.lst would count as
        // inside /media/usb.
        const bool inside =
            p == m || (p.size() > m.size() && p.compare(0, m.size(), m) == 0 && p[m.size()] == '/');
        if (inside && (!best || m.size() > best->size())) best = &m;
    }
    return best ? *best : std::string("/");
}

// Errors found in a file's content carry systemError 0 and so come out as 75, the default. A
// missing file is 53 only when its directory exists, else 76.
int customListErrorNumber(const FileError& error) {
    switch (error.systemError) {
        case ENOENT:
            return directoryOfPathExists(error.path) ? 53 : 76;
        case ENOTDIR:
            return 76;
        case ENODEV:
        case ENXIO:
        case EIO:
#ifdef ENOMEDIUM
        // Not every platform defines this error, hence the guard.
        case ENOMEDIUM:
#endif
        case ESTALE:
        case ENOTCONN:
        case EHOSTDOWN:
        case EHOSTUNREACH:
            return 68;
        case EACCES:
        case EPERM:
            return 70;
        case ENAMETOOLONG:
            return 64;
        case EMFILE:
        case ENFILE:
            return 67;
        default:
            return 75;
    }
}

// The mounts matter only for number 68; for the others an empty list will do.
std::string customListMessage(const FileError& error, std::span<const std::string> mounts) {
    const int number = customListErrorNumber(error);
    switch (number) {
        case 53:
            return "Error 53: That file doesn't exist.";
        case 68:
            return "Error 68: Drive " + driveOfPath(error.path, mounts) + ": not available.";
        case 76:
            return "Error 76: That path doesn't exist.";
        default:
            return "Error " + std::to_string(number) + " occurred.";
    }
}

std::string customListMessage(const FileError& error) {
    return customListMessage(error, mountPoints());
}

// Relies on the region table holding NorthAmericaCode, as the lookup result is used directly. Code
// and name are set even if loading the statuses then fails.
bool fallBackToNorthAmerica(AppState& state, FileError* error) {
    state.regionCode = NorthAmericaCode;
    state.regionName = std::string(findRegion(NorthAmericaCode)->name);
    return loadRegionStatus(state, NorthAmericaCode, error);
}

// With /opt/f as the program directory, ../lists/a.lst becomes /opt/lists/a.lst. An empty path
// stays empty, so that loadCustomList can still tell that no list is named.
std::string customListPathFor(const std::string& programDirectory, const std::string& path) {
    if (path.empty()) return path;
    const std::filesystem::path p(path);
    if (p.is_absolute()) return path;
    return (std::filesystem::path(programDirectory) / p).lexically_normal().string();
}

// Returns an empty string on success, when only the statuses are replaced. On failure it returns
// the text to show, and the state has already been moved to North America.
std::string loadCustomList(AppState& state, FileError* winstatError, FileError* listError) {
    std::vector<std::string> statuses;
    FileError error;
    const std::string path = customListPathFor(state.programDirectory, state.customListPath);
    std::string message;
    if (trimmed(path).empty()) {
        error = FileError{dataPath(state.programDirectory, files::Settings),
                          "the saved region is a custom region list, but no list file is named",
                          ENOENT};
        // ENOENT can only lead to 53 or 76, neither of which names a drive, so no mounts are read.
        message = customListMessage(error, {});
    } else if (readCustomList(path, statuses, &error)) {
        state.regionStatus = std::move(statuses);
        return {};
    } else {
        message = customListMessage(error);
    }
    // The numbered text first, as it has always read, then what it was about.
    message += "\n\n" + error.message() + "\n\nNorth America is shown instead.";
    if (listError) *listError = error;
    // The message covers the list alone; trouble in loading North America goes out through
    // winstatError.
    fallBackToNorthAmerica(state, winstatError);
    return message;
}

}  // namespace featherly
