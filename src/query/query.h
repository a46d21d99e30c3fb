#pragma once
// featherly-query: the command-line front end over the same model as the windows. It reads
// the program directory's files through the same library code and applies the same rules.
#include <iosfwd>
#include <string>
#include <vector>

#include "query/answers.h"  // the JSON answers

namespace featherly {

// Exit statuses: 0 done, 1 a data file is missing or damaged, 2 bad input.
inline constexpr int QueryOk = 0, QueryDataError = 1, QueryUsageError = 2;

// Runs one command (args without the program name) against the data in `programDirectory`.
// Results go to `out`; messages to `err`.
int runQuery(const std::vector<std::string>& args, const std::string& programDirectory,
             std::ostream& out, std::ostream& err);

// `text` as it may reach a terminal: control characters other than line breaks and tabs,
// DEL and the C1 controls (as UTF-8) written as a visible "\\xHH" escape.
std::string terminalText(const std::string& text);

}  // namespace featherly
