/*
 * Builds a complete WAV file in memory by appending header fields and then samples, splitting
 * numbers by shifts so the host's byte order doesn't matter.
 */
#include "song/wav.h"

namespace featherly::song {

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Copies exactly four characters without the terminating null, so "fmt " needs its trailing space.
void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate) {
    constexpr uint16_t Channels = 1, BitsPerSample = 16, BlockAlign = Channels * BitsPerSample / 8;
    const uint32_t dataBytes = uint32_t(samples.size()) * BlockAlign;
    std::vector<uint8_t> out;
    out.reserve(WavHeaderSize + dataBytes);
    putTag(out, "RIFF");
    // 36 is the 44-byte header less this field and the tag before it.
    put32(out, 36 + dataBytes);  // everything after this field
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, Channels);
    put32(out, uint32_t(sampleRate));
    // Bytes per second: 22050 samples of 2 bytes give 44100.
    put32(out, uint32_t(sampleRate) * BlockAlign);
    put16(out, BlockAlign);
    put16(out, BitsPerSample);
    putTag(out, "data");
    put32(out, dataBytes);
    // The cast keeps the bit pattern: -2 becomes 0xFFFE, stored as FE FF.
    for (int16_t s : samples) put16(out, uint16_t(s));
    return out;
}

}  // namespace featherly::song
