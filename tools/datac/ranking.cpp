// near.txt and seasons.txt: the tables of Best matches and of dates, read by the program as
// written. The build reads them with the program's own readers, so that a source they would
// refuse stops the build with its file and line instead of reaching a user.
#include <fstream>
#include <sstream>

#include "core/paths.h"
#include "datac/modules.h"
#include "fieldmarks/nearentries.h"
#include "regions/seasondates.h"

namespace featherly::datac {

namespace {

// Reads `relative` under data/, checks it with `check` and copies it beside the program.
template <class Check>
void checkAndCopy(BuildContext& ctx, const std::string& relative, const char* outName,
                  Check check) {
    const std::string path = ctx.source(relative);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ctx.error(path + ": cannot be read");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    const size_t before = ctx.errors.size();
    check(bytes, path, ctx.errors);
    if (ctx.errors.size() == before)
        writeOutput(ctx, ctx.out(outName), std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

}  // namespace

void buildRankingTables(BuildContext& ctx) {
    checkAndCopy(ctx, "fieldmarks/near.txt", files::NearEntries,
                 [](const std::string& text, const std::string& path,
                    std::vector<std::string>& errors) { parseNearEntries(text, path, errors); });
    checkAndCopy(ctx, "status/seasons.txt", files::SeasonDates,
                 [](const std::string& text, const std::string& path,
                    std::vector<std::string>& errors) { parseSeasonDates(text, path, errors); });
}

}  // namespace featherly::datac
