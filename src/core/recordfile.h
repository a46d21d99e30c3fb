#pragma once
// Fixed-record file access. Every call opens the file, does its reads or its write and
// closes it again before returning: no data file stays open between user actions.
//
// Every reader opens through openRegularFile, so a FIFO, a device or a directory planted in
// place of a data file is refused at once instead of blocking the program or being read as
// bytes, and a file larger than any Featherly ships is refused before it is read.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fileerror.h"

namespace featherly {

// No data file, picture or recording Featherly ships comes near this size; a larger file is
// damage and is never read into memory.
inline constexpr uint64_t MaxDataFileBytes = uint64_t{64} << 20;

// Opens `path` for reading without waiting on a FIFO or device and returns the descriptor
// (blocking again, close-on-exec) when it is a regular file of at most `maxBytes`; its size
// goes to `size`. Anything else returns -1 with `error`: the errno of the open, EISDIR for a
// directory, "not a regular file" for a FIFO, socket or device, "too large" past `maxBytes`.
int openRegularFile(const std::string& path, FileError* error, uint64_t* size = nullptr,
                    uint64_t maxBytes = MaxDataFileBytes);

// openRegularFile and close: whether `path` may be handed to a reader that opens it itself.
bool checkRegularFile(const std::string& path, FileError* error,
                      uint64_t maxBytes = MaxDataFileBytes);

// The whole file, or nothing with `error` filled in. A read that returns less than the
// file's length (it was cut or rewritten meanwhile) is an error, never a shorter result.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, FileError* error,
                                                  uint64_t maxBytes = MaxDataFileBytes);

// The reason a read that ended after `got` of the file's `size` bytes fails with: the file
// was cut or rewritten while it was read.
std::string cutShortReason(uint64_t got, uint64_t size);

// Reads record n (from 1) of `recordLength` bytes. Fails when the file cannot be opened or
// holds no whole record n, or, when `expectedRecords` is given, is not exactly that many
// records long (a file of another length is damaged, whatever record n holds).
bool readRecordAt(const std::string& path, size_t recordLength, int n, std::vector<uint8_t>& out,
                  FileError* error, size_t expectedRecords = 0);

// Whether a text field holds only what a stored text may: no control character but, where
// `lineBreaks`, CR and LF. Garbage in place of a text file fails this at once.
bool isStoredText(std::string_view text, bool lineBreaks = false);

// What a streamed read found: the file's length and how many whole records it holds.
struct RecordScan {
    uint64_t fileBytes = 0;
    size_t recordLength = 0;
    uint64_t wholeRecords() const { return recordLength ? fileBytes / recordLength : 0; }
    bool partial() const { return recordLength && fileBytes % recordLength != 0; }
};

// The one streaming record reader: reads the file at `path` from its start in blocks of
// whole records and hands each block to `visit(firstRecord, bytes, count)` (firstRecord
// counts from 1; `bytes` holds `count` records). Stops after `maxRecords` records or at the
// end of the file; a partial last record is not visited. The file is never held whole, so a
// large file costs one block of memory. Returns nothing with `error` when the file cannot be
// opened or read, or gives fewer bytes than its length said (it was cut or rewritten while
// it was read); the records visited before such an error have been visited, so a caller
// drops what it gathered. `willVisit` (if given) is told once, before the first visit, how
// many records will be visited when the file reads whole.
using RecordVisitor = std::function<void(size_t firstRecord, const uint8_t* bytes, size_t count)>;
std::optional<RecordScan> streamRecords(const std::string& path, size_t recordLength,
                                        size_t maxRecords, const RecordVisitor& visit,
                                        FileError* error,
                                        const std::function<void(size_t)>& willVisit = {});

// The reason a file of `scan` is not exactly `expected` records long, for FileError::reason
// ("the file is empty; it should hold 727 records of 38 bytes (27,626 bytes)"), or "" when
// it is.
std::string recordCountProblem(const RecordScan& scan, size_t expected);

// The whole records of a file, decoded with R::decode, at most `maxRecords` of them.
// `partial` is set when the file's length is not a whole multiple of R::Size (the tail is
// ignored); `fileBytes` is the length of the file.
template <class R>
struct RecordSet {
    std::vector<R> records;
    bool partial = false;
    uint64_t fileBytes = 0;
    RecordScan scan() const { return RecordScan{fileBytes, R::Size}; }
};

template <class R>
std::optional<RecordSet<R>> readAllRecords(const std::string& path, FileError* error,
                                           size_t maxRecords = MaxDataFileBytes / R::Size) {
    RecordSet<R> set;
    auto scan = streamRecords(
        path, R::Size, maxRecords,
        [&](size_t, const uint8_t* bytes, size_t count) {
            for (size_t i = 0; i < count; ++i)
                set.records.push_back(R::decode(bytes + i * R::Size));
        },
        error,
        // Grown record by record, the vector ends with up to twice the room it needs, and
        // each smaller copy it outgrew is left as a hole in the heap for as long as the
        // records are kept (a field-mark file, for the rest of the run).
        [&](size_t records) { set.records.reserve(records); });
    if (!scan) return std::nullopt;
    set.partial = scan->partial();
    set.fileBytes = scan->fileBytes;
    return set;
}

template <class R>
std::vector<uint8_t> encodeAll(const std::vector<R>& records) {
    std::vector<uint8_t> bytes(records.size() * R::Size);
    for (size_t i = 0; i < records.size(); ++i) records[i].encode(bytes.data() + i * R::Size);
    return bytes;
}

// The one way Featherly writes a file (settings, custom lists, exports, images): replaces
// the file at `path` with `bytes` so that a crash at any moment leaves either the
// old file or the new one, whole: the bytes go to a temporary file beside it ("PATH.new"),
// created exclusively and never through a symbolic link, are flushed to the disk, renamed
// over `path`, and the directory is flushed. A temporary file left by an earlier save that
// was killed is removed first. `path` itself ends up a regular file even when it was a
// symbolic link, and a FIFO or device there is replaced, never opened. When anything fails
// (a full disk, a folder of that name, no permission) the old file is left as it was and
// the temporary file is removed.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         FileError* error);
bool writeFileAtomically(const std::string& path, std::string_view bytes, FileError* error);

}  // namespace featherly
