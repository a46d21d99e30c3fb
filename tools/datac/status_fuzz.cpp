// The regional status sources on any text: region groups, species clauses and status
// entries. Whatever the parser takes, the compiler writes as a status string that the
// program's own check accepts.
#include <string_view>

#include "datac/status_source.h"
#include "fuzzsupport.h"
#include "regions/statuscode.h"

using namespace featherly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first line is a region-group file of its own; the rest is parsed as clauses.
    const size_t split = text.find('\n');
    const std::string_view groupsText = text.substr(0, split);
    const std::string_view clauses =
        split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
    datac::RegionGroups groups;
    std::vector<std::string> errors;
    groups.parse(groupsText, "regions.txt", errors);
    datac::RegionGroups standard;
    standard.parse("EAST = ON QC NB NS PE NL ME NH VT MA RI CT NY PA NJ\nWEST = BC WA OR CA",
                   "regions.txt", errors);
    std::string problem;
    datac::RegionStatuses statuses;
    for (const datac::RegionGroups* g : {&groups, &standard}) {
        if (datac::parseClauses(clauses, *g, statuses, problem)) {
            for (const datac::StatusEntries& e : statuses)
                FUZZ_CHECK(isStatusCodeString(datac::encodeStatus(e)));
            const RegionStatusRecord record = datac::statusRecord(statuses);
            for (const std::string& field : record.fields) FUZZ_CHECK(isStatusCodeString(field));
        }
        (void)g->resolve(clauses, problem);
    }
    datac::StatusEntries entries;
    if (datac::parseEntries(text, entries, problem)) {
        FUZZ_CHECK(entries.size() >= 1 && entries.size() <= 3);
        FUZZ_CHECK(isStatusCodeString(datac::encodeStatus(entries)));
    }
    return 0;
}
