#include "log/expectation.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/state.h"
#include "search/catalogue.h"

namespace featherly {
namespace {

struct MonthCase {
    const char* status;
    int month;
    bool unexpected;
    int abundance;
};

TEST(Expectation, ByTheEntriesOfTheMonthsSeasons) {
    const MonthCase cases[] = {
        {"CP-      ", 1, false, 5},                              // resident
        {"CS-      ", 1, true, 0},                               // a summer breeder in January
        {"CS-      ", 6, false, 5}, {"CS-      ", 9, false, 5},  // breeders stay into September
        {"RW-      ", 1, false, 2},                              // rare is still expected
        {"RW-      ", 7, true, 0},  {"XW-      ", 1, true, 1},   // very rare
        {"UV-      ", 5, true, 3},                               // a vagrant
        {"UT-      ", 5, false, 3},                              // on passage
        {"UT-      ", 1, true, 0},  {"UT-RW-   ", 3, false, 3},  // March: winter and spring passage
        {"         ", 4, true, 0},                               // absent
        {"CP-      ", 0, false, 0},                              // no month: nothing to say
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " in month " + std::to_string(c.month));
        EXPECT_EQ(unexpectedInMonth(c.status, c.month), c.unexpected);
        EXPECT_EQ(abundanceInMonth(c.status, c.month), c.abundance);
    }
    EXPECT_EQ(monthOf("2024-01-05"), 1);
    EXPECT_EQ(monthOf("2024-13-05"), 0);
    EXPECT_EQ(monthOf(""), 0);
}

// Over the shipped statuses: Painted Bunting and Fish Crow in Ontario in January are warned
// of, a Black-capped Chickadee is not; a region outside Featherly's says nothing.
TEST(Expectation, RaritiesInOntarioInJanuary) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_TRUE(dir && *dir) << "FEATHERLY_PROGRAM_DIR is not set";
    AppState state;
    state.programDirectory = dir;
    FileError error;
    ASSERT_TRUE(loadSpeciesIndex(state, &error)) << error.message();
    const auto ontario = RegionExpectation::read(dir, "CA-ON", &error);
    ASSERT_TRUE(ontario) << error.message();
    EXPECT_EQ(ontario->regionName(), "Ontario");
    const auto record = [&](const char* name) { return speciesByName(state, name).dataRecord(); };
    const auto bunting =
        rarityWarning(*ontario, record("Bunting, Painted"), "Painted Bunting", "2025-01-12");
    ASSERT_TRUE(bunting);
    EXPECT_EQ(bunting->rfind("Painted Bunting is not expected in Ontario in January", 0), 0u)
        << *bunting;
    EXPECT_TRUE(rarityWarning(*ontario, record("Crow, Fish"), "Fish Crow", "2025-01-12"));
    EXPECT_FALSE(rarityWarning(*ontario, record("Chickadee, Black-capped"),
                               "Black-capped Chickadee", "2025-01-12"));
    EXPECT_FALSE(RegionExpectation::read(dir, "US-HI", &error));
}

}  // namespace
}  // namespace featherly
