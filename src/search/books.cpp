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
    const PageRecord page = PageRecord::decode(buffer.data());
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
