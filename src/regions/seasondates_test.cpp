#include "regions/seasondates.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/paths.h"
#include "core/state.h"
#include "regions/regiontable.h"

namespace featherly {
namespace {

// Every region in one of two bands, as a table must place them.
std::string smallTable(const std::string& extra = {}) {
    std::string north = "band north:", south = "band south:";
    for (size_t i = 0; i < RegionAbbreviations.size(); ++i)
        (i < 13 ? north : south) += " " + std::string(RegionAbbreviations[i]);
    return north + "\n" + south + "\n" +
           "months north: W W WM M MS S S SM M M MW W\n"
           "months south: W WM WM MS MS S S SM M MW MW W\n"
           "area North America: north south\n"
           "area Canada: north\n"
           "area Lower 48 States: south\n"
           "area custom lists: north south\n" +
           extra;
}

constexpr SeasonSet W{false, false, true}, M{false, true, false}, S{true, false, false},
    WM{false, true, true}, MS{true, true, false};

TEST(SeasonDates, MonthsByBandAndTheAreasByTheirBands) {
    std::vector<std::string> errors;
    const SeasonDates t = parseSeasonDates(smallTable(), "seasons.txt", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const int ontario = findRegionByName("Ontario")->code, texas = findRegionByName("Texas")->code;
    EXPECT_EQ(t.seasonsOf(ontario, 1), W);
    EXPECT_EQ(t.seasonsOf(ontario, 4), M);
    EXPECT_EQ(t.seasonsOf(ontario, 5), MS);  // a shoulder month counts both
    EXPECT_EQ(t.seasonsOf(texas, 2), WM);
    EXPECT_EQ(t.seasonsOf(texas, 7), S);
    EXPECT_EQ(t.seasonsOf(CanadaCode, 4), M);
    EXPECT_EQ(t.seasonsOf(Lower48Code, 4), MS);
    EXPECT_EQ(t.seasonsOf(NorthAmericaCode, 11), WM);
    EXPECT_EQ(t.seasonsOf(CustomRegionCode, 2), WM);  // the union of all bands
    EXPECT_EQ(t.seasonsOf(CustomRegionCode, 0), SeasonSet{});
    EXPECT_EQ(t.seasonsOf(CustomRegionCode, 13), SeasonSet{});
    EXPECT_EQ(t.bandsOf(ontario), std::vector<std::string>{"north"});
}

TEST(SeasonDates, ReportsEveryMistake) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"unknown line", smallTable("season north: W\n"), "seasons.txt:9: unknown line \"season\""},
        {"no colon", smallTable("band east AK\n"), "seasons.txt:9: expected \"band NAME"},
        {"unknown region", smallTable("band east: XX\n"), "seasons.txt:9: no region \"XX\""},
        {"region twice", smallTable("band east: ON\nmonths east: W W W W W W W W W W W W\n"),
         "seasons.txt:9: ON is in band \"north\" already"},
        {"empty band", smallTable("band east:\n"), "seasons.txt:9: band \"east\" holds no"},
        {"months before their band", "months north: W W W W W W W W W W W X\n",
         "seasons.txt:1: no band \"north\" above this line"},
        {"unknown area", smallTable("area Europe: north\n"), "seasons.txt:9: no area \"Europe\""},
        {"area twice", smallTable("area Canada: south\n"),
         "seasons.txt:9: \"Canada\" is given twice"},
        {"unknown band in area",
         smallTable().replace(smallTable().find("area Canada: north"), 18, "area Canada: east"),
         "seasons.txt:6: no band \"east\" above this line"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        parseSeasonDates(c.text, "seasons.txt", errors);
        ASSERT_FALSE(errors.empty()) << c.name;
        EXPECT_EQ(errors[0].substr(0, std::string(c.error).size()), c.error)
            << c.name << ": " << errors[0];
    }
    // Months: twelve, each of S, M and W at most once.
    for (const char* months :
         {"W W W W W W W W W W W", "W W W W W W W W W W W WW", "W W W W W W W W W W W X"}) {
        std::string text = smallTable();
        text.replace(text.find("months north:"),
                     text.find('\n', text.find("months north:")) - text.find("months north:"),
                     std::string("months north: ") + months);
        std::vector<std::string> errors;
        parseSeasonDates(text, "seasons.txt", errors);
        ASSERT_FALSE(errors.empty()) << months;
        EXPECT_EQ(errors[0].substr(0, 14), "seasons.txt:3:") << errors[0];
    }
    // What the whole file lacks is named once the file is read.
    std::vector<std::string> errors;
    parseSeasonDates("band north: AK\nmonths north: W W W W W W W W W W W W\n", "seasons.txt",
                     errors);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "seasons.txt: no band holds YT");
    EXPECT_EQ(errors.back(), "seasons.txt: no line \"area custom lists: ...\"");
}

TEST(SeasonDates, DatesOfTheCalendarOnly) {
    const std::pair<const char*, int> good[] = {
        {"2027-01-03", 1}, {"2024-02-29", 2}, {"2000-02-29", 2}, {"2027-12-31", 12}};
    for (const auto& [date, month] : good) EXPECT_EQ(monthOfDate(date), month) << date;
    for (const char* bad : {"2027-02-29", "1900-02-29", "2027-13-01", "2027-00-10", "2027-04-31",
                            "2027-4-1", "27-04-01", "2027/04/01", "2027-04-01x", "", "abcd-ef-gh"})
        EXPECT_FALSE(monthOfDate(bad)) << bad;
}

TEST(SeasonDates, TheShippedTableLoadsAndAMissingOneIsNamed) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_TRUE(dir && *dir) << "FEATHERLY_PROGRAM_DIR is not set";
    FileError error;
    const auto table = loadSeasonDates(dir, &error);
    ASSERT_TRUE(table) << error.message();
    // Mid-May in Ohio: the migrants and the summer birds.
    EXPECT_EQ(table->seasonsOf(findRegionByName("Ohio")->code, 5), MS);
    EXPECT_EQ(table->seasonsOf(findRegionByName("Ohio")->code, 1), W);
    EXPECT_FALSE(loadSeasonDates("/nonexistent-featherly-directory", &error));
    EXPECT_NE(error.message().find(files::SeasonDates), std::string::npos) << error.message();
}

}  // namespace
}  // namespace featherly
