#include "shell/documents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/text.h"

namespace featherly {

namespace {

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    return lowerCase(text.substr(text.size() - suffix.size())) == suffix;
}

}  // namespace

DocumentKind documentKind(std::string_view path, std::string_view head) {
    if (endsWithNoCase(path, ".lst")) return DocumentKind::CustomList;
    if (endsWithNoCase(path, ".csv")) return DocumentKind::EbirdCsv;
    const std::string_view firstLine = head.substr(0, head.find_first_of("\r\n"));
    // A custom list is fixed-width status records: spaces and codes, never a comma.
    if (firstLine.find("Common Name") != std::string_view::npos &&
        firstLine.find(',') != std::string_view::npos)
        return DocumentKind::EbirdCsv;
    // An eBird Record Format line has 19 fields, so 18 separators outside any quotes.
    int commas = 0;
    bool quoted = false;
    for (const char c : firstLine) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            ++commas;
    }
    return commas >= 18 ? DocumentKind::EbirdCsv : DocumentKind::CustomList;
}

std::string documentHead(const std::string& path) {
    // Without blocking: a FIFO or a device named here must not hold up the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::string head;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        head.resize(4096);
        const ssize_t got = ::read(fd, head.data(), head.size());
        head.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    ::close(fd);
    return head;
}

}  // namespace featherly
