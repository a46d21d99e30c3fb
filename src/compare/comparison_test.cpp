// The comparison of look-alikes, on the shipped records and on a small fixture of group files.
#include "compare/comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/paths.h"
#include "core/recordfile.h"
#include "regions/regionstatus.h"
#include "search/catalogue.h"
#include "search/formernames.h"

namespace featherly {
namespace {

// Status rows are left out, so the expected sets in the cases need not name them. The result is a
// set, so row order is lost here and has to be checked separately.
std::set<std::string> labels(const Comparison& c, CompareKind kind) {
    std::set<std::string> out;
    for (const CompareRow& r : c.rows)
        if (r.kind == kind && r.what != CompareRow::What::Status) out.insert(r.label);
    return out;
}

// The pointer leads into c.rows, so the Comparison must stay alive and unchanged while it is used.
// A label that is not there gives null, which the tests assert against before they read the row.
const CompareRow* row(const Comparison& c, const std::string& label) {
    for (const CompareRow& r : c.rows)
        if (r.label == label) return &r;
    return nullptr;
}

// Loads the index, the former names and one region's statuses afresh for each test. A failed
// ASSERT in SetUp ends it at once, and GoogleTest then skips the test body.
class ShippedComparison : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
        ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
        state_.programDirectory = dir;
        FileError error;
        ASSERT_TRUE(loadSpeciesIndex(state_, &error)) << error.message();
        ASSERT_TRUE(loadFormerNames(state_, &error)) << error.message();
        ASSERT_TRUE(loadRegionStatus(state_, NorthAmericaCode, &error)) << error.message();
    }
    // An unknown name fails the test but does not stop it: the false id is still returned, and the
    // caller goes on with it.
    SpeciesId number(const std::string& name) {
        const SpeciesId n = speciesByName(state_, name);
        EXPECT_TRUE(n) << name;
        return n;
    }
    AppState state_;
};

// One pair and the row labels expected under each kind, in the form that labels() returns. In the
// cases below noMarkTellsApart is true exactly where tellsApart is empty.
struct PairCase {
    const char* first;
    const char* second;
    std::set<std::string> tellsApart, differs, same;
    bool noMarkTellsApart;
};

TEST_F(ShippedComparison, LookAlikePairsShowTheirRowsByKind) {
    const PairCase cases[] = {
        // As Downy, larger, with a longer bill: the records differ only in the size class.
        {"Downy Woodpecker",
         "Hairy Woodpecker",
         {},
         {"Length", "Size"},
         {"Group", "Head", "Back", "Underparts", "Family"},
         true},
        // Their group records are alike: only the length (which stays apart) tells them
        // apart, and the foot does not deny it.
        {"Greater Yellowlegs",
         "Lesser Yellowlegs",
         {"Length"},
         {},
         {"Group", "Shorebird Characteristics", "Shorebird Habitat"},
         false},
        // 9-13 against 14-20 in: a large female Sharp-shinned reaches a small male Cooper's,
        // so the length only differs; both may be "Small", so the size class differs too.
        {"Sharp-shinned Hawk",
         "Cooper's Hawk",
         {},
         {"Length", "Size", "Head"},
         {"Group", "Upper Parts", "Under Parts", "Tail", "Family"},
         true},
        {"Common Tern",
         "Arctic Tern",
         {},
         {"Length", "Body Colour", "Bill Colour", "Wing Colour", "Tail"},
         {"Group", "Size", "Head", "Foot Colour", "Family"},
         true},
    };
    for (const PairCase& pc : cases) {
        SCOPED_TRACE(std::string(pc.first) + " / " + pc.second);
        const Comparison c = compareSpecies(state_, {number(pc.first), number(pc.second)});
        // The message is streamed when the check fails, so front() is not called on an empty list.
        EXPECT_TRUE(c.errors.empty()) << c.errors.front().message();
        ASSERT_EQ(c.columns.size(), 2u);
        EXPECT_EQ(labels(c, CompareKind::TellsApart), pc.tellsApart);
        EXPECT_EQ(labels(c, CompareKind::Differs), pc.differs);
        EXPECT_EQ(labels(c, CompareKind::Same), pc.same);
        EXPECT_EQ(c.noMarkTellsApart, pc.noMarkTellsApart);
        // Tells apart, then differs, then the same.
        EXPECT_TRUE(std::is_sorted(c.rows.begin(), c.rows.end(), [](const auto& a, const auto& b) {
            // The cast makes this rest on the order in which CompareKind declares its values; rows
            // of equal kind may follow each other.
            return static_cast<int>(a.kind) < static_cast<int>(b.kind);
        }));
    }
}

