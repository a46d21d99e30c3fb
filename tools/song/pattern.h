#pragma once
// The song-pattern language of data/media/songs.tsv: a readable sketch of one song as notes,
// slurs, trills, buzzes, gaps and repeated groups (the grammar is in tools/song/README.md).
// parsePattern turns the text into a tree; flatten expands groups into the plain list of
// sounds and silences that the synthesiser plays, with repeats, ramps and tempo applied.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace featherly::song {

// Timbre of a note: a sine whistle, a mellow tone with a few overtones (hoots, coos), a
// nasal tone with many overtones (yanks, honks, peents), the same made rough with noise
// (caws, squawks, screams), or a band of noise around the pitch (hisses).
enum class Voice { Pure, Rich, Nasal, Harsh, Noise };

struct Element {
    enum class Kind { Note, Gap, Group };
    Kind kind = Kind::Note;
    int column = 1;  // where the element starts in the pattern text, from 1

    // Note: pitch points in kHz, evenly spaced in time and joined by straight glides (one
    // point is a steady note); duration in ms for notes and gaps.
    std::vector<double> pitches;
    double durationMs = 0;
    std::optional<Voice> voice;  // unset: the enclosing group's or the pattern's voice
    double trillRate = 0;        // notes per second; 0 = one continuous note
    double buzzRate = 0;         // pulses per second of a buzz; 0 = no buzz
    double warbleRate = 0;       // wobbles per second of the pitch; 0 = steady
    double volume = 1;           // relative loudness, 0.05..1

    // Group: its elements, played `repeat` times. Across the repetitions the loudness moves
    // from volumeFrom to volumeTo and the speed from speedFrom to speedTo (linearly), and each
    // repetition is `stepKHz` higher than the one before it (lower when negative).
    std::vector<Element> children;
    int repeat = 1;
    double volumeFrom = 1, volumeTo = 1;
    double speedFrom = 1, speedTo = 1;
    double stepKHz = 0;
};

struct Pattern {
    double tempo = 1;  // every duration is divided by it
    Voice voice = Voice::Pure;
    std::vector<Element> elements;
};

struct ParseError {
    int column = 1;  // from 1, in the pattern text
    std::string message;
};

struct ParseResult {
    std::optional<Pattern> pattern;  // set on success
    ParseError error;                // meaningful when pattern is unset
};

ParseResult parsePattern(std::string_view text);

// One sound or silence of a flattened pattern, with every group's effect applied.
struct Event {
    bool silent = false;
    double seconds = 0;
    std::vector<double> pitchesKHz;
    Voice voice = Voice::Pure;
    double trillRate = 0, buzzRate = 0, warbleRate = 0;
    double volume = 1;
};

std::vector<Event> flatten(const Pattern& pattern);

// The length of the flattened pattern in seconds.
double patternSeconds(const Pattern& pattern);

// Limits the parser enforces. The highest pitch stays clear of the Nyquist frequency of the
// 22050 Hz sketches.
inline constexpr double MinPitchKHz = 0.05, MaxPitchKHz = 10.0;
inline constexpr double MaxDurationMs = 4000;
inline constexpr int MaxRepeat = 60;
// Groups within groups: far more than a song needs, and few enough that a damaged pattern
// cannot exhaust the stack of the parser, which reads a group within its enclosing one.
inline constexpr int MaxGroupDepth = 16;

}  // namespace featherly::song
