/*
 * Builds a quoted JSON literal in one pass over the bytes. ASCII is handled by a switch; any
 * higher byte goes to the decoder, whose code point and length decide whether the sequence is
 * escaped, copied whole or replaced. Latin-1 text is converted first and then takes the same path,
 * so both kinds obey the same escaping rules.
 */
#include "core/json.h"

#include <cstdint>
#include <cstdio>

#include "core/text.h"

namespace featherly {

namespace {

void appendEscape(std::string& out, uint32_t c) {
    // Room for six characters and the terminator, enough for codes up to 0xffff; the callers pass
    // at most 0x9f.
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
    out += buf;
}

// The length of the UTF-8 sequence starting at text[i] and its code point, or 0 when the
// bytes there are not a valid, shortest-form sequence.
size_t decodeUtf8(std::string_view text, size_t i, uint32_t& code) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    uint32_t minimum = 0;
    // Leads c0 and c1 could only start overlong forms, and those above f4 only codes past
    // 0x10ffff.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, code = lead & 0x1fu, minimum = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, code = lead & 0x0fu, minimum = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, code = lead & 0x07u, minimum = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads the continuation bytes unchecked.
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(k) & 0x3fu);
    }
    // The lead alone cannot rule out everything: e0 80 80 decodes to 0, below 0x800, and ed a0 80
    // to the surrogate 0xd800.
    if (code < minimum || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

}  // namespace

std::string jsonString(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (c < 0x20 || c == 0x7f)
                        appendEscape(out, c);
                    else
                        out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        uint32_t code = 0;
        const size_t length = decodeUtf8(utf8, i, code);
        if (length == 0) {
            out += "\\ufffd";
            // Skips one byte only, so a valid character right after a bad byte is still read.
            ++i;
        } else if (code <= 0x9f) {
            // Only U+0080 to U+009F arrive here: c2 9b gives 2 << 6 | 0x1b, which is 0x9b.
            appendEscape(out, code);
            i += length;
        } else {
            out.append(utf8.substr(i, length));
            i += length;
        }
    }
    out += '"';
    return out;
}

std::string jsonStringLatin1(std::string_view latin1) { return jsonString(latin1ToUtf8(latin1)); }

}  // namespace featherly
