#pragma once
// The program's own pictures besides the species: the placeholder for a species without a
// picture, the splash picture and the icons of the buttons.
#include <QImage>
#include <QString>
#include <vector>

namespace featherly::paint {

struct Artwork {
    QString fileName;  // in the program directory
    QImage image;
};

std::vector<Artwork> programArtwork();

}  // namespace featherly::paint
