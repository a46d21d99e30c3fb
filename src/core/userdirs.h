#pragma once
// Where the user's own files live. Featherly's data set is read from the program directory;
// what the user makes (saved settings, reference-book slots, the sightings log) belongs to
// the user. This is the one place that decides where that is, so that the settings, the book
// slots and the log agree on it.
//
// The locations follow the XDG Base Directory rules for an application named "featherly":
//   configuration  $XDG_CONFIG_HOME/featherly, else $HOME/.config/featherly
//   data           $XDG_DATA_HOME/featherly,   else $HOME/.local/share/featherly
// A variable that is unset, empty or not an absolute path is ignored, as the rules require.
// $HOME unset falls back to the password database's home directory.
//
// How callers use it:
//   - the sightings log: always `data`, except that a portable copy (`portable` true) which
//     already holds a sightings.db beside the program keeps using that one;
//   - settings.cfg and the book slots: beside the program when `portable`, else in `config`
//     (userFilesDirectory()); read from `config` first when it holds them (userFileToRead()).
// Nothing here creates a directory: the writer creates its own with ensureDirectory() when
// it first writes, so that merely reading never litters a home directory.
#include <string>
#include <string_view>

namespace featherly {

struct UserDirectories {
    std::string config;  // the application's configuration directory, no trailing separator
    std::string data;    // the application's data directory, no trailing separator
    // The program directory can be written by this user and is not an installed copy (one
    // holding InstalledMarker): a build tree or an unpacked folder.
    bool portable = false;
};

// The file the install step puts in the program directory: root can write an installed copy
// too, and must not leave its settings among the package's files.
inline constexpr const char* InstalledMarker = "installed-copy";

// Decides the user's directories for a program in `programDirectory`; reads the environment
// on every call, so tests may point XDG_CONFIG_HOME and XDG_DATA_HOME at temporary folders.
UserDirectories userDirectories(std::string_view programDirectory);

// Where settings.cfg and the book slots are written: the program directory of a portable
// copy, else the configuration directory.
std::string userFilesDirectory(std::string_view programDirectory);

// Where the user file `fileName` is read from: the configuration directory's copy when the
// copy is not portable and that file exists, else the one in the program directory.
std::string userFileToRead(std::string_view programDirectory, std::string_view fileName);

// Creates `directory` and its missing parents (the last one private to the user, as the XDG
// rules ask). Returns false with `reason` filled in when it cannot.
bool ensureDirectory(const std::string& directory, std::string* reason);

}  // namespace featherly
