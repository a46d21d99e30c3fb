/*
 * Decides which outputs of a build can be kept and spreads the remaining work over threads. A
 * caller digests the inputs of an output, asks upToDate, and calls made after writing a file anew;
 * save then stores the entries for the next run. Entries loaded at construction stay apart from
 * those confirmed in this run, and only the latter are saved, so outputs no longer asked for drop
 * out. The mutex guards the confirmed entries alone, because the loaded ones do not change after
 * construction.
 */
#include "datac/outputcache.h"

#include <sched.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "core/recordfile.h"

namespace featherly::datac {

namespace fs = std::filesystem;

void Digest::feed(std::string_view bytes) {
    // The unsigned loop variable keeps bytes from 0x80 up from being sign-extended before the
    // exclusive or.
    for (unsigned char c : bytes) h_ = (h_ ^ c) * 1099511628211ull;
}

Digest& Digest::add(std::string_view bytes) {
    add(static_cast<int64_t>(bytes.size()));
    feed(bytes);
    return *this;
}

Digest& Digest::add(int64_t value) {
    char bytes[8];
    // Takes the low byte first, so the digest does not depend on the machine's byte order: 258 is
    // fed as 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xff);
    feed(std::string_view(bytes, 8));
    return *this;
}

std::string Digest::hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h_));
    return text;
}

std::string programDigest() {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    if (!in) return {};
    Digest d;
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and ends the loop, but gcount still tells how many
        // bytes it delivered. Each block is added with its length, so changing the buffer size
        // changes the digest.
        d.add(std::string_view(buffer.data(), static_cast<size_t>(in.gcount())));
    }
    if (in.bad()) return {};
    return d.hex();
}

namespace {

// The size and modification time of `file`; false when it is not a regular file.
bool stamp(const std::string& file, uintmax_t& size, int64_t& mtime) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    size = fs::file_size(file, ec);
    if (ec) return false;
    const auto time = fs::last_write_time(file, ec);
    if (ec) return false;
    mtime = static_cast<int64_t>(time.time_since_epoch().count());
    return true;
}

}  // namespace

OutputCache::OutputCache(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Entry e;
        std::string file;
        // A line that does not parse is skipped, and its output is simply made again.
        if (!(fields >> e.digest >> e.size >> e.mtime)) continue;
        fields.get();  // the blank before the path, which may hold blanks of its own
        std::getline(fields, file);
        if (e.digest.size() == 16 && !file.empty()) old_[file] = e;
    }
}

bool OutputCache::upToDate(const std::string& file, const std::string& digest) {
    if (digest.empty()) return false;
    const auto it = old_.find(file);
    if (it == old_.end() || it->second.digest != digest) return false;
    Entry e{digest, 0, 0};
    if (!stamp(file, e.size, e.mtime) || e.size != it->second.size || e.mtime != it->second.mtime)
        return false;
    std::lock_guard lock(mutex_);
    now_[file] = e;
    return true;
}

void OutputCache::made(const std::string& file, const std::string& digest) {
    Entry e{digest, 0, 0};
    // Takes size and time from the disk now, so the file must be completely written before this
    // call.
    if (digest.empty() || !stamp(file, e.size, e.mtime)) return;
    std::lock_guard lock(mutex_);
    now_[file] = e;
}

std::string OutputCache::text() const {
    std::lock_guard lock(mutex_);
    std::string out;
    // The map is ordered by path, so the text is the same whichever thread finished first; save
    // relies on this when it compares.
    for (const auto& [file, e] : now_)
        out += e.digest + ' ' + std::to_string(e.size) + ' ' + std::to_string(e.mtime) + ' ' +
               file + '\n';
    return out;
}

bool OutputCache::save(std::string* error) const {
    if (path_.empty()) return true;
    const std::string wanted = text();
    {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream held;
        if (in) held << in.rdbuf();
        if (in && held.str() == wanted) return true;
    }
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    FileError fileError;
    if (!writeFileAtomically(path_, std::vector<uint8_t>(wanted.begin(), wanted.end()),
                             &fileError)) {
        if (error) *error = fileError.message();
        return false;
    }
    return true;
}

void forEachInParallel(size_t count, const std::function<void(size_t)>& work) {
    size_t threads = 1;
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        threads = static_cast<size_t>(std::max(1, CPU_COUNT(&set)));
    // No more threads than items: with 8 processors and 3 items, two pool threads start and the
    // caller is the third. With no items, nothing runs.
    threads = std::min(threads, count);
    std::atomic<size_t> next{0};
    auto run = [&] {
        // The atomic increment hands each index to one thread only, and a thread that finishes
        // early takes the next one.
        for (size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    // The threads use this function's locals by reference, so all must finish before it returns.
    for (auto& t : pool) t.join();
}

}  // namespace featherly::datac
