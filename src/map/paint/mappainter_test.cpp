// The painted map: each region takes the colour of its own status, read from the right
// species' record, and the regions too small to see are reached through their markers.
#include "map/paint/mappainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "core/paths.h"
#include "core/state.h"
#include "map/paint/mapimage.h"
#include "search/catalogue.h"

namespace featherly {
namespace {

// Falls back to the current directory when the variable is unset, so the tests must then be
// started where the data files can be found from ".".
std::string programDirectory() {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    return dir ? dir : ".";
}

// Reads the map once and shares it between the tests through a function-local static. A load
// failure is recorded against the test that asked first, and an empty map is kept, for which
// find() returns null for every code.
const RegionMap& shippedMap() {
    static const RegionMap map = [] {
        FileError error;
        auto m = readMapFile(dataPath(programDirectory(), MapFileName), &error);
        if (!m) ADD_FAILURE() << error.message();
        return m.value_or(RegionMap{});
    }();
    return map;
}

// Paints one range into an image in memory and reads pixels back by region code, so the tests
// judge what was drawn and not the painter's inner state.
class PaintedMap {
public:
    PaintedMap(const SpeciesRange& range, int width = 900) : painter_(shippedMap()) {
        ensureGuiApplication();
        const int height = static_cast<int>(painter_.heightForWidth(width));
        image_ = QImage(width, height, QImage::Format_RGB32);
        painter_.setArea(QRectF(0, 0, width, height));
        QPainter p(&image_);
        MapPaintOptions options;
        // The legend uses the same fills as the regions and could cover a sampled point.
        options.legend = false;
        painter_.paint(p, range, options);
    }
    // The colour where the region shows: its marker for a tiny one, else its inside point.
    uint32_t colourOf(int code) const {
        for (const auto& m : painter_.markers())
            if (m.code == code) return pixel(m.centre);
        return pixel(painter_.toDevice(shippedMap().find(code)->inside));
    }
    const MapPainter& painter() const { return painter_; }

private:
    // QImage::pixel() returns the alpha in the top byte, 0xff for this format; the mask leaves
    // 0xRRGGBB, which is how RegionStyle holds its colours.
    uint32_t pixel(QPointF p) const { return image_.pixel(p.toPoint()) & 0xffffff; }
    MapPainter painter_;
    QImage image_;
};

TEST(MapPainter, ColoursExactlyTheRegionWhoseFieldIsSet) {
    // Stops on the empty fallback map, because colourOf() dereferences the result of find() for a
    // region without a marker.
    ASSERT_EQ(shippedMap().regions.size(), 62u);
    const uint32_t present = styleOf({RangeSeason::AllYear}).fill;
    const uint32_t absent = styleOf({}).fill;
    for (int code = 0; code < MapRegionCount; ++code) {
        RegionStatusRecord record;
        // Reads as all year, common and without a qualifier, so the expected look is solid
        // 0x7b3fa0 with no pattern for the sampled pixel to land on.
        record.fields[static_cast<size_t>(findRegion(code)->field)] = "CP-      ";
        const PaintedMap map(rangeOf(record));
        // Looking at all 62 regions for each field set, 3844 comparisons, also catches two regions
        // that have swapped fields.
        for (int other = 0; other < MapRegionCount; ++other)
            EXPECT_EQ(map.colourOf(other), other == code ? present : absent)
                << "field of " << findRegion(code)->name << ", looking at "
                << findRegion(other)->name;
    }
}

// The Northwest Territories region stands for Nunavut too: its Arctic islands carry a grid
// over the region's colour, its mainland the colour alone.
TEST(MapPainter, GridsTheArcticIslandsOfTheCombinedTerritories) {
    RegionStatusRecord record;
    record.fields[static_cast<size_t>(findRegion(0)->field)] = "CP-      ";
    const SpeciesRange range = rangeOf(record);
    MapPainter painter(shippedMap());
    ensureGuiApplication();
    QImage image(900, static_cast<int>(painter.heightForWidth(900)), QImage::Format_RGB32);
    painter.setArea(QRectF(0, 0, image.width(), image.height()));
    QPainter p(&image);
    MapPaintOptions options;
    options.legend = false;
    painter.paint(p, range, options);
    p.end();
    const uint32_t fill = styleOf({RangeSeason::AllYear}).fill;
    // Of a block of pixels around a place, how many are neither the fill nor a border.
    auto marked = [&](double lon, double lat) {
        const ProjectedPoint at = shippedMap().projection().forward(lon, lat);
        const QPointF centre = painter.toDevice({float(at.x), float(at.y)});
        int fills = 0, others = 0;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const uint32_t c = image.pixel((centre + QPointF(dx, dy)).toPoint()) & 0xffffff;
                (c == fill ? fills : others) += 1;
            }
        EXPECT_GT(fills, 0) << lon << " " << lat << ": not in the region";
        return others;
    };
    EXPECT_GT(marked(-72, 70), 5);     // Baffin Island
    EXPECT_GT(marked(-80, 80), 5);     // Ellesmere Island
    EXPECT_EQ(marked(-118, 64.5), 0);  // the mainland, north of Great Slave Lake
    EXPECT_EQ(marked(-97, 63), 0);     // Nunavut's mainland, west of Hudson Bay
}

struct SpeciesCase {
    const char* indexName;
    const char* region;
    RangeSeason season;
    bool limited = false;
};

// Facts of the shipped status sources a birder would check on the map first.
const SpeciesCase SpeciesCases[] = {
    {"Cardinal, Northern", "Florida", RangeSeason::AllYear},
    {"Cardinal, Northern", "Alaska", RangeSeason::Absent},
    {"Cardinal, Northern", "Ontario", RangeSeason::AllYear, true},
    {"Sparrow, Harris's", "Texas", RangeSeason::Winter},
    {"Swallow, Barn", "Ontario", RangeSeason::Summer},
    {"Sandpiper, Semipalmated", "Nebraska", RangeSeason::Transient},
    {"Bunting, Painted", "Texas", RangeSeason::Summer},
    {"Bunting, Painted", "Alaska", RangeSeason::Absent},
    {"Junco, Dark-eyed", "California", RangeSeason::AllYear},
    {"Junco, Dark-eyed", "Texas", RangeSeason::Winter},
};

TEST(MapPainter, ShowsShippedSpeciesInTheirKnownRegions) {
    AppState state;
    state.programDirectory = programDirectory();
    FileError error;
    ASSERT_TRUE(loadSpeciesIndex(state, &error)) << error.message();
    for (const SpeciesCase& c : SpeciesCases) {
        SCOPED_TRACE(std::string(c.indexName) + " in " + c.region);
        const SpeciesIndexRecord* entry = indexEntry(state, findSpecies(state, c.indexName));
        ASSERT_NE(entry, nullptr);
        SpeciesRange range;
        ASSERT_TRUE(readSpeciesRange(state.programDirectory, entry->dataRecord, range, &error))
            << error.message();
        const int code = findRegionByName(c.region)->code;
        EXPECT_EQ(range.look(code).season, c.season);
        const PaintedMap map(range);
        const RegionStyle style = styleOf(range.look(code));
        const uint32_t seen = map.colourOf(code);
        // A limited range is hatched, so the one sampled pixel may fall on a line and show the ink
        // instead of the fill.
        EXPECT_TRUE(seen == style.fill || (c.limited && seen == style.ink))
            << std::hex << seen << " is not " << style.fill;
        // The check above takes its expected colour from the same range that was painted; this one
        // is tied to the empty look.
        if (c.season == RangeSeason::Absent) {
            EXPECT_EQ(seen, styleOf({}).fill);
        }
    }
}

TEST(MapPainter, TinyRegionsAreHitThroughTheirMarkers) {
    const PaintedMap map(SpeciesRange{}, 600);
    ASSERT_EQ(map.painter().markers().size(), 4u);
    for (const auto& m : map.painter().markers()) {
        EXPECT_TRUE(MapPainter::isTiny(m.code));
        // The painter's regionAt() tries markers first, so the water check below has to ask the
        // free function, which knows only the outlines.
        EXPECT_EQ(map.painter().regionAt(m.centre), m.code);
        // The marker sits over water, so it hides no other region.
        EXPECT_EQ(featherly::regionAt(shippedMap(), map.painter().toMap(m.centre)), -1)
            << findRegion(m.code)->name;
    }
    EXPECT_EQ(map.painter().regionAt(QPointF(1, 1)), -1);
}

// The PNG encoder's bytes decode to the very pixels drawn: no colour channel swapped, no row
// shifted, at a width whose rows are not a multiple of any block, and for an image of another
// format.
TEST(MapPainter, PngHoldsExactlyThePixelsDrawn) {
    ensureGuiApplication();
    SpeciesRange range;  // a shipped species': many colours and patterns
    FileError error;
    ASSERT_TRUE(readSpeciesRange(programDirectory(), 300, range, &error)) << error.message();
    for (const int width : {100, 321, 800}) {
        const QImage image = rangeMapImage(shippedMap(), range, width, QStringLiteral("Test"));
        for (const QImage& drawn : {image, image.convertToFormat(QImage::Format_ARGB32)}) {
            std::string png;
            ASSERT_TRUE(encodeMapPng(drawn, png)) << width;
            const QImage decoded = QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                                    static_cast<int>(png.size()), "PNG");
            ASSERT_FALSE(decoded.isNull()) << width;
            EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32),
                      image.convertToFormat(QImage::Format_RGB32))
                << width;
        }
    }
    std::string png = "old";
    EXPECT_FALSE(encodeMapPng(QImage(), png));
    EXPECT_TRUE(png.empty());
}

TEST(MapPainter, ImageHasTheWidthAsked) {
    ensureGuiApplication();
    const QImage image = rangeMapImage(shippedMap(), SpeciesRange{}, 321, QStringLiteral("Test"));
    EXPECT_EQ(image.width(), 321);
    // Together the two bounds demand a map wider than it is high, but not a thin strip.
    EXPECT_GT(image.height(), 200);
    EXPECT_LT(image.height(), 321);
}

}  // namespace
}  // namespace featherly
