/*
 * Covers the status string check with accepted and rejected samples, and the numbering of the
 * first bad record.
 */
#include "regions/statuscode.h"

#include <gtest/gtest.h>

#include <string>

namespace featherly {
namespace {

TEST(StatusCodeString, AcceptsWhatWinstatAndTheListsHoldAndNothingElse) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"         ", true},   {"CP-      ", true},   {"FSLUW-RTI", true},
        {"XVI      ", true},   {"URL      ", true},   {"FS       ", true},
        {"CpLUs-Uw-", true},   {"", false},           {"CP-", false},
        {"CP-      x", false}, {" CP-     ", false},  {"CP-   FW-", false},
        {"ZP-      ", false},  {"CQ-      ", false},  {"CPX      ", false},
        {"cp-      ", false},  {"CP-\n     ", false}, {"\xff\xff\xff      ", false},
    };
    // The text converts to a string_view up to its first zero byte, so the sample with a zero
    // inside needs the std::string of explicit length 9 below.
    for (const Case& c : cases)
        EXPECT_EQ(isStatusCodeString(c.text), c.valid) << '"' << c.text << '"';
    // A zero byte inside the text, as garbage holds.
    EXPECT_FALSE(isStatusCodeString(std::string("CP-\0     ", 9)));
}

TEST(StatusCodeString, FirstBadRecordCountsFromOne) {
    const std::string records = std::string("CP-      ") + "         " + "FS?      ";
    const auto* bytes = reinterpret_cast<const unsigned char*>(records.data());
    // With a count of 2 the bad third record lies outside the range, so the answer is 0; a count
    // of 3 reaches it.
    EXPECT_EQ(firstBadStatusRecord(bytes, 2), 0u);
    EXPECT_EQ(firstBadStatusRecord(bytes, 3), 3u);
}

}  // namespace
}  // namespace featherly
