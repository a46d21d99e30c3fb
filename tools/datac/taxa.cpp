// taxa.txt: the species' codes and names for the sightings log (format in src/log/README.md).
#include <string>

#include "core/paths.h"
#include "datac/modules.h"

namespace featherly::datac {

// Builds the whole table in memory as tab-separated text, the # header lines first, then one S
// line per species in the catalogue's own order, then the F lines, and passes the bytes to
// writeOutput in one call.
void buildTaxa(BuildContext& ctx) {
    std::string text =
        "# Featherly species names, built from data/species.csv and data/former-names.csv.\n"
        "# S<TAB>code<TAB>scientific name<TAB>English name<TAB>data record<TAB>taxonomic order\n"
        "# F<TAB>code<TAB>former name (English or scientific)\n";
    for (const Species& s : ctx.catalogue.species) {
        // Tabs separate the fields and a line break ends a record, so either one inside a field
        // would shift the columns or split the line.
        for (const std::string& field : {s.code, s.scientificName, s.englishName})
            if (field.find_first_of("\t\r\n") != std::string::npos)
                ctx.error("species.csv: " + s.code + ": a name holds a tab or line break");
        text += "S\t" + s.code + "\t" + s.scientificName + "\t" + s.englishName + "\t" +
                std::to_string(s.dataRecord) + "\t" + std::to_string(s.sequence) + "\n";
    }
    // Every former name, English and scientific, from former-names.csv.
    for (const FormerName& f : ctx.catalogue.formerNames)
        for (const std::string& name : {f.englishName, f.scientificName})
            if (!name.empty()) text += "F\t" + f.code + "\t" + name + "\n";
    writeOutput(ctx, ctx.out(files::Taxa), std::vector<unsigned char>(text.begin(), text.end()));
}

}  // namespace featherly::datac
