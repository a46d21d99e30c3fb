/*
 * Streams an eBird file into the sightings log. open checks the size and hands the descriptor to a
 * Source, start sets an EbirdReader over it, and importInto reads from the top again, adding each
 * accepted line to an import that is committed only at the end. start must come before format,
 * notices and importInto, which use the reader it creates.
 */
#include "log/importfile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace featherly {

// The file's bytes a block at a time; a read error or a file cut short while it is read
// ends the blocks and is kept for the caller.
class ImportFile::Source : public EbirdSource {
public:
    static constexpr size_t BlockBytes = 64 * 1024;

    // Takes ownership of fd, which the destructor closes.
    Source(std::string path, int fd, uint64_t size)
        : path_(std::move(path)), fd_(fd), size_(size), block_(BlockBytes) {}
    ~Source() override { ::close(fd_); }

    // Resetting the offset is enough, since pread is given its position on each call. A failure is
    // not cleared, so next stays empty after one.
    void rewind() override { offset_ = 0; }
    // The view points into block_ and is overwritten by the next call; an empty one ends the text,
    // whether by end of file or failure.
    std::string_view next() override {
        if (failed_ || offset_ >= size_) return {};
        // A file of 150,000 bytes comes as 65,536, 65,536 and 18,928 if no read falls short. Bytes
        // appended after opening are not read.
        const size_t want = static_cast<size_t>(std::min<uint64_t>(block_.size(), size_ - offset_));
        ssize_t n;
        do {
            n = ::pread(fd_, block_.data(), want, static_cast<off_t>(offset_));
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            failed_ = true;
            error_ = FileError{path_, std::strerror(errno), errno};
            return {};
        }
        // At least one byte was still due here, so zero means the file has shrunk since it was
        // opened. No system call failed, hence error number 0.
        if (n == 0) {
            failed_ = true;
            error_ = FileError{path_, cutShortReason(offset_, size_), 0};
            return {};
        }
        offset_ += static_cast<uint64_t>(n);
        return {block_.data(), static_cast<size_t>(n)};
    }

    uint64_t offset() const { return offset_; }
    uint64_t size() const { return size_; }
    bool failed() const { return failed_; }
    const FileError& error() const { return error_; }

private:
    std::string path_;
    int fd_;
    uint64_t size_;
    uint64_t offset_ = 0;
    std::vector<char> block_;
    bool failed_ = false;
    FileError error_;
};

ImportFile::ImportFile(std::unique_ptr<Source> source) : source_(std::move(source)) {}

// Defined here, where Source is a complete type, as its unique_ptr needs for deletion.
ImportFile::~ImportFile() = default;

std::unique_ptr<ImportFile> ImportFile::open(const std::string& path, FileError* error) {
    uint64_t size = 0;
    const int fd = openRegularFile(path, error, &size, UINT64_MAX);
    if (fd < 0) return nullptr;
    // No Source owns the descriptor yet, so this path closes it itself.
    if (size > MaxImportFileBytes) {
        ::close(fd);
        if (error)
            *error = FileError{path,
                               "the file is " + std::to_string(size >> 20) +
                                   " MB long; Featherly imports files of at most 1 GB (a "
                                   "lifetime of eBird sightings is far smaller)",
                               EFBIG};
        return nullptr;
    }
    return std::unique_ptr<ImportFile>(new ImportFile(std::make_unique<Source>(path, fd, size)));
}

bool ImportFile::start(const Taxonomy& taxonomy, ImportFailure* failure) {
    reader_ = std::make_unique<EbirdReader>(*source_, taxonomy);
    std::string error;
    const bool started = reader_->start(&error);
    // Asked first because the reader sees a failed read merely as the end of the text, and could
    // accept the part it got or blame the text.
    if (source_->failed()) {
        if (failure) *failure = {ImportFailure::File, source_->error(), {}, {}};
        return false;
    }
    if (!started && failure) *failure = {ImportFailure::Text, {}, error, {}};
    return started;
}

const std::string& ImportFile::format() const { return reader_->format(); }
const std::vector<std::string>& ImportFile::notices() const { return reader_->notices(); }

std::optional<ImportResult> ImportFile::importInto(SightingsLog& log, const ImportHooks& hooks,
                                                   ImportFailure* failure) {
    auto fail = [&](ImportFailure why) -> std::optional<ImportResult> {
        if (failure) *failure = std::move(why);
        return std::nullopt;
    };
    auto fileFailed = [&] { return fail({ImportFailure::File, source_->error(), {}, {}}); };
    auto logFailed = [&](FileError e) { return fail({ImportFailure::Log, {}, {}, std::move(e)}); };
    std::string error;
    // start has already read from the source, so the reader goes back to the beginning.
    if (!reader_->rewind(&error))
        return source_->failed() ? fileFailed() : fail({ImportFailure::Text, {}, error, {}});
    FileError logError;
    const auto import = log.beginImport(&logError);
    if (!import) return logFailed(logError);
    ImportResult report;
    report.format = reader_->format();
    report.notices = reader_->notices();
    // Clears the outcome but keeps the format, notices and skipped lines gathered so far.
    auto cancelled = [&] {
        report.outcome = ImportOutcome{};
        report.outcome.cancelled = true;
        return report;  // the import is dropped unwritten
    };
    EbirdLine line;
    for (size_t n = 0; reader_->next(line, &error); ++n) {
        if (hooks.progress && n % 64 == 0 && !hooks.progress(source_->offset(), source_->size()))
            return cancelled();
        if (line.refused) {
            // Only the first ImportLinesNamed refusals are kept in detail; skippedLines counts
            // them all.
            if (report.skipped.size() < ImportLinesNamed)
                report.skipped.push_back({line.origin.line, line.origin.name, *line.refused});
            ++report.skippedLines;
            continue;
        }
        if (hooks.taken) hooks.taken(line.sighting, line.origin);
        if (!import->add(line.sighting, line.origin.name, line.origin.line, &logError))
            return logFailed(logError);
    }
    // The loop ends the same way at the end of the file, on a failed read and on a reader error.
    // Both failures must be ruled out before commit, or a partial file would be written as a whole
    // one.
    if (source_->failed()) return fileFailed();
    if (reader_->failed()) return fail({ImportFailure::Text, {}, error, {}});
    // Reports the full size and gives the last chance to cancel before anything is committed.
    if (hooks.progress && !hooks.progress(source_->size(), source_->size())) return cancelled();
    const auto outcome = import->commit(&logError);
    if (!outcome) return logFailed(logError);
    report.outcome = *outcome;
    return report;
}

}  // namespace featherly
