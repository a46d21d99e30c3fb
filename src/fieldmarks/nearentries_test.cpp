/*
 * Feeds short source texts to the parser and checks the strengths or the messages that come out,
 * then loads the real file from the program directory. Entries are mostly looked up by label and
 * text in the vocabularies, so the tests follow their order. The last test needs
 * FEATHERLY_PROGRAM_DIR in the environment and fails without it.
 */
#include "fieldmarks/nearentries.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/paths.h"
#include "core/text.h"

namespace featherly {
namespace {

// Turns a label into the index the table is keyed by. The label must exist in the group: the
// lookup's result is used without a null test.
size_t markIndex(int searchType, const char* label) {
    const GroupVocabulary& v = *vocabulary(searchType);
    return static_cast<size_t>(findMark(v, label) - v.marks.data());
}

// The same for an entry of a mark; both the label and the entry text must be found.
size_t entryIndex(int searchType, const char* label, const char* entry) {
    const Mark& m = *findMark(*vocabulary(searchType), label);
    return static_cast<size_t>(findEntry(m, entry) - m.entries.data());
}

TEST(NearEntries, ReadsBothWaysOneWaySharedListsAndNone) {
    std::vector<std::string> errors;
    // Each line exercises one form: "*" over several lists, "none" as held, a single direction, a
    // group given by number, and options named by their first sentence. The trailing comment also
    // shows that '#' ends a line after its strength.
    const NearEntries near = parseNearEntries(
        "# colours\n"
        "[Songbirds]\n"
        "*: Olive ~ Green 60   # every colour list\n"
        "Family: Finches -> none 35\n"
        "Wing Bars: N -> Y 35\n"
        "[11]\n"
        "Shorebird Characteristics: Plovers ~ The Peeps 45\n",
        "near.txt", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    using namespace searchtype;
    const size_t olive = entryIndex(Songbird, "Back", "Olive");
    const size_t green = entryIndex(Songbird, "Back", "Green");
    // Three lists from one "*" line, the last under its frame name. The indexes found in "Back"
    // serve for all three, which relies on the lists sharing one order.
    for (const char* list : {"Back", "Throat", "Upperpart Colours/Dominant"}) {
        EXPECT_EQ(near.strength(Songbird, markIndex(Songbird, list), olive, green), 60) << list;
        EXPECT_EQ(near.strength(Songbird, markIndex(Songbird, list), green, olive), 60) << list;
    }
    const size_t family = markIndex(Songbird, "Family");
    // The number of entries is itself the held index for "none".
    const size_t entries = findMark(*vocabulary(Songbird), "Family")->entries.size();
    EXPECT_EQ(near.strength(Songbird, family, entryIndex(Songbird, "Family", "Finches"), entries),
              35);
    const size_t bars = markIndex(Songbird, "Wing Bars");
    const size_t y = entryIndex(Songbird, "Wing Bars", "Y"),
                 n = entryIndex(Songbird, "Wing Bars", "N");
    EXPECT_EQ(near.strength(Songbird, bars, n, y), 35);
    // An arrow must not fill the opposite direction; the pair that was not named reads 0.
    EXPECT_EQ(near.strength(Songbird, bars, y, n), 0) << "one way only";
    // Options by their first sentence.
    const size_t kinds = markIndex(Shorebird, "Shorebird Characteristics");
    // Plovers and The Peeps are written as plain indexes 1 and 4 here, so a change in the order of
    // these options breaks the lines below.
    EXPECT_EQ(near.strength(Shorebird, kinds, 1, 4), 45);
    EXPECT_EQ(near.strength(Shorebird, kinds, 4, 1), 45);
    EXPECT_EQ(near.strength(Shorebird, kinds, 1, 2), 0);
}

// Each text holds exactly one mistake, and exactly one message is expected. This also guards
// against follow-on messages, such as one for the line under an unknown group.
TEST(NearEntries, ReportsEveryMistakeWithItsLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;  // the start of the one message, after "near.txt:LINE: "
        int line;
    };
    // The strengths 0 and 100 sit just outside the accepted range of 1 to 99. The repeated pair is
    // written the other way round with an arrow, so it is caught only if "~" has recorded both
    // directions.
    const Case cases[] = {
        {"line before a group", "Size: Tiny ~ Large 20\n", "a line before the first [GROUP]", 1},
        {"unknown group", "\n[Waterfowl]\nSize: A ~ B 10\n", "no group \"Waterfowl\"", 2},
        {"unclosed heading", "[Songbirds\n", "a group heading ends with ']'", 1},
        {"no colon", "[Owls]\nSize Small ~ Medium 50\n", "expected MARK: ENTRY", 2},
        {"no sign", "[Owls]\nSize: Small Medium 50\n", "expected ENTRY ~ ENTRY", 2},
        {"unknown mark", "[Owls]\nWingspan: Small ~ Medium 50\n", "no mark \"Wingspan\" in Owls",
         2},
        {"unknown entry", "[Owls]\nSize: Small ~ Huge 50\n",
         "\"Size\" has no entry \"Huge\"; its entries are \"Small\", \"Medium\", \"Large\"", 2},
        {"no strength", "[Owls]\nSize: Small ~ Medium\n", "the line must end with a strength", 2},
        {"strength 0", "[Owls]\nSize: Small ~ Medium 0\n", "the line must end with a strength", 2},
        {"strength 100", "[Owls]\nSize: Small ~ Medium 100\n", "the line must end with a strength",
         2},
        {"entry with itself", "[Owls]\nSize: Small ~ small 50\n", "\"Small\" is paired with itself",
         2},
        {"given twice", "[Owls]\nSize: Small ~ Medium 50\nSize: Medium -> Small 40\n",
         "the pair is given already, on line 2", 3},
        {"shared entries nowhere", "[Owls]\n*: Small ~ Grey 30\n",
         "no mark of Owls has both \"Small\" and \"Grey\"", 2},
        {"none both ways", "[Owls]\nColour: Brown ~ none 30\n", "\"Colour\" has no entry \"none\"",
         2},
        {"tick box pair", "[Owls]\nEar Tufts: Y ~ Y 30\n", "\"Ear Tufts\" is a tick box", 2},
        {"control character", "[Owls]\nSize: Small ~ Medium\x01 50\n", "the line holds a control",
         2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        parseNearEntries(c.text, "near.txt", errors);
        // Stops the test on a wrong count, because the first message is read right after.
        ASSERT_EQ(errors.size(), 1u) << c.name << (errors.empty() ? "" : ": " + errors.back());
        const std::string prefix = "near.txt:" + std::to_string(c.line) + ": " + c.error;
        // Only the start is compared, so a case may leave out the tail of a long message but must
        // match the file name and line number.
        EXPECT_EQ(errors[0].substr(0, prefix.size()), prefix) << c.name << ": " << errors[0];
    }
}

TEST(NearEntries, TheShippedFileLoadsAndADamagedOneIsNamed) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    // An empty variable is treated like a missing one.
    ASSERT_TRUE(dir && *dir) << "FEATHERLY_PROGRAM_DIR is not set";
    FileError error;
    const auto shipped = loadNearEntries(dir, &error);
    ASSERT_TRUE(shipped) << error.message();
    EXPECT_FALSE(shipped->empty());

    // The same error object is used again, so its message must now describe this failure and name
    // the file that could not be loaded.
    EXPECT_FALSE(loadNearEntries("/nonexistent-featherly-directory", &error));
    EXPECT_NE(error.message().find(files::NearEntries), std::string::npos) << error.message();
}

}  // namespace
}  // namespace featherly
