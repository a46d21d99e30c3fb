/*
 * Checks the ranking on hand-built groups of one to four birds, without reading the shipped data
 * files. A bird is written as text: stateFor turns its status and records into an AppState, and
 * rank turns a sighting into criteria on that state and calls rankedMatches with a small fixed set
 * of near entries. Records and sightings pass through the same splitter and the same vocabulary
 * reader, so a misspelt label or entry fails the test instead of changing a rank unnoticed. Tests
 * build the state first, rank it as often as they need, and look names up in that same state. The
 * five-step bar is checked on its own, with no state at all.
 */
#include "search/rankedmatches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/text.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/markchoice.h"
#include "search/catalogue.h"

namespace featherly {
namespace {

// Fills a name with blanks to the fixed width of an index record. The name must be no longer than
// NameWidth, because the subtraction is unsigned and would wrap to a huge length.
std::string padded(const std::string& name) {
    return name + std::string(SpeciesIndexRecord::NameWidth - name.size(), ' ');
}

// Splits on semicolons only, so an entry with commas such as "Grasslands, Fields, Open Areas"
// stays whole. Blank pieces are dropped: "" gives an empty list, which is how a test asks for a
// ranking with no mark chosen.
std::vector<std::string> choices(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ';'))
        if (!trimmed(part).empty()) out.push_back(trimmed(part));
    return out;
}

// A species of the fixture: its status in the region and its records, each written as the
// field-mark sources write one ("Label=Entry; Label=Entry").
struct Bird {
    const char* name;
    // The region's status code for the species; an empty string makes the species absent from the
    // region.
    const char* status;
    // One string for each record, so a species with two plumages has two strings, like the Scarlet
    // Tanager below.
    std::vector<const char*> records;
};

// The near entries every case ranks with: a few of each kind the source has.
const char* const NearText =
    "[Songbirds]\n"
    "*: Olive ~ Green 60\n"
    "*: N -> Y 35\n"
    "Size: Sparrow-sized ~ Robin-sized 50\n"
    "Family: Finches ~ Sparrows 50\n"
    "[Birds of Prey]\n"
    "Size: Small ( < 14 in) ~ Medium (15-30 in) 50\n"
    "Upper Parts: Dark ~ Brown 60\n"
    "[Gull-Like Birds]\n"
    "Bill Colour: Yellowish ~ Yellow with Red Spot 50\n"
    "Foot Colour: Yellowish ~ Pink/Flesh 40\n"
    "[Shorebirds]\n"
    "Shorebird Habitat: Sandy Beaches ~ Rocky Shores 35\n";

