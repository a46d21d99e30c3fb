/*
 * Finds the data directory from the running executable and handles the names and paths of files in
 * it. The directory is settled by looking at the disk on each call, with nothing cached. The name
 * functions work on text alone, while liesWithin asks the file system to resolve links, so a name
 * can pass the first check and its path still fail the second.
 */
#include "core/paths.h"

#include <climits>
#include <cstdlib>
#include <filesystem>

namespace featherly {

std::string executableDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

std::string programDirectoryFor(std::string_view executableDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe(executableDir);
    if (fs::exists(exe / files::SpeciesIndex, ec)) return std::string(executableDir);
    // Folds the ".." by text alone: /opt/bin becomes /opt/share/featherly.
    const fs::path installed = (exe / files::InstalledDataSet).lexically_normal();
    if (fs::is_directory(installed, ec)) return installed.string();
    return std::string(executableDir);
}

std::string programDirectory() { return programDirectoryFor(executableDirectory()); }

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters, refusing accented names.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool liesWithin(std::string_view directory, const std::string& path) {
    char resolvedFile[PATH_MAX];
    if (!::realpath(path.c_str(), resolvedFile)) return true;
    char resolvedDir[PATH_MAX];
    // With a file that resolves but a directory that does not, nothing can be shown to lie inside.
    if (!::realpath(std::string(directory).c_str(), resolvedDir)) return false;
    std::string dir(resolvedDir);
    // Without the closing slash, /data would also match /database/x.
    if (dir.empty() || dir.back() != '/') dir += '/';
    return std::string_view(resolvedFile).substr(0, dir.size()) == dir;
}

std::string webFileName(std::string_view name) {
    const auto ends = [name](std::string_view end) {
        if (name.size() < end.size()) return false;
        for (size_t i = 0; i < end.size(); ++i) {
            const char c = name[name.size() - end.size() + i];
            if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != end[i]) return false;
        }
        return true;
    };
    // Both replaced endings have four characters, so one stem serves either: "521AM.BMP" gives
    // "521AM.png". A shorter name gets an empty stem, but matches neither ending and is returned
    // whole.
    const std::string stem(name.substr(0, name.size() >= 4 ? name.size() - 4 : 0));
    if (ends(".bmp")) return stem + ".png";
    if (ends(".wav")) return stem + ".opus";
    return std::string(name);
}

std::string dataPath(std::string_view directory, std::string_view fileName) {
    std::string path(directory);
    path += static_cast<char>(std::filesystem::path::preferred_separator);
    path += fileName;
    return path;
}

}  // namespace featherly
