// The bitmap writer and the drawing of a bird.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <functional>

#include "paint/artwork.h"
#include "paint/birdpainter.h"
#include "paint/bitmap.h"
#include "paint/shapes.h"

namespace featherly::paint {
namespace {

// The shapes of the source tree, read once.
const ShapeTable& shipped() {
    // The lambda runs on the first call only, so a load error is reported in whichever test asks
    // for the table first. The failure is not fatal, and the table is returned as far as it was
    // read.
    static const ShapeTable table = [] {
        ShapeTable t;
        Messages messages;
        loadShapes(std::string(FEATHERLY_SOURCE_DIR) + "/data", t, messages);
        for (const auto& e : messages.errors) ADD_FAILURE() << e;
        return t;
    }();
    return table;
}

const BodyShape& shapeNamed(const std::string& kind) {
    const BodyShape* shape = shipped().shape(kind);
    EXPECT_NE(shape, nullptr) << kind;
    // An unknown kind fails the test but still needs something to return; being static, this empty
    // shape outlives the call.
    static const BodyShape none;
    return shape ? *shape : none;
}

QImage load(const std::vector<uint8_t>& bytes) {
    QImage image;
    // Decoding is left to Qt's own BMP reader, so the writer is checked against an independent
    // reading of the format. Bytes it cannot read give a null image.
    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    return image;
}

TEST(Bitmap, IsA24BitBottomUpWindowsBitmapThatReadsBackExactly) {
    // Five pixels a row: 15 bytes, padded to 16.
    QImage image(5, 3, QImage::Format_RGB32);
    // The 15 colours are all different and red never equals blue, so a swapped row, column or
    // channel shows up. The last pixel, for example, is (160, 160, 80).
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) image.setPixel(x, y, qRgb(40 * x, 80 * y, 200 - 30 * x));
    const auto bytes = encodeBitmap24(image);
    // Fatal on a mismatch, since the checks below index into the bytes.
    ASSERT_EQ(bytes.size(), 54u + 16u * 3u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(bytes[28], 24);  // bits per pixel
    EXPECT_EQ(bytes[30], 0);   // uncompressed
    // Only the low byte of the height is looked at. A top-down file would store -3, whose low byte
    // is 253.
    EXPECT_EQ(bytes[22], 3);   // positive height: the last row comes first
    // The bottom-left pixel (0, 160, 200) comes first, stored blue, green, red.
    EXPECT_EQ(bytes[54], 200);
    EXPECT_EQ(bytes[55], 160);
    EXPECT_EQ(bytes[56], 0);
    const QImage back = load(bytes);
    ASSERT_FALSE(back.isNull());
    ASSERT_EQ(back.size(), image.size());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back.pixel(x, y), image.pixel(x, y)) << x << "," << y;
}

// Reads a little-endian field without using the writer's own helpers. The top byte is widened to
// unsigned first, because a value of 128 or more shifted by 24 would not fit an int. The caller
// ensures that four bytes are there.
uint32_t field32(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

// Both pictures as the windows see them: same size and the same colour at every pixel.
void expectSamePixels(const QImage& shown, const QImage& painted) {
    // A fatal failure here leaves only this helper; the calling test goes on.
    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(shown.size(), painted.size());
    // Bringing both to one format lets an indexed picture be compared with a true-colour one.
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = painted.convertToFormat(QImage::Format_RGB32);
    // Every wrong pixel is counted but only the first three are printed, so a broken encoder does
    // not flood the log.
    int wrong = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << a.pixel(x, y)
                              << " for " << b.pixel(x, y);
    EXPECT_EQ(wrong, 0);
}

// A picture of `colours` distinct colours, 17 pixels a row (padded to 20 in the 8-bit form).
QImage colourful(int colours) {
    // 17 x 16 gives 272 pixels, the upper limit for the number of colours asked for.
    QImage image(17, 16, QImage::Format_RGB32);
    for (int i = 0; i < 17 * 16; ++i) {
        // Stepping by 7 reaches every colour only when the count is not a multiple of 7, which
        // holds for the counts used here. A new count must keep to that.
        const int c = (i * 7) % colours;  // every colour used, scattered over the rows
        // Green keeps colours apart once red wraps round: colour 0 is (0, 255, 0) and colour 256
        // is (0, 239, 0).
        image.setPixel(i % 17, i / 17, qRgb(c & 0xFF, 255 - (c >> 4), (c * 37) & 0xFF));
    }
    return image;
}

TEST(Bitmap, UpTo256ColoursTake8BitsAndAColourTableMoreTake24AndBothReadBackExactly) {
    struct Case {
        int colours;
        int bits;
    };
    // 256 is the last count that fits the table and 257 the first that does not; 1 gives the
    // smallest table, and 272 makes every pixel different.
    for (const Case c : {Case{1, 8}, Case{255, 8}, Case{256, 8}, Case{257, 24}, Case{272, 24}}) {
        SCOPED_TRACE(std::to_string(c.colours) + " colours");
        const QImage image = colourful(c.colours);
        const std::vector<uint8_t> bytes = encodeBitmap(image);
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(field32(bytes, 2), bytes.size());
        EXPECT_EQ(field32(bytes, 14), 40u);  // BITMAPINFOHEADER
        EXPECT_EQ(bytes[28], c.bits);
        EXPECT_EQ(field32(bytes, 30), 0u);  // uncompressed
        const uint32_t table = c.bits == 8 ? static_cast<uint32_t>(c.colours) : 0;
        // A row of 17 pixels takes 17 bytes padded to 20, or 51 padded to 52.
        const uint32_t stride = c.bits == 8 ? 20 : 52;
        EXPECT_EQ(field32(bytes, 46), table);
        EXPECT_EQ(field32(bytes, 10), 54 + 4 * table);
        EXPECT_EQ(field32(bytes, 34), stride * 16);
        // One colour gives 54 + 4 + 320 = 378 bytes, 257 colours give 54 + 832 = 886.
        EXPECT_EQ(bytes.size(), 54 + 4 * table + stride * 16);
        EXPECT_EQ(encodeBitmap8(image).empty(), c.bits == 24);
        // Read as the program reads a picture file: by its content, not its name.
        QImage back;
        ASSERT_TRUE(back.loadFromData(bytes.data(), static_cast<int>(bytes.size())));
        expectSamePixels(back, image);
        expectSamePixels(back, load(encodeBitmap24(image)));
    }
}

// Holds because the encoder ignores the image's own table and builds a sorted one from the
// converted pixels. 200 colours fit an indexed image, so no conversion here loses any.
TEST(Bitmap, TheSamePixelsGiveTheSameBytesWhateverTheImageFormat) {
    const QImage image = colourful(200);
    const std::vector<uint8_t> bytes = encodeBitmap(image);
    // An indexed copy whose own table lists the colours in another order.
    QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QList<QRgb> table = indexed.colorTable();
    std::reverse(table.begin(), table.end());
    QImage reordered(indexed.size(), QImage::Format_Indexed8);
    reordered.setColorTable(table);
    // Each pixel is looked up by colour in the reversed table, so the index values change while
    // the picture stays the same.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            reordered.setPixel(x, y, static_cast<uint>(table.indexOf(image.pixel(x, y))));
    // Confirms that the copy really shows the same picture; otherwise the byte comparison after it
    // would prove nothing.
    expectSamePixels(reordered, image);
    EXPECT_EQ(encodeBitmap(reordered), bytes);
    EXPECT_EQ(encodeBitmap(image.convertToFormat(QImage::Format_ARGB32)), bytes);
    EXPECT_EQ(encodeBitmap(image.convertToFormat(QImage::Format_RGB888)), bytes);
}

TEST(Bitmap, ThePaintersIconsAndBirdsReadBackPixelForPixel) {
    std::vector<Artwork> pictures;
    for (Artwork& icon : iconArtwork())
        if (icon.fileName.endsWith(QStringLiteral(".bmp"))) pictures.push_back(std::move(icon));
    // Checked before the bird is added, which would otherwise hide an empty list of icons.
    ASSERT_FALSE(pictures.empty());
    Plumage plain;
    plain.parts.fill("palegray");
    PaintOptions options;
    options.seed = 1;
    pictures.push_back(
        {QStringLiteral("bird"), paintBird(shapeNamed(FallbackShape), plain, options)});
    for (const Artwork& picture : pictures) {
        SCOPED_TRACE(picture.fileName.toStdString());
        const std::vector<uint8_t> bytes = encodeBitmap(picture.image);
        // True as long as the table costs less than the shorter rows save. At 218 x 183 a full
        // table takes 1024 bytes, while rows shrink from 656 to 220 bytes, saving 79788.
        EXPECT_LE(bytes.size(), encodeBitmap24(picture.image).size());
        expectSamePixels(load(bytes), picture.image);
    }
}

// Colours six parts and leaves the others unset for the painter to settle. The code is not the
// flight one, so the bird is not drawn flying until a test changes it.
Plumage plumage(const char* back, const char* belly) {
    Plumage p;
    p.code = "AA";
    p.part(Part::Back) = back;
    p.part(Part::Wings) = back;
    p.part(Part::Crown) = back;
    p.part(Part::Belly) = belly;
    p.part(Part::Breast) = belly;
    p.part(Part::Throat) = belly;
    return p;
}

// Counts whatever is not pure white, including pale blended edges. White plumage is therefore
// missed, so the result is a lower bound on the bird's area.
int countColoured(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

TEST(BirdPainter, EveryTemplateDrawsABirdInsideAWhitePictureOfTheBoxSize) {
    ASSERT_FALSE(shipped().shapes.empty());
    for (const auto& kind : shipped().names()) {
        SCOPED_TRACE(kind);
        // The empty braces take the default options, so the picture has the box size and a margin
        // of 7 pixels.
        const QImage image = paintBird(shapeNamed(kind), plumage("brown", "white"), {});
        EXPECT_EQ(image.size(), QSize(PictureWidth, PictureHeight));
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(PictureWidth - 1, 0), qRgb(255, 255, 255));
        // The bird fills a good part of the picture but leaves a margin.
        const int coloured = countColoured(image);
        // 218 x 183 / 12 is 3324 pixels, low enough for a slim bird with a white belly.
        EXPECT_GT(coloured, PictureWidth * PictureHeight / 12);
        // Only a clinging bird's tree trunk runs off the picture.
        if (shapeNamed(kind).pose != Pose::Trunk) {
            // Row 1 lies well within the margin, so any colour there means that the drawing has
            // spilled over.
            for (int x = 0; x < PictureWidth; ++x)
                EXPECT_EQ(image.pixel(x, 1), qRgb(255, 255, 255));
        }
        // In flight, any template fits with its margin all round.
        Plumage flying = plumage("brown", "white");
        // The code alone switches the same template to the flight drawing. The border checks below
        // then apply to clinging birds too, as they include no test of the pose.
        flying.code = FlightPlumage;
        const QImage air = paintBird(shapeNamed(kind), flying, {});
        EXPECT_EQ(air.size(), QSize(PictureWidth, PictureHeight));
        EXPECT_GT(countColoured(air), PictureWidth * PictureHeight / 12);
        for (int x = 0; x < PictureWidth; ++x) {
            EXPECT_EQ(air.pixel(x, 1), qRgb(255, 255, 255));
            EXPECT_EQ(air.pixel(x, PictureHeight - 2), qRgb(255, 255, 255));
        }
        for (int y = 0; y < PictureHeight; ++y) {
            EXPECT_EQ(air.pixel(1, y), qRgb(255, 255, 255));
            EXPECT_EQ(air.pixel(PictureWidth - 2, y), qRgb(255, 255, 255));
        }
    }
}

TEST(BirdPainter, SamePlumageAndSeedGiveTheSamePictureAndColoursShow) {
    const BodyShape& shape = shapeNamed("sparrow");
    PaintOptions options;
    options.seed = seedFor("SOSP");
    Plumage streaked = plumage("brown", "white");
    streaked.marks["streaks"] = "";
    const QImage a = paintBird(shape, streaked, options), b = paintBird(shape, streaked, options);
    // Compares the pictures pixel by pixel, so any randomness not taken from the seed fails here.
    EXPECT_EQ(a, b);
    // Without this, a painter that ignored the streaks would pass the check above.
    EXPECT_NE(a, paintBird(shape, plumage("brown", "white"), options));
    // A red bird has red in it; a blue one none.
    auto reddish = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                // Strong red with little green or blue: (212, 42, 34) counts, while orange (240,
                // 140, 30) fails on its green.
                n += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
        return n;
    };
    EXPECT_GT(reddish(paintBird(shape, plumage("red", "red"), options)), 1000);
    // Zero also requires that the parts left unset, such as the eye and bill, bring in no red of
    // their own.
    EXPECT_EQ(reddish(paintBird(shape, plumage("blue", "white"), options)), 0);
}

// Field marks a birder looks for first must be large enough to see at picture size.
TEST(BirdPainter, KeyMarksShowAtPictureSize) {
    struct Case {
        const char* name;
        const char* kind;
        std::function<void(Plumage&)> dress;
        QRgb colour;  // a colour used only by the mark
        int atLeast;  // pixels of it
    };
    // These must stay close to what the painter draws for the names "red" and "orange", or the
    // counts below fall to nothing.
    const QRgb red = qRgb(0xD4, 0x2A, 0x22), orange = qRgb(0xF0, 0x8C, 0x1E);
    const Case cases[] = {
        {"a gull's red gonys spot", "gull",
         [](Plumage& p) {
             p.part(Part::Bill) = "yellow";
             p.marks["billspot"] = "red";
         },
         red, 5},
        {"a hummingbird's gorget", "hummingbird", [](Plumage& p) { p.part(Part::Throat) = "red"; },
         red, 200},
        {"a swimming drake's flanks", "divingduck",
         [](Plumage& p) {
             // The neighbouring parts are set to brown so that the orange counted can come only
             // from the flanks.
             for (Part part : {Part::Breast, Part::Belly, Part::Throat}) p.part(part) = "brown";
             p.part(Part::Flanks) = "orange";
         },
         orange, 600},
        {"the Killdeer's orange tail", "killdeer",
         [](Plumage& p) { p.part(Part::Tail) = "orange"; }, orange, 250},
        {"a quail's belly patch", "quail", [](Plumage& p) { p.marks["bellypatch"] = "red"; }, red,
         300},
        // Flight pictures: the marks a seabird or a godwit is known by in the air.
        {"a storm-petrel's rump, seen from above", "stormpetrel",
         [](Plumage& p) {
             // With no underwing mark the flying bird is seen from above, the side on which the
             // rump shows.
             p.code = FlightPlumage;
             p.part(Part::Rump) = "orange";
         },
         orange, 250},
        {"a shearwater's underwing, seen from below", "tubenose",
         [](Plumage& p) {
             p.code = FlightPlumage;
             // This mark also turns the view to the underside, so the case tests the choice of
             // side as well as the colour.
             p.marks["underwing"] = "red";
         },
         red, 800},
        {"a godwit's wing stripe", "godwit",
         [](Plumage& p) {
             p.code = FlightPlumage;
             p.marks["wingstripe"] = "orange";
         },
         orange, 500},
        {"feet trailing past a storm-petrel's tail", "stormpetrel",
         [](Plumage& p) {
             p.code = FlightPlumage;
             p.marks["feet"] = "orange";
         },
         orange, 8},
        {"a storm-petrel's carpal bar", "stormpetrel",
         [](Plumage& p) {
             p.code = FlightPlumage;
             p.marks["wingbars"] = "red";
         },
         red, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plumage p = plumage("brown", "white");
        // Applied after the base colours, so a case may override them.
        c.dress(p);
        const QImage image = paintBird(shapeNamed(c.kind), p, {});
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor a(image.pixel(x, y)), b(c.colour);
                // The differences of the three channels are summed. Red with a tenth of white
                // blended in is off by about 48 and still counts, while red and orange are 130
                // apart and are never taken for each other.
                n += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                         std::abs(a.blue() - b.blue()) <
                     60;
            }
        // Not fatal, so one run reports every mark that is too small.
        EXPECT_GE(n, c.atLeast);
    }
}

// Uses the same measure as the key marks test: channel differences adding up to less than 60.
int pixelsNear(const QImage& image, QRgb colour) {
    int n = 0;
    const QColor b(colour);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor a(image.pixel(x, y));
            n += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                     std::abs(a.blue() - b.blue()) <
                 60;
        }
    return n;
}

// A bird seen from below shows its underwing and not its rump; from above, the reverse.
TEST(BirdPainter, AFlyingBirdShowsOneSideOnly) {
    const QRgb red = qRgb(0xD4, 0x2A, 0x22), orange = qRgb(0xF0, 0x8C, 0x1E);
    Plumage p = plumage("brown", "white");
    p.code = FlightPlumage;
    p.part(Part::Rump) = "orange";
    p.part(Part::Tail) = "brown";  // else the tail takes the rump's colour, seen from both sides
    const QImage above = paintBird(shapeNamed("tubenose"), p, {});
    // The only change between the two pictures. The orange rump stays set, so its absence from the
    // second shows that the view has turned.
    p.marks["underwing"] = "red";
    const QImage below = paintBird(shapeNamed("tubenose"), p, {});
    EXPECT_GT(pixelsNear(above, orange), 100);
    // Zero is a strict demand: not even a blended edge may come within the tolerance of the hidden
    // side's colour.
    EXPECT_EQ(pixelsNear(above, red), 0);
    EXPECT_GT(pixelsNear(below, red), 800);
    EXPECT_EQ(pixelsNear(below, orange), 0);
}

}  // namespace
}  // namespace featherly::paint