TEST_F(ShippedComparison, CellsHoldTheEntriesOfEveryPlumage) {
    const Comparison c = compareSpecies(state_, {number("Common Tern"), number("Arctic Tern")});
    const CompareRow* bill = row(c, "Bill Colour");
    ASSERT_TRUE(bill);
    // Orange-red stands in both cells, so the two sets overlap; this is why the pair above expects
    // Bill Colour to differ and not to tell apart.
    EXPECT_EQ(
        bill->cells[0].entries,
        (std::vector<std::string>{"Dark", "Orange-red", "Red with Black Tip"}));  // entry order
    EXPECT_EQ(bill->cells[1].text(), "Orange-red");
    // The Sharp-shinned gives no head mark: its cell says so, and that does not tell apart.
    const Comparison hawks =
        compareSpecies(state_, {number("Sharp-shinned Hawk"), number("Cooper's Hawk")});
    const CompareRow* head = row(hawks, "Head");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->cells[0].text(), "none given");
    EXPECT_EQ(head->cells[1].text(), "Black Crown");
}

TEST_F(ShippedComparison, SpeciesOfOtherGroupsShowTheirOwnGroupsMarks) {
    const Comparison c =
        compareSpecies(state_, {number("Downy Woodpecker"), number("Common Tern")});
    const CompareRow* group = row(c, "Group");
    ASSERT_TRUE(group);
    // A woodpecker and a tern have no group in common, so the group row alone is enough to turn
    // noMarkTellsApart off.
    EXPECT_EQ(group->kind, CompareKind::TellsApart);
    EXPECT_FALSE(c.noMarkTellsApart);
    const CompareRow* back = row(c, "Back");
    const CompareRow* bill = row(c, "Bill Colour");
    ASSERT_TRUE(back && bill);
    EXPECT_TRUE(back->cells[0].applies);
    EXPECT_FALSE(back->cells[1].applies);
    // A mark that the species' group does not have reads "-", unlike "none given" for a mark the
    // group has but the record leaves blank.
    EXPECT_EQ(back->cells[1].text(), "-");
    EXPECT_FALSE(bill->cells[0].applies);
    // A cell that does not apply is no evidence against a species, so such a row differs but does
    // not tell apart.
    EXPECT_EQ(bill->kind, CompareKind::Differs);
    // The title may carry more than the label, which is why row() searches by label.
    EXPECT_NE(back->title, back->label);  // the group is named where several are compared
}

TEST_F(ShippedComparison, TheSearchsGroupSpeaksForTheSpeciesItHolds) {
    // Compared within a group they are not in, each species keeps its own group.
    const int tree = 13;
    const Comparison c =
        compareSpecies(state_, {number("Downy Woodpecker"), number("Hairy Woodpecker")}, tree);
    ASSERT_EQ(c.columns.size(), 2u);
    EXPECT_EQ(c.columns[0].searchTypes, std::vector<int>{tree});
    // Group 3 does not hold these species, so the column falls back to their own group, 13, as if
    // that had been asked for.
    const Comparison other =
        compareSpecies(state_, {number("Downy Woodpecker"), number("Hairy Woodpecker")}, 3);
    EXPECT_EQ(other.columns[0].searchTypes, std::vector<int>{tree});
}

TEST_F(ShippedComparison, ColumnOrderMovesTheCellsNotTheRows) {
    const SpeciesId a = number("Common Tern"), b = number("Arctic Tern"),
                    d = number("Forster's Tern");
    const Comparison first = compareSpecies(state_, {a, b, d});
    const Comparison second = compareSpecies(state_, {d, a, b});
    // The loop indexes both row lists by the length of the first, so unequal lengths must stop the
    // test here.
    ASSERT_EQ(first.rows.size(), second.rows.size());
    for (size_t i = 0; i < first.rows.size(); ++i) {
        EXPECT_EQ(first.rows[i].label, second.rows[i].label);
        EXPECT_EQ(first.rows[i].kind, second.rows[i].kind);
        // With {a, b, d} and {d, a, b}, species a moves from cell 0 to cell 1, and d from cell 2
        // to cell 0.
        EXPECT_EQ(first.rows[i].cells[0].text(), second.rows[i].cells[1].text());
        EXPECT_EQ(first.rows[i].cells[2].text(), second.rows[i].cells[0].text());
    }
    EXPECT_EQ(second.columns[0].view.name, "Forster's Tern");
}

