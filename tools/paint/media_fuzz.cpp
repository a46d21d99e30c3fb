// The media sources on any text: plumage descriptions, the songbird records the pictures
// take, the body shapes and the song patterns. Problems are messages naming file and line.
#include <string_view>

#include "fuzzsupport.h"
#include "paint/plumage.h"
#include "paint/shapes.h"
#include "song/pattern.h"

using namespace featherly;

// The first byte picks the parser and the rest is its text, so a byte of 6 sends the remainder to
// the body shapes (6 % 4 = 2). A one-byte input tests that parser on empty text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: {
            std::map<std::string, paint::SpeciesPlumage> plumages;
            paint::Messages messages;
            paint::parsePlumageText(text, "plumage.txt", plumages, messages);
            // rfind limited to position 0 is a prefix test: each error must open with the file
            // name handed to the parser.
            for (const std::string& e : messages.errors)
                FUZZ_CHECK(e.rfind("plumage.txt:", 0) == 0);
            break;
        }
        // No result is checked here or for the shapes; these runs look only for crashes and hangs.
        case 1: {
            std::map<std::string, std::vector<paint::SongRecord>> records;
            paint::Messages messages;
            paint::parseSongText(text, "Song.txt", records, messages);
            break;
        }
        case 2: {
            paint::ShapeTable table;
            paint::Messages messages;
            paint::parseShapeText(text, "shapes.txt", table, messages);
            break;
        }
        case 3: {
            const song::ParseResult result = song::parsePattern(text);
            if (result.pattern) {
                const auto events = song::flatten(*result.pattern);
                (void)song::patternSeconds(*result.pattern);
                // Bounds how far a short text may expand when its pattern is flattened.
                FUZZ_CHECK(events.size() < 100000000);
            } else {
                // A parse without a pattern must say why.
                FUZZ_CHECK(!result.error.message.empty());
            }
            break;
        }
    }
    return 0;
}
