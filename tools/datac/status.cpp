// winstat.dat and the example custom lists, from the sources under data/status/.
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "datac/modules.h"
#include "datac/status_checks.h"
#include "datac/status_source.h"

namespace featherly::datac {

void buildStatus(BuildContext& ctx) {
    const std::string statusDir = ctx.source("status");
    std::vector<std::string> warnings;
    std::optional<Neighbours> neighbours;
    if (!ctx.mapFile.empty()) {
        FileError error;
        neighbours = statusNeighbours(ctx.mapFile, &error);
        if (!neighbours) ctx.error(error.message());
    }
    if (const auto records = compileStatusSources(ctx.catalogue, statusDir, ctx.errors, &warnings,
                                                  neighbours ? &*neighbours : nullptr))
        writeOutput(ctx, ctx.out(files::RegionStatus), encodeAll(*records));
    for (const auto& w : warnings) std::cerr << "warning: " << w << '\n';

    // Each lists/NAME.txt becomes NAME.lst in the program's lists folder, where the custom-list
    // dialog first looks; among the picture folders it would be hard to find.
    std::vector<std::filesystem::path> lists;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(statusDir + "/lists", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            lists.push_back(entry.path());
    std::sort(lists.begin(), lists.end());
    const std::string listDir = ctx.out(files::ExampleLists);
    std::filesystem::create_directories(listDir, ec);
    for (const auto& source : lists) {
        if (const auto records = compileListSource(ctx.catalogue, source.string(), ctx.errors))
            writeOutput(ctx, listDir + "/" + source.stem().string() + ".lst", encodeAll(*records));
    }
}

}  // namespace featherly::datac
