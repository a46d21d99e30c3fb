#pragma once
// The long step of the start-up, without any window: restore the settings, fill the region's
// statuses, copy the species index and build the list of species with a picture. The Search
// and Display window and the command-line tool both start this way.
#include <string>
#include <vector>

#include "core/recordfile.h"
#include "core/species.h"
#include "core/state.h"

namespace featherly {

struct StartupResult {
    std::vector<FileError> errors;       // missing or damaged data files, each to be reported once
    std::string message;                 // a custom list that could not be read ("Error 53: ...")
    std::vector<SpeciesId> pictureList;  // the species with a picture, in index order
};

StartupResult loadStartupState(AppState& state);

}  // namespace featherly
