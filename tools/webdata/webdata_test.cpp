// The web data set as the build made it, held against the program directory it came from.
#include "webdata/webdata.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/paths.h"

namespace featherly::webdata {
namespace {

namespace fs = std::filesystem;

std::string programDirectory() { return std::getenv("FEATHERLY_PROGRAM_DIR"); }
std::string webDirectory() { return std::getenv("FEATHERLY_WEB_DATA_DIR"); }

TEST(WebName, PicturesBecomePngAndSongsOpus) {
    EXPECT_EQ(webFileName("P0001/001AA.bmp"), "P0001/001AA.png");
    EXPECT_EQ(webFileName("521AM.BMP"), "521AM.png");
    EXPECT_EQ(webFileName("WNOCA.wav"), "WNOCA.opus");
    EXPECT_EQ(webFileName("alpha1.dat"), "alpha1.dat");
    EXPECT_EQ(webFileName("bmp"), "bmp");
    EXPECT_EQ(webFileName(".wav"), ".opus");
}

// Every picture decodes to exactly the pixels of its bitmap, and a changed pixel is seen.
TEST(WebDataSet, PicturesKeepEveryPixel) {
    int pictures = 0;
    std::set<std::string> targets;
    for (const WebFile& f : plan(programDirectory())) {
        EXPECT_TRUE(targets.insert(f.target).second) << f.target << " is made twice";
        if (f.conversion != Conversion::Picture) continue;
        std::string why;
        EXPECT_TRUE(
            samePixels(programDirectory() + "/" + f.source, webDirectory() + "/" + f.target, &why))
            << f.target << ": " << why;
        ++pictures;
    }
    EXPECT_GT(pictures, 1000);

    const fs::path dir = fs::path(testing::TempDir()) / "webdata_pixels";
    fs::create_directories(dir);
    const std::string bitmap = programDirectory() + "/P0001/001AA.bmp";
    std::string error;
    ASSERT_TRUE(writePicture(bitmap, (dir / "same.png").string(), &error)) << error;
    std::string why;
    EXPECT_TRUE(samePixels(bitmap, (dir / "same.png").string(), &why)) << why;
    EXPECT_FALSE(samePixels(bitmap, programDirectory() + "/P0002/002AA.bmp", &why));
}

// The files that go as they are hold the program directory's bytes as the whole data build
// left them (the guide's step rewrites page.dat after the data compiler wrote it).
TEST(WebDataSet, CopiesAreOfTheFinishedProgramDirectory) {
    int copies = 0;
    for (const WebFile& f : plan(programDirectory())) {
        if (f.conversion != Conversion::Copy) continue;
        EXPECT_EQ(sha256Of(webDirectory() + "/" + f.target),
                  sha256Of(programDirectory() + "/" + f.source))
            << f.target;
        ++copies;
    }
    EXPECT_GT(copies, 20);
}

// The manifest names every file of the web data set once, with its size and digest, and
// nothing else lies there; no program, guide or help page was taken along.
TEST(WebDataSet, ManifestListsEveryFile) {
    std::ifstream in(webDirectory() + "/manifest.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string manifest = text.str();
    int files = 0;
    for (auto it = fs::recursive_directory_iterator(webDirectory());
         it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file()) continue;
        const std::string relative = fs::relative(it->path(), webDirectory()).generic_string();
        if (relative == "manifest.json") continue;
        ++files;
        EXPECT_EQ(relative.find(".pdf"), std::string::npos);
        EXPECT_NE(relative.rfind("help/", 0), 0u);
        const std::string entry = "{\"path\": \"" + relative +
                                  "\", \"size\": " + std::to_string(fs::file_size(it->path())) +
                                  ", \"sha256\": \"" + sha256Of(it->path().string()) + "\"";
        EXPECT_NE(manifest.find(entry), std::string::npos) << relative;
    }
    EXPECT_GT(files, 1500);
    EXPECT_EQ(manifest.find("featherly-query"), std::string::npos);
    EXPECT_NE(manifest.find("\"path\": \"alpha1.dat\""), std::string::npos);
    EXPECT_NE(manifest.find("\"path\": \"WNOCA.opus\""), std::string::npos);
}

}  // namespace
}  // namespace featherly::webdata