// Each test gets a fresh fixture, so near_ is parsed anew and no criteria carry over from one test
// to the next. The usual order is stateFor, then any change of options, then rank.
class RankedMatchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        // Problems in the near text are collected in errors, not thrown. The fatal check after it
        // keeps a test body from running with only part of the near entries.
        near_ = parseNearEntries(NearText, "near.txt", errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
    }

    // The group's records and the region's statuses for `birds`, every season chosen.
    AppState stateFor(int searchType, const std::vector<Bird>& birds) {
        AppState state;
        const GroupInfo& group = *groupBySearchType(searchType);
        const GroupVocabulary& words = *vocabulary(searchType);
        // First pass: the species index and the statuses. A bird's place in the list fixes its
        // species number, and dataRecord counts down from 600: the first bird gets 600, the second
        // 599, the third 598.
        for (const Bird& b : birds) {
            SpeciesIndexRecord r;
            r.indexName = padded(b.name);
            // dataRecord differs from speciesNumber, so a mix-up of the two shows.
            r.dataRecord = static_cast<int16_t>(600 - state.speciesIndex.size());
            // The status is filed under dataRecord, while the mark records below refer to the
            // species by its place in the index.
            state.regionStatus[static_cast<size_t>(r.dataRecord)] = b.status;
            state.speciesIndex.push_back(r);
        }
        // Second pass: the mark records, in the order of the birds, with a species' own records
        // next to each other.
        for (size_t s = 0; s < birds.size(); ++s)
            for (const char* text : birds[s].records) {
                // Indexed by criterion number, hence the extra slot. Marks that the text leaves
                // out stay 0. One array serves both kinds of record, so it has the songbird size,
                // and the other kind copies only its leading part.
                std::array<int16_t, SongbirdMarkRecord::MarkCount + 1> marks{};
                for (const std::string& c : choices(text)) {
                    const MarkChoice choice = readMarkChoice(words, c);
                    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function
                    // that returns a value. A choice that cannot be read fails the test and leaves
                    // its mark at 0.
                    EXPECT_TRUE(choice.ok()) << choice.error;
                    if (choice.ok()) marks[static_cast<size_t>(choice.criterion)] = choice.code;
                }
                if (group.kind == RecordKind::Songbird) {
                    SongbirdMarkRecord r;
                    // Species numbers count from 1, so the bird at index 0 is species 1.
                    r.speciesNumber = static_cast<int16_t>(s + 1);
                    std::copy(marks.begin(), marks.end(), r.marks.begin());
                    state.songbirdRecords.push_back(r);
                } else {
                    FieldMarkRecord r;
                    r.speciesNumber = static_cast<int16_t>(s + 1);
                    // Copies only as many marks as this shorter record holds; this relies on
                    // FieldMarkRecord::MarkCount being no greater than the songbird count.
                    std::copy(marks.begin(), marks.begin() + FieldMarkRecord::MarkCount + 1,
                              r.marks.begin());
                    state.groupRecords.push_back(r);
                }
            }
        // The vectors are filled directly instead of by loadGroup, so the counts that go with them
        // are set here, from the vector that this kind of group uses.
        state.recordCount =
            static_cast<int>(group.kind == RecordKind::Songbird ? state.songbirdRecords.size()
                                                                : state.groupRecords.size());
        state.criteriaCount = group.kind == RecordKind::Songbird ? SongbirdMarkRecord::MarkCount
                                                                 : FieldMarkRecord::MarkCount;
        resetCriteria(state, group.kind);
        return state;
    }

    // Clears the criteria before applying the sighting, so one state can be ranked repeatedly
    // without marks piling up. The last sighting stays chosen in the state afterwards. The seasons
    // are passed straight to rankedMatches and are not taken from the state's options.
    std::vector<RankedMatch> rank(AppState& state, int searchType, const std::string& sighting,
                                  SeasonSet seasons = {true, true, true}) {
        const GroupInfo& group = *groupBySearchType(searchType);
        const GroupVocabulary& words = *vocabulary(searchType);
        resetCriteria(state, group.kind);
        for (const std::string& c : choices(sighting)) {
            const MarkChoice choice = readMarkChoice(words, c);
            EXPECT_TRUE(choice.ok()) << choice.error;
            if (choice.ok()) applyMarkChoice(state, group.kind, choice);
        }
        return rankedMatches(state, words, near_, seasons);
    }

    // Filled by SetUp and only read by rank.
    NearEntries near_;
};

// The species' names in ranking order. It needs the state that was ranked, since a match holds
// only a species id, and it trims the blanks that padded added.
std::vector<std::string> names(const AppState& state, const std::vector<RankedMatch>& ranked) {
    std::vector<std::string> out;
    for (const RankedMatch& m : ranked) out.push_back(trimmed(indexName(state, m.species)));
    return out;
}

// Points into m.marks, so the result is valid only as long as the match is. It is null when no
// chosen mark has that label, which callers must check before use.
const MarkAgreement* agreementOf(const RankedMatch& m, const std::string& label) {
    for (const MarkAgreement& a : m.marks)
        if (a.label == label) return &a;
    return nullptr;
}

using namespace searchtype;

