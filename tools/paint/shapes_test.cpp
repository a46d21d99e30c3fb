// The body-shape source: what a kind inherits, which kind a species takes, the errors a damaged
// source reports, and the shipped file's agreement with the species and plumage sources.
#include "paint/shapes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "datac/catalogue.h"
#include "paint/plumage.h"

namespace featherly::paint {
namespace {

// Only the shipped-data test at the end reads from this directory. The ShapeSource tests parse
// text built in memory, or name a directory that does not exist, so editing the shipped shapes
// cannot change their results.
const std::string DataDir = std::string(FEATHERLY_SOURCE_DIR) + "/data";

// A root that sets every field, as a valid source must start.
const char* const Root =
    "shape songbird\n"
    "    pose=perch bodyA=30 bodyB=19 tilt=22 headR=13 headSquash=1 head=-24,-23 headTilt=0\n"
    "    neckRoot=-0.55,-0.4 neckBase=0.95 neckTop=0.98 neckBend1=0,0 neckBend2=0,0\n"
    "    bill=conical billLen=0.8 billDepth=0.55 billCurve=0 billAngle=6 eye=-0.32,-0.12\n"
    "    eyeSize=0.17 tail=notched tailLen=28 tailBase=11 tailTip=13 tailAngle=6\n"
    "    tailRoot=0.86,-0.1 wingFront=-0.55 wingTipU=1.35 wingTipV=-0.05 wingTop=-0.72\n"
    "    wingBottom=0.42 legLen=9 thigh=0 legU=0.05 legWidth=1.6 featheredLegs=no\n"
    "    longToes=no waterV=0.3 sideShift=0 crest=pointed throatTop=0.4\n"
    "    streakSize=1 frontal=no span=0 chord=0 wrist=0.42 sweep=18\n";  // lines 1-9

// The table and the messages of one parse together, so that a test can check both what was read
// and what was complained about.
struct Parsed {
    ShapeTable table;
    Messages messages;
};

// Nothing is asserted here: a damaged text comes back with its errors and perhaps a partly filled
// table, so a caller checks the messages before it trusts the table. "shapes.txt" is only a label
// for the error texts; no file is opened.
Parsed parse(const std::string& text) {
    Parsed p;
    parseShapeText(text, "shapes.txt", p.table, p.messages);
    return p;
}

// Two levels of inheritance are followed through one field: billLen is 0.8 in songbird, 0.7 in
// finch and 0.95 in grosbeak. The fields that finch changes and grosbeak leaves alone show that a
// base is copied with its changes, not from the root.
TEST(ShapeSource, AKindIsACopyOfItsBaseWithItsOwnChanges) {
    const Parsed p = parse(std::string(Root) +
                           "shape finch from songbird\n"
                           "    billLen=0.7 tail=forked   # a comment\n"
                           "    head=-20.5,-21 featheredLegs=yes\n"
                           "shape grosbeak from finch\n"
                           "    billLen=0.95\n");
    // This has to stop the test, because the lines below dereference what shape() returns, and
    // that is nullptr for an unknown kind. The message after << is evaluated only on failure, when
    // there is a first error to print.
    ASSERT_TRUE(p.messages.errors.empty()) << p.messages.errors.front();
    const BodyShape& finch = *p.table.shape("finch");
    EXPECT_EQ(finch.kind, "finch");
    // An exact comparison is meant: the text 0.7 and the literal 0.7 should give the same double,
    // with no arithmetic between them that could round.
    EXPECT_EQ(finch.billLen, 0.7);
    EXPECT_EQ(finch.tail, TailKind::Forked);
    EXPECT_EQ(finch.head, QPointF(-20.5, -21));
    EXPECT_TRUE(finch.featheredLegs);
    EXPECT_EQ(finch.bodyA, 30);  // from the base
    const BodyShape& grosbeak = *p.table.shape("grosbeak");
    EXPECT_EQ(grosbeak.billLen, 0.95);
    EXPECT_EQ(grosbeak.tail, TailKind::Forked);          // the base's change carries on
    EXPECT_EQ(p.table.shape("songbird")->billLen, 0.8);  // the base keeps its own
    // Looking up a kind by name does not fall back to songbird; the fallback belongs to kindFor,
    // tested next.
    EXPECT_EQ(p.table.shape("hawk"), nullptr);
}

// The three table lines overlap on purpose of the lookup order: Branta bernicla fits all of them
// and takes brant, Branta canadensis fits the genus and family lines and takes goose, and Anas
// platyrhynchos fits the family line alone and takes duck.
TEST(ShapeSource, TheMostSpecificTableLineWins) {
    const Parsed p = parse(std::string(Root) +
                           "shape goose from songbird\n"
                           "shape brant from songbird\n"
                           "shape duck from songbird\n"
                           "family Anatidae: duck\n"
                           "    genus Branta: goose\n"
                           "    species Branta bernicla: brant  # Brant\n");
    ASSERT_TRUE(p.messages.errors.empty()) << p.messages.errors.front();
    EXPECT_EQ(p.table.kindFor("Anatidae", "Branta bernicla"), "brant");
    EXPECT_EQ(p.table.kindFor("Anatidae", "Branta canadensis"), "goose");
    EXPECT_EQ(p.table.kindFor("Anatidae", "Anas platyrhynchos"), "duck");
    // Neither the family nor the genus nor the species is in the table, so the answer is the
    // fallback kind and not an empty string.
    EXPECT_EQ(p.table.kindFor("Parulidae", "Setophaga petechia"), FallbackShape);
}

TEST(ShapeSource, DamageIsReportedWithFileAndLine) {
    struct Case {
        const char* name;
        const char* text;  // follows the nine lines of Root
        const char* where;
        const char* says;
    };
    // A fault in a setting is expected at the line of that setting, but missing fields are
    // expected at the line of the "shape" heading, since no single later line is to blame. A new
    // case must cause exactly one error to fit the loop below.
    const Case cases[] = {
        {"an unknown key", "shape a from songbird\n    billLength=2\n",
         "shapes.txt:11:", "unknown key \"billLength\""},
        {"a number that is not one", "shape a from songbird\n    billLen=1,5\n",
         "shapes.txt:11:", "billLen=1,5: expected a number"},
        {"a point with one number", "shape a from songbird\n    head=-24\n",
         "shapes.txt:11:", "expected two numbers"},
        {"a bill of no known kind", "shape a from songbird\n    bill=beak\n",
         "shapes.txt:11:", "expected one of conical, thin"},
        {"a flag neither yes nor no", "shape a from songbird\n    longToes=true\n",
         "shapes.txt:11:", "expected yes or no"},
        {"a key set twice", "shape a from songbird\n    tilt=1\n    tilt=2\n",
         "shapes.txt:12:", "a sets tilt twice"},
        {"a base defined below", "shape a from b\nshape b from songbird\n",
         "shapes.txt:10:", "base kind \"b\" is not defined above"},
        {"a kind defined twice", "shape a from songbird\nshape a from songbird\n",
         "shapes.txt:11:", "a is defined twice"},
        {"a kind with no base that misses fields", "shape a\n    tilt=1\n",
         "shapes.txt:10:", "missing: pose bodyA"},
        {"a malformed shape line", "shape a of songbird\n",
         "shapes.txt:10:", "expected \"shape a from BASE\""},
        {"a kind name with capitals", "shape Hawk from songbird\n",
         "shapes.txt:10:", "lower-case letters"},
        {"a table line without a kind", "family Anatidae duck\n",
         "shapes.txt:10:", "expected \"family NAME: kind\""},
        {"a genus that is a binomial", "genus Anas acuta: songbird\n",
         "shapes.txt:10:", "is not a genus name"},
        {"a species that is a genus", "species Anas: songbird\n",
         "shapes.txt:10:", "is not a species"},
        {"a table line listed twice", "genus Anas: songbird\ngenus Anas: songbird\n",
         "shapes.txt:11:", "genus Anas is listed twice"},
        {"a table line naming no shape", "family Anatidae: duck\n",
         "shapes.txt:10:", "no shape \"duck\""},
        {"an unknown line", "kind a from songbird\n", "shapes.txt:10:", "unknown line \"kind\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed p = parse(std::string(Root) + c.text);
        // One fault must give one error, without follow-on complaints. As an ASSERT it also guards
        // front() against an empty list, and on failure it leaves the whole test, so the cases
        // after it are not run.
        ASSERT_EQ(p.messages.errors.size(), 1u);
        const std::string& e = p.messages.errors.front();
        EXPECT_EQ(e.rfind(c.where, 0), 0u) << e;
        EXPECT_NE(e.find(c.says), std::string::npos) << e;
    }
    {
        SCOPED_TRACE("changes before any shape");
        const Parsed p = parse(std::string("tilt=3\n") + Root);
        ASSERT_EQ(p.messages.errors.size(), 1u);
        EXPECT_EQ(p.messages.errors.front(),
                  "shapes.txt:1: tilt=3 comes before any \"shape\" line");
    }
    {
        SCOPED_TRACE("no fallback shape");
        // This hawk also lacks most fields, so other errors may come first. The complaint about
        // the absent songbird is looked for in the last one, which ties the test to that check
        // being reported at the end.
        const Parsed p = parse("shape hawk\n    pose=perch\n");
        ASSERT_FALSE(p.messages.errors.empty());
        EXPECT_NE(p.messages.errors.back().find("no shape \"songbird\""), std::string::npos);
    }
}

// The expected text is the full path, put together from the data directory and the fixed
// "/media/shapes.txt". Exactly one error is allowed, so an unread file must not be reported a
// second time as a table without songbird.
TEST(ShapeSource, AMissingFileIsNamed) {
    ShapeTable table;
    Messages messages;
    EXPECT_FALSE(loadShapes("/nonexistent/data", table, messages));
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_NE(messages.errors.front().find("/nonexistent/data/media/shapes.txt"),
              std::string::npos);
}

// The shipped source reads cleanly and every species of the catalogue, and every shape that
// plumage.txt names, finds a body shape.
TEST(ShippedShapes, EverySpeciesAndEveryNamedShapeHasATemplate) {
    ShapeTable table;
    Messages messages;
    ASSERT_TRUE(loadShapes(DataDir, table, messages)) << messages.errors.front();
    datac::Catalogue catalogue;
    std::vector<std::string> errors;
    ASSERT_TRUE(datac::loadCatalogue(DataDir, catalogue, errors));
    std::vector<SpeciesRef> refs;
    // The references keep the order of the catalogue, because the loop below pairs picture i with
    // species i.
    for (const auto& s : catalogue.species) refs.push_back({s.dataRecord, s.code});
    Messages planned;
    const std::vector<PictureSet> pictures = planPictures(DataDir, refs, planned);
    // Guards the pairing by index: with a different number of pictures, catalogue.species[i] could
    // run past the end or belong to another bird.
    ASSERT_EQ(pictures.size(), catalogue.species.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& s = catalogue.species[i];
        // A shape named in the plumage source overrides the table; an empty name means that it
        // leaves the choice to family, genus and species.
        const std::string kind = pictures[i].plumage.shape.empty()
                                     ? table.kindFor(s.family, s.scientificName)
                                     : pictures[i].plumage.shape;
        // An EXPECT lets the loop go on, so one run lists every species without a template, each
        // with its code and the kind that was not found.
        EXPECT_NE(table.shape(kind), nullptr) << s.code << ": " << kind;
    }
}

}  // namespace
}  // namespace featherly::paint
