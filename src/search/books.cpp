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
    for (size_t i = 0; i < whole && i < result.titles.size(); ++i)
        result.titles[i] = BookTitleRecord::decode(bytes->data() + i * BookTitleRecord::Size).title;
    if (whole < result.titles.size())
        result.error = FileError{path,
                                 "the file holds " + std::to_string(whole) + " whole titles; " +
                                     std::to_string(ReferenceBookCount) + " are expected",
                                 0};
    return result;
}

PageLookup readPageRecord(const std::string& programDirectory, int dataRecord) {
    PageLookup result;
    FileError error;
    std::vector<uint8_t> buffer;
    if (readRecordAt(userFileToRead(programDirectory, files::Pages), PageRecord::Size, dataRecord,
                     buffer, &error))
        result.page = PageRecord::decode(buffer.data());
    else
        result.error = error;
    return result;
}

}  // namespace featherly
