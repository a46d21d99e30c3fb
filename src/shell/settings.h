#pragma once
// settings.cfg: one 420-byte record with the options, units, reference book and region.
#include "core/recordfile.h"
#include "core/state.h"

namespace featherly {

// Reads record 1 into state.settings and sets the globals from it. Returns false (with
// `error`) when the file is missing or short; the state then holds the defaults.
bool restoreSettings(AppState& state, FileError* error);

// Writes record 1 from the globals (reserved fields as read).
bool saveSettings(AppState& state, FileError* error);

}  // namespace featherly
