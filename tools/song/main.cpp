// featherly-song: synthesises the song sketches, one 16-bit mono .wav per species.
//   featherly-song [--cache DIR] DATA_DIR PROGRAM_DIR
//       every row of DATA_DIR/media/songs.tsv as PROGRAM_DIR/SOUND.wav; with --cache, only
//       the rows changed since the last run that used DIR (DIR/songs.digests)
//   featherly-song --render PATTERN OUT.wav
//       one pattern, for trying a sketch out while writing it
#include <atomic>
#include <filesystem>
#include <iostream>
#include <set>

#include "core/recordfile.h"
#include "datac/catalogue.h"
#include "datac/outputcache.h"
#include "song/songtable.h"
#include "song/synth.h"
#include "song/wav.h"

namespace {

using namespace featherly;
using namespace featherly::song;

// The noise seed comes from the name, so the same pattern under the same name gives the same
// samples. Returns false after printing the reason when the file can't be written.
bool writeSketch(const std::string& path, const Pattern& pattern, const std::string& name) {
    FileError error;
    if (!writeFileAtomically(path, encodeWav(render(pattern, seedFor(name)), SampleRate), &error)) {
        std::cerr << "error: " << error.message() << '\n';
        return false;
    }
    return true;
}

int renderOne(const std::string& text, const std::string& out) {
    ParseResult parsed = parsePattern(text);
    if (!parsed.pattern) {
        std::cerr << "error: column " << parsed.error.column << ": " << parsed.error.message
                  << '\n';
        return 1;
    }
    std::cout << out << ": " << sketchSeconds(*parsed.pattern) << " s\n";
    // The output path serves as the name here, so a noisy pattern may sound slightly different
    // from the same pattern rendered under its sound code.
    return writeSketch(out, *parsed.pattern, out) ? 0 : 1;
}

// Works in two stages: everything is read and checked first, then the due sketches are rendered in
// parallel. Returns 0 only if each due file was written and the cache was saved.
int renderAll(const std::string& dataDir, const std::string& programDir,
              const std::string& cacheDir) {
    std::vector<std::string> errors;
    datac::Catalogue catalogue;
    if (!datac::loadCatalogue(dataDir, catalogue, errors)) {
        for (const auto& e : errors) std::cerr << "error: " << e << '\n';
        return 1;
    }
    std::set<std::string> codes;
    // The table reader gets the known species codes along with the text of the table.
    for (const auto& s : catalogue.species) codes.insert(s.code);

    const std::string source = dataDir + "/media/songs.tsv";
    FileError error;
    auto bytes = readWholeFile(source, &error);
    if (!bytes) {
        std::cerr << "error: " << error.message() << '\n';
        return 1;
    }
    const SongTable table =
        readSongTable(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                      source, codes);
    for (const auto& e : table.errors) std::cerr << "error: " << e << '\n';
    // One bad row stops the whole run before a file is touched, after all the errors have been
    // printed.
    if (!table.errors.empty()) {
        std::cerr << table.errors.size() << " problem(s) in " << source << "; no sketch written\n";
        return 1;
    }

    std::error_code ec;
    // With an error code passed in, this call doesn't throw. A directory that couldn't be made
    // shows up when a sketch is written into it.
    std::filesystem::create_directories(programDir, ec);
    // A sketch is made from its pattern and its sound code (the seed of its noise) alone.
    const std::string synthesiser = datac::programDigest();
    datac::OutputCache cache(cacheDir.empty() ? "" : cacheDir + "/songs.digests");
    // Holds indices that are valid for both table.rows and digests, which have one entry per row
    // in the same order. If only rows 1 and 2 of three are due it is {1, 2}, and k = 0 stands for
    // row 1.
    std::vector<size_t> due;
    std::vector<std::string> digests;
    for (const SongRow& row : table.rows) {
        datac::Digest d;
        d.add(synthesiser).add(row.sound).add(row.patternText);
        digests.push_back(d.hex());
        if (!cache.upToDate(programDir + "/" + row.sound + ".wav", digests.back()))
            due.push_back(digests.size() - 1);
    }
    // The workers count from several threads at once, so plain integers would lose increments.
    std::atomic<int> failed{0}, made{0};
    datac::forEachInParallel(due.size(), [&](size_t k) {
        const SongRow& row = table.rows[due[k]];
        const std::string path = programDir + "/" + row.sound + ".wav";
        if (writeSketch(path, row.pattern, row.sound)) {
            // A sketch is recorded only once its file has been written, so a failed one isn't
            // marked as made.
            cache.made(path, digests[due[k]]);
            ++made;
        } else
            ++failed;
    });
    std::string cacheError;
    // The cache is saved even when some sketches failed, which keeps the record of those that
    // succeeded. Failing to save it counts as a failure of the run.
    if (!cache.save(&cacheError)) {
        std::cerr << "error: " << cacheError << '\n';
        ++failed;
    }
    std::cout << "featherly-song: " << table.rows.size() << " song sketches in " << programDir
              << ", " << made << " made anew\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--render") return renderOne(argv[2], argv[3]);
    // The test for a dash keeps an incomplete option call, such as --render with only a pattern,
    // from being read as two directories; it gets the usage text instead.
    if (argc == 3 && argv[1][0] != '-') return renderAll(argv[1], argv[2], "");
    if (argc == 5 && std::string(argv[1]) == "--cache") return renderAll(argv[3], argv[4], argv[2]);
    std::cerr << "usage: featherly-song [--cache DIR] DATA_DIR PROGRAM_DIR\n"
                 "       featherly-song --render PATTERN OUT.wav\n";
    return 2;
}
