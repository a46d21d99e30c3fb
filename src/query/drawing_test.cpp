// The drawing module: what the loader says of a module that is missing or is not one, and the
// real tool drawing through the module beside it, or naming the module it lacks.
#include "query/drawing.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "query/query.h"

namespace featherly {
namespace {

namespace fs = std::filesystem;

// Each test works in a scratch folder that TearDown deletes. The tests either hand folders with
// damaged, missing or real modules to loadDrawingModule, or link the built programs into one
// folder and run the tool from there.
class DrawingModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* program = std::getenv("FEATHERLY_PROGRAM_DIR");
        ASSERT_NE(program, nullptr) << "FEATHERLY_PROGRAM_DIR is not set";
        built_ = program;
        // Beside the build's program directory, so that its files can be hard links.
        scratch_ = built_.parent_path() / ("drawing-test-" + std::to_string(::getpid()));
        // A folder left by an earlier run that had the same process id would still hold its
        // modules, and the "missing" case would then find one.
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
    }
    void TearDown() override { fs::remove_all(scratch_); }

    // Parent folders are made as well, so folder("text/second") works in one call; a folder that
    // exists already is simply returned.
    fs::path folder(const std::string& name) {
        const fs::path f = scratch_ / name;
        fs::create_directories(f);
        return f;
    }

    fs::path built_, scratch_;
};

// A file that cannot be opened reads as an empty string, so a map that was not written fails the
// comparison below instead of throwing.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(DrawingModuleTest, AModuleThatIsNotOneIsNamedAndRefused) {
    Dl_info info{};
    // dladdr names the file that holds sqlite3_libversion. Copied under the module's name, it is a
    // library dlopen accepts but in which dlsym finds no featherly_drawing.
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&sqlite3_libversion), &info), 0);
    const std::string foreignLibrary = info.dli_fname;
    struct Case {
        const char* form;
        const char* says;
    };
    // The cases stop at different steps of loadDrawingModule: "missing" at the search, the folder,
    // FIFO and dangling link at checkRegularFile, the text and empty files at dlopen, and the
    // other library at the entry point. The dangling link gets past the search because
    // symlink_status does not follow it.
    const Case cases[] = {
        {"missing", "is missing"},
        {"text", "cannot be loaded"},
        {"empty", "cannot be loaded"},
        {"another library", "is not the drawing module"},
        {"a folder", "folder"},
        {"a FIFO", "not a regular file"},
        {"a dangling link", "No such file"},
    };
    for (const Case& c : cases) {
        const std::string form = c.form;
        // The first folder stays empty, so the loader has to go on to the second, which is also
        // the one it names when neither holds the file.
        const fs::path first = folder(form + "/first"), second = folder(form + "/second");
        const fs::path module = second / DrawingModuleName;
        if (form == "text") std::ofstream(module) << "not a shared object\n";
        if (form == "empty") std::ofstream{module};
        if (form == "another library") fs::copy_file(foreignLibrary, module);
        if (form == "a folder") fs::create_directory(module);
        if (form == "a FIFO") {
            ASSERT_EQ(::mkfifo(module.c_str(), 0644), 0);
        }
        if (form == "a dangling link") fs::create_symlink(scratch_ / "gone", module);
        std::string problem;
        EXPECT_EQ(loadDrawingModule({first.string(), second.string()}, &problem), nullptr) << form;
        // rfind with position 0 matches at the start only: the message must begin with the
        // module's path and a colon.
        EXPECT_EQ(problem.rfind(module.string() + ":", 0), 0u) << form << ": " << problem;
        EXPECT_NE(problem.find(c.says), std::string::npos) << form << ": " << problem;
    }
}

// Folders without the file are passed over, but the first file found settles the matter: a damaged
// module ahead of the good one is reported, with no fallback to the good one.
TEST_F(DrawingModuleTest, TheFirstFolderHoldingTheModuleIsTheOneLoaded) {
    const fs::path built = built_.parent_path() / "lib" / "featherly";
    ASSERT_TRUE(fs::exists(built / DrawingModuleName)) << built;
    const fs::path broken = folder("broken");
    std::ofstream(broken / DrawingModuleName) << "damaged";
    std::string problem;
    EXPECT_NE(
        loadDrawingModule({folder("none").string(), built.string(), broken.string()}, &problem),
        nullptr)
        << problem;
    EXPECT_EQ(loadDrawingModule({broken.string(), built.string()}, &problem), nullptr);
    EXPECT_NE(problem.find((broken / DrawingModuleName).string()), std::string::npos) << problem;
}

// featherly-query as a program in a copy of the program directory: without the module it
// says which file it lacks, with the data error's status; with the module beside it, it
// draws.
TEST_F(DrawingModuleTest, TheToolDrawsThroughTheModuleBesideItOrNamesIt) {
    const fs::path dir = folder("program");
    for (const auto& entry : fs::directory_iterator(built_)) {
        // A hard link shares its contents with the original, so linking sightings.db would let
        // this test work on the build directory's own log.
        if (!entry.is_regular_file() || entry.path().filename() == "sightings.db") continue;
        fs::create_hard_link(entry.path(), dir / entry.path().filename());
    }
    const fs::path png = scratch_ / "map.png", err = scratch_ / "err.txt";
    const auto run = [&] {
        const std::string command = "'" + (dir / "featherly-query").string() +
                                    "' map 'Blue Jay' --output '" + png.string() +
                                    "' >/dev/null 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        // A run ended by a signal gives -1, which equals no exit status and so fails either
        // expectation.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // Neither the program folder nor lib/featherly beside it holds a module yet. The error names
    // the second place, the last candidate, with its path normalised.
    EXPECT_EQ(run(), QueryDataError);
    const std::string expected = (scratch_ / "lib" / "featherly" / DrawingModuleName).string();
    EXPECT_NE(readText(err).find(expected + ": is missing"), std::string::npos) << readText(err);
    EXPECT_FALSE(fs::exists(png));

    fs::create_hard_link(built_.parent_path() / "lib" / "featherly" / DrawingModuleName,
                         dir / DrawingModuleName);
    EXPECT_EQ(run(), QueryOk) << readText(err);
    // These eight bytes are the signature that opens a PNG file.
    EXPECT_EQ(readText(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

}  // namespace
}  // namespace featherly
