#pragma once
// featherly-query log ...: the sightings log from the command line, over the same model as
// the Sightings window.
#include <iosfwd>
#include <string>
#include <vector>

#include "log/sighting.h"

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

// Every sighting of the log in the user's data folder, opened read-only; none when there is
// no log yet. False with `error` when the log cannot be read.
bool readLoggedSightings(const std::string& programDirectory, std::vector<Sighting>& sightings,
                         std::string* error);

}  // namespace featherly
