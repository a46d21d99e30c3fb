/*
 * Encodes and decodes single record fields through a bare pointer. No buffer length is passed or
 * checked, so the caller must supply two bytes, four bytes or `width` bytes.
 */
#include "core/bytes.h"

#include <cstring>

namespace featherly {

void putInt16(uint8_t* p, int16_t value) {
    // Unsigned, so the shift brings in no sign bits: -2 becomes 0xfffe and is stored as fe ff.
    const auto u = static_cast<uint16_t>(value);
    p[0] = static_cast<uint8_t>(u & 0xff);
    p[1] = static_cast<uint8_t>(u >> 8);
}

float getFloat32(const uint8_t* p) {
    const uint32_t u = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                       static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    // memcpy rather than std::bit_cast: the wasm build's standard library lacks the latter,
    // and compilers turn either into one move.
    float value;
    std::memcpy(&value, &u, sizeof value);
    return value;
}

void putFloat32(uint8_t* p, float value) {
    uint32_t u;
    std::memcpy(&u, &value, sizeof u);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

std::string getText(const uint8_t* p, size_t width) {
    return std::string(reinterpret_cast<const char*>(p), width);
}

void putText(uint8_t* p, size_t width, std::string_view text) {
    // Longer text is cut silently; "Wren" in a width of 6 gets two blanks.
    const size_t n = text.size() < width ? text.size() : width;
    std::memcpy(p, text.data(), n);
    std::memset(p + n, ' ', width - n);
}

}  // namespace featherly