// Each row checks the complete order and then one mark of the leading bird, so a right order
// reached through a wrong agreement still fails.
TEST_F(RankedMatchesTest, Cases) {
    struct Case {
        const char* name;
        int group;
        std::vector<Bird> birds;
        const char* sighting;
        SeasonSet seasons;
        std::vector<const char*> order;  // the whole ranking, best first
        // The first bird's agreement on one mark: label, "yes"/"near"/"no", the record's entry.
        const char* label;
        const char* agreement;
        // The wording shown to the user, not the code of the entry: a Y mark reads "yes", and a
        // colour found on another part reads "Red on Breast".
        const char* record;
    };
    // The junco row alone uses summer: its winter status puts it out of season there, although
    // both birds match the chosen colour.
    const SeasonSet all{true, true, true}, summer{true, false, false};
    // In the first row the vireo holds Olive for the chosen Green, near by "Olive ~ Green", and
    // its eyebrow agrees; the warbler's Yellow has no near line and its eyebrow is wrong. A ~ line
    // is met from either side: here the right-hand entry is chosen, in the family row the
    // left-hand one. "N -> Y" is met with N chosen and Y recorded. Many rows list the expected
    // leader second, so a ranking that left the birds as listed would fail.
    const Case cases[] = {
        {"a neighbouring colour",
         Songbird,
         {{"Warbler, Yellow", "CS-", {"Back=Yellow; Eyebrow=N"}},
          {"Vireo, Red-eyed", "CS-", {"Back=Olive; Eyebrow=Y"}}},
         "Back=Green; Eyebrow=Y",
         all,
         {"Vireo, Red-eyed", "Warbler, Yellow"},
         "Back",
         "near",
         "Olive"},
        {"a size class off",
         Prey,
         {{"Merlin", "FW-", {"Size=Small ( < 14 in); Upper Parts=Grey; Tail=Banded"}},
          {"Hawk, Red-tailed", "FW-", {"Size=Medium (15-30 in); Upper Parts=Brown; Tail=Rusty"}}},
         "Size=Small ( < 14 in); Upper Parts=Brown; Tail=Rusty",
         all,
         {"Hawk, Red-tailed", "Merlin"},
         "Size",
         "near",
         "Medium (15-30 in)"},
        {"a wrong family among confusable families",
         Songbird,
         {{"Finch, House", "CP-", {"Breast=Red; Streaked Lower=Y; Family=Finches"}},
          {"Sparrow, Song",
           "CP-",
           {"Breast=White; Streaked Lower=Y; Chest Spot=Y; "
            "Family=Sparrows"}}},
         "Streaked Lower=Y; Chest Spot=Y; Family=Finches",
         all,
         {"Sparrow, Song", "Finch, House"},
         "Family",
         "near",
         "Sparrows"},
        {"two wrong marks",
         Gull,
         {{"Gull, Herring",
           "CW-",
           {"Body Colour=White with Gray Mantle; Bill Colour=Yellow with Red Spot; "
            "Foot Colour=Pink/Flesh; Family=Gulls"}},
          {"Gull, Laughing",
           "CW-",
           {"Body Colour=White with Dark Mantle; Bill Colour=Yellowish; Foot Colour=Dark; "
            "Family=Gulls"}}},
         "Body Colour=White with Gray Mantle; Bill Colour=Yellowish; Foot Colour=Yellowish; "
         "Family=Gulls",
         all,
         {"Gull, Herring", "Gull, Laughing"},
         "Foot Colour",
         "near",
         "Pink/Flesh"},
        {"one mark only: the common bird leads the rare one",
         Songbird,
         {{"Tanager, Summer", "RS-", {"Upperpart Colours/Dominant=Red"}},
          {"Cardinal, Northern", "CP-", {"Upperpart Colours/Dominant=Red; Crest=Y"}}},
         "Upperpart Colours/Dominant=Red",
         all,
         {"Cardinal, Northern", "Tanager, Summer"},
         "Upperpart Colours/Dominant",
         "yes",
         "Red"},
        {"a vagrant ranks below a common bird with a wrong mark",
         Prey,
         {{"Kite, Snail", "RV-", {"Upper Parts=Dark; Tail=White"}},
          {"Harrier, Northern", "FW-", {"Upper Parts=Grey; Tail=Banded"}}},
         "Upper Parts=Dark; Tail=Banded",
         all,
         {"Harrier, Northern", "Kite, Snail"},
         "Tail",
         "yes",
         "Banded"},
        {"an out-of-season species below an in-season one",
         Songbird,
         {{"Junco, Dark-eyed", "CW-", {"Upperpart Colours/Dominant=Gray; Tail Edging=Y"}},
          {"Catbird, Gray", "US-", {"Upperpart Colours/Dominant=Gray"}}},
         "Upperpart Colours/Dominant=Gray",
         summer,
         {"Catbird, Gray", "Junco, Dark-eyed"},
         "Upperpart Colours/Dominant",
         "yes",
         "Gray"},
        {"a species absent from the region is never ranked",
         Songbird,
         {{"Jay, Steller's", "", {"Crest=Y; Head=Black"}},
          {"Jay, Blue", "UP-", {"Crest=Y; Head=Blue"}}},
         "Crest=Y; Head=Black",
         all,
         {"Jay, Blue"},
         "Head",
         "no",
         "Blue"},
        {"a songbird colour on a neighbouring part",
         Songbird,
         {{"Grosbeak, Rose-breasted", "FS-", {"Underpart Colours/Dominant=White; Breast=Red"}},
          {"Blackbird, Red-winged", "CS-", {"Underpart Colours/Dominant=Black; Wings=Red"}}},
         "Underpart Colours/Dominant=Red",
         all,
         {"Grosbeak, Rose-breasted", "Blackbird, Red-winged"},
         "Underpart Colours/Dominant",
         "near",
         "Red on Breast"},
        {"in other groups the colour of another part is no help",
         Prey,
         {{"Hawk, Red-shouldered", "FP-", {"Upper Parts=Brown; Under Parts=Rusty"}}},
         "Upper Parts=Rusty",
         all,
         {"Hawk, Red-shouldered"},
         "Upper Parts",
         "no",
         "Brown"},
        {"a missed faint mark is near",
         Songbird,
         {{"Warbler, Pine", "US-", {"Back=Olive; Wing Bars=Y"}},
          {"Vireo, Warbling", "US-", {"Back=Gray"}}},
         "Back=Olive; Wing Bars=N",
         all,
         {"Warbler, Pine", "Vireo, Warbling"},
         "Wing Bars",
         "near",
         "yes"},
        {"a neighbouring habitat",
         Shorebird,
         {{"Sandpiper, Purple", "UW-", {"Shorebird Habitat=Rocky Shores"}},
          {"Sandpiper, Upland", "US-", {"Shorebird Habitat=Grasslands, Fields, Open Areas"}}},
         "Shorebird Habitat=Sandy Beaches",
         all,
         {"Sandpiper, Purple", "Sandpiper, Upland"},
         "Shorebird Habitat",
         "near",
         "Rocky Shores"},
        {"the best of a species' records speaks for it",
         Songbird,
         {{"Tanager, Scarlet",
           "FS-",
           {"Upperpart Colours/Dominant=Yellow", "Upperpart Colours/Dominant=Red"}},
          {"Oriole, Orchard", "US-", {"Upperpart Colours/Dominant=Rusty"}}},
         "Upperpart Colours/Dominant=Red",
         all,
         {"Tanager, Scarlet", "Oriole, Orchard"},
         "Upperpart Colours/Dominant",
         "yes",
         "Red"},
    };
    for (const Case& c : cases) {
        // Adds the row's name to any failure below, as all rows share the same assertions.
        SCOPED_TRACE(c.name);
        AppState state = stateFor(c.group, c.birds);
        const auto ranked = rank(state, c.group, c.sighting, c.seasons);
        std::vector<std::string> wanted(c.order.begin(), c.order.end());
        EXPECT_EQ(names(state, ranked), wanted);
        // The order check has already failed for an empty ranking, and front() must not be called
        // on one.
        if (ranked.empty()) continue;
        const MarkAgreement* a = agreementOf(ranked.front(), c.label);
        // Fatal, because the pointer is used next; a failure here also ends the test before the
        // remaining rows.
        ASSERT_NE(a, nullptr) << c.label;
        // One side is made a std::string so that the texts are compared; two plain char pointers
        // would be compared by address.
        EXPECT_EQ(agreementName(a->agreement), std::string(c.agreement));
        EXPECT_EQ(a->record, c.record);
    }
}

