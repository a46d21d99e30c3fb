/*
 * Splits comma-separated text into rows and writes rows back. parse() goes over the characters
 * once, collecting a field, moving it into the row at a comma and the row into the result at a
 * line break or the end of the text. formatRow() works the other way and leaves it to quote() to
 * decide which fields need quotes.
 */
#include "log/csv.h"

namespace featherly::csv {

std::optional<std::vector<Row>> parse(std::string_view text, std::string* error) {
    // Left in place, the mark would become part of the first field, and a header name there would
    // not be recognised.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<Row> rows;
    Row row;
    std::string field;
    int line = 1;
    row.line = 1;
    size_t i = 0;
    auto endRow = [&] {
        row.fields.push_back(std::move(field));
        field.clear();
        if (!(row.fields.size() == 1 && row.fields[0].empty())) rows.push_back(std::move(row));
        row = Row{};
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' && field.empty()) {
            // A quoted field: runs to the next quote that is not doubled.
            const int startLine = line;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                // Breaks inside quotes count too, which keeps the line of later rows right.
                if (text[i] == '\n') ++line;
                field += text[i++];
            }
            if (!closed) {
                if (error)
                    *error = "line " + std::to_string(startLine) + ": a quoted field is not closed";
                return std::nullopt;
            }
            if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                if (error)
                    *error = "line " + std::to_string(line) +
                             ": text after the closing quote of a field";
                return std::nullopt;
            }
            continue;
        }
        if (c == ',') {
            row.fields.push_back(std::move(field));
            field.clear();
            ++i;
        } else if (c == '\r' || c == '\n') {
            endRow();
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            ++line;
            row.line = line;
        } else {
            field += c;
            ++i;
        }
    }
    // Takes in a last row without a line break; "a," gives two fields, the second empty.
    if (!field.empty() || !row.fields.empty()) endRow();
    return rows;
}

std::string quote(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string formatRow(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ',';
        out += quote(fields[i]);
    }
    out += "\r\n";
    return out;
}

}  // namespace featherly::csv
