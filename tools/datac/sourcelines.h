#pragma once
// The one reader of the data compiler's text sources: every module takes its lines from here,
// each with the file and line number its messages name.
#include <string>
#include <string_view>
#include <vector>

namespace featherly::datac {

// One meaningful line of a source: where it stands and what it says.
struct SourceLine {
    std::string file;  // the name messages give the file
    int number = 0;    // 1-based, counting every line of the file
    std::string text;
    // "file:line: ", the opening of every message about the line.
    std::string where() const;
};

// How a source writes comments. Anywhere: '#' opens a comment wherever it stands, and the
// rest of a line is trimmed of white space. AtLineStart (tables): a line whose first character
// is '#' is a comment, and the other lines keep their blanks, only a final CR dropped.
// Either way, lines with nothing but white space are left out.
enum class Comments { Anywhere, AtLineStart };

std::vector<SourceLine> sourceLines(std::string_view text, const std::string& file,
                                    Comments comments);

// The lines of the file at `path` (named by its path). False, with a message in `errors`,
// when the file cannot be read.
bool readSourceLines(const std::string& path, Comments comments, std::vector<SourceLine>& lines,
                     std::vector<std::string>& errors);

}  // namespace featherly::datac
