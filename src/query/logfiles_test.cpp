// The files a user's log commands meet (the log, its -wal and -shm, an import file, an
// export target) in every damaged form, against the real featherly-query run as a program:
// no hang, no crash, a message naming the file when the command cannot do its work, and
// nothing written through a link planted in a file's place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A run that could not be started keeps these defaults, so finished is false for it just as for a
// hang.
struct ToolRun {
    bool finished = false;
    // True for an end by any signal, including the SIGKILL that runTool sends after a timeout, so
    // callers look at finished first.
    bool crashed = false;
    int status = -1;
    std::string err;
};

// Runs `args` with XDG_DATA_HOME at `home`, as the user 65534 when `unprivileged`; a run
// that takes more than a minute is a hang and is killed.
ToolRun runTool(const std::vector<std::string>& args, const fs::path& home, bool unprivileged) {
    // The strings live here because cargv only points into them; argv must not grow or change once
    // those pointers are taken.
    std::vector<std::string> argv;
    // setpriv replaces itself with the tool, so the pid, the exit status and any signal seen below
    // are the tool's own. Changing the user this way needs root.
    if (unprivileged)
        argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    // The environment is built from nothing rather than copied, so the tool works in the test's
    // home and the developer's own settings cannot change the result.
    std::vector<std::string> env = {"XDG_DATA_HOME=" + (home / "data").string(),
                                    "XDG_CONFIG_HOME=" + (home / "config").string(),
                                    "HOME=" + home.string(), "LANG=C.UTF-8"};
    // Sanitizer settings are the one thing passed on from the test's own environment, so an
    // instrumented tool runs with the options the test was given.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("ASAN_", 0) == 0 || entry.rfind("UBSAN_", 0) == 0 ||
            entry.rfind("LSAN_", 0) == 0)
            env.push_back(entry);
    }
    std::vector<char*> cenv;
    for (std::string& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    const fs::path errFile = home / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With /dev/null as its input, a command that reads standard input gets end of file at once
    // instead of waiting.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // A file, unlike a pipe, cannot fill up and block the tool while the loop below only polls. It
    // is opened before setpriv starts, so with the test's own rights, and O_TRUNC leaves only this
    // run's messages in it.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0666);
    pid_t pid = 0;
    ToolRun r;
    const int spawned = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    int status = 0;
    // 600 polls of 100 ms make the minute. With WNOHANG, waitpid returns 0 while the tool still
    // runs, and the pid once it has ended.
    for (int i = 0; i < 600; ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            r.finished = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The second waitpid blocks until the killed process is gone, so it cannot write into the home
    // while TearDown removes it.
    if (!r.finished) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    r.crashed = WIFSIGNALED(status);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    r.err = text.str();
    return r;
}

// Binary mode keeps "\r\n" and zero bytes as they are. A file that cannot be opened gives an empty
// string, not an error.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The kernel reports a whole page as this file's size, but reading it gives only a short list such
// as 0-7, so a reader that trusts the size gets fewer bytes than it expects.
const char* const ShortReadFile = "/sys/devices/system/cpu/online";

// caseName uses these values as indexes into its roles array, so both must keep the same order.
enum class Role { Log, Wal, Shm, Import, Export };

struct Case {
    Role role;
    const char* form;
};

// For example, Role::Wal with "a FIFO" gives "sightings.db-wal, a FIFO".
std::string caseName(const Case& c) {
    const char* roles[] = {"sightings.db", "sightings.db-wal", "sightings.db-shm", "import file",
                           "export target"};
    return std::string(roles[static_cast<int>(c.role)]) + ", " + c.form;
}

// A home of the test's own, and the real featherly-query run in it.
class LogToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* program = std::getenv("FEATHERLY_PROGRAM_DIR");
        ASSERT_NE(program, nullptr) << "FEATHERLY_PROGRAM_DIR is not set";
        query_ = std::string(program) + "/featherly-query";
        ASSERT_TRUE(fs::exists(query_)) << query_;
        // The parameterised cases share one source line, so the counter tells them apart within a
        // process, and the pid tells apart test programs running at the same time.
        home_ = fs::temp_directory_path() /
                ("featherly-logfiles-" + std::to_string(::getpid()) + "-" +
                 std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->line()) +
                 "-" + std::to_string(counter_++));
        fs::remove_all(home_);
        // The umask may cut the mode of new folders, so chmod sets it outright afterwards; the
        // user 65534 must be able to create files here.
        fs::create_directories(home_ / "data" / "featherly");
        ::chmod(home_.c_str(), 0777);
        ::chmod((home_ / "data").c_str(), 0777);
        ::chmod((home_ / "data" / "featherly").c_str(), 0777);
    }
    void TearDown() override { fs::remove_all(home_); }

    fs::path db() const { return home_ / "data" / "featherly" / "sightings.db"; }

    // Takes its arguments by value because the program's path goes in front: runTool starts the
    // first element.
    ToolRun tool(std::vector<std::string> args, bool unprivileged = false) {
        args.insert(args.begin(), query_);
        return runTool(args, home_, unprivileged);
    }

    // A log with one sighting, closed, so that it is a whole file of its own.
    void makeLog() {
        const ToolRun r =
            tool({"log", "add", "Blue Jay", "--date", "2024-05-01", "--place", "Home"});
        ASSERT_TRUE(r.finished && r.status == 0) << r.err;
        // Removing a file that is not there is no error, so this holds whether or not the run left
        // them.
        for (const char* extra : {"-wal", "-shm"}) fs::remove(db().string() + extra);
    }

    // Puts `form` at `path`, whose good contents are `good`.
    void damage(const fs::path& path, const std::string& good, const std::string& form) {
        // Removes a link itself, not its target, so a form can be planted over whatever file or
        // link stood there.
        fs::remove(path);
        if (form == "missing") return;
        if (form == "a folder") return (void)fs::create_directory(path);
        if (form == "a FIFO") return (void)::mkfifo(path.c_str(), 0666);
        if (form == "a dangling link") return fs::create_symlink(home_ / "gone", path);
        if (form == "a planted link") {
            std::ofstream(outside(), std::ios::binary) << "not yours";
            return fs::create_symlink(outside(), path);
        }
        if (form == "rewritten while read") return fs::create_symlink(ShortReadFile, path);
        std::string bytes = good;
        if (form == "empty") bytes.clear();
        // The 17 bytes of "an older export\r\n" become 8, which cuts the text in the middle of a
        // word.
        if (form == "short") bytes.resize(bytes.size() / 2);
        // A fixed pattern of the same length as the good contents, starting 7, 138, 13, so a
        // failure repeats on the next run.
        if (form == "garbage")
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
        std::ofstream(path, std::ios::binary) << bytes;
        // Good contents come first and zeros fill the rest up to 2147483648 bytes. The shift is
        // done in 64 bits because the result does not fit an int.
        if (form == "huge") fs::resize_file(path, uint64_t{2} << 30);  // sparse
        // Comes last, since the file has to be written before its mode shuts everyone but root
        // out.
        if (form == "unreadable") ::chmod(path.c_str(), 0);
    }
    fs::path outside() const { return home_ / "outside.txt"; }

    std::string query_;
    fs::path home_;
    // Static because googletest builds a new fixture object for each test; a plain member would
    // start at 0 every time.
    static inline int counter_ = 0;
};

