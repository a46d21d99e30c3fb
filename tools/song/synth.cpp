#include "song/synth.h"

#include <algorithm>
#include <cmath>

namespace featherly::song {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2 * Pi;
// Overtones stay below this fraction of the sample rate, so none folds back as a false tone.
constexpr double OvertoneCeiling = 0.45 * SampleRate;
// An overtone fades out over this distance below the ceiling, so that one does not switch on
// or off with a click while the pitch glides.
constexpr double OvertoneFade = 1500;
// Continuous notes rise over up to 12 ms and fade over up to 25 ms (a third of a short note).
constexpr double AttackSeconds = 0.012, ReleaseSeconds = 0.025;
// How far a warble moves the pitch either way.
constexpr double WarbleDepth = 0.06;
// A buzz is a fast run of tiny notes: the pitch sweeps this far either way at the buzz rate,
// and the loudness pulses with it.
constexpr double BuzzSweep = 0.12;
// The part of each trill cycle that sounds; the rest is the silence between the notes.
constexpr double TrillDuty = 0.6;

// xorshift32: small, and the same numbers on every platform and library.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    double next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return double(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

// Noise low-passed twice at `bandwidthHz`, scaled to a standard deviation of about 1 (the
// scale was measured for this filter: 0.3 times the root of its coefficient).
class LowNoise {
public:
    explicit LowNoise(double bandwidthHz)
        : a_(1 - std::exp(-TwoPi * bandwidthHz / SampleRate)), scale_(1 / (0.3 * std::sqrt(a_))) {}
    double next(Noise& noise) {
        low1_ += a_ * (noise.next() - low1_);
        low2_ += a_ * (low1_ - low2_);
        return low2_ * scale_;
    }

private:
    double a_, scale_;
    double low1_ = 0, low2_ = 0;
};

double pitchAt(const std::vector<double>& points, double t) {  // t in 0..1
    if (points.size() == 1) return points[0];
    const double x = t * double(points.size() - 1);
    const size_t i = std::min(size_t(x), points.size() - 2);
    return points[i] + (points[i + 1] - points[i]) * (x - double(i));
}

double raisedCosine(double x) { return 0.5 - 0.5 * std::cos(Pi * std::clamp(x, 0.0, 1.0)); }

// The note's waveform before its envelope, peak-normalised to 1 so that notes of different
// voices are equally loud at equal volume.
std::vector<double> waveform(const Event& e, size_t n, Noise& noise) {
    std::vector<double> w(n);
    double phase = 0;
    const double middleHz = pitchAt(e.pitchesKHz, 0.5) * 1000.0;
    LowNoise rough(350), band(std::max(150.0, 0.25 * middleHz));
    for (size_t i = 0; i < n; ++i) {
        const double time = double(i) / SampleRate;
        double hz = pitchAt(e.pitchesKHz, n > 1 ? double(i) / double(n - 1) : 0) * 1000.0;
        if (e.warbleRate > 0) hz *= 1 + WarbleDepth * std::sin(TwoPi * e.warbleRate * time);
        if (e.buzzRate > 0) hz *= 1 + BuzzSweep * std::sin(TwoPi * e.buzzRate * time);
        phase += TwoPi * hz / SampleRate;
        if (phase > TwoPi * 1024) phase = std::fmod(phase, TwoPi);

        auto overtones = [&](int count, double falloff) {
            double sum = 0, amp = 1;
            for (int h = 1; h <= count && h * hz < OvertoneCeiling; ++h, amp *= falloff)
                sum += amp * std::min(1.0, (OvertoneCeiling - h * hz) / OvertoneFade) *
                       std::sin(h * phase);
            return sum;
        };

        double s = 0;
        switch (e.voice) {
            case Voice::Pure:
                s = std::sin(phase);
                break;
            case Voice::Rich:
                s = overtones(6, 0.5);
                break;
            case Voice::Nasal:
                s = overtones(10, 0.8);
                break;
            case Voice::Harsh:
                // Overtones whose loudness flutters at random: noise around every overtone.
                s = overtones(12, 0.85) * (0.5 + 0.8 * rough.next(noise));
                break;
            case Voice::Noise:
                s = band.next(noise) * std::sin(phase);
                break;
        }
        if (e.buzzRate > 0) {
            const double pulse = 0.5 + 0.5 * std::cos(TwoPi * e.buzzRate * time);
            s *= 0.1 + 0.9 * pulse * pulse;
        }
        w[i] = s;
    }
    double peak = 0;
    for (double v : w) peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (double& v : w) v /= peak;
    return w;
}

// The loudness shape of the note: one rise and fall, or a Hann-shaped pulse per trill note.
double envelope(const Event& e, size_t i, size_t n) {
    if (e.trillRate > 0) {
        const double notes = std::max(1.0, std::round(e.seconds * e.trillRate));
        const double cycle = double(n) / notes;
        const double u = std::fmod(double(i), cycle) / cycle;
        if (u >= TrillDuty) return 0;
        return 0.5 - 0.5 * std::cos(TwoPi * u / TrillDuty);
    }
    const double attack = std::min(AttackSeconds, e.seconds / 3) * SampleRate;
    const double release = std::min(ReleaseSeconds, e.seconds / 3) * SampleRate;
    const double fromEnd = double(n - 1 - i);
    return raisedCosine(double(i) / attack) * raisedCosine(fromEnd / release);
}

size_t samplesOf(double seconds) { return size_t(std::lround(seconds * SampleRate)); }

}  // namespace

double sketchSeconds(const Pattern& pattern) {
    return LeadSeconds + patternSeconds(pattern) + TailSeconds;
}

std::vector<int16_t> render(const Pattern& pattern, uint32_t seed) {
    const std::vector<Event> events = flatten(pattern);
    size_t total = samplesOf(LeadSeconds) + samplesOf(TailSeconds);
    for (const Event& e : events) total += samplesOf(e.seconds);

    std::vector<double> mix(total, 0.0);
    Noise noise(seed);
    size_t at = samplesOf(LeadSeconds);
    for (const Event& e : events) {
        const size_t n = samplesOf(e.seconds);
        if (!e.silent && n > 1) {
            const std::vector<double> w = waveform(e, n, noise);
            for (size_t i = 0; i < n; ++i) mix[at + i] += e.volume * envelope(e, i, n) * w[i];
        }
        at += n;
    }

    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    const double gain = peak > 0 ? PeakLevel * 32767.0 / peak : 0;
    std::vector<int16_t> samples(total);
    for (size_t i = 0; i < total; ++i)
        samples[i] = int16_t(std::clamp(std::lround(mix[i] * gain), -32767L, 32767L));
    return samples;
}

uint32_t seedFor(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

}  // namespace featherly::song
