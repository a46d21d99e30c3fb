#pragma once
// The header of a song's wave file, read only to know how long the window should wait for
// the song to end. A header that no recorder writes (a byte rate of 1, a million channels)
// is refused rather than turned into a wait of weeks.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace featherly {

// No song Featherly ships or plays lasts longer than this; a longer one is cut to it.
inline constexpr int MaxRecordingMilliseconds = 10 * 60 * 1000;
// The plain RIFF header: "RIFF", "WAVE", a 16-byte "fmt " chunk and the "data" chunk head.
inline constexpr size_t WaveHeaderBytes = 44;

// How long the PCM samples of a wave file of `fileBytes` bytes whose first bytes are
// `header` (`size` of them) play, in milliseconds, at most MaxRecordingMilliseconds; or
// nothing with `reason` when the header is not that of a plausible PCM wave file (1 to 8
// channels, 8 to 32 bits, 1,000 to 384,000 samples a second, byte rate and block size that
// agree with them).
std::optional<int> waveMilliseconds(const uint8_t* header, size_t size, uint64_t fileBytes,
                                    std::string* reason = nullptr);

}  // namespace featherly
