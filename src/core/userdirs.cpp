/*
 * Works out where the user's files live from the environment, the password database and the state
 * of the program directory. Every query starts from userDirectories(), which keeps no cache, so
 * writing and reading follow the same decision about portability. Only ensureDirectory() changes
 * the disk.
 */
#include "core/userdirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace featherly {

namespace {

constexpr const char* ApplicationName = "featherly";

// An empty value fails the '/' test as well, because its first character is the terminator.
// Trailing slashes are dropped, so "/tmp/d//" becomes "/tmp/d", while a lone "/" is kept.
std::string absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    std::string s(value);
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string homeDirectory() {
    std::string home = absoluteVariable("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return "/tmp";
}

std::string xdgLocation(const char* variable, const char* fallbackUnderHome) {
    std::string base = absoluteVariable(variable);
    if (base.empty()) base = homeDirectory() + "/" + fallbackUnderHome;
    if (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/" + ApplicationName;
}

}  // namespace

UserDirectories userDirectories(std::string_view programDirectory) {
    UserDirectories dirs;
    dirs.config = xdgLocation("XDG_CONFIG_HOME", ".config");
    dirs.data = xdgLocation("XDG_DATA_HOME", ".local/share");
    const std::string program(programDirectory);
    std::error_code ec;
    // access() fails for a directory that does not exist, so a missing program directory is never
    // portable. The error_code overload keeps exists() from throwing.
    dirs.portable = !program.empty() && access(program.c_str(), W_OK) == 0 &&
                    !std::filesystem::exists(program + "/" + InstalledMarker, ec);
    return dirs;
}

std::string userFilesDirectory(std::string_view programDirectory) {
    const UserDirectories dirs = userDirectories(programDirectory);
    return dirs.portable ? std::string(programDirectory) : dirs.config;
}

std::string userFileToRead(std::string_view programDirectory, std::string_view fileName) {
    const UserDirectories dirs = userDirectories(programDirectory);
    std::string beside(programDirectory);
    beside += '/';
    beside += fileName;
    if (dirs.portable) return beside;
    std::string own = dirs.config + "/" + std::string(fileName);
    std::error_code ec;
    // The program directory's path is returned without checking that the file exists, so the
    // caller must cope with a missing file.
    return std::filesystem::is_regular_file(own, ec) ? own : beside;
}

bool ensureDirectory(const std::string& directory, std::string* reason) {
    std::error_code ec;
    // A directory that already exists is accepted as it is and keeps its permissions; only one
    // created below is set to owner-only access, and its new parents keep the default mode.
    if (std::filesystem::is_directory(directory, ec)) return true;
    if (!std::filesystem::create_directories(directory, ec) && ec) {
        if (reason) *reason = ec.message();
        return false;
    }
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    return true;
}

}  // namespace featherly
