#include "search/choicecounts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "regions/regionstatus.h"
#include "search/catalogue.h"
#include "search/engine.h"

namespace featherly {
namespace {

std::string padded(const std::string& name) {
    return name + std::string(SpeciesIndexRecord::NameWidth - name.size(), ' ');
}

// What the search lists after `mark` is set to entry e (or cleared, e = -1), everything else
// as it stands: the number every count must equal.
int searchWith(AppState state, RecordKind kind, const Mark& mark, int e) {
    if (e < 0) {
        if (mark.kind == MarkKind::OneOfFlags)
            chooseMark(state, kind, mark, nullptr);
        else
            setFlagCriterion(state, kind, mark.criterion, AnyMark);
    } else if (mark.kind == MarkKind::Flag || mark.kind == MarkKind::YesNo) {
        chooseMark(state, kind, mark, nullptr, mark.entries[static_cast<size_t>(e)].code == 1);
    } else {
        chooseMark(state, kind, mark, &mark.entries[static_cast<size_t>(e)]);
    }
    return static_cast<int>(runSearch(state).size());
}

void expectCountsAreTheSearchs(const AppState& state, const GroupInfo& group) {
    const GroupVocabulary& v = *vocabulary(group.searchType);
    const ChoiceCounts counts = choiceCounts(state, v);
    EXPECT_EQ(counts.current, liveCount(state));
    ASSERT_EQ(counts.marks.size(), v.marks.size());
    for (size_t j = 0; j < v.marks.size(); ++j) {
        const Mark& mark = v.marks[j];
        SCOPED_TRACE(mark.label);
        EXPECT_EQ(counts.marks[j].cleared, searchWith(state, group.kind, mark, -1));
        ASSERT_EQ(counts.marks[j].entries.size(), mark.entries.size());
        for (size_t e = 0; e < mark.entries.size(); ++e)
            EXPECT_EQ(counts.marks[j].entries[e],
                      searchWith(state, group.kind, mark, static_cast<int>(e)))
                << mark.entries[e].text;
    }
}

// Random records of every group over a small catalogue in which species repeat, records of one
// species follow each other or not, and statuses fail or pass the season tests: whatever the
// choices, every count is what a search with that choice lists.
TEST(ChoiceCounts, EveryEntryCountIsWhatTheSearchListsInEveryGroup) {
    std::mt19937 random(17);
    for (const GroupInfo& group : groups()) {
        SCOPED_TRACE(group.listText);
        const GroupVocabulary& v = *vocabulary(group.searchType);
        AppState state;
        const char* statuses[] = {"FP-      ", "XS-      ", "UV-FT-   ", "         ", "RW-      "};
        for (int n = 1; n <= 40; ++n) {
            SpeciesIndexRecord r;
            r.indexName = padded("Bird " + std::to_string(n % 37));  // a few names repeat
            r.dataRecord = static_cast<int16_t>(n + 200);
            state.speciesIndex.push_back(r);
            state.regionStatus[static_cast<size_t>(n + 200)] = statuses[n % 5];
        }
        state.includeWinter = 0;
        const bool songbird = group.kind == RecordKind::Songbird;
        state.criteriaCount = songbird ? 34 : 9;
        auto randomCode = [&](const Mark& m) -> int16_t {
            if (m.entries.empty() || random() % 6 == 0) return static_cast<int16_t>(random() % 3);
            return m.entries[random() % m.entries.size()].code;
        };
        for (int i = 0; i < 300; ++i) {
            std::array<int16_t, 35> marks{};
            for (const Mark& m : v.marks) {
                if (m.kind == MarkKind::OneOfFlags) {
                    for (const MarkEntry& e : m.entries)
                        marks[static_cast<size_t>(e.criterion)] =
                            static_cast<int16_t>(random() % 2);
                } else {
                    marks[static_cast<size_t>(m.criterion)] = randomCode(m);
                }
            }
            const auto species = static_cast<int16_t>(1 + (i / (1 + random() % 3)) % 40);
            if (songbird) {
                SongbirdMarkRecord r;
                r.speciesNumber = species;
                std::copy(marks.begin(), marks.end(), r.marks.begin());
                state.songbirdRecords.push_back(r);
            } else {
                FieldMarkRecord r;
                r.speciesNumber = species;
                std::copy(marks.begin(), marks.begin() + 10, r.marks.begin());
                state.groupRecords.push_back(r);
            }
        }
        state.recordCount = 300;
        for (int round = 0; round < 4; ++round) {
            resetCriteria(state);
            // Two or three marks chosen at random; some rounds leave a chosen mark that no
            // record shows, so that every count is zero but the mark's own.
            for (int c = 0; c < 2 + round % 2 && !v.marks.empty(); ++c) {
                const Mark& m = v.marks[random() % v.marks.size()];
                const MarkEntry& e = m.entries[random() % m.entries.size()];
                if (m.kind == MarkKind::Flag || m.kind == MarkKind::YesNo)
                    chooseMark(state, group.kind, m, nullptr, e.code == 1);
                else
                    chooseMark(state, group.kind, m, &e);
            }
            SCOPED_TRACE(round);
            expectCountsAreTheSearchs(state, group);
        }
    }
}

TEST(ChoiceCounts, NothingLoadedCountsNothing) {
    AppState state;
    const ChoiceCounts counts = choiceCounts(state, *vocabulary(searchtype::Duck));
    EXPECT_EQ(counts.current, 0);
    ASSERT_EQ(counts.marks.size(), vocabulary(searchtype::Duck)->marks.size());
    for (const MarkCounts& m : counts.marks) {
        EXPECT_EQ(m.cleared, 0);
        for (int n : m.entries) EXPECT_EQ(n, 0);
    }
}

TEST(ChoiceCounts, LiveCountTextNamesRegionAndSeasonsLeftOut) {
    AppState state;
    state.regionName = "Ontario";
    EXPECT_EQ(liveCountText(state, 12), "12 species match in Ontario");
    EXPECT_EQ(liveCountText(state, 1), "1 species matches in Ontario");
    EXPECT_EQ(liveCountText(state, 0), "0 species match in Ontario");
    state.includeMigrating = 0;
    EXPECT_EQ(liveCountText(state, 3), "3 species match in Ontario in summer and winter");
    state.includeSummer = 0;
    EXPECT_EQ(liveCountText(state, 3), "3 species match in Ontario in winter");
    state.includeWinter = 0;
    EXPECT_EQ(liveCountText(state, 0), "0 species match in Ontario (no season chosen)");
}

// The shipped songbirds, the largest window: after a typical first choice every count of every
// entry is what Search lists with that entry chosen.
TEST(ChoiceCounts, ShippedSongbirdCountsAreTheSearchs) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
    AppState state;
    state.programDirectory = dir;
    ASSERT_TRUE(loadSpeciesIndex(state, nullptr));
    ASSERT_TRUE(loadRegionStatus(state, 6, nullptr));  // Ontario
    const GroupInfo& songbirds = *groupBySearchType(searchtype::Songbird);
    ASSERT_TRUE(loadGroup(state, songbirds, nullptr));
    expectCountsAreTheSearchs(state, songbirds);
    setListCriterion(state, RecordKind::Songbird, 7, 13);  // underparts yellow
    expectCountsAreTheSearchs(state, songbirds);
    setFlagCriterion(state, RecordKind::Songbird, 27, 1);  // wing bars
    state.includeWinter = 0;
    expectCountsAreTheSearchs(state, songbirds);
}

}  // namespace
}  // namespace featherly
