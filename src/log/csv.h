#pragma once
// Comma-separated values as eBird reads and writes them (RFC 4180): a field holding a comma,
// a double quote or a line break is enclosed in double quotes, a quote inside is doubled;
// rows end with CR LF or LF. A UTF-8 byte-order mark at the start is skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace featherly::csv {

struct Row {
    int line = 0;  // line of the file where the row starts, from 1
    std::vector<std::string> fields;
};

// Every row of `text`. A row of one empty field (a blank line) is left out. Returns nullopt
// with `error` ("line N: ...") when a quoted field is never closed or a closing quote is
// followed by something other than a comma or the end of the row.
std::optional<std::vector<Row>> parse(std::string_view text, std::string* error);

// `field` as it must be written: quoted only when it needs to be.
std::string quote(std::string_view field);

// One row with its fields quoted as needed and joined by commas, ending in CR LF.
std::string formatRow(const std::vector<std::string>& fields);

}  // namespace featherly::csv
