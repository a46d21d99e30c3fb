#pragma once
// Comma-separated values as eBird reads and writes them (RFC 4180): a field holding a comma,
// a double quote or a line break is enclosed in double quotes, a quote inside is doubled;
// rows end with CR LF or LF. A UTF-8 byte-order mark at the start is skipped.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace featherly::csv {

struct Row {
    int line = 0;  // line of the file where the row starts, from 1
    std::vector<std::string> fields;
};

// The rows of a text that arrives in blocks of any size (a file read a piece at a time), one
// row at a time, so that the text is never held whole: a quoted field, a doubled quote or a
// CR LF may be split between two blocks. Reads exactly as parse() below.
class Reader {
public:
    // `nextBlock` gives the text that follows, an empty view at its end.
    explicit Reader(std::function<std::string_view()> nextBlock);
    // The next row: false at the end of the text, or with `error` (as parse() says) when the
    // text is not CSV from here on; after either, false for good.
    bool next(Row& row, std::string* error);
    // Whether next() stopped at text that is not CSV.
    bool failed() const { return failed_; }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterCR };
    bool pull();  // the next block into block_; false at the end
    void endField();
    bool endRow(Row& out);  // true when the row is one to hand over

    std::function<std::string_view()> nextBlock_;
    std::string_view block_;
    size_t at_ = 0;
    bool started_ = false, ended_ = false, failed_ = false;
    std::string head_;  // the first bytes, held until a byte-order mark can be told
    State state_ = State::FieldStart;
    Row row_{1, {}};
    std::string field_;
    int line_ = 1, quoteLine_ = 0;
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
