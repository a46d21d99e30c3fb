/*
 * Checks the region table against a second, separately written list of the file's field order, so
 * a wrong field number has to be made in both places to go unnoticed. Lookups by code are followed
 * through to the offset and the stored text, and lookups by name are tried with present and former
 * names. No file is read: the records are filled in memory.
 */
#include "regions/regiontable.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace featherly {
namespace {

// winstat.dat's fields in the order the file stores them (geographic order), written out
// from the file's layout independently of the table under test.
constexpr std::array<int, 65> CodeOfField{
    62, 63, 64,                                                          // the three areas
    13, 1,  0,  2,  3,  4,  5,  6,  7,  11, 8,  9,  10,                  // Alaska and Canada
    58, 48, 16, 39, 23, 37, 61, 55, 17, 14, 42, 45, 52, 38, 27, 47, 54,  // west
    34, 26, 36, 15, 29, 60, 33, 24, 25, 46, 59, 28, 53, 35, 12,          // middle
    30, 40, 56, 32, 50, 18, 43, 49, 41, 19, 31, 20, 57, 44, 51, 22, 21,  // east
};

TEST(RegionTable, EveryCodeReadsItsOwnFieldOfARecord) {
    RegionStatusRecord record;
    // Each field gets a text with its own number, padded to 9 characters: "F7" takes 7 blanks and
    // "F10" takes 6. A wrong field therefore shows up by name in the failure.
    for (size_t k = 0; k < RegionStatusRecord::FieldCount; ++k)
        record.fields[k] = "F" + std::to_string(k) + std::string(k < 10 ? 7 : 6, ' ');
    // The list runs from field to code, the reverse of the table. At k = 59 it holds 20, so code
    // 20 must report field 59 and offset 531.
    for (size_t k = 0; k < CodeOfField.size(); ++k) {
        const int code = CodeOfField[k];
        SCOPED_TRACE("code " + std::to_string(code));
        const RegionInfo* region = findRegion(code);
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->field, static_cast<int>(k));
        EXPECT_EQ(region->offset(), 9 * k);
        EXPECT_EQ(statusForRegion(record, code), record.fields[k]);
        EXPECT_EQ(statusForRegion(record, code).size(), 9u);
    }
    EXPECT_EQ(findRegion(20)->offset(), 531u);  // Dist. of Columbia
    EXPECT_EQ(findRegion(63)->offset(), 9u);    // Canada
}

TEST(RegionTable, CodesWithoutAFieldGiveTheEmptyString) {
    RegionStatusRecord record;
    // With a status in every field, a code wrongly mapped to one of them could not give the empty
    // string.
    for (auto& f : record.fields) f = "CPL      ";
    // -1 and 65 lie just outside the table at either end, and 32767 is the largest int16_t.
    for (int code : {-1, 65, 99, int{CustomRegionCode}, 32767}) {
        EXPECT_EQ(statusForRegion(record, code), "") << code;
        EXPECT_EQ(findRegion(code), nullptr) << code;
    }
}

TEST(RegionTable, NamesByCode) {
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {0, "Northwest Territories"},
        {1, "Yukon"},
        {7, "Quebec"},
        {8, "New Brunswick"},
        {11, "Newfoundland and Labrador"},
        {12, "Alabama"},
        {13, "Alaska"},
        {20, "Dist. of Columbia"},
        {30, "Maine"},
        {40, "New Hampshire"},
        {50, "Rhode Island"},
        {60, "Wisconsin"},
        {61, "Wyoming"},
        {62, "North America"},
        {63, "Canada"},
        {64, "Lower 48 States"},
    };
    for (const Case& c : cases) {
        // Stops the test before the next line would dereference a null pointer.
        ASSERT_NE(findRegion(c.code), nullptr) << c.code;
        EXPECT_EQ(findRegion(c.code)->name, c.name) << c.code;
    }
    EXPECT_EQ(findRegion(NorthAmericaCode)->name, NorthAmericaName);
    // Names of earlier editions still find their regions.
    for (const auto& [former, code] :
         {std::pair{"North West Territory", 0}, std::pair{"yukon territory", 1},
          std::pair{"Newfoundland", 11}})
        EXPECT_EQ(findRegionByName(former), findRegion(code)) << former;
    // 12 provinces and territories, 50 state entries and 3 areas make 65.
    EXPECT_EQ(fixedRegions().size(), 65u);
    // The state entries are in alphabetical order and there is no Hawaii.
    for (int code = FirstStateCode + 1; code < FirstStateCode + StateCount; ++code)
        EXPECT_LT(findRegion(code - 1)->name, findRegion(code)->name) << code;
    // The 50 state entries are 49 states and Dist. of Columbia.
    EXPECT_EQ(findRegionByName("Hawaii"), nullptr);
}

TEST(RegionTable, LookupByNameIgnoresCaseAndSurroundingBlanks) {
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {
        {"Dist. of Columbia", 20}, {"dist. of columbia", 20},   {"  CANADA ", 63},
        {"lower 48 states", 64},   {"Prince Edward Island", 9}, {"west virginia", 59},
    };
    for (const Case& c : cases) {
        const RegionInfo* r = findRegionByName(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->code, c.code) << c.name;
    }
    // "Columbia" and "North" occur within table names and "Virginia West" has the words of one in
    // another order, so only a whole name may match.
    for (const char* unknown : {"", "Virginia West", "Columbia", "North"})
        EXPECT_EQ(findRegionByName(unknown), nullptr) << unknown;
}

}  // namespace
}  // namespace featherly
