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
//   - settings.cfg and the book slots (for the packaging work): beside the program when
//     `portable`, else in `config`.
// Nothing here creates a directory: the writer creates its own with ensureDirectory() when
// it first writes, so that merely reading never litters a home directory.
#include <string>
#include <string_view>

namespace featherly {

struct UserDirectories {
    std::string config;  // the application's configuration directory, no trailing separator
    std::string data;    // the application's data directory, no trailing separator
    // The program directory can be written by this user: a build tree or an unpacked folder
    // rather than an installed copy.
    bool portable = false;
};

// Decides the user's directories for a program in `programDirectory`; reads the environment
// on every call, so tests may point XDG_CONFIG_HOME and XDG_DATA_HOME at temporary folders.
UserDirectories userDirectories(std::string_view programDirectory);

// Creates `directory` and its missing parents (the last one private to the user, as the XDG
// rules ask). Returns false with `reason` filled in when it cannot.
bool ensureDirectory(const std::string& directory, std::string* reason);

}  // namespace featherly
