#include "core/recordfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace featherly {

namespace {

// Whole records handed to a visitor at a time: a few system calls per file while holding
// only a small part of it.
constexpr size_t StreamBlockBytes = 64 * 1024;

// `error` may be null when the caller wants only the outcome. It is written on failure alone, so
// after a success it still holds whatever it held before.
void fail(FileError* error, const std::string& path, const std::string& reason, int err) {
    if (error) *error = FileError{path, reason, err};
}

// `err` is a parameter rather than errno read here, because callers often close or unlink first,
// and those calls may change errno.
void failErrno(FileError* error, const std::string& path, int err) {
    fail(error, path, std::strerror(err), err);
}

// A read that ends before the length fstat gave: the file was cut or rewritten while it was
// read, and what was read is not the file.
void failChanged(FileError* error, const std::string& path, uint64_t got, uint64_t size) {
    fail(error, path, cutShortReason(got, size), 0);
}

// 27626 -> "27,626": sizes in messages are read by people.
std::string grouped(uint64_t n) {
    std::string digits = std::to_string(n);
    // Works from the right so that positions further left stay valid after an insert: 4294967296
    // gets commas at 7, 4 and 1, giving "4,294,967,296". Stopping at 0 keeps "727" from becoming
    // ",727".
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return digits;
}

// Reads up to `length` bytes at `offset`; returns the count read or -1.
ssize_t readAt(int fd, uint8_t* into, size_t length, off_t offset) {
    size_t done = 0;
    // pread may deliver less than asked, so the loop goes on until the buffer is full or the file
    // ends. A count below `length` therefore means end of file, which the callers rely on to
    // detect a missing record. An error discards the count of bytes already read.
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

bool writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string cutShortReason(uint64_t got, uint64_t size) {
    return "the file changed while it was read (" + std::to_string(got) + " of " +
           std::to_string(size) + " bytes could be read); it is damaged or being rewritten";
}

int openRegularFile(const std::string& path, FileError* error, uint64_t* size, uint64_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        failErrno(error, path, errno);
        return -1;
    }
    struct stat st {};
    // The checks use fstat on the open descriptor, not stat on the path, so they describe the very
    // file that will be read even if the name is given to another one meanwhile.
    if (::fstat(fd, &st) != 0) {
        // Saved before close, which may overwrite errno.
        const int err = errno;
        ::close(fd);
        failErrno(error, path, err);
        return -1;
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        fail(error, path, "this is a folder, not a file", EISDIR);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        fail(error, path, "this is not a regular file (a pipe, socket or device)", 0);
        return -1;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        fail(error, path,
             "the file is " + grouped(static_cast<uint64_t>(st.st_size)) +
                 " bytes long, far larger than it can be (at most " + grouped(maxBytes) + ")",
             0);
        return -1;
    }
    // Regular files never block, but reads should not see EAGAIN on odd file systems either.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (size) *size = static_cast<uint64_t>(st.st_size);
    return fd;
}

bool checkRegularFile(const std::string& path, FileError* error, uint64_t maxBytes) {
    const int fd = openRegularFile(path, error, nullptr, maxBytes);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, FileError* error,
                                                  uint64_t maxBytes) {
    uint64_t size = 0;
    const int fd = openRegularFile(path, error, &size, maxBytes);
    if (fd < 0) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    const ssize_t n = readAt(fd, bytes.data(), bytes.size(), 0);
    const int err = errno;
    ::close(fd);
    if (n < 0) {
        failErrno(error, path, err);
        return std::nullopt;
    }
    if (static_cast<uint64_t>(n) != size) {
        failChanged(error, path, static_cast<uint64_t>(n), size);
        return std::nullopt;
    }
    return bytes;
}

bool isStoredText(std::string_view text, bool lineBreaks) {
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20; the
        // cast lets them pass as text. A tab is refused even with `lineBreaks`, and empty text is
        // accepted.
        const auto u = static_cast<unsigned char>(c);
        if (u == 0x7f || (u < 0x20 && !(lineBreaks && (c == '\r' || c == '\n')))) return false;
    }
    return true;
}

