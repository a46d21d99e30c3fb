// featherly-query: identify and look up birds from the command line. See --help.
#include <iostream>

#include "core/paths.h"
#include "query/query.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "featherly-query " << FEATHERLY_VERSION << '\n';
        return 0;
    }
    return featherly::runQuery(args, featherly::programDirectory(), std::cout, std::cerr);
}
