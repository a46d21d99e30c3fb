#pragma once
// featherly-query log ...: the sightings log from the command line, over the same model as
// the Sightings window.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/fileerror.h"
#include "log/sighting.h"
#include "log/sightingslog.h"

namespace featherly {

struct CommandLine;
struct OptionTable;

// The options the log commands know.
extern const OptionTable LogOptions;

// Runs `log SUBCOMMAND ...`, its command line read (from the word after "log") with
// LogOptions. Exit statuses as runQuery's.
int runLogCommand(const CommandLine& line, const std::string& programDirectory, std::ostream& out,
                  std::ostream& err);

extern const char* LogUsageText;

// The sightings `filter` chooses from the log in the user's data folder, opened read-only;
// none when there is no log yet. Nothing with `error` when the log cannot be read.
std::optional<std::vector<Sighting>> readLoggedSightings(const std::string& programDirectory,
                                                         const SightingFilter& filter,
                                                         FileError* error);

}  // namespace featherly
