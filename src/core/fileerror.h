#pragma once
// Why reading or changing a file failed: the one error type of every file Featherly reads or
// writes, its data files, settings, pictures, imports and the sightings log alike.
//
// A function that can fail returns bool, or std::optional of what it gives, and takes a
// `FileError* error` (may be null) that it fills when it fails. A parser of text already in
// memory has no file to name: it fills a `std::string* reason`, which its caller puts into
// the FileError of the file the text came from. Work that goes on past a damaged file keeps
// its FileErrors beside what it gives (a member or a list), for the window to tell once.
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
