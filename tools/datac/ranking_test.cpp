// The data build's check of near.txt and seasons.txt: the program's own readers refuse a bad
// source with its file and line, and nothing is copied beside the program then.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/paths.h"
#include "datac/modules.h"

namespace featherly::datac {
namespace {

namespace fs = std::filesystem;

// Owns one fresh directory for the length of a block, so the three cases below cannot see each
// other's files.
struct TempDir {
    TempDir() {
        // mkdtemp overwrites the X's in this buffer, so it needs a writable string and not a
        // literal.
        std::string pattern = (fs::temp_directory_path() / "featherly-ranking-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error code remove_all reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void write(const std::string& relative, const std::string& text) const {
        const fs::path p = fs::path(path) / relative;
        fs::create_directories(p.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before the build reads it.
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string path;
};

// The shipped seasons.txt: its own reader's tests hold its format; here it is the good file.
std::string shippedSeasons() {
    std::ifstream in(std::string(FEATHERLY_SOURCE_DIR) + "/data/status/seasons.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The catalogue can stay empty because buildRankingTables never looks at it.
TEST(RankingTables, GoodSourcesAreCopiedAndABadOneStopsTheBuildAtItsLine) {
    const Catalogue catalogue;
    {
        TempDir data, out;
        data.write("fieldmarks/near.txt", "[Owls]\nSize: Small ~ Medium 50\n");
        data.write("status/seasons.txt", shippedSeasons());
        std::vector<std::string> errors;
        BuildContext ctx{catalogue, data.path, out.path, errors};
        buildRankingTables(ctx);
        // The message is evaluated just when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_TRUE(fs::exists(fs::path(out.path) / files::NearEntries));
        EXPECT_TRUE(fs::exists(fs::path(out.path) / files::SeasonDates));
    }
    {
        TempDir data, out;
        data.write("fieldmarks/near.txt", "[Owls]\nSize: Small ~ Huge 50\n");
        // The good table gets one bad line at its end, so its line number depends on the shipped
        // file and is not tested below.
        data.write("status/seasons.txt", shippedSeasons() + "months nowhere: W\n");
        std::vector<std::string> errors;
        BuildContext ctx{catalogue, data.path, out.path, errors};
        buildRankingTables(ctx);
        // Two errors show that the bad near.txt did not keep seasons.txt from being checked.
        // Errors come in the order of the two calls, near.txt first.
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_NE(errors[0].find("fieldmarks/near.txt:2: \"Size\" has no entry \"Huge\""),
                  std::string::npos)
            << errors[0];
        EXPECT_NE(errors[1].find("status/seasons.txt:"), std::string::npos) << errors[1];
        EXPECT_FALSE(fs::exists(fs::path(out.path) / files::NearEntries));
        EXPECT_FALSE(fs::exists(fs::path(out.path) / files::SeasonDates));
    }
    {
        TempDir data, out;
        std::vector<std::string> errors;
        BuildContext ctx{catalogue, data.path, out.path, errors};
        buildRankingTables(ctx);
        // With neither source present, each is reported once, and its reader is not run.
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_NE(errors[0].find("near.txt: cannot be read"), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace featherly::datac
