#pragma once
// What the fuzz targets share: a private scratch folder per process and a way to put the
// fuzzer's bytes into a file there, since Featherly's readers read files.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace featherly::fuzz {

// A folder of this process, made once and reused by every input.
inline const std::string& scratchDirectory() {
    static const std::string dir = [] {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "featherly-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        return tmpl;
    }();
    return dir;
}

// Writes the bytes to `name` in the scratch folder and returns its path.
inline std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratchDirectory() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

// A finding the sanitizers cannot see: a contract the code under test broke.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

// The built program directory a target reads the shipped data of (FEATHERLY_PROGRAM_DIR);
// without one the target cannot start, and says so.
inline std::string programDirectory(const char* target) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    if (!dir) {
        std::fprintf(stderr, "%s: set FEATHERLY_PROGRAM_DIR to a built program directory\n",
                     target);
        std::abort();
    }
    return dir;
}

}  // namespace featherly::fuzz
