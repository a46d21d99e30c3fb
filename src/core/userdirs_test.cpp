/*
 * Checks the choice of user directories against a controlled environment and real folders under
 * the temporary directory. Environment objects set the variables a test depends on and restore
 * them when they go out of scope. The folder names carry the process id, so that test processes
 * running side by side do not share them.
 */
#include "core/userdirs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace featherly {
namespace {

// Sets or clears the variables for one test and puts back what was there.
class Environment {
public:
    // The old value is saved only on the first call for a name; saving again on a second call
    // would record the test's own value and restore that. A nullopt unsets the variable, which
    // differs from setting it to an empty string.
    void set(const char* name, std::optional<std::string> value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A saved nullopt means the variable did not exist before, so it is removed rather than set to
    // empty.
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// One row of the table: the two variables going in, then the two directories expected, with `name`
// printed when a check fails.
struct Case {
    const char* name;
    std::optional<std::string> configHome, dataHome;
    const char* config;
    const char* data;
};

TEST(UserDirectories, FollowsTheXdgRules) {
    const Case cases[] = {
        {"both set", "/tmp/c", "/tmp/d", "/tmp/c/featherly", "/tmp/d/featherly"},
        {"unset falls back to home", std::nullopt, std::nullopt, "/home/u/.config/featherly",
         "/home/u/.local/share/featherly"},
        {"empty is unset", "", "", "/home/u/.config/featherly", "/home/u/.local/share/featherly"},
        {"relative is ignored", "conf", "./data", "/home/u/.config/featherly",
         "/home/u/.local/share/featherly"},
        {"trailing slash", "/tmp/c/", "/tmp/d//", "/tmp/c/featherly", "/tmp/d/featherly"},
    };
    for (const Case& c : cases) {
        // Created inside the loop, so each row's variables are restored before the next row sets
        // its own.
        Environment env;
        env.set("HOME", "/home/u");
        env.set("XDG_CONFIG_HOME", c.configHome);
        env.set("XDG_DATA_HOME", c.dataHome);
        // The program directory affects only `portable`, so a path that need not exist is enough
        // for checking the other two fields.
        const UserDirectories dirs = userDirectories("/nonexistent");
        EXPECT_EQ(dirs.config, c.config) << c.name;
        EXPECT_EQ(dirs.data, c.data) << c.name;
    }
}

TEST(UserDirectories, AWritableProgramDirectoryIsPortable) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("featherly-userdirs-portable-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(userDirectories(dir.string()).portable);
    // The first check passes because the folder was just created and holds no marker. These two
    // fail at different conditions: access() rejects the missing folder, and the empty path is
    // refused before access() is called.
    EXPECT_FALSE(userDirectories((dir / "missing").string()).portable);
    EXPECT_FALSE(userDirectories("").portable);
    std::filesystem::remove_all(dir);
}

// An installed copy (the marker beside the program) keeps the user's files in the
// configuration directory even when this user, root say, could write the program directory;
// a user copy there is read first, the program directory's shipped one otherwise.
TEST(UserDirectories, AnInstalledCopyReadsAndWritesTheUsersConfiguration) {
    const auto base = std::filesystem::temp_directory_path() /
                      ("featherly-userdirs-installed-" + std::to_string(getpid()));
    // Clears anything left by an earlier run that had the same process id; a leftover marker would
    // make the first checks fail.
    std::filesystem::remove_all(base);
    const auto program = base / "lib";
    const auto config = base / "config";
    std::filesystem::create_directories(program);
    Environment env;
    // XDG_DATA_HOME and HOME are left alone: the data path is computed but not checked, and
    // nothing is created there.
    env.set("XDG_CONFIG_HOME", config.string());
    auto touch = [](const std::filesystem::path& p) {
        std::FILE* f = std::fopen(p.c_str(), "w");
        std::fclose(f);
    };
    touch(program / "settings.cfg");
    // No marker exists yet, so the writable folder counts as portable and serves both for writing
    // and for reading.
    EXPECT_EQ(userFilesDirectory(program.string()), program.string());
    EXPECT_EQ(userFileToRead(program.string(), "settings.cfg"),
              (program / "settings.cfg").string());

    // The marker alone flips the decision, as the folder stays writable. Writing moves to the
    // configuration directory at once, but reading stays with the program's file until a user copy
    // appears below.
    touch(program / InstalledMarker);
    EXPECT_FALSE(userDirectories(program.string()).portable);
    EXPECT_EQ(userFilesDirectory(program.string()), (config / "featherly").string());
    EXPECT_EQ(userFileToRead(program.string(), "settings.cfg"),
              (program / "settings.cfg").string());
    std::filesystem::create_directories(config / "featherly");
    touch(config / "featherly" / "settings.cfg");
    EXPECT_EQ(userFileToRead(program.string(), "settings.cfg"),
              (config / "featherly" / "settings.cfg").string());
    std::filesystem::remove_all(base);
}

TEST(UserDirectories, EnsureDirectoryCreatesAPrivateFolder) {
    const auto base = std::filesystem::temp_directory_path() /
                      ("featherly-userdirs-ensure-" + std::to_string(getpid()));
    std::filesystem::remove_all(base);
    // Two levels are missing below the temporary directory, so the call has to create parents as
    // well as the last folder.
    const std::string dir = (base / "a" / "featherly").string();
    std::string reason;
    ASSERT_TRUE(ensureDirectory(dir, &reason)) << reason;
    struct stat st {};
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    // The mask removes the file type bits from st_mode and leaves the permissions: 0700 is full
    // access for the owner and none for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The folder exists now, so this takes the early return for existing directories.
    EXPECT_TRUE(ensureDirectory(dir, &reason));
    // A file in the way is reported, not replaced.
    const std::string blocked = (base / "file").string();
    {
        std::FILE* f = std::fopen(blocked.c_str(), "w");
        std::fclose(f);
    }
    // A regular file stands where a parent directory is needed, so creation fails and the system's
    // message lands in `reason`.
    EXPECT_FALSE(ensureDirectory(blocked + "/featherly", &reason));
    EXPECT_FALSE(reason.empty());
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace featherly
