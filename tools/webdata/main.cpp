// featherly-webdata: the data set in web form.
//   featherly-webdata PROGRAM_DIR WEB_DATA_DIR
// Writes into WEB_DATA_DIR what webdata.h describes and manifest.json; a file whose source is
// unchanged since it was made last time is left as it is, and files no longer made are removed.
// Songs are encoded by opusenc (Debian's opus-tools).
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

#include "core/recordfile.h"
#include "webdata/webdata.h"

namespace {

using namespace featherly;
using namespace featherly::webdata;
namespace fs = std::filesystem;

// The song sketches are short and narrow-band: 24 kbit/s mono keeps them clear at a tenth of
// the WAV's size. A fixed stream serial number gives the same file for the same sketch.
bool encodeSong(const std::string& wav, const std::string& opus, std::string* error) {
    const std::string part = opus + ".part";
    std::vector<std::string> args = {"opusenc",  "--quiet", "--bitrate", "24",
                                     "--serial", "1",       wav,         part};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, "opusenc", nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = wav + ": opusenc failed (is opus-tools installed?)";
        return false;
    }
    std::error_code ec;
    fs::rename(part, opus, ec);
    if (ec) *error = opus + ": " + ec.message();
    return !ec;
}

// Each file made takes its source's time, so that one made from another source, or before its
// source changed, is made again.
bool upToDate(const fs::path& source, const fs::path& target) {
    std::error_code ec, ec2;
    const auto made = fs::last_write_time(target, ec);
    return !ec && made == fs::last_write_time(source, ec2) && !ec2;
}

std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: featherly-webdata PROGRAM_DIR WEB_DATA_DIR\n";
        return 2;
    }
    const fs::path program = argv[1], web = argv[2];
    const std::vector<WebFile> files = plan(program.string());
    if (files.empty()) {
        std::cerr << "error: " << program.string() << ": no data files\n";
        return 1;
    }
    std::error_code ec;
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex report;
    auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++) {
            const WebFile& f = files[i];
            const fs::path source = program / f.source, target = web / f.target;
            if (upToDate(source, target)) continue;
            std::error_code e;
            fs::create_directories(target.parent_path(), e);
            std::string error;
            bool ok = true;
            switch (f.conversion) {
                case Conversion::Copy:
                    ok = fs::copy_file(source, target, fs::copy_options::overwrite_existing, e);
                    if (!ok) error = target.string() + ": " + e.message();
                    break;
                case Conversion::Picture:
                    ok = writePicture(source.string(), target.string(), &error);
                    break;
                case Conversion::Song:
                    ok = encodeSong(source.string(), target.string(), &error);
                    break;
            }
            if (ok) fs::last_write_time(target, fs::last_write_time(source, e), e);
            if (!ok) {
                std::lock_guard lock(report);
                std::cerr << "error: " << error << '\n';
                failed = true;
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
        threads.emplace_back(work);
    for (auto& t : threads) t.join();
    if (failed) return 1;

    // What an earlier run made and this one does not any more.
    std::set<std::string> made;
    for (const WebFile& f : files) made.insert(f.target);
    made.insert("manifest.json");
    std::vector<fs::path> stale;
    for (auto it = fs::recursive_directory_iterator(web, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && !made.count(fs::relative(it->path(), web).generic_string()))
            stale.push_back(it->path());
    for (const fs::path& p : stale) fs::remove(p, ec);

    uintmax_t total = 0, first = 0;
    std::string list;
    for (const WebFile& f : files) {
        const fs::path target = web / f.target;
        const uintmax_t size = fs::file_size(target, ec);
        const std::string hash = sha256Of(target.string());
        if (ec || hash.empty()) {
            std::cerr << "error: " << target.string() << ": cannot be read back\n";
            return 1;
        }
        total += size;
        if (firstScreen(f.target)) first += size;
        list += std::string(list.empty() ? "" : ",\n") + "  {\"path\": " + jsonText(f.target) +
                ", \"size\": " + std::to_string(size) + ", \"sha256\": \"" + hash + "\"" +
                (firstScreen(f.target) ? ", \"firstScreen\": true" : "") + "}";
    }
    const std::string manifest = "{\"bytes\": " + std::to_string(total) +
                                 ", \"firstScreenBytes\": " + std::to_string(first) +
                                 ", \"files\": [\n" + list + "\n]}\n";
    FileError error;
    if (!writeFileAtomically((web / "manifest.json").string(),
                             std::vector<uint8_t>(manifest.begin(), manifest.end()), &error)) {
        std::cerr << "error: " << error.message() << '\n';
        return 1;
    }
    std::cout << web.string() << ": " << files.size() << " files, " << total << " bytes (" << first
              << " for the first screen)\n";
    return 0;
}
