// featherly-mapc: builds the map file "regions.map" of the program directory from the
// province and state outlines of the Digital Chart of the World (Debian's gmt-dcw package).
//
//   featherly-mapc DCW-FILE PROGRAM-DIRECTORY
#include <cstdio>
#include <string>

#include "core/recordfile.h"
#include "mapc/outlines.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: featherly-mapc DCW-FILE PROGRAM-DIRECTORY\n");
        return 2;
    }
    std::string error;
    const auto map = featherly::mapc::buildMap(argv[1], &error);
    if (!map) {
        std::fprintf(stderr, "featherly-mapc: %s\n", error.c_str());
        return 1;
    }
    const std::string path = std::string(argv[2]) + "/" + featherly::MapFileName;
    featherly::FileError fileError;
    // The same bytes keep the file's time, so the printable guide is not laid out again.
    const auto held = featherly::readWholeFile(path, nullptr);
    if (held && *held == map->bytes) {
        std::printf("%s: unchanged\n", path.c_str());
        return 0;
    }
    if (!featherly::writeFileAtomically(path, map->bytes, &fileError)) {
        std::fprintf(stderr, "featherly-mapc: %s\n", fileError.message().c_str());
        return 1;
    }
    std::printf("%s: %d regions, %zu points, %zu bytes\n", path.c_str(),
                static_cast<int>(map->map.regions.size()), map->map.pointCount(),
                map->bytes.size());
    return 0;
}
