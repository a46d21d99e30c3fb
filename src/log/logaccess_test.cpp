// Which logs are opened for reading only: by the permissions of the file and its folder.
#include "log/logaccess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "log/testlog.h"

namespace featherly {
namespace {

namespace fs = std::filesystem;

// Whoever runs the suite, root included: the permission bits say read-only to everyone.
TEST(LogWritability, AFileOrFolderNobodyMayWriteIsReadOnly) {
    testing::TemporaryHome home("logaccess");
    const struct {
        const char* name;
        bool exists;
        fs::perms file;
        fs::perms folder;
        LogAccess access;
        const char* reason;
    } cases[] = {
        {"writable", true, fs::perms::owner_read | fs::perms::owner_write, fs::perms::owner_all,
         LogAccess::ReadWrite, ""},
        {"file read-only", true, fs::perms::owner_read | fs::perms::group_read,
         fs::perms::owner_all, LogAccess::ReadOnly, "the file is read-only"},
        {"folder read-only", true, fs::perms::owner_read | fs::perms::owner_write,
         fs::perms::owner_read | fs::perms::owner_exec, LogAccess::ReadOnly,
         "its folder is read-only"},
        {"not made yet", false, fs::perms::none, fs::perms::owner_all, LogAccess::ReadWrite, ""},
    };
    for (const auto& c : cases) {
        const fs::path dir = home.path() / c.name;
        fs::create_directories(dir);
        const fs::path log = dir / "sightings.db";
        if (c.exists) {
            std::ofstream(log) << "x";
            fs::permissions(log, c.file);
        }
        fs::permissions(dir, c.folder);
        const LogWritability w = logWritability(log.string());
        EXPECT_EQ(w.access, c.access) << c.name;
        EXPECT_EQ(w.reason, c.reason) << c.name;
        fs::permissions(dir, fs::perms::owner_all);
    }
}

// A file or folder that its owner may write but this user may not: /etc/passwd and /dev/null
// belong to the administrator everywhere. Run as root, the check drops to an unprivileged user.
TEST(LogWritability, AFileOrFolderOfAnotherUserIsReadOnly) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        const LogWritability file = logWritability("/etc/passwd");
        const LogWritability folder = logWritability("/dev/null");
        if (file.access != LogAccess::ReadOnly || file.reason != "the file is read-only") _exit(1);
        if (folder.access != LogAccess::ReadOnly || folder.reason != "its folder is read-only")
            _exit(2);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the file, 2: the folder, 3: cannot drop privileges";
}

}  // namespace
}  // namespace featherly
