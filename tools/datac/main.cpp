// featherly-datac: compiles the text sources under data/ into the fixed-record files that
// lie beside the program.
//   featherly-datac DATA_DIR PROGRAM_DIR [MAP_FILE]
// MAP_FILE, the compiled regions.map, gives the statuses' check its neighbours.
#include <filesystem>
#include <iostream>

#include "datac/modules.h"

int main(int argc, char** argv) {
    using namespace featherly::datac;
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: featherly-datac DATA_DIR PROGRAM_DIR [MAP_FILE]\n";
        return 2;
    }
    std::vector<std::string> errors;
    Catalogue catalogue;
    if (!loadCatalogue(argv[1], catalogue, errors)) {
        for (const auto& e : errors) std::cerr << "error: " << e << '\n';
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[2], ec);
    BuildContext ctx{catalogue, argv[1], argv[2], errors, argc == 4 ? argv[3] : ""};
    buildIndex(ctx);
    buildSettings(ctx);
    buildAccounts(ctx);
    buildStatus(ctx);
    buildFieldMarks(ctx);
    buildMedia(ctx);
    buildPlumages(ctx);
    buildTaxa(ctx);
    buildRankingTables(ctx);
    for (const auto& e : errors) std::cerr << "error: " << e << '\n';
    if (!errors.empty()) {
        std::cerr << errors.size() << " problem(s) in the data sources; nothing is shipped\n";
        return 1;
    }
    return 0;
}
