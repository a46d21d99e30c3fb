/*
 * Checks the wording and blanks of the species texts by passing tables of inputs through the
 * functions under test and comparing whole strings, so one blank more or less fails a row. Each
 * test builds its own table and loops over it with EXPECT_EQ, which records a mismatch and goes
 * on, so one run reports every wrong row. The tests share no state and can run in any order.
 * Functions that may give no text are compared as optionals, which keeps "no text" apart from an
 * empty string.
 */
#include "search/texts.h"

#include <gtest/gtest.h>

namespace featherly {
namespace {

TEST(FamilyName, CodesSubfamiliesAndGaps) {
    struct Case {
        int family, subfamily;
        const char* expected;
    };
    // Subfamilies 10 and 17 lie just outside the range that names code 67, and families 0 and 72
    // just outside the codes named here, so an off-by-one in either look-up fails a row.
    const Case cases[] = {
        {1, 0, "Loons"},
        {5, 0, "Storm-Petrels"},
        {6, 0, "Tropicbirds"},
        {7, 0, "Boobies, Gannets"},
        {16, 0, "Swans, Geese, Ducks"},
        {32, 0, "Skuas, Terns, Gulls, Skimmers"},
        {38, 0, "Owls"},
        {66, 0, "Vireos"},
        {67, 11, "Wood Warblers"},
        {67, 14, "Towhees, Sparrows"},
        {67, 16, "Finches"},
        {67, 10, ""},
        {67, 17, ""},
        {67, 0, ""},
        {68, 12, "Old World Sparrows"},  // the subfamily counts only under 67
        {69, 0, "Thrushes"},
        {70, 0, "Old World Flycatchers"},
        {71, 0, "Waxbills, Munias"},
        {72, 0, ""},
        {0, 0, ""},
        {-1, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(familyName(c.family, c.subfamily), c.expected) << c.family << "/" << c.subfamily;
}

// The letter's position picks its table: abundance, status, qualifier. A status word ends in one
// blank, which stays when no qualifier follows; with a qualifier two blanks stand before the
// bracket. In "XVQ" the unknown Q adds nothing, so the text ends as "Vagrant ".
TEST(StatusText, WordsCarryTheirBlanks) {
    struct Case {
        const char* entry;
        const char* expected;
    };
    const Case cases[] = {
        {"CSL", "Abundant Summer Breeder  (Limited range)"},
        {"FS ", "Common Summer Breeder "},
        {"UpI", "Uncommon Permanent Non-breeder  (Irregular)"},
        {"RR ", "Rare Sighting in Region "},
        {"XVQ", "Very Rare Vagrant "},
        {"FP ", "Common Permanent Breeder "},
        {"Fs ", "Common Summer Non-breeder "},
        {"FW ", "Common Winter Resident "},
        {"Fw ", "Common Winter Non-breeder "},
        {"FT ", "Common Transient "},
        {"cSl", "Summer Breeder "},  // letters are case-sensitive
        {"   ", ""},
        {"F", "Common "},
    };
    for (const Case& c : cases) EXPECT_EQ(statusText(c.entry), c.expected) << c.entry;
}

// The length that counts is the one after trimming: "FSLUT " has six characters but trims to five,
// so it gives no status lines, while "   FSL   " trims to three and gives one.
TEST(StatusLines, OneLinePerEntryForWholeEntriesOnly) {
    using Lines = std::array<std::string, 3>;
    const Lines none = {"Does not occur in this region", "", ""};
    struct Case {
        const char* name;
        const char* code;
        Lines expected;
    };
    const Case cases[] = {
        {"length 0", "         ", none},
        {"empty", "", none},
        {"length 1", "F        ", none},
        {"length 2", "FS       ", none},
        {"length 3", "CSL      ", {"Abundant Summer Breeder  (Limited range)", "", ""}},
        {"length 4", "FS U     ", none},
        {"length 5", "FS UT    ", none},
        {"inner blanks kept, outer trimmed to 5", "  FS UT  ", none},
        {"length 6 with qualifier", "FSLUT ", none},
        {"six letters",
         "FSLUTI   ",
         {"Common Summer Breeder  (Limited range)", "Uncommon Transient  (Irregular)", ""}},
        {"length 7", "FSLUTIR  ", none},
        {"length 8", "FSLUTIRR ", none},
        {"length 9",
         "FSLUTIXVI",
         {"Common Summer Breeder  (Limited range)", "Uncommon Transient  (Irregular)",
          "Very Rare Vagrant  (Irregular)"}},
        {"leading blanks are trimmed",
         "   FSL   ",
         {"Common Summer Breeder  (Limited range)", "", ""}},
        {"very rare vagrant, odd qualifier", "XVZ", {"Very Rare Vagrant ", "", ""}},
    };
    for (const Case& c : cases) {
        // Names the failing row, since the compared arrays alone do not show which case they came
        // from.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(statusLines(c.code), c.expected);
    }
}

// The sizes go in as inches whatever the unit. Centimetres are rounded to whole numbers before the
// two ends are compared: 7 and 7.1 become 17.78 and 18.034, both 18, so the text says "Averages".
// Inches keep their fraction and the leading blank of numberText, hence the three blanks after
// "To".
TEST(SizeText, InchesAndCentimetresWithEveryBlank) {
    struct Case {
        const char* name;
        float minSize, maxSize;
        SizeUnit unit;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"average inches", 7, 7, SizeUnit::Inches, "Averages  7 Inches"},
        {"average centimetres", 7, 7, SizeUnit::Centimetres, "Averages 18 Centimetres"},
        {"range inches", 7, 9, SizeUnit::Inches, " 7  To   9 Inches"},
        {"range centimetres, whole", 7.5f, 9.5f, SizeUnit::Centimetres, "19 To 24 Centimetres"},
        {"fractional inches", 5.5f, 6.25f, SizeUnit::Inches, " 5.5  To   6.25 Inches"},
        {"fractional centimetres", 5.5f, 6.25f, SizeUnit::Centimetres, "14 To 16 Centimetres"},
        {"3 to 3.75 inches", 3, 3.75f, SizeUnit::Centimetres, "8 To 10 Centimetres"},
        {"equal once rounded", 7, 7.1f, SizeUnit::Centimetres, "Averages 18 Centimetres"},
        {"long bird", 60, 60, SizeUnit::Centimetres, "Averages 152 Centimetres"},
        // Units a settings file gave as another number (2, -1: see the settings tests).
        {"other units", 7, 9, SizeUnit::Other, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sizeText(c.minSize, c.maxSize, c.unit), c.expected);
    }
}

TEST(NumberText, SevenSignificantDigitsPlainDecimal) {
    struct Case {
        float value;
        const char* expected;
    };
    // 12345678 has eight digits, so it is rounded to seven and filled up with a zero: 12345680. In
    // -2.5 the minus sign takes the place of the leading blank.
    const Case cases[] = {
        {7, " 7"},
        {22.86f, " 22.86"},
        {0, " 0"},
        {0.5f, " 0.5"},
        {100, " 100"},
        {1234567, " 1234567"},
        {12345678, " 12345680"},
        {0.0001f, " 0.0001"},
        {1.0f / 3, " 0.3333333"},
        {-2.5f, "-2.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.expected) << c.value;
}

TEST(PictureCaption, LastTwoLettersOfTheTrimmedName) {
    struct Case {
        const char* name;
        std::optional<std::string> expected;
    };
    // Two codes may share a caption, as WA and FW do. Lower-case letters do not match, and a name
    // with fewer than two letters after trimming has no code.
    const Case cases[] = {
        {"123AA", "Adult Bird"},
        {"12BM ", "Breeding Male"},
        {" 7WA ", "Winter Adult"},
        {"88FW", "Winter Adult"},
        {"3YF", "Yellow-Shafted Female"},
        {"4II", "Immature"},
        {"5FL", "In Flight"},
        {"6SJ", "Slate-Colored Junco"},
        {"7BU", "Bullocks Oriole"},
        {"9EA", "Eastern Adult"},
        {"1RM", "Red-Shafted Male"},
        {"2BP", "Blue Phase"},
        {"12aa", std::nullopt},
        {"12ZZ", std::nullopt},
        {"A", std::nullopt},
        {"     ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(pictureCaption(c.name), c.expected) << c.name;
}

TEST(PageReferenceText, CurrentBookFieldOrNoReference) {
    // Books count from 1 and the array from 0, so pages[2] belongs to book 3. Book 2 is left unset
    // on purpose to give the blank field.
    PageRecord page;
    page.pages[0] = "212            ";
    page.pages[2] = "  98 (plate 4) ";
    page.pages[4] = "  x";  // a short field is used as it is
    struct Case {
        int book;
        std::string expected;
    };
    // The field's own blanks are kept after the prefix, so book 3 shows four blanks before 98.
    // Books 0 and 6 sit just outside the valid range.
    const Case cases[] = {
        {1, "  Page  212            "}, {2, "  Page  No Reference"},
        {3, "  Page    98 (plate 4) "}, {5, "  Page    x"},
        {0, "  Page  No Reference"},    {6, "  Page  No Reference"},
    };
    for (const Case& c : cases) EXPECT_EQ(pageReferenceText(page, c.book), c.expected) << c.book;
}

}  // namespace
}  // namespace featherly
