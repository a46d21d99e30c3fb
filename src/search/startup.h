#pragma once
// The long step of the start-up, without any window: restore the settings, fill the region's
// statuses, copy the species index and build the list of species with a picture. The Search
// and Display window and the command-line tool both start this way.
#include <optional>
#include <string>
#include <vector>

#include "core/recordfile.h"
#include "core/species.h"
#include "core/state.h"

namespace featherly {

struct StartupResult {
    // Missing or damaged files, each to be reported once. Those of settings.cfg leave the
    // defaults in place (or the saved region North America); the rest are data files.
    std::vector<FileError> errors;
    std::string message;  // a custom list that could not be read ("Error 53: ...")
    std::optional<FileError> customListError;  // what `message` is about
    std::vector<SpeciesId> pictureList;        // the species with a picture, in index order
};

// Everything every front end starts from: the settings, the region's statuses (a saved region
// name such as "Yukon Territory" gives way to the name its code has now), the species index,
// the English and former names.
StartupResult restoreSharedState(AppState& state);

// restoreSharedState and the list of species with a picture, which the window opens with.
StartupResult loadStartupState(AppState& state);

}  // namespace featherly
