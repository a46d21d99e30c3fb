#pragma once
// What the slow steps of the data build (the painter, the song synthesiser) made last time,
// so that a rebuild after one changed source line makes only the files that line feeds.
//
// Each output file is recorded with the digest of everything it was made from (the tool's
// own program file among it, so a rebuilt tool makes everything anew) and with its size and
// modification time once written, so a file changed or removed by hand is made again. The
// cache is a text file in the build tree, one output a line:
//     DIGEST SIZE MTIME PATH
// A missing or damaged cache only means that everything is made.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace featherly::datac {

// A 64-bit FNV-1a digest fed piece by piece; each piece is preceded by its length, so that
// ("ab", "c") and ("a", "bc") differ.
class Digest {
public:
    Digest& add(std::string_view bytes);
    Digest& add(int64_t value);
    std::string hex() const;

private:
    void feed(std::string_view bytes);
    uint64_t h_ = 14695981039346656037ull;
};

// The digest of the running program's own file, "" when it cannot be read (then nothing
// can be known to be up to date).
std::string programDigest();

class OutputCache {
public:
    // Loads the cache at `path`; an empty `path` is a cache that never holds anything.
    explicit OutputCache(std::string path);

    // True when `file` was made from `digest` and is still the size and age it was then.
    // A file found up to date stays in the cache that save() writes.
    bool upToDate(const std::string& file, const std::string& digest);
    // Records `file`, just written, as made from `digest`. Safe to call from several threads.
    void made(const std::string& file, const std::string& digest);

    // Writes the files found up to date or made in this run (no others) to the cache's
    // path, leaving the file untouched when that is what it holds already, so that a step
    // depending on it runs only when some output changed. False, with `error`, on failure.
    bool save(std::string* error) const;

private:
    struct Entry {
        std::string digest;
        uintmax_t size = 0;
        int64_t mtime = 0;
    };
    std::string text() const;

    std::string path_;
    std::map<std::string, Entry> old_;
    std::map<std::string, Entry> now_;
    mutable std::mutex mutex_;
};

// Calls work(0) .. work(count - 1), each exactly once, spread over as many threads as the
// process may run on at once (its CPU affinity, so `taskset -c 0,1` gives two).
void forEachInParallel(size_t count, const std::function<void(size_t)>& work);

}  // namespace featherly::datac
