#pragma once
// The program's icons: picture buttons and the next-picture arrow, each as a 32 x 32
// bitmap on the colour it sits on (".bmp") and with a transparent ground (".png").
#include <QImage>
#include <QString>
#include <vector>

namespace featherly::paint {

struct Artwork {
    QString fileName;  // in the program directory
    QImage image;
};

std::vector<Artwork> iconArtwork();

}  // namespace featherly::paint
