#pragma once
// Writes pictures as 24-bit Windows bitmaps: BITMAPFILEHEADER, BITMAPINFOHEADER, rows bottom
// up in blue-green-red order, each padded to four bytes. The picture boxes of the program
// load exactly this form.
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

namespace featherly::paint {

std::vector<uint8_t> encodeBitmap24(const QImage& image);
// Writes atomically (a temporary file renamed over the target). False on any failure.
bool writeBitmap24(const QImage& image, const QString& path);

}  // namespace featherly::paint
