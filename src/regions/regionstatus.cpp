#include "regions/regionstatus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/bytes.h"
#include "core/paths.h"
#include "regions/regiontable.h"

namespace featherly {

namespace {

// winstat.dat is read in blocks of this many records: a few system calls for the whole file
// while holding only a small part of it.
constexpr size_t RecordsPerBlock = 64;

const std::string& blankStatus() {
    static const std::string blank(RegionStatusRecord::FieldWidth, ' ');
    return blank;
}

bool fail(FileError* error, const std::string& path, int err) {
    if (error) *error = FileError{path, std::strerror(err), err};
    return false;
}

// Opens `path` for reading; a directory is refused with EISDIR, as reading it would be.
int openForReading(const std::string& path, int& err) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads until `length` bytes or the end of the file; the count read, or -1 with errno.
ssize_t readFully(int fd, uint8_t* into, size_t length) {
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::read(fd, into + done, length - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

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

bool loadRegionStatus(AppState& state, int code, FileError* error) {
    std::vector<std::string>& statuses = state.regionStatus;
    const RegionInfo* region = findRegion(code);
    if (!region) {
        statuses.assign(SpeciesCount + 1, std::string());
        return true;
    }
    statuses.assign(SpeciesCount + 1, blankStatus());
    statuses[0].clear();

    const std::string path = dataPath(state.programDirectory, files::RegionStatus);
    int err = 0;
    const int fd = openForReading(path, err);
    if (fd < 0) return fail(error, path, err);

    constexpr size_t Size = RegionStatusRecord::Size;
    const size_t offset = region->offset();
    std::vector<uint8_t> block(RecordsPerBlock * Size);
    size_t n = 1;
    while (n <= static_cast<size_t>(SpeciesCount)) {
        const size_t wanted = std::min(RecordsPerBlock, SpeciesCount + 1 - n) * Size;
        const ssize_t got = readFully(fd, block.data(), wanted);
        if (got < 0) {
            err = errno;
            ::close(fd);
            statuses.assign(SpeciesCount + 1, blankStatus());
            statuses[0].clear();
            return fail(error, path, err);
        }
        const size_t whole = static_cast<size_t>(got) / Size;
        for (size_t i = 0; i < whole; ++i)
            statuses[n + i] =
                getText(block.data() + i * Size + offset, RegionStatusRecord::FieldWidth);
        n += whole;
        if (static_cast<size_t>(got) < wanted) break;  // the file ends early
    }
    ::close(fd);
    return true;
}

bool readCustomList(const std::string& path, std::vector<std::string>& statuses, FileError* error) {
    int err = 0;
    const int fd = openForReading(path, err);
    if (fd < 0) return fail(error, path, err);
    constexpr size_t Size = CustomListRecord::Size;
    std::vector<uint8_t> bytes(SpeciesCount * Size);
    const ssize_t got = readFully(fd, bytes.data(), bytes.size());
    err = errno;
    ::close(fd);
    if (got < 0) return fail(error, path, err);

    std::vector<std::string> read(SpeciesCount + 1, blankStatus());
    read[0].clear();
    const size_t whole = static_cast<size_t>(got) / Size;
    for (size_t i = 0; i < whole; ++i) read[i + 1] = getText(bytes.data() + i * Size, Size);
    statuses = std::move(read);
    return true;
}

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

std::string driveOfPath(const std::string& path, std::span<const std::string> mounts) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (path.size() >= 2 && isLetter(path[0]) && path[1] == ':') return path.substr(0, 1);
    const std::string p = std::filesystem::path(path).lexically_normal().generic_string();
    const std::string* best = nullptr;
    for (const std::string& m : mounts) {
        if (m.empty() || m == "/") continue;
        const bool inside =
            p == m || (p.size() > m.size() && p.compare(0, m.size(), m) == 0 && p[m.size()] == '/');
        if (inside && (!best || m.size() > best->size())) best = &m;
    }
    return best ? *best : std::string("/");
}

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

bool fallBackToNorthAmerica(AppState& state, FileError* error) {
    state.regionCode = NorthAmericaCode;
    state.regionName = std::string(findRegion(NorthAmericaCode)->name);
    return loadRegionStatus(state, NorthAmericaCode, error);
}

std::string loadCustomList(AppState& state, FileError* winstatError) {
    std::vector<std::string> statuses;
    FileError error;
    if (readCustomList(state.customListPath, statuses, &error)) {
        state.regionStatus = std::move(statuses);
        return {};
    }
    std::string message = customListMessage(error);
    fallBackToNorthAmerica(state, winstatError);
    return message;
}

}  // namespace featherly
