/*
 * Checks close matches on gull records built by hand, on single-record windows of other groups,
 * and on the shipped gull data. gullState turns table rows into an index, region statuses and
 * records, and choose sets the sighting. The table cases check the exact list before the close
 * one, so a wrong setup shows first, and settle which species are close, in what order and why.
 * The other tests cover the wording of differences and labels. The shipped-data test needs
 * FEATHERLY_PROGRAM_DIR and fails without it.
 */
#include "search/closematches.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/text.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "regions/regionstatus.h"
#include "search/catalogue.h"
#include "search/engine.h"

namespace featherly {
namespace {

// Fills the name with blanks up to NameWidth. The name must not be longer than that, as the
// unsigned subtraction would wrap to a huge count.
std::string padded(const std::string& name) {
    return name + std::string(SpeciesIndexRecord::NameWidth - name.size(), ' ');
}

// A gull-window record: only Size (criterion 1), Bill Colour (4) and Family (8) are given.
struct GullRecord {
    const char* name;  // species; records of one name belong to one species
    // Codes as the window's entries number them: size 2 is Medium and bill 7 is Red with Black
    // Tip.
    int size, bill, family;
    const char* status;  // the species' status in the region (its first record's wins)
};

// One close match that should be offered. The reason text must be equal to the letter, and rows
// stand in ranked order.
struct Expected {
    const char* name;
    CloseReason reason;
    const char* why;
};

// The trimmed index names of a list of species.
std::vector<std::string> trimmedAll(const AppState& state, const std::vector<SpeciesId>& species) {
    std::vector<std::string> out;
    for (const auto& n : indexNames(state, species)) out.push_back(trimmed(n));
    return out;
}

AppState gullState(const std::vector<GullRecord>& records) {
    AppState state;
    state.regionName = "Ontario";
    // The species are entered first, once per name, so that the second loop can find a number for
    // each record. A repeated name adds a record but no species.
    for (const GullRecord& g : records) {
        if (findSpecies(state, g.name)) continue;
        SpeciesIndexRecord r;
        r.indexName = padded(g.name);
        // dataRecord differs from speciesNumber, so a mix-up of the two shows.
        r.dataRecord = static_cast<int16_t>(500 - state.speciesIndex.size());
        // The status is stored by dataRecord: the first species has number 1 but status slot 500,
        // the second has number 2 and slot 499.
        state.regionStatus[static_cast<size_t>(r.dataRecord)] = g.status;
        state.speciesIndex.push_back(r);
    }
    for (const GullRecord& g : records) {
        FieldMarkRecord r;
        r.speciesNumber = static_cast<int16_t>(findSpecies(state, g.name));
        r.marks[1] = static_cast<int16_t>(g.size);
        r.marks[4] = static_cast<int16_t>(g.bill);
        r.marks[8] = static_cast<int16_t>(g.family);
        state.groupRecords.push_back(r);
    }
    state.recordCount = static_cast<int>(state.groupRecords.size());
    state.criteriaCount = 9;
    // Summer and migration chosen; winter, vagrants and very rare species left out.
    state.includeWinter = 0;
    return state;
}

// Choices of the gull window: Size, Bill Colour, Family by code (0 = left open).
void choose(AppState& state, int size, int bill, int family) {
    const GroupVocabulary& v = *vocabulary(searchtype::Gull);
    // The codes used with these three marks run from 1 in entry order, so code 2 picks entries[1].
    // Code 0 passes nullptr, which leaves the mark open.
    auto set = [&](const char* label, int code) {
        const Mark& m = *findMark(v, label);
        chooseMark(state, RecordKind::Group, m,
                   code ? &m.entries[static_cast<size_t>(code - 1)] : nullptr);
    };
    set("Size", size);
    set("Bill Colour", bill);
    set("Family", family);
}

// Medium (2), Orange-red (2), Gulls (1) is the sighting of most cases.
TEST(CloseMatches, Cases) {
    using R = CloseReason;
    // The three numbers are the choices made in the window, not what a record holds. The names in
    // exact stand in the order the search lists them.
    struct Case {
        const char* name;
        std::vector<GullRecord> records;
        int size, bill, family;
        std::vector<const char*> exact;
        std::vector<Expected> close;
    };
    // The statuses decide what the options of gullState keep out: FW- is missed only for want of
    // winter, UV- is a vagrant, XS- is very rare, and XW- needs both very rare and winter. A blank
    // or empty status means that the species does not occur in the region. In the ranking case six
    // species qualify, so the limit of five drops "Gull, Uncommon Red-tip", the mark reason with
    // the lowest abundance.
    const Case cases[] = {
        {"one wrong colour",
         {{"Gull, Orange-billed", 2, 2, 1, "CP-"}, {"Gull, Red-tipped", 2, 7, 1, "FP-"}},
         2,
         2,
         1,
         {"Gull, Orange-billed"},
         {{"Gull, Red-tipped", R::Mark, "Bill Colour: Red with Black Tip"}}},
        {"a size class one off is close, two off is not",
         {{"Gull, Great", 3, 2, 1, "FP-"},
          {"Gull, Medium", 2, 2, 1, "CP-"},
          {"Gull, Small", 1, 2, 1, "CP-"}},
         3,
         2,
         1,
         {"Gull, Great"},
         {{"Gull, Medium", R::Mark, "Size: Medium (15-30 in)"}}},
        {"a season left out",
         {{"Gull, Winter", 2, 2, 1, "FW-"}},
         2,
         2,
         1,
         {},
         {{"Gull, Winter", R::Season, "in winter"}}},
        {"a vagrant and a very rare species left out",
         {{"Gull, Stray", 2, 2, 1, "UV-"}, {"Gull, Rarity", 2, 2, 1, "XS-"}},
         2,
         2,
         1,
         {},
         {{"Gull, Stray", R::Option, "vagrant"}, {"Gull, Rarity", R::Option, "very rare"}}},
        {"a very rare winter visitor needs both",
         {{"Gull, Winter Rarity", 2, 2, 1, "XW-"}},
         2,
         2,
         1,
         {},
         {{"Gull, Winter Rarity", R::Option, "very rare, in winter"}}},
        {"nothing close at all",
         {{"Gull, Two Wrong", 2, 7, 2, "CP-"},
          {"Gull, Small", 1, 2, 1, "CP-"},
          {"Gull, Two Wrong Out Of Season", 2, 7, 1, "CW-"}},
         3,
         2,
         1,
         {},
         {}},
        {"fits every mark but does not occur in the region",
         {{"Gull, Elsewhere", 2, 2, 1, "         "}, {"Gull, Elsewhere Too", 2, 7, 1, ""}},
         2,
         2,
         1,
         {},
         {}},
        {"never both exact and close",
         {{"Gull, Two Plumages", 2, 7, 1, "CP-"},
          {"Gull, Two Plumages", 2, 2, 1, "CP-"},
          {"Gull, Red-tipped", 2, 7, 1, "FP-"}},
         2,
         2,
         1,
         {"Gull, Two Plumages"},
         {{"Gull, Red-tipped", R::Mark, "Bill Colour: Red with Black Tip"}}},
        {"a plumage that passes every mark outranks one that fails a mark",
         {{"Gull, Winter", 2, 7, 1, "FW-"}, {"Gull, Winter", 2, 2, 1, "FW-"}},
         2,
         2,
         1,
         {},
         {{"Gull, Winter", R::Season, "in winter"}}},
        {"one-mark matches must be in season",
         {{"Gull, Red-tipped Winter", 2, 7, 1, "FW-"}},
         2,
         2,
         1,
         {},
         {}},
        {"ranked: seasons and options, then marks, each by abundance, then search order",
         {{"Gull, Common Red-tip", 2, 7, 1, "CP-"},
          {"Gull, Uncommon Red-tip", 2, 7, 1, "UP-"},
          {"Gull, Rarity", 2, 2, 1, "XS-"},
          {"Gull, Winter", 2, 2, 1, "FW-"},
          {"Gull, Uncommon Winter", 2, 2, 1, "UW-"},
          {"Gull, Another Red-tip", 2, 7, 1, "CP-"}},
         2,
         2,
         1,
         {},
         {{"Gull, Winter", R::Season, "in winter"},
          {"Gull, Uncommon Winter", R::Season, "in winter"},
          {"Gull, Rarity", R::Option, "very rare"},
          {"Gull, Common Red-tip", R::Mark, "Bill Colour: Red with Black Tip"},
          {"Gull, Another Red-tip", R::Mark, "Bill Colour: Red with Black Tip"}}},
        {"five exact matches: none close",
         {{"Gull, A", 2, 2, 1, "CP-"},
          {"Gull, B", 2, 2, 1, "CP-"},
          {"Gull, C", 2, 2, 1, "CP-"},
          {"Gull, D", 2, 2, 1, "CP-"},
          {"Gull, E", 2, 2, 1, "CP-"},
          {"Gull, Red-tipped", 2, 7, 1, "CP-"}},
         2,
         2,
         1,
         {"Gull, A", "Gull, B", "Gull, C", "Gull, D", "Gull, E"},
         {}},
        {"four exact matches: close ones still offered",
         {{"Gull, A", 2, 2, 1, "CP-"},
          {"Gull, B", 2, 2, 1, "CP-"},
          {"Gull, C", 2, 2, 1, "CP-"},
          {"Gull, D", 2, 2, 1, "CP-"},
          {"Gull, Red-tipped", 2, 7, 1, "CP-"}},
         2,
         2,
         1,
         {"Gull, A", "Gull, B", "Gull, C", "Gull, D"},
         {{"Gull, Red-tipped", R::Mark, "Bill Colour: Red with Black Tip"}}},
    };
    // In the case with nothing close the choice is 3, 2, 1: the first record fails size, bill and
    // family, the second is two size classes off, and the third fails size and bill and is out of
    // season besides.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState state = gullState(c.records);
        choose(state, c.size, c.bill, c.family);
        // The same list is passed to closeMatches below, so the species it excludes are just those
        // checked here.
        const auto exact = runSearch(state);
        EXPECT_EQ(trimmedAll(state, exact),
                  std::vector<std::string>(c.exact.begin(), c.exact.end()));
        const auto close = closeMatches(state, *vocabulary(searchtype::Gull), exact);
        // A mismatch ends the whole test, since the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(close.size(), c.close.size());
        for (size_t i = 0; i < close.size(); ++i) {
            const std::string name = indexName(state, close[i].species);
            EXPECT_EQ(trimmed(name), c.close[i].name);
            EXPECT_EQ(close[i].reason, c.close[i].reason) << c.close[i].name;
            EXPECT_EQ(close[i].why, c.close[i].why) << c.close[i].name;
            EXPECT_EQ(speciesByName(state, name), close[i].species);
            for (const SpeciesId e : exact) EXPECT_NE(close[i].species, e);
        }
    }
}

// The record that fails a mark comes first in the input but last in the result, since season and
// option reasons rank ahead of mark reasons whatever the abundance.
TEST(CloseMatches, DifferencesSayWhatWasChosenAndWhatTheRecordHolds) {
    AppState state = gullState({{"Gull, Red-tipped", 2, 7, 1, "FP-"},
                                {"Gull, Winter", 2, 2, 1, "FW-"},
                                {"Gull, Stray", 2, 2, 1, "UV-"}});
    choose(state, 2, 2, 1);
    const auto close = closeMatches(state, *vocabulary(searchtype::Gull));
    ASSERT_EQ(close.size(), 3u);
    ASSERT_EQ(close[0].differs.size(), 1u);
    EXPECT_EQ(close[0].differs[0].label, "Seasons");
    EXPECT_EQ(close[0].differs[0].chosen, "summer and migration");
    EXPECT_EQ(close[0].differs[0].record, "winter");
    ASSERT_EQ(close[1].differs.size(), 1u);
    EXPECT_EQ(close[1].differs[0].label, "Vagrants");
    EXPECT_EQ(close[1].differs[0].record, "vagrant");
    ASSERT_EQ(close[2].differs.size(), 1u);
    EXPECT_EQ(close[2].differs[0].label, "Bill Colour");
    // Both sides are worded from the entries of the same mark: code 2 was chosen and the record
    // holds 7.
    EXPECT_EQ(close[2].differs[0].chosen, "Orange-red");
    EXPECT_EQ(close[2].differs[0].record, "Red with Black Tip");
}

// Reasons name marks the way each kind of window shows them.
TEST(CloseMatches, ReasonsForYesNoMarksRepeatedLabelsHabitatsAndOptions) {
    // Each case chooses one entry and gives the only record a different code at that mark's
    // criterion. The other marks stay open, so the record fails exactly one.
    struct Case {
        int searchType;
        const char* mark;    // findMark name
        int entry;           // entry index chosen (yes/no: 0 = Y, 1 = N)
        int criterion;       // where the record differs
        int16_t recordCode;  // what the record holds there
        const char* why;
    };
    // Entry and criterion count separately: habitat entry 1 has criterion 3 to itself, while the
    // entries of Underpart Colours/Dominant are codes within criterion 7. Code 13 there reads
    // Yellow, code 0 for the throat belongs to no entry and reads "none given", and the option
    // with code 5 is cut to its first sentence, "The Peeps".
    const Case cases[] = {
        {searchtype::Songbird, "Wing Bars", 0, 27, 0, "Wing Bars: no"},
        {searchtype::Songbird, "Crest", 1, 21, 1, "Crest: yes"},
        {searchtype::Songbird, "Underpart Colours/Dominant", 6, 7, 13,
         "Underpart Colours/Dominant: Yellow"},
        {searchtype::Songbird, "Throat", 12, 15, 0, "Throat: none given"},
        {searchtype::Shorebird, "Shorebird Habitat", 1, 3, 0,
         "Shorebird Habitat: not Sandy Beaches"},
        {searchtype::Shorebird, "Shorebird Characteristics", 1, 1, 5,
         "Shorebird Characteristics: The Peeps"},
        {searchtype::Owl, "Ear Tufts", 0, 3, 0, "Ear Tufts: no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const GroupVocabulary& v = *vocabulary(c.searchType);
        const bool songbird = c.searchType == searchtype::Songbird;
        const RecordKind kind = songbird ? RecordKind::Songbird : RecordKind::Group;
        AppState state;
        state.regionName = "Ontario";
        SpeciesIndexRecord species;
        species.indexName = padded("Bird, Near");
        // The species is number 1 in the index but has dataRecord 9, so its status goes into slot
        // 9 while the records below refer to it by 1.
        species.dataRecord = 9;
        state.speciesIndex.push_back(species);
        state.regionStatus[9] = "CP-";
        // Songbird records hold more criteria and live in a list of their own, so the criteria
        // count, record type and list must all follow the same kind.
        state.criteriaCount = songbird ? 34 : 9;
        state.recordCount = 1;
        const Mark& mark = *findMark(v, c.mark);
        const MarkEntry& entry = mark.entries[static_cast<size_t>(c.entry)];
        if (songbird) {
            SongbirdMarkRecord r;
            r.speciesNumber = 1;
            r.marks[static_cast<size_t>(c.criterion)] = c.recordCode;
            state.songbirdRecords.push_back(r);
        } else {
            FieldMarkRecord r;
            r.speciesNumber = 1;
            r.marks[static_cast<size_t>(c.criterion)] = c.recordCode;
            state.groupRecords.push_back(r);
        }
        // Yes/no pairs and tick boxes take the answer as a bool with no entry; the other kinds
        // take the entry itself.
        if (mark.kind == MarkKind::YesNo || mark.kind == MarkKind::Flag)
            chooseMark(state, kind, mark, nullptr, entry.code == 1);
        else
            chooseMark(state, kind, mark, &entry);
        // An empty exact list proves that the record really misses; were it listed, its species
        // could not be close.
        ASSERT_TRUE(runSearch(state).empty());
        const auto close = closeMatches(state, v);
        ASSERT_EQ(close.size(), 1u);
        EXPECT_EQ(close[0].reason, CloseReason::Mark);
        EXPECT_EQ(close[0].why, c.why);
    }
}

// The shipped gulls: a Ring-billed Gull taken for a bird with an orange-red bill.
TEST(CloseMatches, ShippedGullsOfferTheNearMissesOfOneMark) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
    AppState state;
    state.programDirectory = dir;
    ASSERT_TRUE(loadSpeciesIndex(state, nullptr));
    ASSERT_TRUE(loadRegionStatus(state, 6, nullptr));  // Ontario
    state.regionName = "Ontario";
    const GroupVocabulary& v = *vocabulary(searchtype::Gull);
    ASSERT_TRUE(loadGroup(state, *groupBySearchType(searchtype::Gull), nullptr));
    // The bill entry fits the Ring-billed Gull, and Small is one class below the Medium its record
    // holds, so the size is the only mark it fails.
    chooseMark(state, RecordKind::Group, *findMark(v, "Bill Colour"),
               findEntry(*findMark(v, "Bill Colour"), "Yellow with Black Ring"));
    chooseMark(state, RecordKind::Group, *findMark(v, "Size"),
               findEntry(*findMark(v, "Size"), "Small ( < 14 in)"));
    const auto exact = runSearch(state);
    // With five or more exact entries closeMatches returns nothing, so this check tells that
    // situation apart from a search without near misses.
    ASSERT_LT(exact.size(), CloseMatchLimit);
    const auto close = closeMatches(state, v, exact);
    ASSERT_FALSE(close.empty());
    bool ringBilled = false;
    for (const CloseMatch& c : close) {
        const std::string name = indexName(state, c.species);
        const std::string& status = state.statusOf(c.species);
        EXPECT_NE(trimmed(status), "") << name;
        for (const auto& e : exact) EXPECT_NE(c.species, e);
        // Other gulls may be close as well; only this one and its reason are pinned down.
        if (trimmed(name) == "Gull, Ring-billed") {
            ringBilled = true;
            EXPECT_EQ(c.why, "Size: Medium (15-30 in)");
        }
    }
    EXPECT_TRUE(ringBilled) << "the Ring-billed Gull is a medium gull";
}

}  // namespace
}  // namespace featherly