// Two strays with identical marks are told apart by likelihood alone. The kite also appears in the
// table above, where it and the harrier have one wrong mark each and the harrier leads; here the
// harrier fits neither mark, and fit outweighs rarity.
TEST_F(RankedMatchesTest, VagrantsAndVeryRareBirdsRankTheSameWhateverTheOptions) {
    AppState state = stateFor(Prey, {{"Kite, Snail", "RV-", {"Upper Parts=Dark; Tail=White"}},
                                     {"Hawk, Zone-tailed", "XS-", {"Upper Parts=Dark; Tail=White"}},
                                     {"Harrier, Northern", "FW-", {"Upper Parts=Grey"}}});
    const auto before = rank(state, Prey, "Upper Parts=Dark; Tail=White");
    // Both options are switched on between two rankings of the same state and sighting, so a
    // changed order could only come from them.
    state.includeVagrants = 1;
    state.includeVeryRare = 1;
    const auto after = rank(state, Prey, "Upper Parts=Dark; Tail=White");
    EXPECT_EQ(names(state, before), names(state, after));
    // Both strays match every mark and lead the common bird that fails both; the very rare bird
    // stands above the vagrant, and none of them is dropped.
    EXPECT_EQ(names(state, before),
              (std::vector<std::string>{"Hawk, Zone-tailed", "Kite, Snail", "Harrier, Northern"}));
    // Tests the share and not the score, since a share below 0.005 is still positive while its
    // score rounds to 0.
    for (const RankedMatch& m : before) EXPECT_GT(m.share, 0) << m.species;
}

