/*
 * Works out how long a wave file plays from its fixed 44-byte header and the file's size. The
 * checks run from the size through the marks and the format to the agreement of the fields, and
 * the first that fails gives the reason. The final division relies on them: an accepted byte rate
 * is at least 1,000, never zero.
 */
#include "search/waveheader.h"

#include <algorithm>
#include <cstring>

namespace featherly {

namespace {

uint32_t u32(const uint8_t* p) {
    // Wave fields are little-endian. Each byte is widened to unsigned before its shift, so a high
    // top byte cannot run into a sign bit.
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

std::optional<int> refuse(std::string* reason, const char* why) {
    if (reason) *reason = why;
    return std::nullopt;
}

}  // namespace

std::optional<int> waveMilliseconds(const uint8_t* header, size_t size, uint64_t fileBytes,
                                    std::string* reason) {
    // The first test covers the reads below, the second keeps the later subtraction from wrapping
    // below zero.
    if (size < WaveHeaderBytes || fileBytes < WaveHeaderBytes)
        return refuse(reason, "the file is too short to be a wave file");
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0 ||
        std::memcmp(header + 12, "fmt ", 4) != 0)
        return refuse(reason, "this is not a wave file");
    const uint32_t formatBytes = u32(header + 16);
    const uint16_t format = u16(header + 20);
    const uint16_t channels = u16(header + 22);
    const uint32_t sampleRate = u32(header + 24);
    const uint32_t byteRate = u32(header + 28);
    const uint16_t blockAlign = u16(header + 32);
    const uint16_t bits = u16(header + 34);
    if (formatBytes < 16 || format != 1) return refuse(reason, "the wave file is not plain PCM");
    if (channels < 1 || channels > 8 || sampleRate < 1000 || sampleRate > 384000 ||
        (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return refuse(reason, "the wave file's header gives an impossible sound format");
    // Two channels of 16 bits make 4 bytes. The ranges above keep the products within 32 bits.
    const uint32_t wantedAlign = uint32_t{channels} * bits / 8;
    if (blockAlign != wantedAlign || byteRate != sampleRate * wantedAlign)
        return refuse(reason, "the wave file's header does not agree with itself");
    // In 64-bit integers throughout: no length a file can give overflows or becomes a
    // negative wait.
    const uint64_t milliseconds = (fileBytes - WaveHeaderBytes) * 1000 / byteRate;
    // At 44,100 bytes a second, 132,300 sample bytes give 3,000. The cap of 600,000 makes the cast
    // to int lossless.
    return static_cast<int>(std::min<uint64_t>(milliseconds, MaxRecordingMilliseconds));
}

}  // namespace featherly
