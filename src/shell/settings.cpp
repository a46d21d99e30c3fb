/*
 * Both functions return true and leave the state and error untouched.
 */
#include "shell/settings.h"

namespace featherly {

bool restoreSettings(AppState&, FileError*) { return true; }
bool saveSettings(AppState&, FileError*) { return true; }

}  // namespace featherly
