#include "log/importfile.h"

#include <unistd.h>

#include <cerrno>

namespace featherly {

std::optional<std::string> readImportFile(const std::string& path, FileError* error) {
    uint64_t size = 0;
    const int fd = openRegularFile(path, error, &size, UINT64_MAX);
    if (fd < 0) return std::nullopt;
    ::close(fd);
    if (size > MaxImportFileBytes) {
        if (error)
            *error = FileError{path,
                               "the file is " + std::to_string(size >> 20) +
                                   " MB long; Featherly imports files of at most 1 GB (a "
                                   "lifetime of eBird sightings is far smaller)",
                               EFBIG};
        return std::nullopt;
    }
    auto bytes = readWholeFile(path, error, MaxImportFileBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace featherly
