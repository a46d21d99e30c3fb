/*
 * Splits source text into numbered lines, dropping comments and blank ones, so that parsers see
 * only lines with content. Reading from a path loads the whole file and passes it to the same
 * splitter, with the path as the name used in messages.
 */
#include "datac/sourcelines.h"

#include <fstream>
#include <sstream>

#include "core/text.h"

namespace featherly::datac {

std::string SourceLine::where() const { return file + ":" + std::to_string(number) + ": "; }

std::vector<SourceLine> sourceLines(std::string_view text, const std::string& file,
                                    Comments comments) {
    std::vector<SourceLine> lines;
    int number = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        // The minimum turns "not found" into the end of the text, so a last line without a newline
        // is still read and the loop then stops.
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (comments == Comments::Anywhere) {
            line = trimmedSpaceView(line.substr(0, line.find('#')));
            if (line.empty()) continue;
        } else {
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // The emptiness test must come first, because it guards line[0].
            if (trimmedSpaceView(line).empty() || line[0] == '#') continue;
        }
        lines.push_back(SourceLine{file, number, std::string(line)});
    }
    return lines;
}

bool readSourceLines(const std::string& path, Comments comments, std::vector<SourceLine>& lines,
                     std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    lines = sourceLines(text.str(), path, comments);
    return true;
}

}  // namespace featherly::datac
