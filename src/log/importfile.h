#pragma once
// The file a user imports: read through the checked reader, so a FIFO or a device named as
// the file is refused at once instead of waiting for ever, and a file far larger than any
// eBird download is refused before it is read.
#include <cstdint>
#include <optional>
#include <string>

#include "core/recordfile.h"

namespace featherly {

// A lifetime of eBird data is far smaller: 100,000 sightings are some 20 MB.
inline constexpr uint64_t MaxImportFileBytes = uint64_t{1} << 30;

// The whole file at `path`, or nothing with `error` naming the file and saying why.
std::optional<std::string> readImportFile(const std::string& path, FileError* error);

}  // namespace featherly
