#include "query/drawing.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

#include "core/paths.h"
#include "core/recordfile.h"

namespace featherly {

bool DrawingStamp::operator==(const DrawingStamp& o) const {
    return std::strcmp(version, o.version) == 0 && map == o.map && range == o.range &&
           checklist == o.checklist && text == o.text;
}

namespace {

// The loader's message of the last failure. Asked again, it frees the message it kept for the
// thread, which would otherwise stay allocated to the end of the run.
std::string takeLoaderError() {
    const char* why = ::dlerror();
    std::string message = why ? why : "unknown error";
    ::dlerror();
    return message;
}

}  // namespace

const Drawing* loadDrawingModule(const std::vector<std::string>& candidates, std::string* problem) {
    namespace fs = std::filesystem;
    std::string path;
    for (const std::string& folder : candidates) {
        const std::string candidate = (fs::path(folder) / DrawingModuleName).lexically_normal();
        std::error_code ec;
        if (fs::symlink_status(candidate, ec).type() != fs::file_type::not_found) {
            path = candidate;
            break;
        }
    }
    if (path.empty()) {
        const std::string expected =
            candidates.empty()
                ? std::string(DrawingModuleName)
                : (fs::path(candidates.back()) / DrawingModuleName).lexically_normal().string();
        if (problem) *problem = expected + ": is missing (maps and checklists are drawn with it)";
        return nullptr;
    }
    // dlopen would wait on a FIFO and read a device: only a regular file is loaded.
    FileError error;
    if (!checkRegularFile(path, &error, uint64_t{1} << 31)) {
        if (problem) *problem = error.message();
        return nullptr;
    }
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        if (problem) *problem = path + ": cannot be loaded (" + takeLoaderError() + ")";
        return nullptr;
    }
    using Entry = const Drawing* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, "featherly_drawing"));
    if (!entry) takeLoaderError();
    const Drawing* drawing = entry ? entry() : nullptr;
    if (!drawing || !(drawing->stamp == DrawingStamp{})) {
        // Left loaded: unloading a library that may have started Qt is not safe.
        if (problem) *problem = path + ": is not the drawing module of this featherly-query";
        return nullptr;
    }
    return drawing;
}

const Drawing* drawingModule(std::string* problem) {
    static std::string failure;
    static const Drawing* const drawing = [] {
        const std::string here = executableDirectory();
        return loadDrawingModule({here, here + "/" + InstalledDrawingFolder}, &failure);
    }();
    if (!drawing && problem) *problem = failure;
    return drawing;
}

}  // namespace featherly
