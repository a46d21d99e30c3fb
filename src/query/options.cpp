/*
 * Sorts a command's arguments into flags, options with values and plain words, using the caller's
 * table. parseCommandLine starts at args[first] and gives up at the first option it cannot accept;
 * the CommandLine methods then only look up what it stored.
 */
#include "query/options.h"

#include <algorithm>

namespace featherly {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

bool CommandLine::has(const std::string& flag) const { return contains(flags, flag); }

// When an option is repeated the last value wins; all gives every value in the order typed.
std::optional<std::string> CommandLine::value(const std::string& flag) const {
    const auto it = values.find(flag);
    if (it == values.end() || it->second.empty()) return std::nullopt;
    return it->second.back();
}

std::vector<std::string> CommandLine::all(const std::string& flag) const {
    const auto it = values.find(flag);
    return it == values.end() ? std::vector<std::string>{} : it->second;
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, size_t first,
                                            const OptionTable& table, std::string* problem) {
    CommandLine line;
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (contains(table.flags, a)) {
            line.flags.push_back(a);
            continue;
        }
        if (a.rfind("--", 0) != 0) {
            line.positional.push_back(a);
            continue;
        }
        // Without an '=', substr keeps the whole word. Only the first '=' splits, so --x=a=b gives
        // --x and a=b.
        const size_t eq = a.find('=');
        const std::string flag = a.substr(0, eq);
        if (!contains(table.valued, flag)) {
            if (problem) *problem = "unknown option " + a;
            return std::nullopt;
        }
        if (eq != std::string::npos) {
            line.values[flag].push_back(a.substr(eq + 1));
        } else if (i + 1 < args.size()) {
            // The next word is taken even if it begins with "--", and ++i keeps it from being read
            // twice.
            line.values[flag].push_back(args[++i]);
        } else {
            if (problem) *problem = flag + " needs a value";
            return std::nullopt;
        }
    }
    return line;
}

}  // namespace featherly
