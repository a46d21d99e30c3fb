#include "paint/bitmap.h"

#include <QSaveFile>

namespace featherly::paint {

namespace {

void put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::vector<uint8_t> encodeBitmap24(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const uint32_t width = static_cast<uint32_t>(image.width());
    const uint32_t height = static_cast<uint32_t>(image.height());
    const uint32_t stride = (width * 3 + 3) & ~3u;
    const uint32_t headerSize = 14 + 40;
    const uint32_t pixelBytes = stride * height;
    std::vector<uint8_t> out(headerSize + pixelBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, headerSize + pixelBytes);
    put32(out, 10, headerSize);
    put32(out, 14, 40);
    put32(out, 18, width);
    put32(out, 22, height);  // positive: rows stored bottom up
    put16(out, 26, 1);       // planes
    put16(out, 28, 24);      // bits per pixel
    put32(out, 30, 0);       // no compression
    put32(out, 34, pixelBytes);
    put32(out, 38, 3780);  // 96 dots per inch, in dots per metre
    put32(out, 42, 3780);
    for (uint32_t y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(y)));
        size_t at = headerSize + static_cast<size_t>(height - 1 - y) * stride;
        for (uint32_t x = 0; x < width; ++x) {
            out[at++] = static_cast<uint8_t>(qBlue(line[x]));
            out[at++] = static_cast<uint8_t>(qGreen(line[x]));
            out[at++] = static_cast<uint8_t>(qRed(line[x]));
        }
    }
    return out;
}

bool writeBitmap24(const QImage& image, const QString& path) {
    const std::vector<uint8_t> bytes = encodeBitmap24(image);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return false;
    return file.commit();
}

}  // namespace featherly::paint
