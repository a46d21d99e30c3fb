// The pictures of the program directory as the build leaves them: every file DemoPic.dat
// names exists and loads, fits the picture box and ends in a plumage code with a caption;
// every bitmap is stored in the smallest form that keeps all its pixels.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>

#include "core/bytes.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "paint/artwork.h"
#include "paint/birdpainter.h"
#include "paint/bitmap.h"
#include "search/texts.h"

namespace featherly::paint {
namespace {

// An unset variable gives an empty string, since building a std::string from a null pointer is
// undefined. Each test asserts that the result is not empty before using it.
std::string programDir() {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    return dir ? dir : "";
}

// Naming the format means a file of another type under a .bmp name does not load. The result of
// load is not checked because a failed load leaves a null image, which the callers test for.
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
        // Counted from 1 in failure messages, while the index starts at 0.
        SCOPED_TRACE("record " + std::to_string(i + 1));
        // The count is asserted to be 1 to 3 because the loop below compares the three picture
        // slots with it.
        ASSERT_GE(r.pictureCount, 1);
        ASSERT_LE(r.pictureCount, 3);
        const std::string folder = trimmed(r.pictureFolder);
        EXPECT_FALSE(folder.empty());
        EXPECT_LE(folder.size(), PictureSoundRecord::NameWidth);
        // Visits all three slots whatever the count. With a count of 2, slots 1 and 2 must name
        // pictures and slot 3 must be blank.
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
            // Only the first picture is also looked for directly in the program directory, where
            // it must show the same pixels as the one in the folder.
            if (n == 1) {
                const QImage first = loadPicture(dataPath(programDir(), base + ".bmp"));
                ASSERT_FALSE(first.isNull()) << base << ".bmp";
                EXPECT_EQ(first, inFolder);
                // Stored once: the program directory's name leads to the folder's file.
                EXPECT_EQ(QFileInfo(QString::fromStdString(dataPath(programDir(), base + ".bmp")))
                              .canonicalFilePath(),
                          QFileInfo(QString::fromStdString(
                                        dataPath(dataPath(programDir(), folder), base + ".bmp")))
                              .canonicalFilePath());
            }
        }
        const std::string sound = trimmed(r.soundCode);
        // A record may have no sound code, but one that has a code must also have a recording.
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
        // A bitmap that fails to load has size 0 by 0, so this check covers loading as well.
        EXPECT_EQ(bmp.size(), QSize(32, 32)) << icon;
        QImage png;
        EXPECT_TRUE(
            png.load(QString::fromStdString(dataPath(programDir(), std::string(icon) + ".png"))))
            << icon;
        EXPECT_TRUE(png.hasAlphaChannel()) << icon;
    }
}

// Reads each bitmap's raw bytes as well as its pixels, so that the stored form can be judged and
// not only the picture.
TEST(ShippedPictures, EveryBitmapIsItsPixelsInTheSmallestFormThatKeepsThemAll) {
    ASSERT_FALSE(programDir().empty());
    // The icons as the painter draws them, to hold their 8-bit files against.
    std::map<QString, QImage> painted;
    // Keyed by bare file name, to match what the directory iterator returns for a file at any
    // depth.
    for (const Artwork& icon : iconArtwork()) painted[icon.fileName] = icon.image;
    int bitmaps = 0, palettised = 0;
    QDirIterator it(QString::fromStdString(programDir()), {QStringLiteral("*.bmp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        ++bitmaps;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The 14-byte file header and 40-byte info header make 54 bytes, so reading byte 28 below
        // stays in range.
        ASSERT_GE(bytes.size(), 54);
        ASSERT_TRUE(bytes.startsWith("BM"));
        // The bit depth is a 16-bit little-endian number at offset 28, and its low byte is enough
        // to tell 8 from 24.
        const int bits = static_cast<uint8_t>(bytes[28]);
        ASSERT_TRUE(bits == 8 || bits == 24) << bits;
        QImage image;
        ASSERT_TRUE(image.loadFromData(bytes));
        // One common format lets palettised and 24-bit files be counted and compared pixel by
        // pixel in the same way.
        const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
        std::set<QRgb> colours;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) colours.insert(pixels.pixel(x, y));
        // Works in both directions: an 8-bit file must have few enough colours for a palette, and
        // a 24-bit file must have too many for one.
        EXPECT_EQ(bits == 8, colours.size() <= static_cast<size_t>(MaxPaletteColours))
            << colours.size() << " colours in " << bits << " bits";
        // The decoded pixels written again give the file itself: nothing in it but them.
        const std::vector<uint8_t> again = encodeBitmap(pixels);
        // Compares the whole file, so a different header, palette order or trailing bytes would
        // fail even when the picture looks the same.
        EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(again.data()),
                               static_cast<qsizetype>(again.size())) == bytes);
        if (bits != 8) continue;
        ++palettised;
        const auto icon = painted.find(it.fileName());
        // Other 8-bit pictures count towards the total but have no painted icon to be compared
        // with.
        if (icon == painted.end()) continue;
        const QImage drawn = icon->second.convertToFormat(QImage::Format_RGB32);
        // The sizes must agree first, because the loop reads both images at the same coordinates.
        ASSERT_EQ(drawn.size(), pixels.size());
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                ASSERT_EQ(pixels.pixel(x, y), drawn.pixel(x, y)) << x << "," << y;
    }
    // Every species picture, the splash, the placeholder and the icons.
    EXPECT_GT(bitmaps, SpeciesCount);
    std::cout << bitmaps << " bitmaps, " << palettised << " of them with 8 bits a pixel\n";
}

}  // namespace
}  // namespace featherly::paint
