#pragma once
// Why reading or changing a file failed: the one error type of every file Featherly reads or
// writes, its data files, settings, pictures, imports and the sightings log alike.
//
// A function that can fail returns bool, or std::optional of what it gives, and takes a
// `FileError* error` (may be null) that it fills when it fails.
#include <string>

namespace featherly {

struct FileError {
    // Busy: another program holds the file (the log's write lock) past the wait; trying again
    // later may work. DiskFull: nothing could be written for want of space.
    enum Kind { Other, Busy, DiskFull };

    std::string path;
    std::string reason;
    // The errno value of the failing call (0 when the file was read but its contents were
    // wrong, for example too short, or the failure was not the system's).
    int systemError = 0;
    Kind kind = Other;

    // "PATH: REASON", the text the windows and the command-line tools show.
    std::string message() const { return path + ": " + reason; }
};

}  // namespace featherly
