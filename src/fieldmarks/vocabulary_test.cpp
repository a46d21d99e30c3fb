/*
 * Checks the field-mark tables that vocabulary() hands out per search type, and the lookups that
 * turn a typed label and entry into a numeric code. The parameterized suite takes one CodeCase row
 * at a time from group to mark to entry and compares the code and criterion it ends with. The
 * plain tests after it walk whole tables for rules that span the groups, pin stored texts exactly,
 * and name inputs that must find nothing. The tests share no state: each fetches its group by
 * number, and several dereference the result directly because another test covers its existence.
 */
#include "fieldmarks/vocabulary.h"

#include <gtest/gtest.h>

#include <set>

namespace featherly {
namespace {

// One lookup and the answer it must give. The mark and entry need not be spelled as the table
// stores them: several rows change case or outer blanks on purpose, to run the matching rules
// along with the codes.
struct CodeCase {
    // Becomes the last part of the test's name, so it has to be unique among the rows and made of
    // letters, digits or underscores; gtest stops the program on anything else.
    const char* name;
    int searchType;
    const char* mark;
    const char* entry;
    int code;
    int criterion;  // of the mark, or of the entry for a OneOfFlags mark
};

class EntryCodes : public ::testing::TestWithParam<CodeCase> {};

// Each pointer is asserted before the next step dereferences it, so a wrong label fails its own
// row and the other rows still run. The entry is looked up twice, by findEntry() for the criterion
// and by entryCode() for the code.
TEST_P(EntryCodes, LookUpGivesCodeAndCriterion) {
    const CodeCase& c = GetParam();
    const GroupVocabulary* group = vocabulary(c.searchType);
    ASSERT_NE(group, nullptr);
    const Mark* mark = findMark(*group, c.mark);
    ASSERT_NE(mark, nullptr) << c.mark;
    const MarkEntry* entry = findEntry(*mark, c.entry);
    ASSERT_NE(entry, nullptr) << c.entry;
    EXPECT_EQ(entryCode(*mark, c.entry), c.code);
    // A OneOfFlags mark has a criterion per entry, and there the code alone does not tell entries
    // apart: "Coastal Marshes, Mudflats" and "sandy beaches" both give code 1, but criteria 2 and
    // 3.
    EXPECT_EQ(mark->kind == MarkKind::OneOfFlags ? entry->criterion : mark->criterion, c.criterion);
}

// Beyond the plain codes, the rows cover ways to name a thing. "Head " and "head" reach the same
// gull mark, "Pigeons," finds by caption what "Pigeons, Doves" finds by text, and a frame before a
// slash, as in "Upperpart Colours/Dominant", chooses between marks with equal labels. Blanks
// around that slash do not count.
INSTANTIATE_TEST_SUITE_P(
    Vocabulary, EntryCodes,
    ::testing::Values(
        CodeCase{"PreyMediumSize", searchtype::Prey, "Size", "Medium (15-30 in)", 2, 1},
        CodeCase{"PreyLastFamily", searchtype::Prey, "Family", "Vultures", 4, 7},
        CodeCase{"DuckHeadColourIsCriterion2", searchtype::Duck, "Head Color", "Black", 7, 2},
        CodeCase{"DuckHeadMarksIsCriterion3", searchtype::Duck, "Head marks", "Black Throat", 15,
                 3},
        CodeCase{"DuckLastBody", searchtype::Duck, "Body Color", "Brownish", 17, 1},
        CodeCase{"DuckCoots", searchtype::Duck, "Family", "Coots, Gallinules", 4, 7},
        CodeCase{"GooseOrangeBill", searchtype::Goose, "Bill Color", "Orange with Black Patch", 7,
                 2},
        CodeCase{"GroundNightjars", searchtype::Ground, "Family", "NightJars", 4, 8},
        CodeCase{"GroundDrumming", searchtype::Ground, "Special", "Loud Drumming Sound", 6, 7},
        CodeCase{"GullHeadWithBlankLabel", searchtype::Gull, "Head ", "Pale Crown", 9, 3},
        CodeCase{"GullHeadLabelTrimmed", searchtype::Gull, "head", "Black Cap", 3, 3},
        CodeCase{"GullFeetAreCriterion7", searchtype::Gull, "Foot Colour", "Bluish", 5, 7},
        CodeCase{"GullBillIsCriterion4", searchtype::Gull, "Bill Colour", "Pale/Grey", 9, 4},
        CodeCase{"HummerPurpleCrown", searchtype::Hummingbird, "Special", "Purple Crown", 7, 4},
        CodeCase{"OtherPigeons", searchtype::Other, "Families", "Pigeons, Doves", 3, 1},
        CodeCase{"OtherPigeonsByCaption", searchtype::Other, "Families", "Pigeons,", 3, 1},
        CodeCase{"OwlSpecial", searchtype::Owl, "Special", "Black Nape Spot", 8, 5},
        CodeCase{"OwlEarTufts", searchtype::Owl, "Ear Tufts", "Y", 1, 3},
        CodeCase{"OwlYellowEyes", searchtype::Owl, "Yellow Eyes", "y", 1, 4},
        CodeCase{"PerchBodyOutsideFrame", searchtype::Perching, "Body Colour",
                 "Dark Upper, White Lower", 2, 1},
        CodeCase{"PerchSize", searchtype::Perching, "Size", "Large ( > 14 in.)", 2, 5},
        CodeCase{"ShorePlovers", searchtype::Shorebird, "Shorebird Characteristics",
                 "Plovers. Body shape distinctive. Short necks and thick rounded bills. Legs "
                 "equal body height.",
                 2, 1},
        CodeCase{"ShoreLastKindWithoutTrailingBlank", searchtype::Shorebird,
                 "Shorebird Characteristics",
                 "Stocky and short-necked. Shorter legs, body length similar to body height. "
                 "Bills short or curved.",
                 7, 1},
        CodeCase{"ShoreCoastalIsCriterion2", searchtype::Shorebird, "Shorebird Habitat",
                 "Coastal Marshes, Mudflats", 1, 2},
        CodeCase{"ShoreSandyIsCriterion3", searchtype::Shorebird, "Shorebird Habitat",
                 "sandy beaches", 1, 3},
        CodeCase{"ShoreOceanIsCriterion9", searchtype::Shorebird, "Shorebird Habitat",
                 "Open Ocean, Large Lakes", 1, 9},
        CodeCase{"SongBackOlive", searchtype::Songbird, "Back", "Olive", 7, 3},
        CodeCase{"SongHead", searchtype::Songbird, "Head", "Yellow", 13, 2},
        CodeCase{"SongUpperDominant", searchtype::Songbird, "Upperpart Colours/Dominant", "Black",
                 1, 1},
        CodeCase{"SongUnderDominant", searchtype::Songbird, "underpart colours / dominant ",
                 "White", 12, 7},
        CodeCase{"SongThroat", searchtype::Songbird, "Throat", "Red", 10, 15},
        CodeCase{"SongCrestYes", searchtype::Songbird, "Crest", "Y", 1, 21},
        CodeCase{"SongCrestNo", searchtype::Songbird, "Crest", "N", 0, 21},
        CodeCase{"SongStreakedLower", searchtype::Songbird, "Streaked Lower", "Y", 1, 30},
        CodeCase{"SongWarblers", searchtype::Songbird, "Family", "Warblers", 11, 34},
        CodeCase{"SongFlycatchers", searchtype::Songbird, "Family", "Flycatchers", 46, 34},
        CodeCase{"SongWrens", searchtype::Songbird, "Family", "Wrens", 56, 34},
        CodeCase{"SongSize", searchtype::Songbird, "Size", "Crow-sized", 5, 33},
        CodeCase{"TreeFamily", searchtype::Tree, "Family", "Woodpeckers", 3, 6},
        CodeCase{"TreeHeadLowerCase", searchtype::Tree, "Head", "dark crown & white eyebrow", 4, 2},
        CodeCase{"WaderMisspeltFamily", searchtype::Wader, "Family", "Ibeses, SpoonBills", 4, 8},
        CodeCase{"WaderLegs", searchtype::Wader, "Leg Color", "Reddish/Orange", 5, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// The groups are numbered 2 to 14. The loop starts at -1 and ends at 16 so that numbers just
// outside the range, on both sides, are seen to answer null.
TEST(Vocabulary, ExistsForTheThirteenGroupsOnly) {
    for (int t = -1; t <= 16; ++t) {
        const GroupVocabulary* g = vocabulary(t);
        if (t >= 2 && t <= 14) {
            ASSERT_NE(g, nullptr) << t;
            // Catches a table filed under another group's number, which a null check alone would
            // let pass.
            EXPECT_EQ(g->searchType, t);
        } else {
            EXPECT_EQ(g, nullptr) << t;
        }
    }
}

// The positions a window uses; everything else stays AnyMark.
TEST(Vocabulary, CriteriaPositionsPerGroup) {
    // Twelve groups are written out and the songbirds are built below. The vectors are compared
    // element by element, so usedCriteria() has to answer in ascending order even where the marks
    // stand otherwise: the duck's are stored as 1, 3, 4, 5, 2, 6, 7.
    const std::vector<std::pair<int, std::vector<int>>> expected = {
        {searchtype::Prey, {1, 2, 3, 4, 5, 6, 7}},
        {searchtype::Duck, {1, 2, 3, 4, 5, 6, 7}},
        {searchtype::Goose, {1, 2, 3, 4}},
        {searchtype::Ground, {1, 2, 3, 4, 5, 6, 7, 8}},
        {searchtype::Gull, {1, 2, 3, 4, 5, 6, 7, 8}},
        {searchtype::Hummingbird, {1, 2, 3, 4}},
        {searchtype::Other, {1}},
        {searchtype::Owl, {1, 2, 3, 4, 5}},
        {searchtype::Perching, {1, 2, 3, 4, 5, 6}},
        {searchtype::Shorebird, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {searchtype::Tree, {1, 2, 3, 4, 5, 6}},
        {searchtype::Wader, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& [type, used] : expected)
        EXPECT_EQ(vocabulary(type)->usedCriteria(), used) << type;
    // Songbirds use 1 to 30, then 33 and 34; 31 and 32 must not appear.
    std::vector<int> song;
    for (int k = 1; k <= 30; ++k) song.push_back(k);
    song.push_back(33);
    song.push_back(34);
    EXPECT_EQ(vocabulary(searchtype::Songbird)->usedCriteria(), song);
}

// List codes are positions in window order, never sorted; the one exception is the songbird
// family list. No two marks of a window share a criterion.
TEST(Vocabulary, ListCodesArePositionsAndCriteriaAreDistinct) {
    // The table is dereferenced without a check, which relies on 2 to 14 each having one.
    for (int t = 2; t <= 14; ++t) {
        const GroupVocabulary& g = *vocabulary(t);
        // Criteria are numbered afresh in each group, so the set must be too. insert() answers
        // false in second when a number was already taken.
        std::set<int> seen;
        for (const Mark& m : g.marks) {
            if (m.kind == MarkKind::OneOfFlags) {
                for (const MarkEntry& e : m.entries) EXPECT_TRUE(seen.insert(e.criterion).second);
            } else {
                EXPECT_TRUE(seen.insert(m.criterion).second) << t << " " << m.label;
            }
            EXPECT_FALSE(m.entries.empty());
            // Other kinds do not count positions: the songbird "Crest" has 0 for "N" and 1 for
            // "Y".
            if (m.kind != MarkKind::List && m.kind != MarkKind::Option) continue;
            // The family codes are independent of position, for example 46 for "Flycatchers" and
            // 56 for "Wrens".
            if (t == searchtype::Songbird && m.criterion == 34) continue;
            // The first entry has code 1, the fourth code 4. An entry inserted in the middle
            // therefore renumbers those behind it.
            for (size_t i = 0; i < m.entries.size(); ++i)
                EXPECT_EQ(m.entries[i].code, static_cast<int>(i + 1)) << m.label;
        }
    }
}

// The field-mark sources separate items with '|', labels from entries with '=', alternatives
// with ';' and start comments with '#'; no label, frame or entry may hold one of them.
TEST(Vocabulary, TextsAvoidTheSourceSyntax) {
    for (int t = 2; t <= 14; ++t)
        for (const Mark& m : vocabulary(t)->marks) {
            // Labels and frames also exclude '/', because findMark() takes it as the divider
            // between frame and label. Entries may hold it, as "Reddish/Orange" does.
            EXPECT_EQ(m.label.find_first_of("|=;#/"), std::string::npos) << m.label;
            EXPECT_EQ(m.frame.find_first_of("|=;#/"), std::string::npos) << m.frame;
            for (const MarkEntry& e : m.entries) {
                EXPECT_EQ(e.text.find_first_of("|=;#"), std::string::npos) << e.text;
                EXPECT_EQ(e.caption.find_first_of("|=;#"), std::string::npos) << e.caption;
            }
        }
}

// These comparisons are exact, unlike the lookups, which ignore case and outer blanks, so they
// hold the stored spelling in place.
TEST(Vocabulary, WindowOrderAndExactTexts) {
    // The duck window's left column holds criteria 1, 3, 4, 5, the right 2, 6, 7.
    const GroupVocabulary& duck = *vocabulary(searchtype::Duck);
    // Pairs of criterion and column, in stored order: down the left column (0) first, then down
    // the right (1).
    std::vector<std::pair<int, int>> order;
    for (const Mark& m : duck.marks) order.push_back({m.criterion, m.column});
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{
                         {1, 0}, {3, 0}, {4, 0}, {5, 0}, {2, 1}, {6, 1}, {7, 1}}));
    EXPECT_EQ(duck.marks[0].control, "cmbBody");
    EXPECT_EQ(duck.marks[0].entries[3].text, "Dark Back, Rusty sides");

    // "Head" finds the mark because outer blanks are ignored, yet the stored label keeps its own.
    EXPECT_EQ(findMark(*vocabulary(searchtype::Gull), "Head")->label, "Head ");
    EXPECT_EQ(findMark(*vocabulary(searchtype::Owl), "Size")->frame, "Field marks");
    EXPECT_EQ(findMark(*vocabulary(searchtype::Perching), "Body Colour")->frame, "");
    // The number in the control's name is not the criterion: "Crest" has 5 here and criterion 21,
    // "Throat" has 14 and criterion 15.
    EXPECT_EQ(findMark(*vocabulary(searchtype::Songbird), "Crest")->control, "chkYesMark(5)");
    EXPECT_EQ(findMark(*vocabulary(searchtype::Songbird), "Throat")->control, "cmbMark(14)");

    // The last characteristic keeps the window's trailing blank.
    const Mark* kinds = findMark(*vocabulary(searchtype::Shorebird), "Shorebird Characteristics");
    EXPECT_EQ(kinds->entries.back().text.back(), ' ');
}

// Entries are stored by criterion, while row gives a different order: the first entry has
// criterion 2 and row 3, the second, "Sandy Beaches", criterion 3 and row 1.
TEST(Vocabulary, ShorebirdHabitatsKeepIndexOrderWithTheirRows) {
    const Mark* habitats = findMark(*vocabulary(searchtype::Shorebird), "Shorebird Habitat");
    ASSERT_NE(habitats, nullptr);
    // Asserted before the loop, which indexes eight entries.
    ASSERT_EQ(habitats->entries.size(), 8u);
    const std::vector<int> rows = {3, 1, 2, 4, 5, 6, 7, 8};
    for (size_t i = 0; i < 8; ++i) {
        // Starts at 2 because criterion 1 belongs to "Shorebird Characteristics".
        EXPECT_EQ(habitats->entries[i].criterion, static_cast<int>(i + 2));
        EXPECT_EQ(habitats->entries[i].row, rows[i]);
        EXPECT_EQ(habitats->entries[i].code, 1);
    }
    EXPECT_EQ(habitats->entries[1].text, "Sandy Beaches");
}

TEST(Vocabulary, OtherBirdOptionsCarryCaptionAndDescription) {
    const Mark& fam = vocabulary(searchtype::Other)->marks.at(0);
    ASSERT_EQ(fam.entries.size(), 3u);
    EXPECT_EQ(fam.entries[2].text, "Pigeons, Doves");
    EXPECT_EQ(fam.entries[2].caption, "Pigeons,");
    // rfind() with position 0 can match only at the start, so 0 means the description begins with
    // these words.
    EXPECT_EQ(fam.entries[0].description.rfind("Birds with long pointed wings", 0), 0u);
    EXPECT_EQ(fam.entries[1].description.rfind("Swifts are small", 0), 0u);
    EXPECT_NE(fam.entries[2].description.find("Rock Dove"), std::string::npos);
}

TEST(Vocabulary, UnknownAndAmbiguousNamesAnswerNothing) {
    const GroupVocabulary& song = *vocabulary(searchtype::Songbird);
    EXPECT_EQ(findMark(song, "Dominant"), nullptr);  // two frames have one
    // The frame exists and so does the label, but not together; a lookup with a frame must not
    // fall back to a "Dominant" elsewhere.
    EXPECT_EQ(findMark(song, "Head Colours/Dominant"), nullptr);
    EXPECT_EQ(findMark(song, "Beak"), nullptr);
    EXPECT_EQ(findMark(song, ""), nullptr);
    EXPECT_NE(findMark(song, "Head Colours/Crown"), nullptr);

    const Mark* size = findMark(*vocabulary(searchtype::Prey), "Size");
    EXPECT_EQ(entryCode(*size, "Medium"), std::nullopt);            // no prefix matching
    EXPECT_EQ(entryCode(*size, "Medium (15-30in)"), std::nullopt);  // inner blanks count
    EXPECT_EQ(entryCode(*size, " medium (15-30 in) "), 2);
    EXPECT_EQ(entryCode(*size, ""), std::nullopt);  // the blank entry is no entry
    const Mark* fam = findMark(*vocabulary(searchtype::Other), "Families");
    // "Doves" is a part of the text and is neither the whole text nor the caption, so it finds
    // nothing.
    EXPECT_EQ(entryCode(*fam, "Doves"), std::nullopt);
}

}  // namespace
}  // namespace featherly