// A share of 0.625 is 62.5 percent and gives the score 63, as lround rounds halves away from zero.
// Rounded scores need not add up to 100: three equal shares would give 33 each, 99 in all. That is
// why the sum is taken over the shares.
TEST_F(RankedMatchesTest, ScoresAreSharesOfTheWholeAsWholePercentages) {
    AppState state =
        stateFor(Songbird, {{"Robin, American", "CP-", {"Breast=Orange; Size=Robin-sized"}},
                            {"Oriole, Baltimore", "FS-", {"Breast=Orange; Size=Robin-sized"}},
                            {"Towhee, Eastern", "US-", {"Flanks=Rusty; Size=Robin-sized"}},
                            {"Bluebird, Eastern", "UP-", {"Breast=Rusty; Size=Sparrow-sized"}}});
    const auto ranked = rank(state, Songbird, "Breast=Orange; Size=Robin-sized");
    // Fatal, because the checks below index into the ranking.
    ASSERT_EQ(ranked.size(), 4u);
    double sum = 0;
    for (const RankedMatch& m : ranked) {
        sum += m.share;
        EXPECT_EQ(m.score, static_cast<int>(std::lround(m.share * 100))) << m.species;
    }
    // The tolerance allows for rounding in the floating-point divisions and additions.
    EXPECT_NEAR(sum, 1.0, 1e-9);
    EXPECT_GT(ranked[0].score, ranked[1].score);  // abundant above common, both fitting
    // The same state ranks the same way every time.
    const auto again = rank(state, Songbird, "Breast=Orange; Size=Robin-sized");
    for (size_t i = 0; i < ranked.size(); ++i) {
        EXPECT_EQ(again[i].species, ranked[i].species);
        // Exact equality is meant here: repeating the same calculation on the same state must give
        // the identical double, not merely a close one.
        EXPECT_EQ(again[i].share, ranked[i].share);
    }
    // Each row names its status and every chosen mark, in the window's order.
    EXPECT_EQ(ranked[0].status, "Abundant Permanent Breeder");
    ASSERT_EQ(ranked[0].marks.size(), 2u);
    EXPECT_EQ(ranked[0].marks[0].label, "Breast");
    EXPECT_EQ(ranked[0].marks[0].chosen, "Orange");
    EXPECT_EQ(ranked[0].marks[1].label, "Size");
}

// The records hold different marks, but with none chosen they cannot affect the order. The
// likelier owl is listed second, so it has to be moved up.
TEST_F(RankedMatchesTest, NothingChosenRanksByLikelihoodAlone) {
    AppState state = stateFor(Owl, {{"Owl, Snowy", "RW-", {"Colour=White"}},
                                    {"Owl, Great Horned", "FP-", {"Ear Tufts=Y"}}});
    const auto ranked = rank(state, Owl, "");
    EXPECT_EQ(names(state, ranked), (std::vector<std::string>{"Owl, Great Horned", "Owl, Snowy"}));
    EXPECT_TRUE(ranked[0].marks.empty());
}

// The pairs sit on both sides of each threshold, such as 9 with 2 steps and 10 with 3, so a
// comparison that is off by one is caught. The ends, 0 and 100, are included.
TEST(ScoreSteps, FiveStepsByScore) {
    const std::pair<int, int> cases[] = {{0, 0},  {1, 1},  {3, 1},  {4, 2},  {9, 2},  {10, 3},
                                         {19, 3}, {20, 4}, {39, 4}, {40, 5}, {100, 5}};
    for (const auto& [score, steps] : cases) EXPECT_EQ(scoreSteps(score), steps) << score;
}

}  // namespace
}  // namespace featherly
