// Every include in src/ points down the layers of src/layers.txt, and every folder's CMake
// links point the same way and cover what its code includes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The root is a macro set by the build, so the tests find the sources from whatever directory they
// are run in.
const fs::path Src = fs::path(FEATHERLY_SOURCE_DIR) / "src";

// Test support is a library of its own that only tests may include.
const std::string TestSupport = "testsupport";

struct Layers {
    // Only lines that name folders are counted, so blank and comment lines do not shift the
    // numbers. Folders on one line share a number, and the first such line is 1.
    std::map<std::string, int> level;  // folder -> line number of its layer
    std::string error;
};

// Problems are returned in error instead of failing the test here, since gtest's ASSERT macros
// work only in functions that return void. Callers compare error with "" before they rely on the
// table.
Layers readLayers() {
    Layers layers;
    std::ifstream in(Src / "layers.txt");
    if (!in) {
        layers.error = "cannot read src/layers.txt";
        return layers;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        ++n;
        std::istringstream words(line);
        std::string folder;
        // emplace() keeps the first number when a folder comes again, and the repeat is added to
        // error, so one run reports all repeats.
        while (words >> folder)
            if (!layers.level.emplace(folder, n).second)
                layers.error += "src/layers.txt: " + folder + " is named twice\n";
    }
    return layers;
}

// Where a file or an include lies: its folder and whether it is in that folder's ui/.
struct Place {
    std::string folder;
    bool ui = false;
};

// The example gives folder "search" with ui set. A path without a slash, such as "core", is all
// folder and not ui; the link test depends on that.
Place placeOf(const std::string& path) {  // "search/ui/searchwindow.h"
    Place p;
    const auto slash = path.find('/');
    p.folder = path.substr(0, slash);
    // Only a ui/ directly under the folder counts, not one deeper down.
    p.ui = slash != std::string::npos && path.compare(slash + 1, 3, "ui/") == 0;
    return p;
}

// Matches names ending in _test.cpp, _qtest.cpp or _bench.cpp. Headers do not match, even when
// only tests use them.
bool isTest(const fs::path& file) {
    static const std::regex test(R"(_(q?test|bench)\.cpp$)");
    return std::regex_search(file.filename().string(), test);
}

struct Include {
    std::string file;  // relative to src/
    int line;
    std::string target;  // as written, e.g. "core/ui/look.h"
};

