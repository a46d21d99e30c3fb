// The cache that lets the painter and the song synthesiser make only what changed.
#include "datac/outputcache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace featherly::datac {
namespace {

namespace fs = std::filesystem;

// Each test gets a directory of its own. The cache file lies one level below it, in a folder that
// SetUp does not create, so a successful save also shows that the missing folder is made.
class OutputCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "featherly-cache-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer and not a
        // constant string.
        dir_ = ::mkdtemp(pattern.data());
        cachePath_ = dir_ + "/made/cache.digests";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string cacheText() {
        std::ifstream in(cachePath_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // One run that made `file` from `digest`.
    void recordMade(const std::string& file, const std::string& digest) {
        // The object lives only for this call, so whatever a later cache knows has reached it
        // through the file on disk.
        OutputCache cache(cachePath_);
        cache.made(file, digest);
        ASSERT_TRUE(cache.save(nullptr));
    }

    std::string dir_, cachePath_;
};

TEST_F(OutputCacheTest, AFileIsUpToDateOnlyWithItsDigestAndAsItWasWritten) {
    const std::string a = write("a.bmp", "picture");
    recordMade(a, "0123456789abcdef");

    OutputCache same(cachePath_);
    EXPECT_TRUE(same.upToDate(a, "0123456789abcdef"));
    EXPECT_FALSE(OutputCache(cachePath_).upToDate(a, "fedcba9876543210"));  // its source changed
    EXPECT_FALSE(OutputCache(cachePath_).upToDate(dir_ + "/other.bmp", "0123456789abcdef"));

    // The recorded digest still matches here, so the refusal must come from comparing the output
    // itself with what was recorded.
    write("a.bmp", "another picture");  // changed by hand
    EXPECT_FALSE(OutputCache(cachePath_).upToDate(a, "0123456789abcdef"));
    fs::remove(a);
    EXPECT_FALSE(OutputCache(cachePath_).upToDate(a, "0123456789abcdef"));
}

TEST_F(OutputCacheTest, SavingWhatItHoldsLeavesTheCacheFileAloneAndForgetsUnusedFiles) {
    const std::string a = write("a.bmp", "one"), b = write("b.bmp", "two");
    {
        OutputCache cache(cachePath_);
        cache.made(a, "000000000000000a");
        cache.made(b, "000000000000000b");
        ASSERT_TRUE(cache.save(nullptr));
    }
    const std::string both = cacheText();
    // Equal text alone would not show that save left the file alone, since a rewrite with the same
    // bytes gives equal text too. The time stamp covers that case.
    const auto before = fs::last_write_time(cachePath_);
    {
        OutputCache cache(cachePath_);
        // Asking about a file also counts as using it: both entries are asked for here and survive
        // the save, while the next block asks only for a and loses b.
        ASSERT_TRUE(cache.upToDate(a, "000000000000000a"));
        ASSERT_TRUE(cache.upToDate(b, "000000000000000b"));
        ASSERT_TRUE(cache.save(nullptr));
    }
    EXPECT_EQ(fs::last_write_time(cachePath_), before);  // steps reading it do not run
    EXPECT_EQ(cacheText(), both);

    {
        OutputCache cache(cachePath_);  // b is no longer made
        ASSERT_TRUE(cache.upToDate(a, "000000000000000a"));
        ASSERT_TRUE(cache.save(nullptr));
    }
    EXPECT_NE(cacheText(), both);
    // The file b is still on disk, unchanged, so only its dropped entry can make this false.
    EXPECT_FALSE(OutputCache(cachePath_).upToDate(b, "000000000000000b"));
}

TEST_F(OutputCacheTest, DamagedLinesNamesWithBlanksAndNoCacheAtAll) {
    const std::string spaced = write("Bosque del Apache.lst", "list");
    recordMade(spaced, "00000000000000ff");
    EXPECT_TRUE(OutputCache(cachePath_).upToDate(spaced, "00000000000000ff"));

    // The second bad line ends in the name of a real file, so it must neither replace nor hide the
    // good entry above it.
    std::ofstream(cachePath_, std::ios::app) << "garbage\n12 x y " << spaced << "\n\n";
    EXPECT_TRUE(OutputCache(cachePath_).upToDate(spaced, "00000000000000ff"));
    std::ofstream(cachePath_, std::ios::trunc) << "\x01\x02 not a cache";
    EXPECT_FALSE(OutputCache(cachePath_).upToDate(spaced, "00000000000000ff"));

    OutputCache none("");
    none.made(spaced, "00000000000000ff");
    EXPECT_FALSE(none.upToDate(spaced, "00000000000000ff"));
    EXPECT_TRUE(none.save(nullptr));
    EXPECT_FALSE(OutputCache(cachePath_).upToDate(spaced, ""));  // no digest: never up to date
}

TEST(DigestTest, PiecesKeepTheirBoundariesAndTheSameInputGivesTheSameDigest) {
    // Both sides join to "abc", so they differ only if the digest takes in where each piece ends.
    EXPECT_NE(Digest().add("ab").add("c").hex(), Digest().add("a").add("bc").hex());
    EXPECT_NE(Digest().add(int64_t{1}).hex(), Digest().add(int64_t{2}).hex());
    EXPECT_EQ(Digest().add("plumage").add(int64_t{7}).hex(),
              Digest().add("plumage").add(int64_t{7}).hex());
    EXPECT_EQ(Digest().hex().size(), 16u);
    EXPECT_EQ(programDigest().size(), 16u);
}

TEST(ForEachInParallelTest, CallsEveryIndexExactlyOnce) {
    // Zero checks that an empty range returns without a call. The counters are atomic because
    // calls may run on several threads at once.
    for (size_t count : {size_t{0}, size_t{1}, size_t{997}}) {
        std::vector<std::atomic<int>> calls(count);
        forEachInParallel(count, [&](size_t i) { ++calls[i]; });
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(calls[i].load(), 1) << i;
    }
}

}  // namespace
}  // namespace featherly::datac
