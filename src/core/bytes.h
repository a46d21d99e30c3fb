#pragma once
// Field codecs for the fixed-record data files: 16-bit signed little-endian integers,
// 32-bit IEEE 754 little-endian floats and blank-padded single-byte text. Every value is
// assembled byte by byte, so the files read the same on any host.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text.h"  // trimmed, the usual companion of a field read

namespace featherly {

// Inline: the record decoders call it for every field, and a call cost more than the read.
inline int16_t getInt16(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0]) | static_cast<uint16_t>(p[1]) << 8);
}
void putInt16(uint8_t* p, int16_t value);
float getFloat32(const uint8_t* p);
void putFloat32(uint8_t* p, float value);

// The field as stored: exactly `width` bytes, blanks included.
std::string getText(const uint8_t* p, size_t width);
// Stores `text` cut to `width` bytes or padded with blanks to it.
void putText(uint8_t* p, size_t width, std::string_view text);

}  // namespace featherly
