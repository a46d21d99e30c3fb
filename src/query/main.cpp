// featherly-query: identify and look up birds from the command line. See --help.
#include <iostream>

#include "core/paths.h"
#include "query/query.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return featherly::runQuery(args, featherly::executableDirectory(), std::cout, std::cerr);
}
