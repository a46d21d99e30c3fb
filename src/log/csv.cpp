/*
 * Reads comma-separated text through a state machine and writes rows with the quoting they need.
 * next() calls pull() whenever the current block is used up; the state, the unfinished field and
 * the unfinished row are members, so reading goes on in the next block exactly where it stopped.
 * parse() runs the same reader over a single block, while quote() and formatRow() are the writing
 * side.
 */
#include "log/csv.h"

namespace featherly::csv {

namespace {
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
}

Reader::Reader(std::function<std::string_view()> nextBlock) : nextBlock_(std::move(nextBlock)) {}

// The block is read in place, so the view a source gives must stay valid until the source is asked
// again.
bool Reader::pull() {
    at_ = 0;
    if (started_) {
        block_ = nextBlock_();
        return !block_.empty();
    }
    started_ = true;
    block_ = nextBlock_();
    if (!block_.empty() && block_.size() < ByteOrderMark.size()) {
        // Blocks too short to hold the mark: gather its length first.
        head_ = block_;
        // head_ owns the gathered bytes, because an earlier view may be gone once the next block
        // is asked for. Blocks of one byte are joined until there are three.
        while (head_.size() < ByteOrderMark.size()) {
            const std::string_view more = nextBlock_();
            if (more.empty()) break;
            head_ += more;
        }
        block_ = head_;
    }
    if (block_.substr(0, ByteOrderMark.size()) == ByteOrderMark) at_ = ByteOrderMark.size();
    // A first block holding nothing but the mark would look like the end of the text, so the next
    // one is pulled at once.
    return at_ < block_.size() || (at_ > 0 && pull());
}

void Reader::endField() {
    row_.fields.push_back(std::move(field_));
    // A moved-from string has no certain content, so it is emptied before the next field.
    field_.clear();
}

bool Reader::endRow(Row& out) {
    // One empty field is a blank line; a line holding only a pair of quotes comes out the same and
    // is dropped too.
    const bool keep = !(row_.fields.size() == 1 && row_.fields[0].empty());
    if (keep) out = std::move(row_);
    row_ = Row{};
    return keep;
}

bool Reader::next(Row& out, std::string* error) {
    auto fail = [&](int line, const char* what) {
        failed_ = true;
        if (error) *error = "line " + std::to_string(line) + ": " + what;
        return false;
    };
    if (failed_ || ended_) return false;
    for (;;) {
        if (at_ == block_.size() && !pull()) {
            ended_ = true;
            if (state_ == State::Quoted) return fail(quoteLine_, "a quoted field is not closed");
            // The text ended just after a line end, so no row is pending. Otherwise the last row
            // lacks its line end and is handed over below.
            if (field_.empty() && row_.fields.empty()) return false;
            endField();
            return endRow(out);
        }
        const char c = block_[at_++];
        switch (state_) {
            // A LF right after a CR belongs to the line end already handled; any other character
            // starts the next field.
            case State::AfterCR:
                state_ = State::FieldStart;
                if (c == '\n') continue;
                [[fallthrough]];
            case State::FieldStart:
                if (c == '"') {
                    state_ = State::Quoted;
                    quoteLine_ = line_;
                    continue;
                }
                [[fallthrough]];
            case State::Unquoted:
                if (c == ',') {
                    endField();
                    state_ = State::FieldStart;
                } else if (c == '\r' || c == '\n') {
                    endField();
                    ++line_;
                    state_ = c == '\r' ? State::AfterCR : State::FieldStart;
                    const bool handOver = endRow(out);
                    // endRow() has reset the row, so the line on which the next one starts must be
                    // set after it.
                    row_.line = line_;
                    if (handOver) return true;
                } else {
                    // The rest of the field up to its end, at once.
                    size_t end = at_;
                    while (end < block_.size() && block_[end] != ',' && block_[end] != '\r' &&
                           block_[end] != '\n')
                        ++end;
                    // c has been read already and at_ stands behind it, so it is added apart from
                    // the run that follows.
                    field_ += c;
                    field_.append(block_.substr(at_, end - at_));
                    at_ = end;
                    state_ = State::Unquoted;
                }
                continue;
            case State::Quoted:
                if (c == '"') {
                    state_ = State::QuoteInQuoted;
                } else {
                    // Counting LF alone makes a CR LF inside a quoted field one line.
                    if (c == '\n') ++line_;
                    field_ += c;
                }
                continue;
            case State::QuoteInQuoted:
                if (c == '"') {
                    field_ += '"';
                    state_ = State::Quoted;
                    continue;
                }
                if (c != ',' && c != '\r' && c != '\n')
                    return fail(line_, "text after the closing quote of a field");
                // The comma or line end after the closing quote ends the field as any other.
                --at_;
                state_ = State::Unquoted;
                continue;
        }
    }
}

std::optional<std::vector<Row>> parse(std::string_view text, std::string* error) {
    bool given = false;
    Reader reader([&] {
        const std::string_view block = given ? std::string_view() : text;
        given = true;
        return block;
    });
    std::vector<Row> rows;
    Row row;
    while (reader.next(row, error)) rows.push_back(std::move(row));
    // A fault further down discards the rows read before it.
    if (reader.failed()) return std::nullopt;
    return rows;
}

// For example, 5" snow becomes "5"" snow", while a field with spaces alone stays as it is.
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
