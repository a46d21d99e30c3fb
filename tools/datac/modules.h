#pragma once
// The data compiler's modules. Each reads its own sources under data/ and writes its files
// into the program directory; a problem in a source is appended to `errors` with the file
// and line, and the build fails after all modules have run, so one run reports everything.
#include <string>
#include <vector>

#include "datac/catalogue.h"

namespace featherly::datac {

struct BuildContext {
    const Catalogue& catalogue;
    std::string dataDir;
    std::string outDir;
    std::vector<std::string>& errors;
    std::string mapFile = {};  // regions.map, for the statuses' neighbour check; empty: not checked

    std::string out(const std::string& fileName) const { return outDir + "/" + fileName; }
    std::string source(const std::string& relative) const { return dataDir + "/" + relative; }
    void error(const std::string& message) const { errors.push_back(message); }
};

// Writes `bytes` to `path` (atomically); reports a failure in errors.
bool writeOutput(const BuildContext& ctx, const std::string& path,
                 const std::vector<unsigned char>& bytes);

void buildIndex(BuildContext& ctx);          // alpha1.dat
void buildSettings(BuildContext& ctx);       // the shipped settings.cfg
void buildAccounts(BuildContext& ctx);       // Info.dat, family.dat, book.dat, page.dat
void buildStatus(BuildContext& ctx);         // winstat.dat and the example custom lists
void buildFieldMarks(BuildContext& ctx);     // the thirteen field-mark files
void buildMedia(BuildContext& ctx);          // DemoPic.dat
void buildPlumages(BuildContext& ctx);       // plumages.txt, the picture of each record
void buildTaxa(BuildContext& ctx);           // taxa.txt, the names the sightings log uses
void buildRankingTables(BuildContext& ctx);  // near.txt and seasons.txt, checked

}  // namespace featherly::datac
