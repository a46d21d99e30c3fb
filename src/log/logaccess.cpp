/*
 * Finds out, before a log is opened, whether its file and folder can be written, and words the
 * refusal for the user.
 */
#include "log/logaccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace featherly {

namespace {

// Whether this user may write `path`, and whether anyone may.
bool writable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    // Asked before faccessat, which lets root write whatever the mode: a file of mode 0444 stays
    // read-only for root too.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    // As the program opens files: by its effective user.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

LogWritability logWritability(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return {};
    if (!writable(path)) return {LogAccess::ReadOnly, "the file is read-only"};
    // A bare file name has no parent path, so "." stands for its folder below.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!writable(folder.empty() ? std::string(".") : folder.string()))
        return {LogAccess::ReadOnly, "its folder is read-only"};
    return {};
}

std::string readOnlyLogMessage(const std::string& path, const LogWritability& writability) {
    return "The sightings log " + path + " cannot be changed: " + writability.reason + ".";
}

}  // namespace featherly
