/*
 * Checks the reading of choices against the real group vocabularies: a table of good and bad
 * texts, then the stricter search reading, a mark whose entries have their own criteria, and
 * applying a choice. The last compares two states, one set through text and one set directly by
 * chooseMark, so the two routes cannot drift apart.
 */
#include "fieldmarks/markchoice.h"

#include <gtest/gtest.h>

#include "fieldmarks/fieldmarks.h"

namespace featherly {
namespace {

// One row of the table. A non-empty error marks a row that must fail, and its criterion and code
// are then not looked at.
struct Case {
    int searchType;
    const char* text;
    EntryCodes codes;
    // Compared only when above 0; in a row that succeeds, 0 or -1 leaves the number itself
    // unchecked.
    int criterion;  // 0: an error is expected
    // Compared only for boxes and yes/no pairs, where 1 also means that yes must be set. A list
    // choice is checked against its entry's own code instead, so the 0 beside "Head Color=Green"
    // is not used.
    int code;
    const char* error;  // part of the error
};

TEST(MarkChoice, ReadsWhatTheWindowsOfferAndNamesTheRestOnSlips) {
    using namespace searchtype;
    const Case cases[] = {
        {Duck, "Head Color=Green", EntryCodes::Refused, 2, 0, ""},
        {Duck, "  head color =  GREEN ", EntryCodes::Refused, 2, 0, ""},
        {Owl, "Ear Tufts=y", EntryCodes::Refused, 0, 1, ""},
        {Owl, "Ear Tufts=N", EntryCodes::Refused, 0, 0, ""},
        {Owl, "Ear Tufts=Yes", EntryCodes::Refused, 0, 0,
         "\"Ear Tufts\" takes Y or N, not \"Yes\""},
        {Duck, "Head Color Green", EntryCodes::Refused, 0, 0, "is not Label=Entry"},
        {Duck, "Neck=White", EntryCodes::Refused, 0, 0, "no mark \"Neck\" in Duck-Like Birds"},
        {Duck, "Neck=White", EntryCodes::Refused, 0, 0,
         "the marks are: Body Color, Head marks, Bill Color"},
        {Duck, "Head Color=Teal", EntryCodes::Refused, 0, 0,
         "\"Teal\" is not an entry of \"Head Color\"; the entries are: "},
        {Songbird, "Dominant=Yellow", EntryCodes::Refused, 0, 0,
         "names several marks; write one of \"Upperpart Colours/Dominant\""},
        {Songbird, "Upperpart Colours/Dominant=Yellow", EntryCodes::Refused, -1, 0, ""},
        {Duck, "Body Color=1", EntryCodes::Refused, 0, 0, "is not an entry"},
        {Duck, "Body Color=1", EntryCodes::Accepted, 1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GroupVocabulary* v = vocabulary(c.searchType);
        ASSERT_NE(v, nullptr);
        const MarkChoice choice = readMarkChoice(*v, c.text, c.codes);
        if (*c.error) {
            EXPECT_FALSE(choice.ok());
            // A part of the message is enough, so a row need not repeat the full list of marks or
            // entries.
            EXPECT_NE(choice.error.find(c.error), std::string::npos) << choice.error;
            continue;
        }
        ASSERT_TRUE(choice.ok()) << choice.error;
        ASSERT_NE(choice.mark, nullptr);
        // Holds for every row here because none of them picks from a mark whose entries set their
        // own criteria; that case has its own test below.
        EXPECT_EQ(choice.criterion, choice.mark->criterion);
        if (c.criterion > 0) {
            EXPECT_EQ(choice.criterion, c.criterion);
        }
        if (choice.entry) {
            EXPECT_EQ(choice.code, choice.entry->code);
        } else {
            EXPECT_EQ(choice.code, c.code);
            EXPECT_EQ(choice.yes, c.code == 1);
        }
    }
}

// A search asks what the windows can: an unticked owl box is "not looked at", so N, which
// would search as if it asked for a bird without the mark, is refused; a yes/no pair takes N.
TEST(MarkChoice, ASearchTakesATickBoxAsYOnly) {
    const GroupVocabulary* owls = vocabulary(searchtype::Owl);
    // Both letter cases are tried, since the refusal must rest on the value read and not on how it
    // was typed.
    for (const char* text : {"Ear Tufts=N", "Yellow Eyes=n"}) {
        const MarkChoice choice = readSearchChoice(*owls, text);
        EXPECT_FALSE(choice.ok()) << text;
        EXPECT_NE(choice.error.find("is a tick box and takes Y only"), std::string::npos)
            << choice.error;
    }
    EXPECT_TRUE(readSearchChoice(*owls, "Ear Tufts=Y").ok());
    // The counterpart: N is a real answer for this yes/no mark, so the search reading lets it
    // through.
    EXPECT_TRUE(readSearchChoice(*vocabulary(searchtype::Songbird), "Crest=N").ok());
}

TEST(MarkChoice, AHabitatSetsItsOwnCriterion) {
    const GroupVocabulary* v = vocabulary(searchtype::Shorebird);
    const MarkChoice choice = readMarkChoice(*v, "Shorebird Habitat=Sandy Beaches");
    ASSERT_TRUE(choice.ok()) << choice.error;
    ASSERT_NE(choice.entry, nullptr);
    // The expected number comes from the entry and not from the mark, which is what sets this kind
    // of list apart.
    EXPECT_EQ(choice.criterion, choice.entry->criterion);
    EXPECT_EQ(choice.code, choice.entry->code);
}

TEST(MarkChoice, AppliedAsTheWindowChoosesIt) {
    const GroupVocabulary* v = vocabulary(searchtype::Owl);
    AppState viaText, viaWindow;
    const MarkChoice choice = readMarkChoice(*v, "Ear Tufts=Y");
    ASSERT_TRUE(choice.ok());
    applyMarkChoice(viaText, RecordKind::Group, choice);
    // The direct call passes no entry and a true yes, the same arguments a box read as Y hands on.
    chooseMark(viaWindow, RecordKind::Group, *findMark(*v, "Ear Tufts"), nullptr, true);
    EXPECT_EQ(viaText.groupCriteria, viaWindow.groupCriteria);
    // Equal states alone would also pass if neither call had changed anything, so the criterion
    // itself must now be 1.
    EXPECT_EQ(criterion(viaText, RecordKind::Group, choice.criterion), 1);
}

}  // namespace
}  // namespace featherly
