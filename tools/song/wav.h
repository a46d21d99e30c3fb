#pragma once
// RIFF/WAVE files of 16-bit PCM mono samples: the canonical 44-byte header (a "fmt " chunk
// of 16 bytes, then the "data" chunk) followed by the samples, little-endian.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace featherly::song {

inline constexpr size_t WavHeaderSize = 44;

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace featherly::song
