#include "search/startup.h"

#include "app/settings.h"
#include "regions/regionstatus.h"
#include "regions/regiontable.h"
#include "search/catalogue.h"
#include "search/engine.h"
#include "search/formernames.h"

namespace featherly {

StartupResult loadStartupState(AppState& state) {
    StartupResult result;
    FileError error;
    // A missing settings file is not an error worth a message: the defaults apply.
    restoreSettings(state, &error);
    if (state.regionCode == CustomRegionCode) {
        FileError fallback;
        result.message = loadCustomList(state, &fallback);
        if (!fallback.path.empty()) result.errors.push_back(fallback);
    } else if (!loadRegionStatus(state, state.regionCode, &error)) {
        result.errors.push_back(error);
    }
    if (!loadSpeciesIndex(state, &error)) result.errors.push_back(error);
    if (!loadFormerNames(state, &error)) result.errors.push_back(error);
    SpeciesList pictures = pictureList(state);
    result.pictureList = std::move(pictures.names);
    if (pictures.error) result.errors.push_back(*pictures.error);
    state.currentSearchType = -1;
    return result;
}

}  // namespace featherly
