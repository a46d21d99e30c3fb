#pragma once
// A small reader for the data sources: comma- or tab-separated rows, double quotes around a
// field that holds the separator, '#' at the start of a line for a comment, blank lines
// skipped. Each row remembers its file and line so that errors can point at it.
#include <map>
#include <string>
#include <vector>

#include "core/text.h"

namespace featherly::datac {

struct Row {
    std::string file;
    int line = 0;
    std::vector<std::string> fields;
    std::string where() const { return file + ":" + std::to_string(line); }
};

struct Table {
    std::vector<std::string> header;
    std::vector<Row> rows;
    // Index of a header column, or -1.
    int column(const std::string& name) const;
};

// Reads `path`; the first non-comment row is the header when `hasHeader`. On failure returns
// false and appends a message to `errors`.
bool readTable(const std::string& path, char separator, bool hasHeader, Table& table,
               std::vector<std::string>& errors);

// The painter's name for trimmedSpace (core/text.h), which the rest of datac calls directly.
inline std::string trim(const std::string& s) { return trimmedSpace(s); }
std::vector<std::string> split(const std::string& s, char separator);

}  // namespace featherly::datac
