// The eBird import on any text, with the real species names of FEATHERLY_PROGRAM_DIR's
// taxa.txt. Whatever it takes in is a sighting the log can store (a species of the catalogue,
// a real date, a valid time and count), a skipped line is reported with its line and reason,
// and the sightings it takes in come back the same through an export and a second import.
#include <cstdlib>
#include <string_view>

#include "core/paths.h"
#include "fuzzsupport.h"
#include "log/ebird.h"
#include "log/taxonomy.h"

using namespace featherly;

namespace {

const Taxonomy& taxonomy() {
    static const Taxonomy taxa = [] {
        const std::string dir = fuzz::programDirectory("ebird_fuzz");
        FileError error;
        auto loaded = Taxonomy::load(dataPath(dir, files::Taxa), &error);
        if (!loaded) {
            std::fprintf(stderr, "ebird_fuzz: %s\n", error.message().c_str());
            std::abort();
        }
        return *loaded;
    }();
    return taxa;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto plan = parseEbird(text, taxonomy(), &error);
    if (!plan) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    // Line ends as the reader counts them: LF, CR LF, or a CR alone (old Mac files).
    size_t lines = 1;
    for (size_t i = 0; i < text.size(); ++i)
        lines +=
            text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    for (const Sighting& s : plan->sightings) {
        FUZZ_CHECK(taxonomy().byCode(s.code) != nullptr);
        FUZZ_CHECK(isValidDate(s.date) && isValidTime(s.time));
        FUZZ_CHECK(s.count >= Sighting::Present && s.durationMinutes >= 0);
    }
    for (const SkippedLine& k : plan->skipped) {
        FUZZ_CHECK(k.line >= 1 && static_cast<size_t>(k.line) <= lines);
        FUZZ_CHECK(!k.reason.empty());
    }
    if (plan->sightings.empty()) return 0;

    const std::string exported = exportEbird(plan->sightings);
    std::string again;
    const auto back = parseEbird(exported, taxonomy(), &again);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(back->skipped.empty());
    FUZZ_CHECK(back->sightings.size() == plan->sightings.size());
    for (size_t i = 0; i < back->sightings.size(); ++i) {
        const Sighting &a = plan->sightings[i], &b = back->sightings[i];
        FUZZ_CHECK(a.code == b.code && a.date == b.date && a.time == b.time && a.count == b.count);
    }
    return 0;
}
