/*
 * Builds wave headers in memory and checks the lengths and refusals that waveMilliseconds gives
 * for them. No file is needed, because the file's size is just a number passed beside the header.
 */
#include "search/waveheader.h"

#include <gtest/gtest.h>

#include <vector>

namespace featherly {
namespace {

// Writes the fields as given, even when they contradict each other, which the refusal cases need.
// The data length at byte 40 stays zero, as the length comes from the file size.
std::vector<uint8_t> header(uint16_t channels, uint32_t rate, uint32_t byteRate, uint16_t align,
                            uint16_t bits, const char* riff = "RIFF", uint16_t format = 1) {
    std::vector<uint8_t> h(44, 0);
    auto put16 = [&](size_t at, uint16_t v) {
        h[at] = static_cast<uint8_t>(v);
        h[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            h[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    std::copy_n(riff, 4, h.begin());
    std::copy_n("WAVE", 4, h.begin() + 8);
    std::copy_n("fmt ", 4, h.begin() + 12);
    put32(16, 16);
    put16(20, format);
    put16(22, channels);
    put32(24, rate);
    put32(28, byteRate);
    put16(32, align);
    put16(34, bits);
    std::copy_n("data", 4, h.begin() + 36);
    return h;
}

TEST(WaveHeader, LengthOfAPlainRecording) {
    const auto h = header(1, 22050, 44100, 2, 16);
    // Three seconds at 44,100 bytes each after the 44 header bytes; a header with no samples is
    // accepted with length 0.
    EXPECT_EQ(waveMilliseconds(h.data(), h.size(), 44 + 44100 * 3), 3000);
    EXPECT_EQ(waveMilliseconds(h.data(), h.size(), 44), 0);
}

// Before the mend a byte rate of 1 turned a file's length into a wait that overflowed int.
TEST(WaveHeader, ImplausibleHeadersAreRefusedAndLongFilesCut) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Some rows agree with themselves, so only the range check can refuse them: 1,000 channels of
    // 16 bits do make a block of 2,000 and 44,100,000 bytes a second.
    const Case refused[] = {
        {"byte rate of 1", header(1, 22050, 1, 2, 16)},
        {"byte rate of 0", header(1, 22050, 0, 2, 16)},
        {"no channels", header(0, 22050, 0, 0, 16)},
        {"a thousand channels", header(1000, 22050, 44100000, 2000, 16)},
        {"a sample rate of 1", header(1, 1, 2, 2, 16)},
        {"odd bits", header(1, 22050, 44100, 2, 13)},
        {"not PCM", header(1, 22050, 44100, 2, 16, "RIFF", 3)},
        {"not RIFF", header(1, 22050, 44100, 2, 16, "RIFX")},
        {"a block size that disagrees", header(2, 22050, 44100, 2, 16)},
    };
    for (const Case& c : refused) {
        std::string reason;
        EXPECT_FALSE(waveMilliseconds(c.bytes.data(), c.bytes.size(), 1 << 30, &reason)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
    }
    // One byte a millisecond, the lowest rate accepted. The header itself is valid, so the next
    // call is refused for its size of 43 alone.
    const auto h = header(1, 1000, 1000, 1, 8);
    EXPECT_FALSE(waveMilliseconds(h.data(), 43, 1000));  // too short to be a header
    // The slowest plausible format and the largest file the reader takes: cut to the limit.
    EXPECT_EQ(waveMilliseconds(h.data(), h.size(), uint64_t{1} << 40), MaxRecordingMilliseconds);
}

}  // namespace
}  // namespace featherly
