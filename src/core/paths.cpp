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

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool liesWithin(std::string_view directory, const std::string& path) {
    char resolvedFile[PATH_MAX];
    if (!::realpath(path.c_str(), resolvedFile)) return true;
    char resolvedDir[PATH_MAX];
    if (!::realpath(std::string(directory).c_str(), resolvedDir)) return false;
    std::string dir(resolvedDir);
    if (dir.empty() || dir.back() != '/') dir += '/';
    return std::string_view(resolvedFile).substr(0, dir.size()) == dir;
}

std::string dataPath(std::string_view directory, std::string_view fileName) {
    std::string path(directory);
    path += static_cast<char>(std::filesystem::path::preferred_separator);
    path += fileName;
    return path;
}

}  // namespace featherly
