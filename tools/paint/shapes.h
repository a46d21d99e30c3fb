#pragma once
// Body templates of the illustrations: one set of proportions per kind of bird, in model
// units (the picture is scaled to fit afterwards, so only ratios matter). The bird faces
// left. The body is an ellipse; its local frame runs u from -1 (breast end) to +1 (tail end)
// and v from -1 (back) to +1 (belly). The head is an ellipse with x from -1 (bill side) to
// +1 (nape) and y from -1 (crown) to +1 (chin).
#include <QPointF>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "paint/plumage.h"

namespace featherly::paint {

enum class Pose { Perch, Ground, Water, Trunk };

enum class BillKind {
    Conical,   // seed-eater's cone
    Thin,      // warbler, vireo
    Flat,      // flycatcher
    Hooked,    // raptor, shrike
    Dagger,    // heron, loon, grebe, kingfisher
    Probe,     // long straight sandpiper bill
    Decurved,  // curlew, ibis, thrasher
    Upturned,  // godwit, avocet
    Duck,      // flat bill with a nail
    Goose,     // deep short duck bill
    Spoon,     // spoonbill
    Pouch,     // pelican
    Chicken,   // gamebird
    Pigeon,
    Parrot,
    Puffin,
    Skimmer,
    Bent,     // flamingo
    Tube,     // tubenose
    Crossed,  // crossbill
    Gull,     // deep, with a hooked tip and an angle (gonys) under the lower mandible
};

enum class TailKind { Square, Notched, Forked, Rounded, Pointed, Wedge, Fan };
// Hood: a puffed-out head (goldeneyes, Bufflehead, Hooded Merganser), the crest colour a
// patch on its back half. Swept: a crest lying back along the nape (Wood Duck).
enum class CrestKind { Pointed, Shaggy, Tuft, Hood, Spiky, Swept };

struct BodyShape {
    std::string kind;
    Pose pose = Pose::Perch;
    // Body ellipse: semi-axes and tilt in degrees (positive lowers the tail end).
    double bodyA = 30, bodyB = 19, tilt = 22;
    // Head ellipse: radius, height / width, centre relative to the body centre.
    double headR = 13, headSquash = 1.0;
    QPointF head{-24, -23};
    double headTilt = 0;  // degrees; positive turns the bill down
    // Neck tube from a point of the body (local u, v) to the head centre.
    QPointF neckRoot{-0.55, -0.4};
    double neckBase = 0.95, neckTop = 0.98;  // widths as fractions of body depth / head height
    QPointF neckBend1{0, 0}, neckBend2{0, 0};
    // Bill: length and depth at the base in head radii, curve (+ droops), angle (+ down).
    BillKind bill = BillKind::Conical;
    double billLen = 0.8, billDepth = 0.55, billCurve = 0, billAngle = 6;
    // Eye in head-local coordinates and its radius in head radii.
    QPointF eye{-0.32, -0.12};
    double eyeSize = 0.17;
    // Tail: shape, length and widths (model units), angle off the body axis (+ down).
    TailKind tail = TailKind::Notched;
    double tailLen = 28, tailBase = 11, tailTip = 13, tailAngle = 6;
    QPointF tailRoot{0.86, -0.1};
    // Folded wing in body-local coordinates.
    double wingFront = -0.55, wingTipU = 1.35, wingTipV = -0.05, wingTop = -0.72, wingBottom = 0.42;
    // Legs: visible tarsus length, visible thigh, where they leave the body, thickness.
    double legLen = 9, thigh = 0, legU = 0.05, legWidth = 1.6;
    bool featheredLegs = false;
    bool longToes = false;
    // Waterline of a swimming bird (body-local v).
    double waterV = 0.3;
    // Moves the line between upperparts and underparts on the side of the body (body-local
    // v; negative raises it, as on a swimming bird whose flanks show above the water).
    double sideShift = 0;
    CrestKind crest = CrestKind::Pointed;
    // Where the throat begins on the head (head-local y): higher on a bird whose throat is
    // its field mark, a hummingbird's gorget.
    double throatTop = 0.4;
    // Size of the streaks and spots of the underparts (1: a sparrow's): finer on a Savannah
    // Sparrow than on a Song Sparrow.
    double streakSize = 1;
    // The head turned to face the viewer, as an owl is shown: both eyes, the facial disk
    // seen whole, the bill pointing down between the eyes.
    bool frontal = false;
    // Spread wing of a flight picture, seen from above or below: length from the body's axis
    // to the tip and breadth at the body (model units; 0 takes a length from the body and
    // tail, a breadth from the body depth), where the wrist lies (fraction of the length)
    // and how far the hand sweeps back from it (degrees).
    double span = 0, chord = 0, wrist = 0.42, sweep = 18;
};

// The body templates and the table that picks one for a species, as read from
// data/media/shapes.txt (the format is described in data/media/README.md).
struct ShapeTable {
    std::map<std::string, BodyShape> shapes;
    // Scientific family, genus and binomial -> kind; the most specific entry wins.
    std::map<std::string, std::string> byFamily, byGenus, bySpecies;

    // The template of a kind, or nullptr.
    const BodyShape* shape(const std::string& kind) const;
    std::vector<std::string> names() const;
    // The kind for a species from its scientific family and scientific name (plumage.txt may
    // name another); FallbackShape when the table knows neither.
    std::string kindFor(const std::string& family, const std::string& scientificName) const;
};

// The kind of a species the table does not place; every table has it.
inline constexpr const char* FallbackShape = "songbird";

// Parses shapes.txt. Errors name file:line; `out` is complete only when none were added.
void parseShapeText(std::string_view text, const std::string& fileName, ShapeTable& out,
                    Messages& messages);
// Reads DATA_DIR/media/shapes.txt; false (with a message naming the file) when it is missing
// or has errors.
bool loadShapes(const std::string& dataDir, ShapeTable& out, Messages& messages);

}  // namespace featherly::paint
