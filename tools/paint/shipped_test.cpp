// The pictures of the program directory as the build leaves them: every file DemoPic.dat
// names exists and loads, fits the picture box and ends in a plumage code with a caption.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <cstdlib>

#include "core/bytes.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "paint/birdpainter.h"
#include "search/texts.h"

namespace featherly::paint {
namespace {

std::string programDir() {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    return dir ? dir : "";
}

QImage loadPicture(const std::string& path) {
    QImage image;
    image.load(QString::fromStdString(path), "BMP");
    return image;
}

TEST(ShippedPictures, EverySpeciesHasOneToThreeLoadablePicturesWithCaptions) {
    ASSERT_FALSE(programDir().empty()) << "FEATHERLY_PROGRAM_DIR is not set";
    FileError error;
    auto set =
        readAllRecords<PictureSoundRecord>(dataPath(programDir(), files::PictureSound), &error);
    ASSERT_TRUE(set) << error.message();
    ASSERT_EQ(set->records.size(), static_cast<size_t>(SpeciesCount));
    for (size_t i = 0; i < set->records.size(); ++i) {
        const PictureSoundRecord& r = set->records[i];
        SCOPED_TRACE("record " + std::to_string(i + 1));
        ASSERT_GE(r.pictureCount, 1);
        ASSERT_LE(r.pictureCount, 3);
        const std::string folder = trimmed(r.pictureFolder);
        EXPECT_FALSE(folder.empty());
        EXPECT_LE(folder.size(), PictureSoundRecord::NameWidth);
        for (int n = 1; n <= 3; ++n) {
            const std::string base = trimmed(r.picture(n));
            if (n > r.pictureCount) {
                EXPECT_TRUE(base.empty()) << "picture " << n;
                continue;
            }
            ASSERT_FALSE(base.empty()) << "picture " << n;
            EXPECT_LE(base.size(), PictureSoundRecord::NameWidth);
            EXPECT_TRUE(pictureCaption(base).has_value()) << base;
            const QImage inFolder =
                loadPicture(dataPath(dataPath(programDir(), folder), base + ".bmp"));
            ASSERT_FALSE(inFolder.isNull()) << folder << "/" << base << ".bmp";
            EXPECT_LE(inFolder.width(), PictureWidth);
            EXPECT_LE(inFolder.height(), PictureHeight);
            if (n == 1) {
                const QImage first = loadPicture(dataPath(programDir(), base + ".bmp"));
                ASSERT_FALSE(first.isNull()) << base << ".bmp";
                EXPECT_EQ(first, inFolder);
            }
        }
        const std::string sound = trimmed(r.soundCode);
        EXPECT_TRUE(sound.empty() || r.hasRecording()) << sound;
    }
}

TEST(ShippedPictures, SplashPlaceholderAndIconsLoad) {
    ASSERT_FALSE(programDir().empty());
    EXPECT_FALSE(loadPicture(dataPath(programDir(), files::SplashPicture)).isNull());
    EXPECT_FALSE(loadPicture(dataPath(programDir(), files::NoPicture)).isNull());
    for (const char* icon : {"sound", "arrow", "search", "clear", "close", "ok", "cancel",
                             "options", "type", "marks"}) {
        const QImage bmp = loadPicture(dataPath(programDir(), std::string(icon) + ".bmp"));
        EXPECT_EQ(bmp.size(), QSize(32, 32)) << icon;
        QImage png;
        EXPECT_TRUE(
            png.load(QString::fromStdString(dataPath(programDir(), std::string(icon) + ".png"))))
            << icon;
        EXPECT_TRUE(png.hasAlphaChannel()) << icon;
    }
}

}  // namespace
}  // namespace featherly::paint
