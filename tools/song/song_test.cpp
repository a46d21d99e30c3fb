/*
 * Tests the path from pattern text to sound file, then the data and recordings that ship. Tables
 * of good and bad patterns drive the parser and flattening, and small tables written as strings
 * check row errors by their exact text. Rendered samples are measured by length, peak, zero
 * crossings and jumps rather than compared with stored audio. WAV bytes and the song table are
 * also read by small readers of the tests' own, so that a mistake in the code under test is not
 * repeated in the check. The last group needs the source directory, and its final test also a
 * directory of built recordings named by the environment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "datac/catalogue.h"
#include "song/pattern.h"
#include "song/songtable.h"
#include "song/synth.h"
#include "song/wav.h"

namespace {

using namespace featherly::song;
namespace fs = std::filesystem;

// A parse failure is recorded with its column and message but does not stop the test. The empty
// pattern returned in its place flattens to no events.
Pattern parsed(const std::string& text) {
    ParseResult r = parsePattern(text);
    EXPECT_TRUE(r.pattern) << text << ": column " << r.error.column << ": " << r.error.message;
    return r.pattern.value_or(Pattern{});
}

// --- The pattern language ---------------------------------------------------------------

struct Expected {
    // For a gap only the length and the empty pitch list are compared.
    bool silent;
    // In milliseconds like the pattern text, while events hold seconds; the comparison multiplies
    // by 1000.
    double ms;
    std::vector<double> pitches;
    Voice voice = Voice::Pure;
    double volume = 1;
};

struct GoodCase {
    const char* name;
    const char* text;
    std::vector<Expected> events;
};

// Checks flattened events rather than the tree, so each row covers the parser and the expansion
// together.
TEST(SongPattern, ParsesAndFlattens) {
    const Voice P = Voice::Pure, R = Voice::Rich, N = Voice::Nasal, H = Voice::Harsh;
    // The ramp rows show the arithmetic: a note of volume 0.5 under 0.2-1 over three repetitions
    // gives 0.5 times 0.2, 0.6 and 1, and a speed of 1-2 divides 100 ms by 1, 1.5 and 2. In the
    // last row the inner step starts again from 3 kHz in each outer repetition, since it is
    // counted from its own group's start.
    const GoodCase cases[] = {
        {"steady note", "3.2:150", {{false, 150, {3.2}}}},
        {"slur through three points", "3.4-4.2-3.3:260", {{false, 260, {3.4, 4.2, 3.3}}}},
        {"gap between notes",
         "3:100 gap:50 2:80",
         {{false, 100, {3}}, {true, 50, {}}, {false, 80, {2}}}},
        {"commas separate like blanks",
         "3:100,gap:50 , 2:80",
         {{false, 100, {3}}, {true, 50, {}}, {false, 80, {2}}}},
        {"group repeated",
         "(3:100 gap:50)x2",
         {{false, 100, {3}}, {true, 50, {}}, {false, 100, {3}}, {true, 50, {}}}},
        {"nested groups",
         "((3:10)x2 gap:5)x2",
         {{false, 10, {3}},
          {false, 10, {3}},
          {true, 5, {}},
          {false, 10, {3}},
          {false, 10, {3}},
          {true, 5, {}}}},
        {"group without a count plays once", "(3:10)", {{false, 10, {3}}}},
        {"tempo divides every length", "tempo=2 3:100 gap:50", {{false, 50, {3}}, {true, 25, {}}}},
        {"pattern voice, and a note's own",
         "voice=rich 1:100 1:100/harsh",
         {{false, 100, {1}, R}, {false, 100, {1}, H}}},
        {"group voice over the pattern's, under the note's",
         "voice=rich (1:100 1:100/pure)/nasal",
         {{false, 100, {1}, N}, {false, 100, {1}, P}}},
        {"step moves each repetition",
         "(3-3.5:100)x3/step=-0.5",
         {{false, 100, {3, 3.5}}, {false, 100, {2.5, 3}}, {false, 100, {2, 2.5}}}},
        {"volume ramps across repetitions",
         "(3:100/vol=0.5)x3/vol=0.2-1",
         {{false, 100, {3}, P, 0.1}, {false, 100, {3}, P, 0.3}, {false, 100, {3}, P, 0.5}}},
        {"speed ramps across repetitions",
         "(3:100)x3/speed=1-2",
         {{false, 100, {3}}, {false, 100 / 1.5, {3}}, {false, 50, {3}}}},
        {"nested step and speed compose",
         "((3:100)x2/step=1)x2/speed=1-2",
         {{false, 100, {3}}, {false, 100, {4}}, {false, 50, {3}}, {false, 50, {4}}}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Event> events = flatten(parsed(c.text));
        // Has to stop the test on a mismatch, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(events.size(), c.events.size());
        for (size_t i = 0; i < events.size(); ++i) {
            SCOPED_TRACE("event " + std::to_string(i));
            EXPECT_EQ(events[i].silent, c.events[i].silent);
            // Lengths such as 100 / 1.5 have no exact binary form, so these comparisons allow a
            // tiny difference.
            EXPECT_NEAR(events[i].seconds * 1000, c.events[i].ms, 1e-9);
            ASSERT_EQ(events[i].pitchesKHz.size(), c.events[i].pitches.size());
            for (size_t k = 0; k < events[i].pitchesKHz.size(); ++k)
                EXPECT_NEAR(events[i].pitchesKHz[k], c.events[i].pitches[k], 1e-9);
            if (!events[i].silent) {
                EXPECT_EQ(events[i].voice, c.events[i].voice);
                EXPECT_NEAR(events[i].volume, c.events[i].volume, 1e-9);
            }
        }
    }
}

// Chains all the kinds of modifier on one note, with the voice last, to show that each sets its
// own field and leaves the others alone. The volume can be compared exactly: 0.5 is exact in
// binary and is multiplied by 1 outside a group.
TEST(SongPattern, NoteModifiers) {
    const Event e = flatten(parsed("3:100/trill=20/buzz=80/warble=5/vol=0.5/noise"))[0];
    EXPECT_EQ(e.trillRate, 20);
    EXPECT_EQ(e.buzzRate, 80);
    EXPECT_EQ(e.warbleRate, 5);
    EXPECT_EQ(e.volume, 0.5);
    EXPECT_EQ(e.voice, Voice::Noise);
    // A bare "buzz" has a rate of its own, unlike trill and warble, which need a value.
    EXPECT_EQ(flatten(parsed("3:100/buzz"))[0].buzzRate, 120);
    // Without modifiers each rate has to stay 0, the value that means the effect is off.
    const Event plain = flatten(parsed("3:100"))[0];
    EXPECT_EQ(plain.trillRate, 0);
    EXPECT_EQ(plain.buzzRate, 0);
    EXPECT_EQ(plain.warbleRate, 0);
}

// The column must match exactly, while the message need only contain the given part, so its
// wording can grow without breaking a row.
struct BadCase {
    const char* text;
    int column;
    const char* message;  // a part of the message
};

// The columns point at the offending value, not at the start of its word. In "3:100/trill=99" the
// note and slash take 6 characters and "trill=" another 6, so the value is at column 13. In a ramp
// the second number has its own column: the 9 of "(3:100)x2/speed=1-9" is at 19.
TEST(SongPattern, ReportsTheColumnOfAnError) {
    // The last case keeps a pointer into this string, so it must be declared before the table and
    // outlive it.
    const std::string deepGroups(2000, '(');
    const BadCase cases[] = {
        {"", 1, "no notes"},
        {"tempo=1.5", 10, "no notes"},
        {"3.2", 1, "is not a note"},
        {"3.2:abc", 5, "not a number"},
        {"3.2:1e2", 5, "not a number"},
        {"12:100", 1, "pitch (kHz) 12 is outside"},
        {"3--4:100", 3, "pitch (kHz) is not a number"},
        {"3:100 4-x:100", 9, "not a number"},
        {"3:5000", 3, "note length (ms) 5000 is outside"},
        {"gap:0", 5, "gap length 0 is outside"},
        {"3:100/trill=99", 13, "trill rate 99 is outside"},
        {"3:100/loud", 7, "unknown note modifier \"loud\""},
        {"3:100/buzz=5", 12, "buzz rate"},
        {"(3:100", 1, "'(' is never closed"},
        {"3:100 (2:50 (1:50)x2", 7, "'(' is never closed"},
        {"3:100)", 6, "')' without a matching '('"},
        {"()x2", 1, "empty group"},
        {"(3:100) x3", 9, "touches its ')'"},
        {"(3:100)y3", 8, "write xN"},
        {"(3:100)x2.5", 9, "whole number"},
        {"(3:100)x0", 9, "repeat count 0 is outside"},
        {"(3:100)x2/step=9", 16, "step (kHz) 9 is outside"},
        {"(3:100)x2/speed=1-9", 19, "speed 9 is outside"},
        {"(3:100)x2/trill=5", 11, "unknown group modifier"},
        {"3:100 tempo=2", 7, "must come before the first note"},
        {"voice=loud 3:100", 7, "unknown voice \"loud\""},
        // Found by the fuzzer: a pattern of 2,000 '(' overflowed the parser's stack.
        {deepGroups.c_str(), 17, "groups are nested more than 16 deep"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        const ParseResult r = parsePattern(c.text);
        // Stops here if the text was accepted, as the error's fields mean something only when
        // there is no pattern.
        ASSERT_FALSE(r.pattern);
        EXPECT_EQ(r.error.column, c.column) << r.error.message;
        EXPECT_NE(r.error.message.find(c.message), std::string::npos) << r.error.message;
    }
}

// --- songs.tsv -----------------------------------------------------------------------------

const std::set<std::string> SomeCodes = {"NOCA", "BADO", "MODO", "CARW", "OVEN",
                                         "AMRO", "BCCH", "WTSP", "SOSP"};

TEST(SongTable, ReadsRowsAndSkipsCommentsAndBlankLines) {
    const std::string text =
        "# comment\n"
        "\n"
        "code\tsound\tpattern\r\n"
        "# Northern Cardinal\n"
        "NOCA\tWNOCA\t(4-2:250 gap:80)x3\r\n"
        "   \n"
        "BADO\tWBADO\tvoice=rich (0.4:500 gap:200)x3\n";
    const SongTable t = readSongTable(text, "songs.tsv", SomeCodes);
    // The streamed front() is evaluated only when the expectation fails, and then the list has an
    // element.
    EXPECT_TRUE(t.errors.empty()) << t.errors.front();
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].line, 5);
    EXPECT_EQ(t.rows[0].code, "NOCA");
    EXPECT_EQ(t.rows[0].sound, "WNOCA");
    EXPECT_EQ(t.rows[0].patternText, "(4-2:250 gap:80)x3");  // no CR left behind
    EXPECT_EQ(t.rows[1].line, 7);
    EXPECT_EQ(t.rows[1].pattern.voice, Voice::Rich);
}

// One good row among ten bad ones, each with a different fault. A bad row must not stop the
// reading, hide a later error or be reported twice.
TEST(SongTable, ReportsEveryBadRowWithItsLine) {
    const std::string text =
        "code\tsound\tpattern\n"                   // 1
        "NOCA\tWNOCA\t(4-2:250 gap:80)x3\n"        // 2 good
        "XXXX\tWXXXX\t(4-2:250 gap:80)x3\n"        // 3 unknown species
        "NOCA\tWNOC2\t(4-2:250 gap:80)x3\n"        // 4 species twice
        "BADO\tWNOCA\tvoice=rich (0.4:500)x3\n"    // 5 sound code twice
        "MODO\twmodo\tvoice=rich (0.4:500)x3\n"    // 6 not capitals
        "CARW\tWCAR\t(3:100 gap:100)x6\n"          // 7 four characters
        "OVEN\tXOVEN\t(3:100 gap:100)x6\n"         // 8 not a W
        "AMRO\tWAMRO\t(3:100 gap:100)x6 12:100\n"  // 9 bad pattern: column from the line start
        "BCCH\tWBCCH\t3:100\n"                     // 10 too short
        "WTSP\tWWTSP\t(3:1000)x4\n"                // 11 too long
        "SOSP\tWSOSP\n";                           // 12 a field missing
    const SongTable t = readSongTable(text, "songs.tsv", SomeCodes);
    const std::vector<std::string> expected = {
        "songs.tsv:3: unknown species code \"XXXX\"",
        "songs.tsv:4: species NOCA already has a song on line 2",
        "songs.tsv:5: sound code WNOCA is already used on line 2",
        "songs.tsv:6: sound code \"wmodo\" must be 5 capital letters or digits starting with W",
        "songs.tsv:7: sound code \"WCAR\" must be 5 capital letters or digits starting with W",
        "songs.tsv:8: sound code \"XOVEN\" must be 5 capital letters or digits starting with W",
        "songs.tsv:9:30: pitch (kHz) 12 is outside 0.05..10",
        "songs.tsv:10: the sketch lasts 0.21 s; it must last 1.00 s to 4.00 s",
        "songs.tsv:11: the sketch lasts 4.11 s; it must last 1.00 s to 4.00 s",
        "songs.tsv:12: expected 3 tab-separated fields, found 2",
    };
    // Compares the whole list, so an extra, missing or reordered error fails as well.
    EXPECT_EQ(t.errors, expected);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].code, "NOCA");
}

// The three texts lack a column, use commas for tabs, and put an ordinary row where the header
// belongs. Each must give one error and no second complaint about the same line.
TEST(SongTable, RequiresItsHeader) {
    for (const char* text : {"code\tsound\n", "code,sound,pattern\n", "NOCA\tWNOCA\t3:1000\n"}) {
        const SongTable t = readSongTable(text, "songs.tsv", SomeCodes);
        ASSERT_EQ(t.errors.size(), 1u) << text;
        EXPECT_EQ(t.errors[0],
                  "songs.tsv:1: the header must be code, sound and pattern, "
                  "separated by tabs");
    }
    // With nothing but comments there is no line to blame, so this message carries the file name
    // alone.
    const SongTable empty = readSongTable("# nothing\n", "songs.tsv", SomeCodes);
    EXPECT_EQ(empty.errors, std::vector<std::string>{"songs.tsv: no header line"});
}

// --- WAV files -------------------------------------------------------------------------------

// An independent reader: walks the chunks rather than trusting fixed offsets.
struct WavInfo {
    // While false, `problem` says why, and the fields below may be unset or only partly filled.
    bool ok = false;
    std::string problem;
    int format = 0, channels = 0, sampleRate = 0, byteRate = 0, blockAlign = 0, bits = 0;
    std::vector<int16_t> samples;
};

// The caller must make sure that four bytes are there. The top byte is widened to unsigned before
// the shift, because a value of 128 or more would otherwise run into the sign bit of an int. The
// bytes 22 56 00 00 (hex) read as 0x5622, or 22050.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
// Takes four raw bytes, so the trailing blank of "fmt " is part of the result and must be in the
// comparison.
std::string tag(const std::vector<uint8_t>& b, size_t at) {
    return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

// Returns at the first structural problem and needs both a format and a data chunk to succeed.
// Unknown chunks are stepped over, so their presence or order does not matter.
WavInfo readWav(const std::vector<uint8_t>& b) {
    WavInfo w;
    // The size is tested first, so the tags are read only when the 12 bytes that hold them exist.
    if (b.size() < 12 || tag(b, 0) != "RIFF" || tag(b, 8) != "WAVE") {
        w.problem = "no RIFF/WAVE header";
        return w;
    }
    // The RIFF size leaves out its own tag and size field, which take 8 bytes.
    if (le32(b, 4) != b.size() - 8) {
        w.problem = "RIFF size " + std::to_string(le32(b, 4)) + " for a file of " +
                    std::to_string(b.size()) + " bytes";
        return w;
    }
    bool sawFormat = false, sawData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = tag(b, at);
        const uint32_t size = le32(b, at + 4);
        // Checked before anything in the chunk is read, so a wrong size cannot lead the reads
        // below past the buffer.
        if (at + 8 + size > b.size()) {
            w.problem = "chunk " + id + " runs past the end";
            return w;
        }
        // Plain PCM needs a 16-byte body. A longer one is accepted and its extra bytes are skipped
        // with the chunk; the body starts 8 bytes after `at`.
        if (id == "fmt " && size >= 16) {
            w.format = le16(b, at + 8);
            w.channels = le16(b, at + 10);
            w.sampleRate = int(le32(b, at + 12));
            w.byteRate = int(le32(b, at + 16));
            w.blockAlign = le16(b, at + 20);
            w.bits = le16(b, at + 22);
            sawFormat = true;
        } else if (id == "data") {
            // Takes whole pairs of bytes, so an odd byte at the end of the data is left out.
            for (size_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(int16_t(le16(b, at + 8 + i)));
            sawData = true;
        }
        // A chunk of odd length is followed by a padding byte that its size does not count: one of
        // size 5 moves `at` on by 14.
        at += 8 + size + (size & 1);
    }
    w.ok = sawFormat && sawData;
    if (!w.ok) w.problem = "no fmt or no data chunk";
    return w;
}

// Looks at fixed offsets first and then reads the same bytes back through the chunk walker. The
// samples include both 16-bit extremes and a small negative value, so an error in sign or range
// changes at least one of them.
TEST(SongWav, HeaderDescribes16BitPcmMono) {
    const std::vector<int16_t> samples = {0, 1, -2, 32767, -32768};
    const std::vector<uint8_t> bytes = encodeWav(samples, 22050);
    ASSERT_EQ(bytes.size(), WavHeaderSize + 2 * samples.size());
    EXPECT_EQ(tag(bytes, 12), "fmt ");
    EXPECT_EQ(le32(bytes, 16), 16u);
    // The 12 bytes of the RIFF header, the 8 of the chunk header and the 16 of its body put this
    // tag at 36.
    EXPECT_EQ(tag(bytes, 36), "data");
    EXPECT_EQ(le32(bytes, 40), 2 * samples.size());

    const WavInfo w = readWav(bytes);
    ASSERT_TRUE(w.ok) << w.problem;
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.sampleRate, 22050);
    // 22050 samples a second of 2 bytes each.
    EXPECT_EQ(w.byteRate, 44100);
    EXPECT_EQ(w.blockAlign, 2);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.samples, samples);
    // Little-endian two's complement: -2 is FE FF.
    EXPECT_EQ(bytes[WavHeaderSize + 4], 0xFE);
    // The third sample starts at byte 4 of the data, so its low byte comes first and this is its
    // high byte.
    EXPECT_EQ(bytes[WavHeaderSize + 5], 0xFF);
}

// With no samples the file is the header alone, yet the reader must still find a data chunk, of
// size 0.
TEST(SongWav, EmptySketchIsStillAWholeFile) {
    const std::vector<uint8_t> bytes = encodeWav({}, 22050);
    EXPECT_EQ(bytes.size(), WavHeaderSize);
    const WavInfo w = readWav(bytes);
    EXPECT_TRUE(w.ok) << w.problem;
    EXPECT_TRUE(w.samples.empty());
}

// --- Synthesis ---------------------------------------------------------------------------------

std::vector<int16_t> rendered(const std::string& text, uint32_t seed = 1) {
    return render(parsed(text), seed);
}

// Rounds because a product of seconds and rate can fall just below a whole number, and truncating
// would then lose a sample.
size_t samplesOf(double seconds) { return size_t(std::lround(seconds * SampleRate)); }

// Upward zero crossings in [from, to): about the frequency times the time.
int crossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    int n = 0;
    // Starts one past `from` so that both samples compared lie in the window. Zero counts as
    // positive, so a crossing that lands exactly on 0 is counted once.
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

TEST(SongSynth, LengthLevelAndSilentEnds) {
    const std::vector<int16_t> s = rendered("3:300 gap:200 2:300");
    // Each part is rounded to whole samples before it is added; rounding the total once could
    // differ by a sample.
    EXPECT_EQ(s.size(), samplesOf(LeadSeconds) + samplesOf(0.3) + samplesOf(0.2) + samplesOf(0.3) +
                            samplesOf(TailSeconds));
    EXPECT_NEAR(sketchSeconds(parsed("3:300 gap:200 2:300")), 0.8 + LeadSeconds + TailSeconds,
                1e-9);

    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    // The loudest sample must reach the set level whatever the notes' own volumes, give or take
    // one step for rounding.
    EXPECT_NEAR(peak, PeakLevel * 32767, 1.0);  // -3 dBFS

    // ASSERT rather than EXPECT, so a fault stops at the first sounding sample instead of printing
    // thousands of failures.
    for (size_t i = 0; i < samplesOf(LeadSeconds); ++i) ASSERT_EQ(s[i], 0) << i;
    for (size_t i = s.size() - samplesOf(TailSeconds); i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;
    // The gap must be exact silence from its first sample, so the first note's fade has to finish
    // within the note's own 300 ms.
    const size_t gapFrom = samplesOf(LeadSeconds) + samplesOf(0.3);
    for (size_t i = gapFrom; i < gapFrom + samplesOf(0.2); ++i) ASSERT_EQ(s[i], 0) << i;
}

// A tone crosses zero upwards once a cycle, so 3 kHz for half a second gives 1500. Measuring each
// half of the slur separately shows that the pitch moves evenly: a steady 3 kHz would give 1500 in
// both halves.
TEST(SongSynth, PitchIsInKilohertzAndSlursGlide) {
    const size_t from = samplesOf(LeadSeconds);
    const std::vector<int16_t> steady = rendered("3:500");
    EXPECT_NEAR(crossings(steady, from, from + samplesOf(0.5)), 1500, 15);

    const std::vector<int16_t> slur = rendered("2-4:1000");
    const size_t half = samplesOf(0.5);
    // The first half glides 2 -> 3 kHz (mean 2.5), the second 3 -> 4 kHz (mean 3.5).
    EXPECT_NEAR(crossings(slur, from, from + half), 1250, 15);
    // 3.5 kHz for half a second.
    EXPECT_NEAR(crossings(slur, from + half, from + 2 * half), 1750, 15);
}

TEST(SongSynth, EnvelopesLeaveNoClicks) {
    // A sine of peak A at f Hz moves at most 2*pi*f/SampleRate*A between samples; a note that
    // started or stopped abruptly, or a trill note cut off, would jump further.
    // Odd pitches and lengths, so that no note happens to end on a zero crossing.
    for (const char* text : {"1.13:173 gap:100 1.13:211", "1.13:617/trill=12",
                             "1.07-1.5:301/trill=25 1.21:7", "(1.13:41)x6"}) {
        SCOPED_TRACE(text);
        const std::vector<int16_t> s = rendered(text);
        // Taken over the whole sketch, so the edges next to the lead, the gaps and the tail are
        // covered too.
        int peak = 0, jump = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            peak = std::max(peak, std::abs(int(s[i])));
            jump = std::max(jump, std::abs(int(s[i]) - int(s[i - 1])));
        }
        // 1500 Hz is the highest pitch among the texts above; a higher one needs a higher figure
        // here. The bound holds for pure tones, as overtones would move faster between samples.
        const double fastest = 2 * 3.14159265358979 * 1500.0 / SampleRate * peak;
        // The extra 2 percent is slack over the theoretical slope.
        EXPECT_LE(jump, fastest * 1.02);
    }
}

TEST(SongSynth, TrillSplitsTheNoteAndVolumeScales) {
    // A 1 s note at 10 notes a second: ten bursts with silence between them.
    const std::vector<int16_t> trill = rendered("3:1000/trill=10");
    // A burst ends at a run of 5 ms of exact silence (a sine alone passes zero only briefly).
    int bursts = 0, silentRun = 0;
    bool sounding = false;
    for (int16_t v : trill) {
        silentRun = v == 0 ? silentRun + 1 : 0;
        // A burst is counted on the way from silence to a clear level. `sounding` then stays set
        // through the wave's own zeros, so its later peaks are not counted as new bursts.
        if (std::abs(int(v)) > 2000 && !sounding) {
            ++bursts;
            sounding = true;
        }
        if (silentRun > int(samplesOf(0.005))) sounding = false;
    }
    EXPECT_EQ(bursts, 10);

    // Both notes have to be in one sketch: each sketch is scaled to the same peak, so two separate
    // ones would come out equally loud.
    const std::vector<int16_t> s = rendered("3:200/vol=0.5 gap:100 3:200");
    // The second note starts after 200 ms of note and 100 ms of gap.
    const size_t from = samplesOf(LeadSeconds), second = from + samplesOf(0.3);
    int first = 0, last = 0;
    for (size_t i = from; i < from + samplesOf(0.2); ++i)
        first = std::max(first, std::abs(int(s[i])));
    for (size_t i = second; i < second + samplesOf(0.2); ++i)
        last = std::max(last, std::abs(int(s[i])));
    EXPECT_NEAR(double(first) / last, 0.5, 0.01);
}

// Uses the harsh and noise voices, as these have noise for the seed to change. Equal seeds must
// give equal samples, so that a recording can be built again unchanged, while two sound codes must
// not share their noise.
TEST(SongSynth, SameSeedSameSamples) {
    const std::string text = "voice=harsh 0.6:300 gap:100 2:300/noise";
    EXPECT_EQ(rendered(text, seedFor("WAMCR")), rendered(text, seedFor("WAMCR")));
    EXPECT_NE(rendered(text, seedFor("WAMCR")), rendered(text, seedFor("WFICR")));
}

// --- The shipped data ------------------------------------------------------------------------

std::string readText(const fs::path& path) {
    // Binary mode keeps line endings and WAV bytes as they are on disk. A file that cannot be
    // opened gives an empty string, which the callers' own checks then turn into a failure.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct ShippedRow {
    // Counted from 1 over all lines, comments and blank ones included, to match what an editor
    // shows.
    int line;
    std::string code, sound;
};

// songs.tsv read line by line, without the tool's reader.
std::vector<ShippedRow> shippedRows() {
    std::istringstream in(readText(fs::path(FEATHERLY_SOURCE_DIR) / "data/media/songs.tsv"));
    std::vector<ShippedRow> rows;
    std::string line;
    int n = 0;
    bool header = false;
    while (std::getline(in, line)) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        if (!header) {
            // The comparison is exact, so a carriage return at the end of the header would fail
            // here.
            EXPECT_EQ(line, "code\tsound\tpattern") << "line " << n;
            header = true;
            continue;
        }
        // Without any tab `a` is npos, `a + 1` wraps to 0 and the second search finds nothing
        // either, so testing `b` covers a row with no tabs as well as one with a single tab.
        const size_t a = line.find('\t'), b = line.find('\t', a + 1);
        EXPECT_NE(b, std::string::npos) << "line " << n;
        if (b == std::string::npos) continue;
        rows.push_back({n, line.substr(0, a), line.substr(a + 1, b - a - 1)});
    }
    return rows;
}

// Holds the shipped rows to a stricter rule than the table reader's messages show: the sound code
// must be the species code with a W before it, not just any free code.
TEST(SongShipped, EveryRowNamesAKnownSpeciesAndAUniqueSoundCode) {
    featherly::datac::Catalogue catalogue;
    std::vector<std::string> errors;
    ASSERT_TRUE(featherly::datac::loadCatalogue(FEATHERLY_SOURCE_DIR "/data", catalogue, errors));
    const std::vector<ShippedRow> rows = shippedRows();
    // Without this, a missing or empty table would pass, since the loop would have nothing to
    // check.
    ASSERT_FALSE(rows.empty());
    // Keyed by code with the line as value; emplace reports false when the key is already there,
    // which is how a repeat is found.
    std::map<std::string, int> codes, sounds;
    for (const ShippedRow& r : rows) {
        SCOPED_TRACE("songs.tsv:" + std::to_string(r.line));
        EXPECT_NE(catalogue.find(r.code), nullptr) << r.code;
        EXPECT_EQ(r.sound.size(), 5u) << r.sound;
        EXPECT_EQ(r.sound.substr(0, 1), "W") << r.sound;
        EXPECT_EQ(r.sound, "W" + r.code);
        EXPECT_TRUE(codes.emplace(r.code, r.line).second) << r.code << " twice";
        EXPECT_TRUE(sounds.emplace(r.sound, r.line).second) << r.sound << " twice";
    }
}

// The reader refuses a sketch outside the length limits as a row error, so an empty error list
// covers both syntax and length.
TEST(SongShipped, EveryPatternParsesToASketchOfOneToFourSeconds) {
    featherly::datac::Catalogue catalogue;
    std::vector<std::string> errors;
    ASSERT_TRUE(featherly::datac::loadCatalogue(FEATHERLY_SOURCE_DIR "/data", catalogue, errors));
    std::set<std::string> codes;
    // The reader takes the known species as a set, so an unknown code in the table would also
    // appear among its errors.
    for (const auto& s : catalogue.species) codes.insert(s.code);
    const SongTable t = readSongTable(
        readText(fs::path(FEATHERLY_SOURCE_DIR) / "data/media/songs.tsv"), "songs.tsv", codes);
    EXPECT_TRUE(t.errors.empty()) << t.errors.front();
    // Compared with the independent count, so a row that the reader dropped without an error is
    // noticed.
    EXPECT_EQ(t.rows.size(), shippedRows().size());
}

// What a bird can sing, and what a listener can follow: a pitch a repetition step has pushed
// against the parser's limits is clamped there silently, and a sketch that is nearly all
// silence (even a drum or a clicking rail sounds for more than a twentieth of it) or one
// unbroken tone is a typing slip rather than a song.
TEST(SongShipped, EverySketchStaysWithinPlausiblePitchesAndIsNotSilence) {
    featherly::datac::Catalogue catalogue;
    std::vector<std::string> errors;
    ASSERT_TRUE(featherly::datac::loadCatalogue(FEATHERLY_SOURCE_DIR "/data", catalogue, errors));
    std::set<std::string> codes;
    for (const auto& s : catalogue.species) codes.insert(s.code);
    const SongTable t = readSongTable(
        readText(fs::path(FEATHERLY_SOURCE_DIR) / "data/media/songs.tsv"), "songs.tsv", codes);
    ASSERT_FALSE(t.rows.empty());
    for (const SongRow& row : t.rows) {
        SCOPED_TRACE(row.code);
        double sound = 0, total = 0;
        for (const Event& e : flatten(row.pattern)) {
            // Added before gaps are skipped, so the total covers sound and silence. The lead and
            // tail are not part of it.
            total += e.seconds;
            if (e.silent) continue;
            sound += e.seconds;
            // Applies to one event: a long song of several notes is fine, but not a single note
            // that fills nearly the whole sketch.
            EXPECT_LE(e.seconds, 3.6);
            for (double p : e.pitchesKHz) {
                // These bounds lie inside the parser's 0.05 and 10, so a pitch clamped to either
                // limit fails here.
                EXPECT_GE(p, 0.08);
                EXPECT_LE(p, 9.5);
            }
        }
        // Guards the division below.
        ASSERT_GT(total, 0);
        EXPECT_GE(sound / total, 0.05) << sound << " s of sound in " << total << " s";
    }
}

// The README and the help give the number of species with a sketch; a row added or taken out
// must bring them along. (About and Credits count them from the data as they open.)
TEST(SongShipped, TheDocumentsGiveTheNumberOfSketches) {
    // The documents must contain this wording, number and word together. One that cannot be read
    // counts as empty and fails too.
    const std::string count = std::to_string(shippedRows().size()) + " species";
    for (const char* file : {"README.md", "data/help/index.html"}) {
        const std::string text = readText(fs::path(FEATHERLY_SOURCE_DIR) / file);
        EXPECT_NE(text.find(count), std::string::npos)
            << file << " does not say \"" << count << '"';
    }
}

// Works on the built files themselves, so it covers what the synthesiser tests cannot: that the
// build wrote the recordings, and one for each row.
TEST(SongShipped, EveryBuiltRecordingIsAWaveOfOneToFourSeconds) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    // An unset variable is a failure rather than a skip. The pointer is tested first, since a path
    // cannot be made from null.
    ASSERT_TRUE(dir && fs::is_directory(dir)) << "no program directory";
    std::vector<fs::path> waves;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".wav") waves.push_back(entry.path());
    ASSERT_FALSE(waves.empty()) << "no recordings built in " << dir;

    for (const fs::path& path : waves) {
        SCOPED_TRACE(path.filename().string());
        const std::string text = readText(path);
        // Characters above 127 may be negative as char; the conversion to uint8_t gives back the
        // original byte value.
        const WavInfo w = readWav(std::vector<uint8_t>(text.begin(), text.end()));
        ASSERT_TRUE(w.ok) << w.problem;
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.blockAlign, 2);
        EXPECT_EQ(w.byteRate, 2 * w.sampleRate);
        // Has to stop the test at zero, as the rate is the divisor on the next line.
        ASSERT_GT(w.sampleRate, 0);
        // With one channel each sample is one moment in time, so the count over the rate is the
        // length of the whole file, lead and tail included.
        const double seconds = double(w.samples.size()) / w.sampleRate;
        EXPECT_GE(seconds, 1.0);
        EXPECT_LE(seconds, 4.0);
    }
    // Every row of the table has its file.
    for (const ShippedRow& r : shippedRows())
        EXPECT_TRUE(fs::exists(fs::path(dir) / (r.sound + ".wav"))) << r.sound << ".wav";
}

}  // namespace
