#pragma once
// The command line of featherly-query, read once: every command and the log commands take
// their options from the same parser, and whether the output is JSON is decided here and
// nowhere else (an argument that merely equals "--json", such as an option's value, is not
// the option).
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace featherly {

// The options a command knows: those that stand alone and those that take a value (given
// as "--flag VALUE" or "--flag=VALUE").
struct OptionTable {
    std::vector<std::string> flags;
    std::vector<std::string> valued;
};

struct CommandLine {
    std::vector<std::string> positional;
    std::vector<std::string> flags;                          // in the order given
    std::map<std::string, std::vector<std::string>> values;  // every value given, in order

    bool has(const std::string& flag) const;
    // The last value given for `flag`.
    std::optional<std::string> value(const std::string& flag) const;
    std::vector<std::string> all(const std::string& flag) const;
    bool json() const { return has("--json"); }
};

// Reads args[first..]. A word starting with "--" that the table does not know, or a valued
// option without its value, is refused with the reason in `problem`.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, size_t first,
                                            const OptionTable& table, std::string* problem);

}  // namespace featherly
