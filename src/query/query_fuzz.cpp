// featherly-query's command line over a mutated program directory. Each input is a command
// line (arguments separated by zero bytes) and, after a 0xFF byte, one change to one file of
// a copy of the shipped data files: the tool answers with exit status 0, 1 or 2, and its text
// output never carries a control character to the terminal.
//
// FEATHERLY_PROGRAM_DIR names the built program directory whose data files are copied.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "core/recordfile.h"
#include "fuzzsupport.h"
#include "query/query.h"

using namespace featherly;

namespace {

const char* const Files[] = {"alpha1.dat",
                             "winstat.dat",
                             "DemoPic.dat",
                             "Info.dat",
                             "page.dat",
                             "book.dat",
                             "family.dat",
                             "settings.cfg",
                             "ducks.dat",
                             "Song.dat",
                             "Owl.dat",
                             "shore.dat",
                             "lists/Yellowstone National Park.lst"};
constexpr size_t FileCount = sizeof Files / sizeof *Files;

struct Copy {
    std::string dir;
    std::map<std::string, std::vector<uint8_t>> original;
};

const Copy& programCopy() {
    static const Copy copy = [] {
        const std::string from = fuzz::programDirectory("query_fuzz");
        Copy c;
        c.dir = fuzz::scratchDirectory();
        for (const char* name : Files) {
            auto bytes = readWholeFile(from + "/" + name, nullptr);
            if (!bytes) std::abort();
            c.original[name] = *bytes;
            std::filesystem::create_directories(
                std::filesystem::path(c.dir + "/" + name).parent_path());
            if (!writeFileAtomically(c.dir + "/" + name, *bytes, nullptr)) std::abort();
        }
        return c;
    }();
    return copy;
}

void put(const std::string& dir, const char* name, const std::vector<uint8_t>& bytes) {
    if (!writeFileAtomically(dir + "/" + name, bytes, nullptr)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Copy& copy = programCopy();
    const uint8_t* end = data + size;
    const uint8_t* mark = std::find(data, end, 0xFF);

    std::vector<std::string> args;
    std::string arg;
    for (const uint8_t* p = data; p < mark; ++p) {
        if (*p == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(*p);
        }
    }
    if (!arg.empty() || args.empty()) args.push_back(arg);
    if (args.size() > 12) return 0;
    // Commands that write (a map picture, the sightings log) are left out: a fuzzer must not
    // write files where its arguments say.
    for (const std::string& a : args)
        if (a == "log" || a == "map" || a.rfind("--output", 0) == 0) return 0;

    // The change: file, offset (4 bytes), length to cut to or 0 to keep, bytes to write.
    const char* changed = nullptr;
    if (mark != end && end - mark >= 7) {
        const uint8_t* m = mark + 1;
        changed = Files[m[0] % FileCount];
        std::vector<uint8_t> bytes = copy.original.at(changed);
        const size_t offset =
            (size_t{m[1]} | size_t{m[2]} << 8 | size_t{m[3]} << 16) % (bytes.size() + 1);
        const size_t cut = m[4] & 1 ? (offset + m[5]) % (bytes.size() + 1) : bytes.size();
        const uint8_t* patch = m + 6;
        for (size_t i = 0; patch + i < end; ++i) {
            if (offset + i < bytes.size())
                bytes[offset + i] = patch[i];
            else
                bytes.push_back(patch[i]);
        }
        if (cut < bytes.size()) bytes.resize(cut);
        put(copy.dir, changed, bytes);
    }

    std::ostringstream out, err;
    const int status = runQuery(args, copy.dir, out, err);
    FUZZ_CHECK(status == QueryOk || status == QueryDataError || status == QueryUsageError);
    if (status != QueryOk) FUZZ_CHECK(!err.str().empty());
    bool json = false;
    for (const std::string& a : args) json = json || a == "--json";
    const std::string printed = json ? std::string() : out.str(), messages = err.str();
    for (const std::string* text : {&printed, &messages}) {
        for (const char c : *text) {
            const auto u = static_cast<unsigned char>(c);
            FUZZ_CHECK(u >= 0x20 || c == '\n' || c == '\t');
            FUZZ_CHECK(u != 0x7f);
        }
    }
    if (changed) put(copy.dir, changed, copy.original.at(changed));
    return 0;
}
