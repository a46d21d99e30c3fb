/*
 * Turns song-pattern text into a tree of elements, and that tree into a flat list of timed sounds
 * and silences. One parser object moves a single position through the text: settings first, then a
 * sequence that reads groups by calling itself. The first problem throws from whatever depth it is
 * found at and is caught at the public entry point, so a caller gets a whole pattern or one error
 * with its column. Flattening is a second recursion, which hands loudness, speed, pitch shift and
 * voice down by copy, so one repetition cannot disturb the next.
 */
#include "song/pattern.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <tuple>

namespace featherly::song {

namespace {

// Carries the error out of nested groups without every parsing method returning a status. Only
// parsePattern catches it, so code that can call fail has to run inside that try block.
struct Failure {
    ParseError error;
};

// Callers dereference an optional straight after the check that calls this, as inRange does, so it
// has to leave by throwing.
[[noreturn]] void fail(int column, std::string message) {
    throw Failure{ParseError{column, std::move(message)}};
}

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }
// A '/' does not end a word, so a note and its modifiers are read as one. Parentheses do, which
// splits "(3:100)x2" into "3:100" and "x2".
bool endsWord(char c) { return isSeparator(c) || c == '(' || c == ')'; }

// A plain decimal number ("3", "0.45", and with `signedAllowed` "-0.2"); no exponent, no
// locale, and nothing may follow it inside `text`.
std::optional<double> number(std::string_view text, bool signedAllowed = false) {
    if (text.empty()) return std::nullopt;
    size_t digitsFrom = (signedAllowed && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    bool sawDigit = false, sawPoint = false;
    for (size_t i = digitsFrom; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            sawDigit = true;
        } else if (text[i] == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone "." or a sign without digits gets this far.
    if (!sawDigit) return std::nullopt;
    // std::from_chars accepts a leading minus but rejects a plus. The scan above has already
    // refused a plus where signs are not allowed.
    if (text[0] == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A run of digits too large for a double fails here, and inRange then reports it as not a
    // number.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Voice> voiceNamed(std::string_view name) {
    if (name == "pure") return Voice::Pure;
    if (name == "rich") return Voice::Rich;
    if (name == "nasal") return Voice::Nasal;
    if (name == "harsh") return Voice::Harsh;
    if (name == "noise") return Voice::Noise;
    return std::nullopt;
}

// Both bounds are inclusive. The column must be that of the first character of `text`, since
// either message is reported there; empty text counts as not a number.
double inRange(std::string_view text, int column, double low, double high, const char* what,
               bool signedAllowed = false) {
    auto value = number(text, signedAllowed);
    if (!value) fail(column, std::string(what) + " is not a number: \"" + std::string(text) + "\"");
    if (*value < low || *value > high) {
        char range[64];
        std::snprintf(range, sizeof range, "%g..%g", low, high);
        fail(column, std::string(what) + " " + std::string(text) + " is outside " + range);
    }
    return *value;
}

// "A-B" or "A": a ramp across a group's repetitions.
std::pair<double, double> ramp(std::string_view text, int column, double low, double high,
                               const char* what) {
    // The first dash splits the text, so neither end of a ramp can be negative. "0.2-1" gives
    // {0.2, 1}, and with the text at column 20 an error in the second number is reported at column
    // 24.
    size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        double v = inRange(text, column, low, high, what);
        return {v, v};
    }
    return {inRange(text.substr(0, dash), column, low, high, what),
            inRange(text.substr(dash + 1), column + int(dash) + 1, low, high, what)};
}

// Each reading method starts at pos_ and leaves it just past what it consumed. The text is only
// viewed, so it must outlive the parser, and an object serves for one parse.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    Pattern parse() {
        Pattern pattern;
        skipSeparators();
        // Settings come first, each a word of its own.
        while (!atEnd()) {
            size_t start = pos_;
            std::string_view word = peekWord();
            if (word.starts_with("tempo=")) {
                // The 6 skips "tempo=", so an error points at the value. A setting given twice
                // keeps its last value.
                pattern.tempo = inRange(word.substr(6), column(start) + 6, 0.25, 4, "tempo");
            } else if (word.starts_with("voice=")) {
                auto voice = voiceNamed(word.substr(6));
                if (!voice)
                    fail(column(start) + 6, "unknown voice \"" + std::string(word.substr(6)) +
                                                "\" (pure, rich, nasal, harsh, noise)");
                pattern.voice = *voice;
            } else {
                break;
            }
            pos_ += word.size();
            skipSeparators();
        }
        pattern.elements = sequence(false);
        // The outer sequence returns only at the end of the text, so this column is one past the
        // last character: 10 for "tempo=1.5".
        if (pattern.elements.empty()) fail(column(pos_), "the pattern has no notes");
        return pattern;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    int depth_ = 0;  // groups open around the one being read

    bool atEnd() const { return pos_ >= text_.size(); }
    int column(size_t pos) const { return int(pos) + 1; }

    void skipSeparators() {
        while (!atEnd() && isSeparator(text_[pos_])) ++pos_;
    }

    // Does not advance; callers add the word's size to pos_ themselves. The result is empty at a
    // separator, a parenthesis or the end, which is how group() sees that nothing touches its ')'.
    std::string_view peekWord() const {
        size_t end = pos_;
        while (end < text_.size() && !endsWord(text_[end])) ++end;
        return text_.substr(pos_, end - pos_);
    }

    // Reads elements up to the end of the text or a ')'. The ')' is left in place for group() to
    // step over.
    std::vector<Element> sequence(bool insideGroup) {
        std::vector<Element> elements;
        // Inside a group, pos_ is just past the '(', so this is the '(' to blame if the text runs
        // out. At the top level it is not used.
        const size_t opened = pos_ == 0 ? 0 : pos_ - 1;
        for (;;) {
            skipSeparators();
            if (atEnd()) {
                if (insideGroup) fail(column(opened), "'(' is never closed");
                return elements;
            }
            const char c = text_[pos_];
            if (c == ')') {
                if (!insideGroup) fail(column(pos_), "')' without a matching '('");
                return elements;
            }
            if (c == '(') {
                elements.push_back(group());
                continue;
            }
            size_t start = pos_;
            std::string_view word = peekWord();
            // The character here is neither a separator nor a parenthesis, so the word has at
            // least one character and the loop moves on.
            pos_ += word.size();
            if (word.starts_with("tempo=") || word.starts_with("voice="))
                fail(column(start),
                     "setting \"" + std::string(word) + "\" must come before the first note");
            // Catches "(...) x3", where the blank has cut the count off from its group; note()
            // would otherwise reject it with a less helpful message.
            if (word.size() > 1 && word[0] == 'x' && word[1] >= '0' && word[1] <= '9')
                fail(column(start), "a repeat count touches its ')', as in (...)x3");
            elements.push_back(word.starts_with("gap:") ? gap(word, start) : note(word, start));
        }
    }

    // Everything after "gap:" must be the number, so a gap takes no modifiers: "gap:50/vol=1" is
    // refused as not a number.
    Element gap(std::string_view word, size_t start) {
        Element e;
        e.kind = Element::Kind::Gap;
        e.column = column(start);
        e.durationMs = inRange(word.substr(4), column(start) + 4, 1, MaxDurationMs, "gap length");
        return e;
    }

    Element note(std::string_view word, size_t start) {
        Element e;
        e.kind = Element::Kind::Note;
        e.column = column(start);
        size_t slash = word.find('/');
        // With no '/', the npos length takes the whole word. The colon is then looked for in this
        // head only, not among the modifiers.
        std::string_view head = word.substr(0, slash);
        size_t colon = head.find(':');
        if (colon == std::string_view::npos)
            fail(column(start), "\"" + std::string(head) +
                                    "\" is not a note: write PITCH:MS, e.g. 3.2:150 or 4-2:120");
        // Pitch points, joined by '-'.
        size_t from = 0;
        for (;;) {
            size_t dash = head.find('-', from);
            // The last point ends at the colon, because npos is larger than any position. In
            // "3.4-4.2:260" the colon is at 7: the first pass takes 0 to 3, the second 4 to 7.
            std::string_view part = head.substr(from, std::min(dash, colon) - from);
            e.pitches.push_back(
                inRange(part, column(start + from), MinPitchKHz, MaxPitchKHz, "pitch (kHz)"));
            // A dash after the colon is no pitch separator; it stays in the duration and makes
            // that fail as a number.
            if (dash == std::string_view::npos || dash > colon) break;
            from = dash + 1;
        }
        e.durationMs = inRange(head.substr(colon + 1), column(start + colon + 1), 1, MaxDurationMs,
                               "note length (ms)");
        // Each pass takes the text between two slashes. A trailing '/' yields an empty modifier,
        // which is refused as unknown, and of two settings for one property the later wins.
        while (slash != std::string_view::npos) {
            size_t next = word.find('/', slash + 1);
            std::string_view mod =
                word.substr(slash + 1, next == std::string_view::npos ? std::string_view::npos
                                                                      : next - slash - 1);
            noteModifier(e, mod, start + slash + 1);
            slash = next;
        }
        return e;
    }

    // `at` counts from 0 and the column from 1. In "3:100/buzz=5" the modifier is at 6, so its
    // column is 7 and its value's is 12.
    void noteModifier(Element& e, std::string_view mod, size_t at) {
        const int col = column(at);
        if (auto voice = voiceNamed(mod)) {
            e.voice = voice;
        } else if (mod == "buzz") {
            e.buzzRate = 120;
        } else if (mod.starts_with("buzz=")) {
            e.buzzRate = inRange(mod.substr(5), col + 5, 20, 400, "buzz rate");
        } else if (mod.starts_with("trill=")) {
            e.trillRate = inRange(mod.substr(6), col + 6, 1, 60, "trill rate");
        } else if (mod.starts_with("warble=")) {
            e.warbleRate = inRange(mod.substr(7), col + 7, 1, 40, "warble rate");
        } else if (mod.starts_with("vol=")) {
            e.volume = inRange(mod.substr(4), col + 4, 0.05, 1, "volume");
        } else {
            fail(col,
                 "unknown note modifier \"" + std::string(mod) +
                     "\" (trill=, buzz, buzz=, warble=, vol=, pure, rich, nasal, harsh, noise)");
        }
    }

    Element group() {
        Element g;
        g.kind = Element::Kind::Group;
        g.column = column(pos_);
        // Tested before the '(' is consumed, so with sixteen groups open the error points at the
        // seventeenth '('.
        if (depth_ == MaxGroupDepth)
            fail(g.column,
                 "groups are nested more than " + std::to_string(MaxGroupDepth) + " deep");
        ++pos_;  // '('
        ++depth_;
        g.children = sequence(true);
        --depth_;
        if (g.children.empty()) fail(g.column, "empty group");
        // sequence(true) either throws or returns with pos_ on the ')', so this steps over exactly
        // that character.
        ++pos_;  // ')'
        // Optional xN, then /modifiers, all touching the ')'.
        size_t start = pos_;
        std::string_view suffix = peekWord();
        pos_ += suffix.size();
        size_t slash = suffix.find('/');
        std::string_view count = suffix.substr(0, slash);
        if (!count.empty()) {
            if (count[0] != 'x') fail(column(start), "after ')' write xN to repeat, e.g. )x3");
            // The range is checked before the cast, so the value fits an int. "x2.5" then becomes
            // 2, which differs from 2.5 and is refused below.
            g.repeat =
                int(inRange(count.substr(1), column(start) + 1, 1, MaxRepeat, "repeat count"));
            if (double(g.repeat) != *number(count.substr(1)))
                fail(column(start) + 1, "repeat count must be a whole number");
        }
        while (slash != std::string_view::npos) {
            size_t next = suffix.find('/', slash + 1);
            std::string_view mod =
                suffix.substr(slash + 1, next == std::string_view::npos ? std::string_view::npos
                                                                        : next - slash - 1);
            groupModifier(g, mod, start + slash + 1);
            slash = next;
        }
        return g;
    }

    void groupModifier(Element& g, std::string_view mod, size_t at) {
        const int col = column(at);
        if (auto voice = voiceNamed(mod)) {
            g.voice = voice;
        } else if (mod.starts_with("vol=")) {
            std::tie(g.volumeFrom, g.volumeTo) = ramp(mod.substr(4), col + 4, 0.05, 1, "volume");
        } else if (mod.starts_with("speed=")) {
            std::tie(g.speedFrom, g.speedTo) = ramp(mod.substr(6), col + 6, 0.2, 5, "speed");
        } else if (mod.starts_with("step=")) {
            // The one modifier that accepts a sign, which is why it does not go through ramp.
            g.stepKHz = inRange(mod.substr(5), col + 5, -3, 3, "step (kHz)", true);
        } else {
            fail(col, "unknown group modifier \"" + std::string(mod) +
                          "\" (vol=, speed=, step=, pure, rich, nasal, harsh, noise)");
        }
    }
};

// What the enclosing groups add up to. The defaults leave a note unchanged: factors of 1 and a
// shift of 0.
struct Context {
    double volume = 1;
    double speed = 1;
    double shiftKHz = 0;
    Voice voice = Voice::Pure;
};

// Appends to `out` in playing order. Nested counts multiply: a note in an x3 group inside an x2
// group yields six events.
void expand(const std::vector<Element>& elements, const Context& ctx, double tempo,
            std::vector<Event>& out) {
    for (const Element& e : elements) {
        if (e.kind == Element::Kind::Group) {
            for (int i = 0; i < e.repeat; ++i) {
                // Runs from 0 at the first repetition to 1 at the last; a single one takes the
                // starting values and avoids dividing by zero. Three repetitions of 0.2-1 give
                // 0.2, 0.6 and 1.
                const double f = e.repeat > 1 ? double(i) / (e.repeat - 1) : 0;
                // Starts afresh from the outer context each time, so ramps do not build on the
                // previous repetition and the step is multiplied by `i`.
                Context inner = ctx;
                inner.volume *= e.volumeFrom + (e.volumeTo - e.volumeFrom) * f;
                inner.speed *= e.speedFrom + (e.speedTo - e.speedFrom) * f;
                inner.shiftKHz += e.stepKHz * i;
                if (e.voice) inner.voice = *e.voice;
                expand(e.children, inner, tempo, out);
            }
            continue;
        }
        Event ev;
        ev.silent = e.kind == Element::Kind::Gap;
        // 100 ms at tempo 2 inside a group of speed 1.25 lasts 0.1 / 2.5 = 0.04 s. The parser's
        // lower limits keep both divisors above zero.
        ev.seconds = e.durationMs / 1000.0 / (tempo * ctx.speed);
        if (!ev.silent) {
            // Each point is clamped by itself, because steps of nested groups add up: a point at
            // 9.5 raised by 1 kHz stays at 10, which can flatten a slur.
            for (double p : e.pitches)
                ev.pitchesKHz.push_back(std::clamp(p + ctx.shiftKHz, MinPitchKHz, MaxPitchKHz));
            ev.voice = e.voice.value_or(ctx.voice);
            ev.trillRate = e.trillRate;
            ev.buzzRate = e.buzzRate;
            ev.warbleRate = e.warbleRate;
            ev.volume = e.volume * ctx.volume;
        }
        out.push_back(std::move(ev));
    }
}

}  // namespace

ParseResult parsePattern(std::string_view text) {
    ParseResult result;
    try {
        // The pattern is assigned only once parse() has returned, so a failure leaves it unset.
        result.pattern = Parser(text).parse();
    } catch (const Failure& f) {
        result.error = f.error;
    }
    return result;
}

std::vector<Event> flatten(const Pattern& pattern) {
    std::vector<Event> events;
    Context ctx;
    ctx.voice = pattern.voice;
    expand(pattern.elements, ctx, pattern.tempo, events);
    return events;
}

// Counts the notes and gaps alone, by flattening the whole pattern on each call.
double patternSeconds(const Pattern& pattern) {
    double total = 0;
    for (const Event& e : flatten(pattern)) total += e.seconds;
    return total;
}

}  // namespace featherly::song
