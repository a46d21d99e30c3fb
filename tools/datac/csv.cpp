/*
 * Turns a source file into a Table: readSourceLines supplies the lines with their numbers, split
 * cuts each into fields, and the first may become the header. Lines are split one at a time, so a
 * quoted field cannot run over a line end.
 */
#include "datac/csv.h"

#include <fstream>

#include "core/text.h"
#include "datac/sourcelines.h"

namespace featherly::datac {

int Table::column(const std::string& name) const {
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> split(const std::string& s, char separator) {
    std::vector<std::string> out;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one: "a ""b""" gives a "b".
            if (c == '"' && i + 1 < s.size() && s[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && trimmedSpace(field).empty()) {
            field.clear();
            quoted = true;
        } else if (c == separator) {
            out.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no separator after it, so an empty line gives one empty field.
    out.push_back(field);
    return out;
}

bool readTable(const std::string& path, char separator, bool hasHeader, Table& table,
               std::vector<std::string>& errors) {
    std::vector<SourceLine> source;
    if (!readSourceLines(path, Comments::AtLineStart, source, errors)) return false;
    bool headerRead = !hasHeader;
    for (const SourceLine& l : source) {
        const std::string& line = l.text;
        const int number = l.number;
        std::vector<std::string> fields = split(line, separator);
        if (!headerRead) {
            for (auto& f : fields) f = trimmedSpace(f);
            table.header = fields;
            headerRead = true;
            continue;
        }
        table.rows.push_back(Row{path, number, std::move(fields)});
    }
    return true;
}

}  // namespace featherly::datac