bool readRecordAt(const std::string& path, size_t recordLength, int n, std::vector<uint8_t>& out,
                  FileError* error, size_t expectedRecords) {
    // Must come before the offset is computed: n - 1 would be negative for n = 0 and turn into a
    // huge size_t.
    if (n < 1) {
        fail(error, path, "record " + std::to_string(n) + " does not exist", 0);
        return false;
    }
    uint64_t size = 0;
    const int fd = openRegularFile(path, error, &size);
    if (fd < 0) return false;
    // Zero means the caller has no fixed count in mind; then only record n itself has to be whole.
    if (expectedRecords) {
        const std::string problem = recordCountProblem({size, recordLength}, expectedRecords);
        if (!problem.empty()) {
            ::close(fd);
            fail(error, path, problem, 0);
            return false;
        }
    }
    out.assign(recordLength, 0);
    const ssize_t got = readAt(fd, out.data(), recordLength,
                               static_cast<off_t>(static_cast<size_t>(n - 1) * recordLength));
    const int err = errno;
    ::close(fd);
    if (got < 0) {
        failErrno(error, path, err);
        return false;
    }
    // A file of 86 bytes with 38-byte records holds two of them. Asking for record 3 reads from
    // offset 76, gets 10 bytes and fails here.
    if (static_cast<size_t>(got) != recordLength) {
        fail(error, path, "the file is too short: record " + std::to_string(n) + " is missing", 0);
        return false;
    }
    return true;
}

std::optional<RecordScan> streamRecords(const std::string& path, size_t recordLength,
                                        size_t maxRecords, const RecordVisitor& visit,
                                        FileError* error,
                                        const std::function<void(size_t)>& willVisit) {
    RecordScan scan;
    scan.recordLength = recordLength;
    if (recordLength == 0) {
        fail(error, path, "records of no length cannot be read", 0);
        return std::nullopt;
    }
    const int fd = openRegularFile(path, error, &scan.fileBytes);
    if (fd < 0) return std::nullopt;
    // A block no larger than the records asked for: zeroing a whole block ahead of a small
    // file's one read cost a third of the read.
    const size_t perBlock =
        std::max<size_t>(1, std::min(StreamBlockBytes / recordLength, maxRecords));
    std::vector<uint8_t> block(perBlock * recordLength);
    // Only what fstat saw is read: records written while the file is read are not this file.
    const size_t present = std::min<uint64_t>(scan.wholeRecords(), maxRecords);
    if (willVisit) willVisit(present);
    size_t next = 1;
    while (next <= present) {
        const size_t wanted = std::min(perBlock, present - next + 1);
        const ssize_t got = readAt(fd, block.data(), wanted * recordLength,
                                   static_cast<off_t>((next - 1) * recordLength));
        if (got < 0) {
            const int err = errno;
            ::close(fd);
            failErrno(error, path, err);
            return std::nullopt;
        }
        const size_t whole = static_cast<size_t>(got) / recordLength;
        if (whole < wanted) {
            ::close(fd);
            failChanged(error, path,
                        static_cast<uint64_t>(next - 1) * recordLength + static_cast<size_t>(got),
                        scan.fileBytes);
            return std::nullopt;
        }
        visit(next, block.data(), whole);
        next += whole;
    }
    ::close(fd);
    return scan;
}

std::string recordCountProblem(const RecordScan& scan, size_t expected) {
    const uint64_t wanted = static_cast<uint64_t>(expected) * scan.recordLength;
    // Compares bytes, not whole records, so a file with the right number of records and a stray
    // tail is reported too.
    if (scan.fileBytes == wanted) return {};
    const std::string should = "it should hold " + grouped(expected) + " records of " +
                               grouped(scan.recordLength) + " bytes (" + grouped(wanted) +
                               " bytes)";
    if (scan.fileBytes == 0) return "the file is empty; " + should;
    std::string whole = grouped(scan.wholeRecords()) + " whole record";
    if (scan.wholeRecords() != 1) whole += "s";
    if (scan.partial()) whole += " and part of another";
    return "the file is " + grouped(scan.fileBytes) + " bytes long (" + whole + "); " + should;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         FileError* error) {
    return writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, FileError* error) {
    if (path.empty()) {
        fail(error, path, "no file name was given", ENOENT);
        return false;
    }
    const std::string temp = path + ".new";
    // O_EXCL | O_NOFOLLOW: a file or link planted under the temporary name is never written
    // through. A stale one (a save killed before its rename) is removed and the open tried
    // again; a second failure means something keeps putting it back.
    constexpr int Flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), Flags, 0644);
    if (fd < 0 && errno == EEXIST && (::unlink(temp.c_str()) == 0 || errno == ENOENT))
        fd = ::open(temp.c_str(), Flags, 0644);
    if (fd < 0) {
        failErrno(error, path, errno);
        return false;
    }
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        failErrno(error, path, err);
        return false;
    }
    if (::close(fd) != 0) {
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
    // The rename is only durable once the directory that records it is on the disk.
    std::string directory = std::filesystem::path(path).parent_path().string();
    if (directory.empty()) directory = ".";
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace featherly
