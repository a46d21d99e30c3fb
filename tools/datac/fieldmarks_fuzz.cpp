// The field-mark sources on any text, against the real catalogue: every record compiled
// names a species of the catalogue and holds the group's number of marks.
#include <cstdlib>
#include <string_view>

#include "core/records.h"
#include "datac/fieldmarks_source.h"
#include "fieldmarks/vocabulary.h"
#include "fuzzsupport.h"

using namespace featherly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const datac::Catalogue catalogue = [] {
        datac::Catalogue c;
        std::vector<std::string> errors;
        if (!datac::loadCatalogue(FEATHERLY_SOURCE_DIR "/data", c, errors)) std::abort();
        return c;
    }();
    if (size < 1) return 0;
    const int searchType = 2 + data[0] % 13;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> errors;
    const auto records =
        datac::compileFieldMarkSource(catalogue, searchType, text, "source.txt", errors);
    for (const datac::CompiledMarks& r : records) {
        FUZZ_CHECK(r.speciesNumber >= 1 && r.speciesNumber <= SpeciesCount);
        FUZZ_CHECK(r.marks.size() == 10 || r.marks.size() == 35);
    }
    const std::vector<uint8_t> bytes = datac::encodeGroupFile(searchType, records);
    FUZZ_CHECK(bytes.size() == records.size() * (searchType == searchtype::Songbird ? 70u : 20u));
    return 0;
}
