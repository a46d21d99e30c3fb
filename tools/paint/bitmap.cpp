/*
 * Turns a QImage into the bytes of a Windows bitmap and saves them to disk. Both encoders first
 * convert to a 32-bit format so that one row accessor serves them, get a zero-filled buffer with
 * its header from a shared builder, then write colours and pixels into it by offset. The 8-bit
 * encoder runs first and signals too many colours with an empty result, on which the 24-bit one
 * takes over. Nothing is kept between calls.
 */
#include "paint/bitmap.h"

#include <QSaveFile>
#include <algorithm>

namespace featherly::paint {

namespace {

constexpr uint32_t HeaderSize = 14 + 40;

// Bytes are placed one by one, low byte first, so the file is little-endian whatever the host. The
// caller must have sized the buffer already; nothing is appended.
void put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

// The file header and BITMAPINFOHEADER of an uncompressed bitmap whose pixels start at
// pixelOffset (after colourCount table entries).
std::vector<uint8_t> headers(uint32_t width, uint32_t height, uint16_t bitsPerPixel,
                             uint32_t colourCount, uint32_t pixelBytes) {
    // With 2 colours the pixels start at 54 + 8 = 62, with no table at 54.
    const uint32_t pixelOffset = HeaderSize + 4 * colourCount;
    // The zero fill matters: the reserved fields, each table entry's fourth byte and the padding
    // at the row ends are not written later.
    std::vector<uint8_t> out(pixelOffset + pixelBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, pixelOffset + pixelBytes);
    put32(out, 10, pixelOffset);
    put32(out, 14, 40);
    put32(out, 18, width);
    put32(out, 22, height);  // positive: rows stored bottom up
    put16(out, 26, 1);       // planes
    put16(out, 28, bitsPerPixel);
    put32(out, 30, 0);  // no compression
    put32(out, 34, pixelBytes);
    put32(out, 38, 3780);  // 96 dots per inch, in dots per metre
    put32(out, 42, 3780);
    put32(out, 46, colourCount);  // 0 for 24 bits: no table
    return out;
}

// Valid only for formats with 32 bits a pixel, hence the conversion at the start of both encoders.
// The pointer lasts as long as the image.
const QRgb* line(const QImage& image, uint32_t y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(y)));
}

}  // namespace

std::vector<uint8_t> encodeBitmap24(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const uint32_t width = static_cast<uint32_t>(image.width());
    const uint32_t height = static_cast<uint32_t>(image.height());
    // Rounds up to a multiple of four: 5 pixels give 15 bytes, 18 with the 3 added, and 16 once
    // the low two bits are cleared.
    const uint32_t stride = (width * 3 + 3) & ~3u;
    std::vector<uint8_t> out = headers(width, height, 24, 0, stride * height);
    for (uint32_t y = 0; y < height; ++y) {
        const QRgb* pixels = line(image, y);
        size_t at = HeaderSize + static_cast<size_t>(height - 1 - y) * stride;
        for (uint32_t x = 0; x < width; ++x) {
            out[at++] = static_cast<uint8_t>(qBlue(pixels[x]));
            out[at++] = static_cast<uint8_t>(qGreen(pixels[x]));
            out[at++] = static_cast<uint8_t>(qRed(pixels[x]));
        }
    }
    return out;
}

std::vector<uint8_t> encodeBitmap8(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const uint32_t width = static_cast<uint32_t>(image.width());
    const uint32_t height = static_cast<uint32_t>(image.height());
    // The colours, gathered with an early stop: most pictures have thousands.
    std::vector<QRgb> colours;
    for (uint32_t y = 0; y < height; ++y) {
        const QRgb* pixels = line(image, y);
        for (uint32_t x = 0; x < width; ++x) {
            // The top byte is dropped so that sorting and comparing see only red, green and blue.
            const QRgb c = pixels[x] & 0xFFFFFF;
            // The last entry is the largest colour so far, not the previous pixel's. White is the
            // largest possible, so a white ground skips the search once it has been met.
            if (!colours.empty() && colours.back() == c) continue;
            const auto at = std::lower_bound(colours.begin(), colours.end(), c);
            if (at != colours.end() && *at == c) continue;
            if (colours.size() == MaxPaletteColours) return {};
            colours.insert(at, c);
        }
    }
    const uint32_t count = static_cast<uint32_t>(colours.size());
    const uint32_t stride = (width + 3) & ~3u;
    std::vector<uint8_t> out = headers(width, height, 8, count, stride * height);
    for (uint32_t i = 0; i < count; ++i) {
        // Table entries are blue, green, red and a reserved zero.
        out[HeaderSize + 4 * i] = static_cast<uint8_t>(qBlue(colours[i]));
        out[HeaderSize + 4 * i + 1] = static_cast<uint8_t>(qGreen(colours[i]));
        out[HeaderSize + 4 * i + 2] = static_cast<uint8_t>(qRed(colours[i]));
    }
    const size_t pixelOffset = HeaderSize + 4 * static_cast<size_t>(count);
    for (uint32_t y = 0; y < height; ++y) {
        const QRgb* pixels = line(image, y);
        size_t at = pixelOffset + static_cast<size_t>(height - 1 - y) * stride;
        for (uint32_t x = 0; x < width; ++x) {
            const QRgb c = pixels[x] & 0xFFFFFF;
            // The search finds the exact colour, since the table was gathered from this same
            // image, and the index fits a byte because the table stops at 256 entries.
            out[at++] = static_cast<uint8_t>(std::lower_bound(colours.begin(), colours.end(), c) -
                                             colours.begin());
        }
    }
    return out;
}

std::vector<uint8_t> encodeBitmap(const QImage& image) {
    std::vector<uint8_t> bytes = encodeBitmap8(image);
    // Empty can only mean too many colours, as a successful encoding holds at least its 54 header
    // bytes.
    return bytes.empty() ? encodeBitmap24(image) : bytes;
}

bool writeBitmap(const QImage& image, const QString& path) {
    const std::vector<uint8_t> bytes = encodeBitmap(image);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Returning before commit leaves any existing file at the path untouched, because QSaveFile
    // discards its temporary file.
    if (file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return false;
    return file.commit();
}

}  // namespace featherly::paint
