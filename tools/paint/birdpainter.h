#pragma once
// Draws one field-guide diagram: the bird of a body template, its parts coloured from one
// plumage description and its marks drawn on top, on a white ground.
#include <QImage>
#include <QSize>
#include <cstdint>

#include "paint/plumage.h"
#include "paint/shapes.h"

namespace featherly::paint {

// The picture box of the Search and Display window is 3270 x 2745 twips: 218 x 183 pixels
// at 96 dots per inch. Pictures never exceed it.
inline constexpr int PictureWidth = 218;
inline constexpr int PictureHeight = 183;

struct PaintOptions {
    QSize size{PictureWidth, PictureHeight};
    int supersample = 3;  // drawn this many times larger, then scaled down smoothly
    unsigned seed = 1;    // places the streaks and spots; fixed per species
    double margin = 7;    // white border in pixels
};

// The plumage code of a flight picture: the bird is drawn flying, seen from above, or from
// below when the plumage gives the underwing colour (`underwing=`).
inline constexpr const char* FlightPlumage = "FL";

QImage paintBird(const BodyShape& shape, const Plumage& plumage, const PaintOptions& options);

// The parts of a picture that field-mark records name a colour for.
enum class PictureRegion : uint8_t {
    None,   // the white ground, and what stands behind the bird
    Other,  // a mark, an outline, a shade or a part not listed here
    Crown,
    Face,
    Throat,
    Breast,
    Belly,
    Back,
    Wings,  // the coverts of the folded wing, the upperwing coverts in flight
    WingPatch,
    Tail,
    Bill,
    Legs
};
inline constexpr size_t PictureRegionCount = 13;
const char* regionName(PictureRegion region);

// Where each region shows its own colour in the picture paintBird draws from the same
// arguments: an image of the picture's size whose red channel holds, at each pixel, the
// PictureRegion drawn on top there (drawn without smoothing, so edges may differ by a pixel).
QImage paintRegionMap(const BodyShape& shape, const Plumage& plumage, const PaintOptions& options);

// A stable seed from a species code, so pictures do not change between builds.
unsigned seedFor(const std::string& code);

}  // namespace featherly::paint
