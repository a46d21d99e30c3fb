// A save killed at any moment leaves settings.cfg as the old record or the new one, byte for
// byte: never torn, never empty, never missing. A child process saves two records in turn as
// fast as it can and is killed (SIGKILL) at random moments; each kill also leaves the next
// save a stale temporary file to cope with.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "app/settings.h"
#include "core/paths.h"

namespace featherly {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytesOf(const SettingsRecord& r) { return {r.bytes.begin(), r.bytes.end()}; }

TEST(KillDuringSave, TheFileIsAlwaysTheOldRecordOrTheNewOne) {
    std::string tmpl = (fs::temp_directory_path() / "featherly-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::string dir = tmpl;
    const std::string file = dataPath(dir, files::Settings);

    AppState a, b;
    a.programDirectory = b.programDirectory = dir;
    a.settings = b.settings = defaultSettings();
    b.regionCode = 30;
    b.regionName = "Maine";
    b.includeVagrants = 1;
    b.referenceBook = 3;
    const std::vector<uint8_t> first = bytesOf(settingsToSave(a));
    const std::vector<uint8_t> second = bytesOf(settingsToSave(b));
    ASSERT_NE(first, second);
    ASSERT_TRUE(saveSettings(a, nullptr));

    const int rounds = std::getenv("FEATHERLY_KILL_ROUNDS")
                           ? std::atoi(std::getenv("FEATHERLY_KILL_ROUNDS"))
                           : 400;
    std::mt19937 random(12345);
    int tornOrMissing = 0, sawFirst = 0, sawSecond = 0;
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                saveSettings(a, nullptr);
                saveSettings(b, nullptr);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto now = readWholeFile(file, nullptr);
        if (!now || (*now != first && *now != second))
            ++tornOrMissing;
        else if (*now == first)
            ++sawFirst;
        else
            ++sawSecond;
    }
    std::printf("kill during save: %d rounds, %d ended on the first record, %d on the second\n",
                rounds, sawFirst, sawSecond);
    EXPECT_EQ(tornOrMissing, 0);
    // The kills landed on both sides of a save, so both outcomes were really tried.
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace featherly
