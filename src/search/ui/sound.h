#pragma once
// Plays a wave file and returns when it has ended, the way the Search and Display window's
// sound button waits for the recording. A file that cannot be played (missing, damaged, no
// audio device on the machine) returns at once.
#include <QString>

#include "core/recordfile.h"

namespace featherly {

// Returns true when the recording was played to its end. A file that is missing, not a
// regular file or not a plausible wave file returns false with `error`; a machine without
// sound returns false and leaves `error` alone.
bool playRecordingAndWait(const QString& path, FileError* error = nullptr);

}  // namespace featherly
