#pragma once
// Plays a wave file and returns when it has ended, the way the Search and Display window's
// sound button waits for the recording. A file that cannot be played (missing, damaged, no
// audio device on the machine) returns at once.
#include <QString>

namespace featherly {

// Returns true when the recording was played to its end.
bool playRecordingAndWait(const QString& path);

}  // namespace featherly
