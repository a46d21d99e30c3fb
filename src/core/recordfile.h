#pragma once
// Fixed-record file access. Every call opens the file, does its reads or its write and
// closes it again before returning: no data file stays open between user actions.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace featherly {

// Why a file operation failed. `systemError` is the errno value of the failing call (0 when
// the file was read but its contents were wrong, for example too short).
struct FileError {
    std::string path;
    std::string reason;
    int systemError = 0;

    // "PATH: REASON", the text the windows and the command-line tools show.
    std::string message() const;
};

// The whole file, or nothing with `error` filled in.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, FileError* error);

// Reads record n (from 1) of `recordLength` bytes. Fails when the file cannot be opened or
// holds no whole record n.
bool readRecordAt(const std::string& path, size_t recordLength, int n, std::vector<uint8_t>& out,
                  FileError* error);

// The whole records of a file, decoded with R::decode. `partial` is set when the file's
// length is not a whole multiple of R::Size (the tail is ignored).
template <class R>
struct RecordSet {
    std::vector<R> records;
    bool partial = false;
};

template <class R>
std::optional<RecordSet<R>> readAllRecords(const std::string& path, FileError* error) {
    auto bytes = readWholeFile(path, error);
    if (!bytes) return std::nullopt;
    RecordSet<R> set;
    const size_t count = bytes->size() / R::Size;
    set.records.reserve(count);
    for (size_t i = 0; i < count; ++i)
        set.records.push_back(R::decode(bytes->data() + i * R::Size));
    set.partial = bytes->size() % R::Size != 0;
    return set;
}

template <class R>
std::vector<uint8_t> encodeAll(const std::vector<R>& records) {
    std::vector<uint8_t> bytes(records.size() * R::Size);
    for (size_t i = 0; i < records.size(); ++i) records[i].encode(bytes.data() + i * R::Size);
    return bytes;
}

// Writes `bytes` to a new file beside `path` and renames it over `path`, so that a failure
// never leaves a torn file behind.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         FileError* error);

}  // namespace featherly
