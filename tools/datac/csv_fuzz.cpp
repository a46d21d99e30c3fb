// The CSV and TSV reader of the data compiler on any file: every problem is a message naming
// file and line, never a crash, and every row it keeps points at a line of the file.
#include <algorithm>

#include "datac/csv.h"
#include "fuzzsupport.h"

using namespace featherly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeScratch("source.csv", data, size);
    const size_t lines = static_cast<size_t>(std::count(data, data + size, '\n')) + 1;
    for (const char separator : {',', '\t'})
        for (const bool header : {true, false}) {
            datac::Table table;
            std::vector<std::string> errors;
            datac::readTable(path, separator, header, table, errors);
            for (const datac::Row& row : table.rows)
                FUZZ_CHECK(row.line >= 1 && static_cast<size_t>(row.line) <= lines);
            for (const std::string& e : errors) FUZZ_CHECK(!e.empty());
            if (!table.header.empty()) (void)table.column(table.header.front());
        }
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)datac::trim(text);
    (void)datac::split(text, ',');
    return 0;
}