class LogFilesTest : public LogToolTest, public ::testing::WithParamInterface<Case> {};

// Each case makes one file bad, runs the commands that use it one after another without repairing
// it in between, and judges every run by the same rules. A later command therefore meets whatever
// the earlier ones left behind.
TEST_P(LogFilesTest, NoHangNoCrashAMessageNamingTheFileAndNothingWrittenThroughALink) {
    const Case c = GetParam();
    const std::string form = c.form;
    if (form == "rewritten while read") {
        ASSERT_TRUE(fs::exists(ShortReadFile))
            << ShortReadFile << ", a kernel file that reads shorter than its length, is not here";
    }
    // Root can read a file of mode 0, so under root this form only means something when the tool
    // runs as another user.
    const bool unprivileged = form == "unreadable" && ::geteuid() == 0;
    if (unprivileged && !fs::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "setpriv (util-linux) is not installed";

    std::vector<std::vector<std::string>> commands;
    fs::path file;
    if (c.role == Role::Log || c.role == Role::Wal || c.role == Role::Shm) {
        makeLog();
        file = c.role == Role::Log
                   ? db()
                   : fs::path(db().string() + (c.role == Role::Wal ? "-wal" : "-shm"));
        // makeLog has removed the real -wal and -shm, so 32768 zero bytes stand in as the contents
        // to be damaged.
        const std::string good = c.role == Role::Log ? readText(db()) : std::string(32768, '\0');
        damage(file, good, form);
        commands = {{"log", "list"},
                    {"log", "add", "Canada Jay", "--date", "2024-05-02", "--place", "Park"},
                    {"log", "export", (home_ / "out.csv").string()}};
    } else if (c.role == Role::Import) {
        file = home_ / "MyEBirdData.csv";
        const std::string good =
            "American Robin,Turdus,migratorius,4,,Central Park,,,05/01/2024,07:30,NY,US,"
            "incidental,1,,N,,,\r\n";
        damage(file, good, form);
        commands = {{"log", "import", file.string()}};
    } else {
        // Here the log is whole and only the target is damaged. Its old text has no bird in it, so
        // the last check can tell a new export from the old file.
        makeLog();
        file = home_ / "exported.csv";
        damage(file, "an older export\r\n", form);
        commands = {{"log", "export", file.string()}};
    }
    // The files made so far belong to root. Links are passed over because chmod follows them and
    // would change the target instead.
    if (unprivileged) {
        // The user 65534 may use the home, but not the damaged file.
        for (const auto& entry : fs::recursive_directory_iterator(home_))
            if (entry.path() != file && !entry.is_symlink())
                ::chmod(entry.path().c_str(), entry.is_directory() ? 0777 : 0666);
    }
    // A fault of the log's -wal or -shm is told as the log's: the log is what the user knows.
    const std::string name =
        c.role == Role::Wal || c.role == Role::Shm ? "sightings.db" : file.filename().string();
    for (const auto& args : commands) {
        const ToolRun r = tool(args, unprivileged);
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        // The hang check comes before the crash check, because a run killed for hanging also
        // counts as crashed.
        ASSERT_TRUE(r.finished) << shown << ": hangs";
        ASSERT_FALSE(r.crashed) << shown << ": " << r.err;
        EXPECT_TRUE(r.status == 0 || r.status == 1 || r.status == 2) << shown << r.err;
        // Success is allowed for every form: a command that copes with the damage passes, and only
        // one that fails owes a message with the file's name.
        if (r.status != 0) {
            EXPECT_NE(r.err.find(name), std::string::npos) << shown << ": " << r.err;
            EXPECT_EQ(r.err.find("bad_alloc"), std::string::npos) << r.err;
        }
        // Checked after each command, so the failure names the one that wrote through the link.
        if (form == "a planted link") {
            EXPECT_EQ(readText(outside()), "not yours") << shown << ": written through the link";
        }
    }
    // The loop asks only for the file's name; this further run also asks for the reason, as 2 GiB
    // is over the limit.
    if (c.role == Role::Import && form == "huge") {
        const ToolRun r = tool(commands.front());
        EXPECT_NE(r.err.find("Featherly imports files of at most 1 GB"), std::string::npos)
            << r.err;
    }
    // symlink_status does not follow links, so a link still standing at the target fails here even
    // if it leads to a regular file.
    if (c.role == Role::Export && form != "a folder") {
        // The export replaced whatever stood there with a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << caseName(c);
        EXPECT_NE(readText(file).find("Blue Jay,"), std::string::npos);
    }
}

// A log the user cannot change: a command that would change it says so in the words the
// windows use, naming the log, with the exit status of a file that cannot be written, and
// leaves the log and its folder as they are; a reading command still reads it.
TEST_F(LogToolTest, ALogTheUserCannotChangeIsNamedAndLeftAsItIs) {
    enum class Locked { File, Folder, OtherUsers };
    const struct {
        const char* name;
        Locked locked;
        const char* reason;
    } rows[] = {
        {"file", Locked::File, "the file is read-only"},
        {"folder", Locked::Folder, "its folder is read-only"},
        {"another user's", Locked::OtherUsers, "the file is read-only"},
    };
    const fs::path csv = home_ / "MyEBirdData.csv";
    std::ofstream(csv, std::ios::binary)
        << "American Robin,Turdus,migratorius,4,,Central Park,,,05/01/2024,07:30,NY,US,"
           "incidental,1,,N,,,\r\n";
    ::chmod(csv.c_str(), 0644);
    // The import file and the captured stderr.txt lie outside this folder, so they do not disturb
    // the comparison of its contents.
    const fs::path folder = db().parent_path();
    for (const auto& row : rows) {
        // Run as root, root's log is read as the user 65534 would; any other user meets their
        // own permissions in the other rows.
        const bool unprivileged = row.locked == Locked::OtherUsers;
        // Passes over this row alone; GTEST_SKIP would end the whole test and mark it skipped.
        if (unprivileged && (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))) continue;
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The log is made while the folder can still be written, and the row's permissions are set
        // only afterwards.
        makeLog();
        const std::string before = readText(db());
        if (row.locked == Locked::File) ::chmod(db().c_str(), 0444);
        if (row.locked == Locked::Folder) ::chmod(folder.c_str(), 0555);
        if (row.locked == Locked::OtherUsers) ::chmod(folder.c_str(), 0755);
        // Names are compared as well as the log's bytes, to catch an extra file left beside it by
        // a refused command.
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path().filename().string());
        const std::string message = "featherly-query: The sightings log " + db().string() +
                                    " cannot be changed: " + row.reason + ".\n";
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"log", "add", "Canada Jay", "--date", "2024-05-02",
                                       "--place", "Park"},
              {"log", "import", csv.string()}}) {
            const ToolRun r = tool(args, unprivileged);
            ASSERT_TRUE(r.finished) << row.name << ": " << args[1] << " hangs";
            EXPECT_EQ(r.status, 1) << row.name << ": " << args[1] << ": " << r.err;
            // The whole of stderr must match, so a second line or a different wording fails too.
            EXPECT_EQ(r.err, message) << row.name << ": " << args[1];
        }
        // EXPECT_TRUE on the comparison keeps a failure from printing two whole binary logs, as
        // EXPECT_EQ would.
        EXPECT_TRUE(readText(db()) == before) << row.name << ": the log was changed";
        std::vector<std::string> after;
        for (const auto& entry : fs::directory_iterator(folder))
            after.push_back(entry.path().filename().string());
        EXPECT_EQ(after, files) << row.name;
        const ToolRun list = tool({"log", "list"}, unprivileged);
        // Reading must still work under the same lock. The modes are opened again after this so
        // that the next row or TearDown can delete the folder.
        EXPECT_EQ(list.status, 0) << row.name << ": " << list.err;
        ::chmod(folder.c_str(), 0777);
        ::chmod(db().c_str(), 0666);
    }
}

// Five roles by eleven forms give 55 cases. The texts must match those in damage exactly: a form
// it does not know leaves the good contents undamaged.
std::vector<Case> cases() {
    const char* forms[] = {"missing",
                           "empty",
                           "short",
                           "garbage",
                           "a folder",
                           "a FIFO",
                           "a dangling link",
                           "a planted link",
                           "unreadable",
                           "huge",
                           "rewritten while read"};
    std::vector<Case> all;
    for (Role role : {Role::Log, Role::Wal, Role::Shm, Role::Import, Role::Export})
        for (const char* form : forms) all.push_back({role, form});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryForm, LogFilesTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // googletest takes only letters, digits and underscores here, so
                             // "sightings.db-wal, a FIFO" becomes "sightings_db_wal__a_FIFO". The
                             // names must also stay distinct after that change.
                             std::string n = caseName(info.param);
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace
