#pragma once
// Plays a flattened song pattern into 16-bit mono samples: each note is a sine, a mellow or a
// nasal overtone stack, a harsh tone or a band of noise along its pitch path, shaped by
// raised-cosine envelopes so that no note starts or stops with a click; the whole sketch is then
// scaled so that its loudest sample lies at -3 dBFS.
#include <cstdint>
#include <string_view>
#include <vector>

#include "song/pattern.h"

namespace featherly::song {

inline constexpr int SampleRate = 22050;
// Silence before the first note and after the last, so that playback never starts or ends
// on a sound.
inline constexpr double LeadSeconds = 0.03, TailSeconds = 0.08;
// The peak level of every sketch: -3 dBFS.
inline constexpr double PeakLevel = 0.7079457843841379;

// The length of the finished sketch, silences included.
double sketchSeconds(const Pattern& pattern);

// The samples of `pattern`. `seed` fixes the noise, so one pattern always gives the same
// samples.
std::vector<int16_t> render(const Pattern& pattern, uint32_t seed);

// A seed from a name (the species' sound code), so each species' noise differs but stays
// the same from one build to the next.
uint32_t seedFor(std::string_view name);

}  // namespace featherly::song
