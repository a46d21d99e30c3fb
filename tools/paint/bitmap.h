#pragma once
// Writes pictures as Windows bitmaps (BITMAPFILEHEADER, BITMAPINFOHEADER, rows bottom up, each
// padded to four bytes), the form the picture boxes of the program load. A picture of at most
// 256 distinct colours is stored with 8 bits a pixel and a colour table of exactly its
// colours, the rest with 24 bits in blue-green-red order; both decode to the same pixels.
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

namespace featherly::paint {

// The most colours the 8-bit form's table holds.
inline constexpr int MaxPaletteColours = 256;

std::vector<uint8_t> encodeBitmap24(const QImage& image);
// The 8-bit form, or empty when the picture has more than MaxPaletteColours colours. The table
// lists the colours in ascending RGB order, so the same picture always gives the same bytes.
std::vector<uint8_t> encodeBitmap8(const QImage& image);
// The smallest form that keeps every pixel: 8-bit where the colours fit, else 24-bit.
std::vector<uint8_t> encodeBitmap(const QImage& image);
// Writes encodeBitmap's bytes atomically (a temporary file renamed over the target). False on
// any failure.
bool writeBitmap(const QImage& image, const QString& path);

}  // namespace featherly::paint
