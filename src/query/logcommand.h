#pragma once
// featherly-query log ...: the sightings log from the command line, over the same model as
// the Sightings window.
#include <iosfwd>
#include <string>
#include <vector>

namespace featherly {

// Runs `log SUBCOMMAND ...` (args start with "log"). Exit statuses as runQuery's.
int runLogCommand(const std::vector<std::string>& args, const std::string& programDirectory,
                  std::ostream& out, std::ostream& err);

extern const char* LogUsageText;

}  // namespace featherly