// The sources are read line by line without preprocessing, so an include inside an #if counts
// whether or not it is active. Includes in angle brackets do not match the pattern.
std::vector<Include> includesOfSrc() {
    static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> all;
    for (const auto& entry : fs::recursive_directory_iterator(Src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int n = 0;
        while (std::getline(in, text)) {
            ++n;
            std::smatch m;
            // An include without a slash is passed over, because placeOf() would take its file
            // name for a folder.
            if (std::regex_search(text, m, include) && m[1].str().find('/') != std::string::npos)
                all.push_back({fs::relative(entry.path(), Src).generic_string(), n, m[1].str()});
        }
    }
    return all;
}

// Why an include breaks the layers, or "" when it keeps them.
std::string breach(const Layers& layers, const Include& inc) {
    // The order of the checks matters. Test support is settled first, as it is not in the table
    // and would be refused as unknown. The ui rule comes before the same-folder rule, which would
    // otherwise let search/engine.cpp include search/ui/sound.h.
    const Place from = placeOf(inc.file);
    const Place to = placeOf(inc.target);
    const bool test = isTest(inc.file);
    // A folder's main.cpp is its program: it stands where its windows do.
    const bool fromUi =
        from.ui || fs::path(inc.file).filename() == "main.cpp" || from.folder == TestSupport;
    if (to.folder == TestSupport)
        return test || from.folder == TestSupport ? "" : "only tests include test support";
    if (from.folder == TestSupport) return to.folder == "core" ? "" : "test support sits on core";
    if (!layers.level.count(from.folder)) return from.folder + " is not in src/layers.txt";
    if (!layers.level.count(to.folder)) return to.folder + " is not in src/layers.txt";
    // Being a test is no excuse here: a test outside ui/ may not include a ui/ header either.
    if (to.ui && !fromUi) return "a model reaches a ui/ folder";
    if (to.folder == from.folder) return "";
    // An include must reach a smaller number. With search at 4, regions and fieldmarks at 3 and
    // core at 1, search may include core, regions may not include search, and regions and
    // fieldmarks may not include each other.
    const int a = layers.level.at(from.folder), b = layers.level.at(to.folder);
    if (b > a) return to.folder + " lies below " + from.folder;
    if (b == a) return to.folder + " and " + from.folder + " share a layer";
    return "";
}

TEST(Layers, EveryFolderOfSrcIsInTheTable) {
    const Layers layers = readLayers();
    ASSERT_EQ(layers.error, "");
    for (const auto& entry : fs::directory_iterator(Src)) {
        if (!entry.is_directory() || entry.path().filename() == TestSupport) continue;
        EXPECT_TRUE(layers.level.count(entry.path().filename().string()))
            << entry.path().filename() << " needs a line in src/layers.txt";
    }
}

TEST(Layers, EveryIncludePointsDown) {
    const Layers layers = readLayers();
    ASSERT_EQ(layers.error, "");
    const auto includes = includesOfSrc();
    // With a wrong root or pattern the scan would find next to nothing and the loop below would
    // pass without checking; this makes that a failure.
    ASSERT_GT(includes.size(), 100u);
    for (const Include& inc : includes) {
        const std::string why = breach(layers, inc);
        EXPECT_EQ(why, "") << "src/" << inc.file << ":" << inc.line << ": \"" << inc.target << "\"";
    }
}

// Uses a small table of its own, so the outcome does not depend on the real sources or on
// src/layers.txt.
TEST(Layers, TheRuleCatchesWhatItShould) {
    Layers layers;
    layers.level = {{"core", 1}, {"app", 2}, {"regions", 3}, {"fieldmarks", 3}, {"search", 4}};
    const struct {
        const char* file;
        const char* target;
        bool kept;
    } cases[] = {
        {"search/engine.cpp", "core/records.h", true},
        {"search/ui/searchwindow.cpp", "search/speciesview.h", true},
        {"search/ui/searchwindow.cpp", "core/ui/widgets.h", true},
        {"search/engine.cpp", "search/ui/sound.h", false},               // model over its own ui
        {"regions/regionstatus.cpp", "search/engine.h", false},          // upward
        {"regions/regionstatus.cpp", "fieldmarks/vocabulary.h", false},  // same layer
        {"app/settings.cpp", "core/ui/windows.h", false},
        {"search/ui/x_qtest.cpp", "testsupport/modal.h", true},
        {"search/ui/searchwindow.cpp", "testsupport/modal.h", false},
        {"search/engine.cpp", "map/map.h", false},  // not in the table
    };
    for (const auto& c : cases)
        EXPECT_EQ(breach(layers, {c.file, 1, c.target}).empty(), c.kept)
            << c.file << " -> " << c.target;
}

// fl_NAME's and fl_NAME_ui's links as the folder's CMakeLists.txt declares them.
struct Links {
    // Names are stored without their fl_ prefix, as "search" or "search_ui".
    std::set<std::string> model, ui, tests;
};

// The pattern takes the folder's name and all up to the first closing parenthesis, across line
// breaks. Folders without such a call get no entry, and the include check below then skips their
// files.
std::map<std::string, Links> readLinks() {
    static const std::regex call(R"(featherly_folder\(\s*(\w+)([^)]*)\))");
    std::map<std::string, Links> links;
    for (const auto& entry : fs::directory_iterator(Src)) {
        std::ifstream in(entry.path() / "CMakeLists.txt");
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        std::smatch m;
        if (!std::regex_search(s, m, call)) continue;
        Links& l = links[m[1].str()];
        // These two links count for each folder without being written in its call: the model on
        // core, the ui library on its own model.
        l.model.insert("core");
        l.ui.insert(m[1].str());
        // Null until the first keyword, so earlier words are ignored. "DEPENDS fl_app UI_DEPENDS
        // fl_search_ui" adds "app" to model and "search_ui" to ui.
        std::set<std::string>* into = nullptr;
        std::istringstream words(m[2].str());
        std::string w;
        while (words >> w) {
            if (w == "DEPENDS")
                into = &l.model;
            else if (w == "UI_DEPENDS")
                into = &l.ui;
            else if (w == "TEST_LIBS")
                into = &l.tests;
            else if (into && w.rfind("fl_", 0) == 0)
                into->insert(w.substr(3));  // "search" or "search_ui"
        }
    }
    return links;
}

TEST(Layers, CMakeLinksPointDownAndCoverTheIncludes) {
    const Layers layers = readLayers();
    const auto links = readLinks();
    ASSERT_GT(links.size(), 5u);
    // What a library reaches through its links: "search" (model) or "search_ui".
    std::function<void(const std::string&, std::set<std::string>&)> reach =
        [&](const std::string& lib, std::set<std::string>& out) {
            // Stopping at a name already present spares repeated walks and ends the recursion when
            // links form a circle.
            if (!out.insert(lib).second) return;
            const bool ui = lib.size() > 3 && lib.compare(lib.size() - 3, 3, "_ui") == 0;
            const std::string folder = ui ? lib.substr(0, lib.size() - 3) : lib;
            // The implied links again, needed here for libraries that have no entry in links.
            if (ui) {
                reach(folder, out);
                reach("core_ui", out);
            } else if (folder != "core") {
                reach("core", out);
            }
            auto it = links.find(folder);
            if (it == links.end()) return;
            for (const auto& d : ui ? it->second.ui : it->second.model)
                if (d != folder) reach(d, out);
        };
    for (const auto& [folder, l] : links) {
        ASSERT_TRUE(layers.level.count(folder)) << folder;
        for (const auto* set : {&l.model, &l.ui})
            for (const std::string& lib : *set) {
                // Cuts "search_ui" down to "search", since the table knows folders, not libraries.
                const std::string to = placeOf(lib.substr(0, lib.find("_ui"))).folder;
                if (to == folder || !layers.level.count(to)) continue;
                EXPECT_LT(layers.level.at(to), layers.level.at(folder))
                    << "src/" << folder << "/CMakeLists.txt links fl_" << lib;
            }
    }
    for (const Include& inc : includesOfSrc()) {
        const Place from = placeOf(inc.file), to = placeOf(inc.target);
        // Tests are left out because they have link lists of their own.
        if (isTest(inc.file) || !links.count(from.folder) || to.folder == TestSupport) continue;
        if (fs::path(inc.file).filename() == "main.cpp") continue;  // linked by its caller
        std::set<std::string> reached;
        // A model file has to be covered by the model library's links alone; what only the ui
        // library links does not count. The set includes the library itself, so includes within it
        // pass.
        reach(from.ui ? from.folder + "_ui" : from.folder, reached);
        const std::string wanted = to.ui ? to.folder + "_ui" : to.folder;
        EXPECT_TRUE(reached.count(wanted))
            << "src/" << inc.file << ":" << inc.line << " includes \"" << inc.target << "\" but fl_"
            << (from.ui ? from.folder + "_ui" : from.folder) << " does not link fl_" << wanted;
    }
}

}  // namespace
