#include "core/json.h"

#include <gtest/gtest.h>

#include <string>

namespace featherly {
namespace {

// Before the one escaper, C1 controls and DEL passed into the JSON unescaped: a note of
// "\xc2\x9b" (CSI) or a Latin-1 0x9B in a data file reached a terminal reading the output.
TEST(Json, EscapesEveryControlCharacterC0DelAndC1) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"a\"b\\c\n\r\t", "\"a\\\"b\\\\c\\n\\r\\t\""},
        {std::string(1, '\x01'), "\"\\u0001\""},
        {"\x1b[2J", "\"\\u001b[2J\""},
        {"x\x7fy", "\"x\\u007fy\""},
        {"\xc2\x80", "\"\\u0080\""},
        {"\xc2\x9b"
         "2J\xc2\x9d"
         "0;t\xc2\x9c",
         "\"\\u009b2J\\u009d0;t\\u009c\""},
        {"\xc2\x9f", "\"\\u009f\""},
        // Printable text beyond ASCII passes as it is.
        {"caf\xc3\xa9 \xc2\xa0\xe2\x80\x94\xf0\x9f\x90\xa6",
         "\"caf\xc3\xa9 \xc2\xa0\xe2\x80\x94\xf0\x9f\x90\xa6\""},
        // Bytes that are not UTF-8 (a Latin-1 note, a cut sequence, an overlong form, a
        // surrogate) never make the output invalid.
        {"caf\xe9", "\"caf\\ufffd\""},
        {"\xc3", "\"\\ufffd\""},
        {"\xc0\x80", "\"\\ufffd\\ufffd\""},
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {std::string("a\0b", 3), "\"a\\u0000b\""},
    };
    for (const Case& c : cases) EXPECT_EQ(jsonString(c.in), c.out) << c.in;
}

TEST(Json, Latin1DataTextIsConvertedThenEscaped) {
    EXPECT_EQ(jsonStringLatin1("caf\xe9"), "\"caf\xc3\xa9\"");
    // A Latin-1 0x9B (CSI) read from a data file is a C1 control once converted.
    EXPECT_EQ(jsonStringLatin1("a\x9b"
                               "b\x85"),
              "\"a\\u009bb\\u0085\"");
    EXPECT_EQ(jsonStringLatin1("\xa0\xff"), "\"\xc2\xa0\xc3\xbf\"");
}

}  // namespace
}  // namespace featherly
