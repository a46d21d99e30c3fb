#include "search/startup.h"

#include <cerrno>

#include "app/settings.h"
#include "core/paths.h"
#include "regions/regionstatus.h"
#include "regions/regiontable.h"
#include "search/catalogue.h"
#include "search/engine.h"
#include "search/formernames.h"

namespace featherly {

StartupResult restoreSharedState(AppState& state) {
    StartupResult result;
    FileError error;
    // A missing settings file is not an error worth a message: the defaults apply, as they
    // do for a user who deleted it to start afresh. A damaged one is reported.
    if (!restoreSettings(state, &error) && error.systemError != ENOENT) {
        error.reason += "; the default options and region are used";
        result.errors.push_back(error);
    }
    if (state.regionCode == CustomRegionCode) {
        FileError fallback, listError;
        result.message = loadCustomList(state, &fallback, &listError);
        if (!result.message.empty()) result.customListError = listError;
        if (!fallback.path.empty()) result.errors.push_back(fallback);
    } else {
        if (!findRegion(state.regionCode)) {
            // A code no region has would show a region's name over statuses of none.
            result.errors.push_back(
                FileError{dataPath(state.programDirectory, files::Settings),
                          "the saved region code " + std::to_string(state.regionCode) +
                              " is not a region Featherly knows; North America is shown instead",
                          0});
            state.regionCode = NorthAmericaCode;
        }
        // The code decides: a file saved under a region's former name ("Yukon Territory")
        // shows the name the region has now.
        state.regionName = std::string(findRegion(state.regionCode)->name);
        if (!loadRegionStatus(state, state.regionCode, &error)) result.errors.push_back(error);
    }
    if (!loadSpeciesIndex(state, &error)) result.errors.push_back(error);
    if (!loadFormerNames(state, &error)) result.errors.push_back(error);
    state.currentSearchType = -1;
    return result;
}

StartupResult loadStartupState(AppState& state) {
    StartupResult result = restoreSharedState(state);
    SpeciesList pictures = pictureList(state);
    result.pictureList = std::move(pictures.species);
    if (pictures.error) result.errors.push_back(*pictures.error);
    return result;
}

}  // namespace featherly
