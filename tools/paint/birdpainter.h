#pragma once
// Draws one field-guide diagram: the bird of a body template, its parts coloured from one
// plumage description and its marks drawn on top, on a white ground.
#include <QImage>
#include <QSize>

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

// A stable seed from a species code, so pictures do not change between builds.
unsigned seedFor(const std::string& code);

}  // namespace featherly::paint
