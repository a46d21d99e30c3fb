#pragma once
// Whether a log may be changed, decided before it is opened: a log the user cannot change is
// read, never opened for writing (which fails, or leaves a journal in a folder that should
// stay as it is).
#include <string>

#include "log/sightingslog.h"

namespace featherly {

struct LogWritability {
    LogAccess access = LogAccess::ReadWrite;
    std::string reason;  // when ReadOnly: why, for the user ("the file is read-only")
};

// ReadOnly when the log at `path` exists and this user cannot write it or the folder it lies
// in (the log's journal is written beside it), or when either is marked so that nobody may
// write it: whoever took every write permission away, the administrator included, meant the
// log to stay as it is. ReadWrite otherwise, for a log not made yet too.
LogWritability logWritability(const std::string& path);

// "The sightings log PATH cannot be changed: REASON.", what the windows and featherly-query
// say of a ReadOnly log, so that the birder reads the same words wherever it is met.
std::string readOnlyLogMessage(const std::string& path, const LogWritability& writability);

}  // namespace featherly
