#include "core/recordfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace featherly {

namespace {

void fail(FileError* error, const std::string& path, const std::string& reason, int err) {
    if (error) *error = FileError{path, reason, err};
}

void failErrno(FileError* error, const std::string& path, int err) {
    fail(error, path, std::strerror(err), err);
}

// Reads up to `length` bytes at `offset`; returns the count read or -1.
ssize_t readAt(int fd, uint8_t* into, size_t length, off_t offset) {
    size_t done = 0;
    while (done < length) {
        const ssize_t n =
            ::pread(fd, into + done, length - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

std::string FileError::message() const { return path + ": " + reason; }

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, FileError* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        failErrno(error, path, errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        failErrno(error, path, err);
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        failErrno(error, path, EISDIR);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    const ssize_t n = readAt(fd, bytes.data(), bytes.size(), 0);
    const int err = errno;
    ::close(fd);
    if (n < 0) {
        failErrno(error, path, err);
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(n));
    return bytes;
}

bool readRecordAt(const std::string& path, size_t recordLength, int n, std::vector<uint8_t>& out,
                  FileError* error) {
    if (n < 1) {
        fail(error, path, "record " + std::to_string(n) + " does not exist", 0);
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        failErrno(error, path, errno);
        return false;
    }
    out.assign(recordLength, 0);
    const ssize_t got =
        readAt(fd, out.data(), recordLength, static_cast<off_t>((n - 1) * recordLength));
    const int err = errno;
    ::close(fd);
    if (got < 0) {
        failErrno(error, path, err);
        return false;
    }
    if (static_cast<size_t>(got) != recordLength) {
        fail(error, path, "the file is too short: record " + std::to_string(n) + " is missing", 0);
        return false;
    }
    return true;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         FileError* error) {
    const std::string temp = path + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        failErrno(error, path, errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            failErrno(error, path, err);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        failErrno(error, path, err);
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        failErrno(error, path, err);
        return false;
    }
    return true;
}

}  // namespace featherly
