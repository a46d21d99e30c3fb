#include "search/books.h"

#include "core/paths.h"
#include "core/userdirs.h"

namespace featherly {

BookTitles readBookTitles(const std::string& programDirectory) {
    BookTitles result;
    result.titles.fill(std::string(BookTitleRecord::Size, ' '));
    const std::string path = userFileToRead(programDirectory, files::BookTitles);
    FileError error;
    auto bytes = readWholeFile(path, &error);
    if (!bytes) {
        result.error = error;
        return result;
    }
    const size_t whole = bytes->size() / BookTitleRecord::Size;
    for (size_t i = 0; i < whole && i < result.titles.size(); ++i) {
        const std::string title =
            BookTitleRecord::decode(bytes->data() + i * BookTitleRecord::Size).title;
        // A title that is not text is left blank rather than shown as garbage.
        if (isStoredText(title))
            result.titles[i] = title;
        else if (!result.error)
            result.error =
                FileError{path, "title " + std::to_string(i + 1) + " holds control characters", 0};
    }
    const std::string problem =
        recordCountProblem({bytes->size(), BookTitleRecord::Size}, ReferenceBookCount);
    if (!problem.empty()) result.error = FileError{path, problem, 0};
    const std::string shipped = dataPath(programDirectory, files::BookTitles);
    if (path != shipped) {
        // Book 1 is the guide the data set ships with: a user's copy keeps the title it had
        // when the copy was made, which an upgrade may have changed.
        std::vector<uint8_t> record;
        if (readRecordAt(shipped, BookTitleRecord::Size, 1, record, &error, ReferenceBookCount)) {
            const std::string title = BookTitleRecord::decode(record.data()).title;
            if (isStoredText(title)) result.titles[0] = title;
        } else if (!result.error) {
            result.error = error;
        }
    }
    return result;
}

PageLookup readPageRecord(const std::string& programDirectory, int dataRecord) {
    PageLookup result;
    FileError error;
    std::vector<uint8_t> buffer;
    const std::string path = userFileToRead(programDirectory, files::Pages);
    if (!readRecordAt(path, PageRecord::Size, dataRecord, buffer, &error, SpeciesCount)) {
        result.error = error;
        return result;
    }
    PageRecord page = PageRecord::decode(buffer.data());
    const std::string shipped = dataPath(programDirectory, files::Pages);
    if (path != shipped) {
        // Book 1's pages are those of the guide beside the program, which the build writes
        // anew with each data set; the user's copy holds them as they were when it was made.
        if (readRecordAt(shipped, PageRecord::Size, dataRecord, buffer, &error, SpeciesCount))
            page.pages[0] = PageRecord::decode(buffer.data()).pages[0];
        else
            result.error = error;
    }
    for (const std::string& p : page.pages)
        if (!isStoredText(p)) {
            result.error = FileError{
                path, "record " + std::to_string(dataRecord) + " holds control characters", 0};
            return result;
        }
    result.page = page;
    return result;
}

}  // namespace featherly
