#pragma once
// JSON text for every front end (the query tool, its log commands and the web engine): one
// way of quoting a string, so that no control character of a data file or a note reaches a
// reader of the output unescaped.
#include <string>
#include <string_view>

namespace featherly {

// A JSON string literal of UTF-8 text. Quotes and backslashes are escaped, and so is every
// control character (C0, DEL and the C1 range U+0080..U+009F, which terminals obey too) as
// \u00XX or its short form; a byte that is not part of valid UTF-8 becomes U+FFFD, so the
// output is valid JSON whatever the input.
std::string jsonString(std::string_view utf8);

// The same for single-byte text read from the data files (Latin-1).
std::string jsonStringLatin1(std::string_view latin1);

}  // namespace featherly
