#include "query/query.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "browse/alpharanges.h"
#include "browse/books.h"
#include "core/bytes.h"
#include "core/paths.h"
#include "core/state.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"
#include "regions/regionstatus.h"
#include "regions/regiontable.h"
#include "search/catalogue.h"
#include "search/engine.h"
#include "search/texts.h"
#include "shell/settings.h"

namespace featherly {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string latin1ToUtf8(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

// Account texts hold CR LF line breaks; a terminal wants LF.
std::string withUnixLines(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

bool isNumber(const std::string& s) {
    return !s.empty() && s.size() < 6 && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

using Warn = std::function<void(const std::string&)>;

struct Options {
    std::vector<std::string> positional;
    std::vector<std::string> marks;
    std::optional<std::string> region, custom, seasons, units, book;
    bool vagrants = false, veryRare = false, json = false, help = false;
};

class UsageError {
public:
    explicit UsageError(std::string m) : message(std::move(m)) {}
    std::string message;
};

class DataError {
public:
    explicit DataError(std::string m) : message(std::move(m)) {}
    std::string message;
};

Options parse(const std::vector<std::string>& args) {
    Options o;
    auto value = [&](size_t& i, const std::string& arg, const std::string& flag) -> std::string {
        if (arg.size() > flag.size() && arg[flag.size()] == '=') return arg.substr(flag.size() + 1);
        if (i + 1 >= args.size()) throw UsageError(flag + " needs a value");
        return args[++i];
    };
    auto is = [](const std::string& arg, const std::string& flag) {
        return arg == flag || arg.rfind(flag + "=", 0) == 0;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--json")
            o.json = true;
        else if (a == "--vagrants")
            o.vagrants = true;
        else if (a == "--very-rare")
            o.veryRare = true;
        else if (is(a, "--mark"))
            o.marks.push_back(value(i, a, "--mark"));
        else if (is(a, "--region"))
            o.region = value(i, a, "--region");
        else if (is(a, "--custom"))
            o.custom = value(i, a, "--custom");
        else if (is(a, "--seasons"))
            o.seasons = value(i, a, "--seasons");
        else if (is(a, "--units"))
            o.units = value(i, a, "--units");
        else if (is(a, "--book"))
            o.book = value(i, a, "--book");
        else if (a.size() > 1 && a[0] == '-' && a[1] == '-')
            throw UsageError("unknown option " + a);
        else
            o.positional.push_back(a);
    }
    return o;
}

const char* UsageText =
    "usage: featherly-query COMMAND [ARGUMENTS] [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  groups                      the thirteen bird groups with their search type numbers\n"
    "  marks GROUP                 the group's marks with their entries and codes\n"
    "  search GROUP [--mark 'LABEL=ENTRY']... [--region NAME|CODE] [--custom FILE.lst]\n"
    "         [--seasons summer,migrating,winter] [--vagrants] [--very-rare] [--json]\n"
    "                              the species that match, one name a line, in search order\n"
    "  list alphabetical RANGE | list song | list pictures [--json]\n"
    "                              the alphabetical ranges (\"S\", \"W-Z\") and ready-made lists\n"
    "  show NAME [--region NAME|CODE] [--units inches|centimetres] [--book 1..5] [--json]\n"
    "                              what the Search and Display window shows for a species\n"
    "\n"
    "GROUP is a group's name (\"Duck-Like Birds\", any letter case) or its number 2..14.\n"
    "Region, options, units and book default to those saved in settings.cfg.\n";

std::string groupChoices() {
    std::string s = "the groups are:\n";
    for (const GroupInfo& g : groups())
        s += "  " + std::to_string(g.searchType) + "  " + g.listText + "\n";
    return s;
}

const GroupInfo& resolveGroup(const std::string& name) {
    const GroupInfo* g =
        isNumber(name) ? groupBySearchType(std::stoi(name)) : groupByListText(name);
    if (!g) throw UsageError("unknown group \"" + name + "\"; " + groupChoices());
    return *g;
}

// The name a user types for a mark: its label, or frame/label where the label repeats.
std::string markName(const GroupVocabulary& v, const Mark& m) {
    const std::string label = trimmed(m.label);
    if (findMark(v, label) == &m) return label;
    return trimmed(m.frame) + "/" + label;
}

const char* kindName(MarkKind k) {
    switch (k) {
        case MarkKind::List:
            return "list";
        case MarkKind::Option:
            return "option";
        case MarkKind::Flag:
            return "tick box, Y or N";
        case MarkKind::YesNo:
            return "yes/no, Y or N";
        case MarkKind::OneOfFlags:
            return "option";
    }
    return "";
}

std::string markChoices(const GroupVocabulary& v) {
    std::string s = "the marks are:\n";
    for (const Mark& m : v.marks) s += "  " + markName(v, m) + "\n";
    return s;
}

std::string entryChoices(const Mark& m) {
    if (m.kind == MarkKind::Flag || m.kind == MarkKind::YesNo) return "the entries are: Y, N\n";
    std::string s = "the entries are:\n";
    for (const MarkEntry& e : m.entries) s += "  " + std::to_string(e.code) + "  " + e.text + "\n";
    return s;
}

RecordKind recordKind(const GroupInfo& g) { return g.kind; }

void applyMark(AppState& state, const GroupInfo& group, const GroupVocabulary& v,
               const std::string& spec) {
    const auto eq = spec.find('=');
    if (eq == std::string::npos)
        throw UsageError("a mark is written LABEL=ENTRY, not \"" + spec + "\"");
    const std::string label = trimmed(spec.substr(0, eq));
    const std::string entry = trimmed(spec.substr(eq + 1));
    const Mark* mark = findMark(v, label);
    if (!mark)
        throw UsageError("unknown mark \"" + label + "\" in " + group.listText + "; " +
                         markChoices(v));
    const RecordKind kind = recordKind(group);
    if (mark->kind == MarkKind::Flag || mark->kind == MarkKind::YesNo) {
        const std::string yn = lower(entry);
        if (yn != "y" && yn != "n")
            throw UsageError("mark \"" + label + "\" takes Y or N, not \"" + entry + "\"");
        chooseMark(state, kind, *mark, nullptr, yn == "y");
        return;
    }
    const MarkEntry* chosen = findEntry(*mark, entry);
    if (!chosen && isNumber(entry)) {
        for (const MarkEntry& e : mark->entries)
            if (e.code == std::stoi(entry)) chosen = &e;
    }
    if (!chosen)
        throw UsageError("\"" + entry + "\" is not an entry of \"" + label + "\"; " +
                         entryChoices(*mark));
    chooseMark(state, kind, *mark, chosen);
}

// Settings, then the one-run overrides, then the region's statuses and the species index.
void prepare(AppState& state, const Options& o, const std::string& dir,
             const std::function<void(const std::string&)>& warn) {
    state.programDirectory = dir;
    FileError error;
    // A missing settings file means the defaults; a damaged one is told, and the defaults
    // (or what could be read) apply, so the query still answers.
    if (!restoreSettings(state, &error) && error.systemError != ENOENT)
        warn(error.message() + "; the default options and region are used");
    if (o.seasons) {
        if (trimmed(*o.seasons).find_first_not_of(", ") == std::string::npos)
            throw UsageError(
                "--seasons needs at least one season; the seasons are: summer, migrating, winter");
        state.includeSummer = state.includeMigrating = state.includeWinter = 0;
        std::stringstream list(*o.seasons);
        std::string season;
        while (std::getline(list, season, ',')) {
            season = lower(trimmed(season));
            if (season == "summer")
                state.includeSummer = 1;
            else if (season == "migrating")
                state.includeMigrating = 1;
            else if (season == "winter")
                state.includeWinter = 1;
            else if (!season.empty())
                throw UsageError("unknown season \"" + season +
                                 "\"; the seasons are: summer, migrating, winter");
        }
    }
    if (o.vagrants) state.includeVagrants = 1;
    if (o.veryRare) state.includeVeryRare = 1;
    if (o.units) {
        const std::string u = lower(*o.units);
        if (u == "inches")
            state.useInches = 1;
        else if (u == "centimetres" || u == "centimeters")
            state.useInches = 0;
        else
            throw UsageError("unknown units \"" + *o.units +
                             "\"; the units are: inches, centimetres");
    }
    if (o.book) {
        if (!isNumber(*o.book) || std::stoi(*o.book) < 1 || std::stoi(*o.book) > 5)
            throw UsageError("the book is a number 1..5, not \"" + *o.book + "\"");
        state.referenceBook = static_cast<int16_t>(std::stoi(*o.book));
    }
    if (o.custom && o.region)
        throw UsageError("give --region or --custom, not both: each sets the region");
    if (o.custom) {
        if (!readCustomList(*o.custom, state.regionStatus, &error))
            throw DataError(error.message());
        state.regionCode = CustomRegionCode;
        const auto slash = o.custom->find_last_of('/');
        state.regionName = slash == std::string::npos ? *o.custom : o.custom->substr(slash + 1);
    } else {
        if (o.region) {
            const RegionInfo* r = isNumber(*o.region) ? findRegion(std::stoi(*o.region))
                                                      : findRegionByName(*o.region);
            if (!r) {
                std::string s = "unknown region \"" + *o.region + "\"; the regions are:\n";
                for (const RegionInfo& x : fixedRegions())
                    s += "  " + std::to_string(x.code) + "  " + std::string(x.name) + "\n";
                throw UsageError(s);
            }
            state.regionCode = r->code;
            state.regionName = std::string(r->name);
        }
        if (state.regionCode == CustomRegionCode) {
            // Relative to the program directory, as the window reads it.
            const std::string list = customListPathFor(dir, trimmed(state.customListPath));
            if (list.empty())
                throw DataError(dataPath(dir, files::Settings) +
                                ": the saved region is a custom region list, but no list "
                                "file is named");
            if (!readCustomList(list, state.regionStatus, &error)) throw DataError(error.message());
        } else if (!findRegion(state.regionCode)) {
            warn(dataPath(dir, files::Settings) + ": the saved region code " +
                 std::to_string(state.regionCode) +
                 " is not a region Featherly knows; North America is used instead");
            state.regionCode = NorthAmericaCode;
            state.regionName = std::string(findRegion(NorthAmericaCode)->name);
            if (!loadRegionStatus(state, state.regionCode, &error))
                throw DataError(error.message());
        } else if (!loadRegionStatus(state, state.regionCode, &error)) {
            throw DataError(error.message());
        }
    }
    if (!loadSpeciesIndex(state, &error)) throw DataError(error.message());
}

void printNames(std::ostream& out, const std::vector<std::string>& names, bool json,
                const std::string& what, const std::string& extra = {}) {
    if (!json) {
        for (const auto& n : names) out << latin1ToUtf8(trimmed(n)) << '\n';
        return;
    }
    out << "{\"list\": " << jsonString(what) << extra << ", \"count\": " << names.size()
        << ", \"species\": [";
    for (size_t i = 0; i < names.size(); ++i)
        out << (i ? ", " : "") << jsonString(trimmed(names[i]));
    out << "]}\n";
}

int commandGroups(const Options& o, std::ostream& out) {
    if (o.positional.size() != 1) throw UsageError("usage: featherly-query groups");
    for (const GroupInfo& g : groups()) out << g.searchType << '\t' << g.listText << '\n';
    return QueryOk;
}

int commandMarks(const Options& o, std::ostream& out) {
    if (o.positional.size() != 2) throw UsageError("usage: featherly-query marks GROUP");
    const GroupInfo& g = resolveGroup(o.positional[1]);
    const GroupVocabulary* v = vocabulary(g.searchType);
    for (const Mark& m : v->marks) {
        out << markName(*v, m) << " (criterion " << m.criterion << ", " << kindName(m.kind)
            << ")\n";
        if (m.kind == MarkKind::Flag || m.kind == MarkKind::YesNo) continue;
        for (const MarkEntry& e : m.entries) out << "  " << e.code << "\t" << e.text << '\n';
    }
    return QueryOk;
}

int commandSearch(const Options& o, const std::string& dir, std::ostream& out, const Warn& warn) {
    if (o.positional.size() != 2)
        throw UsageError("usage: featherly-query search GROUP [--mark 'LABEL=ENTRY']...");
    const GroupInfo& g = resolveGroup(o.positional[1]);
    const GroupVocabulary* v = vocabulary(g.searchType);
    {
        // Bad input is told before any file is read, so a typo is never reported as a data fault.
        AppState check;
        check.criteriaCount = g.kind == RecordKind::Songbird ? 34 : 9;
        for (const std::string& m : o.marks) applyMark(check, g, *v, m);
    }
    AppState state;
    prepare(state, o, dir, warn);
    state.programDirectory = dir;
    if (auto error = loadGroup(state, g)) throw DataError(error->message());
    for (const std::string& m : o.marks) applyMark(state, g, *v, m);
    const auto names = runSearch(state);
    printNames(out, names, o.json, g.listText,
               ", \"searchType\": " + std::to_string(g.searchType) +
                   ", \"region\": " + jsonString(state.regionName));
    return QueryOk;
}

int commandList(const Options& o, const std::string& dir, std::ostream& out) {
    if (o.positional.size() < 2)
        throw UsageError("usage: featherly-query list alphabetical RANGE | song | pictures");
    const std::string which = lower(o.positional[1]);
    AppState state;
    state.programDirectory = dir;
    if (which == "alphabetical") {
        if (o.positional.size() != 3)
            throw UsageError("usage: featherly-query list alphabetical RANGE");
        const int range = alphaRangeByCaption(o.positional[2]);
        if (range < 0) {
            std::string s = "unknown range \"" + o.positional[2] + "\"; the ranges are:";
            for (const AlphaRange& r : alphaRanges()) s += std::string(" ") + r.caption;
            throw UsageError(s + "\n");
        }
        FileError error;
        const auto names = loadAlphaRange(dir, range, &error);
        if (!error.path.empty()) throw DataError(error.message());
        printNames(
            out, names, o.json,
            std::string("alphabetical ") + alphaRanges()[static_cast<size_t>(range)].caption);
        return QueryOk;
    }
    if (which != "song" && which != "pictures")
        throw UsageError("unknown list \"" + o.positional[1] +
                         "\"; the lists are: alphabetical RANGE, song, pictures");
    FileError error;
    if (!loadSpeciesIndex(state, &error)) throw DataError(error.message());
    const SpeciesList list = which == "song" ? songList(state) : pictureList(state);
    if (list.error) throw DataError(list.error->message());
    printNames(out, list.names, o.json, which);
    return QueryOk;
}

int commandShow(const Options& o, const std::string& dir, std::ostream& out, const Warn& warn) {
    if (o.positional.size() != 2) throw UsageError("usage: featherly-query show NAME");
    AppState state;
    prepare(state, o, dir, warn);
    const std::string wanted = lower(trimmed(o.positional[1]));
    int number = 0;
    for (size_t i = 0; i < state.speciesIndex.size() && !number; ++i) {
        if (!indexEntry(state, static_cast<int>(i) + 1)) continue;  // a refused entry
        const std::string& n = state.speciesIndex[i].indexName;
        if (lower(trimmed(n)) == wanted || lower(naturalName(n)) == wanted)
            number = static_cast<int>(i) + 1;
    }
    if (!number)
        throw UsageError(
            "no species is named \"" + o.positional[1] +
            "\"; give its English name (\"Blue Jay\") or its index name (\"Jay, Blue\"); "
            "'featherly-query list alphabetical RANGE' lists them\n");
    const SpeciesIndexRecord& entry = *indexEntry(state, number);
    FileError error;
    auto picture = readPictureSound(dir, entry.dataRecord, &error);
    if (!picture) throw DataError(error.message());
    auto info = readSpeciesInfo(dir, entry.dataRecord, &error);
    if (!info) throw DataError(error.message());
    const PageLookup page = readPageRecord(dir, entry.dataRecord);
    if (page.error) throw DataError(page.error->message());

    const std::string title = naturalName(entry.indexName);
    const std::string family = familyName(entry.familyCode, entry.subfamilyCode);
    const std::string size = sizeText(info->minSize, info->maxSize, state.useInches).value_or("");
    const auto lines = statusLines(state.regionStatus[static_cast<size_t>(entry.dataRecord)]);
    std::vector<std::string> captions;
    for (int n = 1; n <= std::min<int>(picture->pictureCount, 3); ++n)
        captions.push_back(pictureCaption(trimmed(picture->picture(n))).value_or(""));
    const std::string pageText = trimmedRight(pageReferenceText(page.page, state.referenceBook));
    const std::string account = withUnixLines(trimmedRight(info->infoText));
    if (o.json) {
        out << "{\"name\": " << jsonString(title)
            << ", \"indexName\": " << jsonString(trimmed(entry.indexName))
            << ", \"family\": " << jsonString(family) << ", \"size\": " << jsonString(size)
            << ", \"region\": " << jsonString(state.regionName) << ", \"status\": [";
        for (size_t i = 0; i < 3; ++i) out << (i ? ", " : "") << jsonString(lines[i]);
        out << "], \"pictures\": [";
        for (size_t i = 0; i < captions.size(); ++i)
            out << (i ? ", " : "") << jsonString(captions[i]);
        out << "], \"recording\": " << (picture->hasRecording() ? "true" : "false")
            << ", \"page\": " << jsonString(pageText) << ", \"account\": " << jsonString(account)
            << "}\n";
        return QueryOk;
    }
    out << latin1ToUtf8(title) << '\n'
        << "Family: " << family << '\n'
        << "Size:  " << size << '\n'
        << "Status and Abundance (" << latin1ToUtf8(state.regionName) << "):\n";
    for (const auto& l : lines)
        if (!l.empty()) out << "  " << l << '\n';
    for (const auto& c : captions) out << "Picture: " << c << '\n';
    if (picture->hasRecording()) out << "Song: " << trimmed(picture->soundCode) << ".wav\n";
    out << "Reference:" << pageText << '\n' << '\n' << latin1ToUtf8(account) << '\n';
    return QueryOk;
}

}  // namespace

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char ch : latin1ToUtf8(text)) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

std::string terminalText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto escape = [&out](unsigned c) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) {
            escape(c);
        } else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
            escape(next);  // a C1 control character, which terminals also obey
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int runQuery(const std::vector<std::string>& args, const std::string& programDirectory,
             std::ostream& realOut, std::ostream& realErr) {
    // Everything goes to the terminal through terminalText, so no byte of a data file or an
    // argument can drive the terminal; JSON escapes for itself and passes through as it is.
    std::ostringstream out, err;
    bool json = false;
    const auto flush = [&](int status) {
        realOut << (json ? out.str() : terminalText(out.str()));
        realErr << terminalText(err.str());
        return status;
    };
    const Warn warn = [&err](const std::string& message) {
        err << "featherly-query: warning: " << message << '\n';
    };
    const auto run = [&]() -> int {
        try {
            const Options o = parse(args);
            json = o.json;
            if (o.positional.empty()) {
                (o.help ? static_cast<std::ostream&>(out) : err) << UsageText;
                return o.help ? QueryOk : QueryUsageError;
            }
            if (o.help) {
                out << UsageText;
                return QueryOk;
            }
            const std::string& command = o.positional[0];
            if (command == "groups") return commandGroups(o, out);
            if (command == "marks") return commandMarks(o, out);
            if (command == "search") return commandSearch(o, programDirectory, out, warn);
            if (command == "list") return commandList(o, programDirectory, out);
            if (command == "show") return commandShow(o, programDirectory, out, warn);
            throw UsageError("unknown command \"" + command + "\"\n" + UsageText);
        } catch (const UsageError& e) {
            err << "featherly-query: " << e.message << (e.message.back() == '\n' ? "" : "\n");
            return QueryUsageError;
        } catch (const DataError& e) {
            err << "featherly-query: " << e.message << '\n';
            return QueryDataError;
        }
    };
    return flush(run());
}

}  // namespace featherly
