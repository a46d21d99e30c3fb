#pragma once
// The file a user imports: read through the checked reader, so a FIFO or a device named as
// the file is refused at once instead of waiting for ever, and a file far larger than any
// eBird download is refused before it is read. It is read in blocks, its lines added to the
// log as they come in one transaction, so that memory stays flat however long the file, and
// a failure anywhere still leaves the log as it was.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/recordfile.h"
#include "log/ebird.h"
#include "log/sightingslog.h"

namespace featherly {

// A lifetime of eBird data is far smaller: 100,000 sightings are some 20 MB.
inline constexpr uint64_t MaxImportFileBytes = uint64_t{1} << 30;

// Why an import wrote nothing.
struct ImportFailure {
    enum Kind { File, Text, Log };
    Kind kind = File;
    FileError file;    // File: the file cannot be opened or read
    std::string text;  // Text: why its text cannot be read ("line 12: ..."), without the path
    FileError log;     // Log: the log cannot be written (Busy: try again later)
};

// What an import did and what the user is told of it.
struct ImportResult {
    std::string format;  // "eBird Record Format" or "My eBird Data"
    std::vector<std::string> notices;
    std::vector<SkippedLine> skipped;  // the first ImportLinesNamed
    size_t skippedLines = 0;           // all of them
    ImportOutcome outcome;
};

struct ImportHooks {
    // The bytes of the file read and its length, now and then; false cancels the import
    // (nothing is written; the outcome says cancelled).
    std::function<bool(uint64_t done, uint64_t total)> progress;
    // Each line taken, before it is added (an import tried again calls it afresh).
    std::function<void(const Sighting&, const ImportOrigin&)> taken;
};

class ImportFile {
public:
    // Opens the file at `path`; nullptr with `error` when it is missing, not a regular file or
    // longer than MaxImportFileBytes.
    static std::unique_ptr<ImportFile> open(const std::string& path, FileError* error);
    ~ImportFile();
    ImportFile(const ImportFile&) = delete;
    ImportFile& operator=(const ImportFile&) = delete;

    // Reads the whole file once for its encoding, and its first line; false with `failure`
    // (File or Text) when it cannot be read or is no eBird file.
    bool start(const Taxonomy& taxonomy, ImportFailure* failure);
    const std::string& format() const;
    const std::vector<std::string>& notices() const;

    // Reads every line (after start()) into `log` in one transaction; nullopt with `failure`
    // and nothing written when the file stops being readable or CSV, or the log cannot be
    // written. May be called again (after a busy log), reading the file afresh.
    std::optional<ImportResult> importInto(SightingsLog& log, const ImportHooks& hooks,
                                           ImportFailure* failure);

private:
    class Source;
    explicit ImportFile(std::unique_ptr<Source> source);
    std::unique_ptr<Source> source_;
    std::unique_ptr<EbirdReader> reader_;
};

}  // namespace featherly