TEST_F(ShippedComparison, UnknownEntriesAreLeftOut) {
    const Comparison c =
        compareSpecies(state_, {number("Common Tern"), SpeciesId(0), SpeciesId(99999)});
    EXPECT_EQ(c.columns.size(), 1u);
    EXPECT_FALSE(c.noMarkTellsApart);  // one species is no comparison
}

// Runs against an empty folder of its own, named by process id so that test runs side by side do
// not share it. Both species must still get a column from the index records set by hand.
TEST(Comparison, MissingGroupFilesAreNamedAndTheRestIsCompared) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("featherly-compare-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    AppState state;
    state.programDirectory = dir.string();
    SpeciesIndexRecord a, b;
    a.indexName = "Tern, Common                  ";
    a.dataRecord = 1;
    b.indexName = "Tern, Arctic                  ";
    b.dataRecord = 2;
    state.speciesIndex = {a, b};
    // Three strings, so that the ids 1 and 2 are both valid indexes.
    state.regionStatus.assign(3, std::string(9, ' '));
    const Comparison c = compareSpecies(state, {SpeciesId(1), SpeciesId(2)});
    EXPECT_EQ(c.columns.size(), 2u);
    // The thirteen group files and the species records are missing: each named once.
    std::set<std::string> messages;
    // insert() reports false for a message already in the set, so a file named twice fails here.
    for (const FileError& e : c.errors) EXPECT_TRUE(messages.insert(e.message()).second);
    EXPECT_TRUE(std::any_of(c.errors.begin(), c.errors.end(), [](const FileError& e) {
        return e.path.find("gull") != std::string::npos;
    }));
    // The checks above are EXPECTs, which do not return early, so the folder is removed even when
    // one of them fails.
    std::filesystem::remove_all(dir);
}

std::vector<SpeciesId> ids(std::initializer_list<int> records) {
    std::vector<SpeciesId> out;
    for (int r : records) out.push_back(SpeciesId(r));
    return out;
}

// One list is carried through the whole test, so each step depends on the ones before it.
TEST(ComparedSpecies, AddsRemovesAndReordersColumns) {
    ComparedSpecies s;
    EXPECT_TRUE(s.add(SpeciesId(5)));
    EXPECT_FALSE(s.add(SpeciesId(5)));  // each species once
    EXPECT_FALSE(s.add(SpeciesId(0)));
    // Five more after the 5 make six columns, which is the limit.
    for (int n : {6, 7, 8, 9, 10}) EXPECT_TRUE(s.add(SpeciesId(n)));
    EXPECT_TRUE(s.full());
    EXPECT_FALSE(s.add(SpeciesId(11)));  // six at most
    // The first column goes to the end and the others close up: {5, 6, 7, 8, 9, 10} becomes {6, 7,
    // 8, 9, 10, 5}.
    EXPECT_TRUE(s.move(0, 5));
    EXPECT_EQ(s.species(), ids({6, 7, 8, 9, 10, 5}));
    // A move, not a swap: 10 goes from place 4 to place 1, and 7, 8 and 9 each shift one to the
    // right.
    EXPECT_TRUE(s.move(4, 1));
    EXPECT_EQ(s.species(), ids({6, 10, 7, 8, 9, 5}));
    // Places run from 0 to 5 with six species, so 6 is refused.
    EXPECT_FALSE(s.move(0, 6));
    // Takes out the 10 and leaves five species, so place 5 no longer exists for the next call.
    EXPECT_TRUE(s.remove(1));
    EXPECT_FALSE(s.remove(5));
    EXPECT_EQ(s.species(), ids({6, 7, 8, 9, 5}));
    // The 11 that was refused while the list was full now finds room.
    EXPECT_TRUE(s.add(SpeciesId(11)));
}

}  // namespace
}  // namespace featherly
