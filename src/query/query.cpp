/*
 * Runs one featherly-query command from its words to its exit status. runQuery catches all output
 * in memory and hands the words to runCommand, which parses them, refuses options that do not fit
 * the command and calls one command function. Each command checks its own words first, then fills
 * a fresh AppState (through prepare, where region and saved options matter), asks the search, map,
 * learn or compare modules for the result and prints it as text or JSON. Faults travel as
 * UsageError or DataError and become a message and a status in runCommand. Data texts in Latin-1
 * are turned into UTF-8 at the point of printing.
 */
#include "query/query.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "app/settings.h"
#include "browse/alpharanges.h"
#include "compare/comparison.h"
#include "core/bytes.h"
#include "core/json.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/state.h"
#include "core/text.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/markchoice.h"
#include "fieldmarks/nearentries.h"
#include "fieldmarks/vocabulary.h"
#include "learn/checklist.h"
#include "learn/targets.h"
#include "log/taxonomy.h"
#include "map/rangelook.h"
#include "map/regionmap.h"
#include "query/drawing.h"
#include "query/logcommand.h"
#include "query/options.h"
#include "regions/regionstatus.h"
#include "regions/regiontable.h"
#include "regions/seasondates.h"
#include "search/catalogue.h"
#include "search/closematches.h"
#include "search/engine.h"
#include "search/formernames.h"
#include "search/rankedmatches.h"
#include "search/speciesview.h"
#include "search/startup.h"
#include "search/texts.h"

namespace featherly {

namespace {

// The length limit is what makes std::stoi usable on the result: at most five digits, so 99999 at
// the highest, which cannot overflow. A sign, a space or an empty word is refused, and "100000" is
// no number here, so callers that also take names go on to look it up as one. Check this before
// each std::stoi on user input, which would otherwise throw an exception that runCommand does not
// catch.
bool isNumber(const std::string& s) {
    return !s.empty() && s.size() < 6 && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

// The command line as typed, sorted into fields but not yet checked: numbers, dates and names are
// still strings, and each command checks those it uses. An empty optional means the option was not
// given, which differs from one given with an empty value.
struct Options {
    // The command's own name is positional[0], so a command with one argument expects a size of 2.
    std::vector<std::string> positional;
    std::vector<std::string> marks;
    std::optional<std::string> region, custom, seasons, units, book, output, width, date, top, list,
        group;
    bool vagrants = false, veryRare = false, json = false, help = false, closest = false,
         ranked = false;
};

// A fault in what the user typed. runCommand turns it into QueryUsageError. The message may end in
// a newline, as the long ones with a table do, but it must not be empty, because its last
// character is looked at when it is printed.
class UsageError {
public:
    explicit UsageError(std::string m) : message(std::move(m)) {}
    std::string message;
};

// A fault of a file, of the drawing module or of writing the output, when the words typed were
// acceptable. runCommand turns it into QueryDataError and adds the newline itself.
class DataError {
public:
    explicit DataError(std::string m) : message(std::move(m)) {}
    std::string message;
};

// The first list holds the options that stand alone, the second those that take a value. A new
// option has to be entered here and copied in optionsOf: without the entry the parser refuses it,
// and without the copy no command sees it. The log commands have their own table, LogOptions.
const OptionTable QueryOptions = {
    {"--help", "-h", "--json", "--vagrants", "--very-rare", "--closest", "--ranked"},
    {"--mark", "--region", "--custom", "--seasons", "--units", "--book", "--output", "--width",
     "--date", "--top", "--list", "--group"}};

// An option given twice counts with its last value, so "--region Ontario --region Texas" means
// Texas. --mark is the exception: all its values are kept, in the order given.
Options optionsOf(const CommandLine& line) {
    Options o;
    o.positional = line.positional;
    o.marks = line.all("--mark");
    o.region = line.value("--region");
    o.custom = line.value("--custom");
    o.seasons = line.value("--seasons");
    o.units = line.value("--units");
    o.book = line.value("--book");
    o.output = line.value("--output");
    o.width = line.value("--width");
    o.help = line.has("--help") || line.has("-h");
    o.json = line.json();
    o.vagrants = line.has("--vagrants");
    o.veryRare = line.has("--very-rare");
    o.closest = line.has("--closest");
    o.ranked = line.has("--ranked");
    o.date = line.value("--date");
    o.top = line.value("--top");
    o.list = line.value("--list");
    o.group = line.value("--group");
    return o;
}

// The help follows the layout help2man reads into a man page: the usage line, the commands
// and the options each a term and its text, the examples one a line.
const char* UsageText =
    "Usage: featherly-query COMMAND [ARGUMENT]... [OPTION]...\n"
    "Identify and look up the birds of Canada and the United States from the command line,\n"
    "with Featherly's data set.\n"
    "\n"
    "Commands:\n"
    "  groups                   the thirteen bird groups with their search type numbers\n"
    "  marks GROUP              the group's marks with their entries and codes\n"
    "  search GROUP             the species that show the marks chosen with --mark, one name\n"
    "                           a line, in search order; with --ranked the Best matches\n"
    "  list alphabetical RANGE  the species of an alphabetical range (\"S\", \"W-Z\")\n"
    "  list song|pictures       the ready-made lists of species with a song or a picture\n"
    "  show NAME                what the Search and Display window shows for a species (with\n"
    "                           --json also its status in every province and state); NAME\n"
    "                           may be a former name (\"Pacific-slope Flycatcher\")\n"
    "  map NAME                 the species' range map as a PNG image, the region outlined\n"
    "  compare NAME NAME...     two to six species side by side: the marks that tell them\n"
    "                           apart, then those that differ, then those they share\n"
    "  targets                  the species of the region and seasons not yet on a list of\n"
    "                           the log, commonest first (--list, --group, --date)\n"
    "  checklist                the region's checklist as a PDF (--output FILE.pdf): every\n"
    "                           species by family, its abundance in summer, migration and\n"
    "                           winter, those on a list of the log (--list) ticked\n";

// After the log commands of logcommand.cpp.
const char* UsageTail =
    "\n"
    "Options:\n"
    "  --mark 'LABEL=ENTRY'     (search) a mark you saw; one --mark for each\n"
    "  --region NAME|CODE       (search, show, map, compare, log) the province, state or area\n"
    "  --custom FILE.lst        (search) a custom region list as the region\n"
    "  --seasons S,M,W          (search) of summer, migrating and winter, the seasons to search\n"
    "  --vagrants               (search) vagrants too\n"
    "  --very-rare              (search) very rare species too\n"
    "  --closest                (search) when fewer than five match, the close matches after\n"
    "                           \"Also consider:\", each with its reason\n"
    "  --ranked                 (search) instead, the Best matches: every species of the group\n"
    "                           by how well it fits and how likely it is, with its rank, share\n"
    "                           in percent and the marks that do not agree\n"
    "  --top N                  (search --ranked) the first N of them (10 unless given)\n"
    "  --units inches|centimetres\n"
    "                           (show, compare) the units of lengths\n"
    "  --book 1..5              (show) the reference book whose page is shown\n"
    "  --output FILE            (map, checklist) the PNG image or the PDF to write\n"
    "  --width N                (map) the image's width in pixels (800 unless given)\n"
    "  --date YYYY-MM-DD        (search, targets, log add) the day of the sighting; a search\n"
    "                           and targets take the seasons of that month in the region in\n"
    "                           place of --seasons (and targets the year of --list year)\n"
    "  --list life|year|region  (targets) the list the targets are missing from: the life\n"
    "                           list (the default), this year's, or the sightings made in\n"
    "                           the region (a custom list: the life list)\n"
    "  --group GROUP            (targets) the species of that group only\n"
    "  --place PLACE            (log add) where it was\n"
    "  --time HH:MM             (log add) when\n"
    "  --count N|X              (log add) how many; X for present, not counted\n"
    "  --note TEXT              (log add) a note\n"
    "  --year Y                 (log list, log life) that year only\n"
    "  --species NAME           (log list) that species only\n"
    "  --spreadsheet            (log export) for a spreadsheet: formulas kept as text\n"
    "  --json                   (search, list, show, compare, targets, log list,\n"
    "                           log life) JSON output\n"
    "  --help                   show this help and exit\n"
    "  --version                show the version and exit\n"
    "\n"
    "GROUP is a group's name (\"Duck-Like Birds\", any letter case) or its number 2..14.\n"
    "Region, options, units and book default to those saved in settings.cfg.\n"
    "The log is sightings.db in $XDG_DATA_HOME/featherly (~/.local/share/featherly).\n"
    "\n"
    "Examples:\n"
    "  featherly-query search Owls --mark 'Size=Small' --region Ontario\n"
    "                           the small owls of Ontario\n"
    "  featherly-query show \"Blue Jay\" --region Texas\n"
    "                           the Blue Jay's account and its status in Texas\n"
    "  featherly-query map \"Blue Jay\" --output blue-jay.png\n"
    "                           its range map\n"
    "  featherly-query log add \"Blue Jay\" --date 2026-12-01 --place \"Back yard\"\n"
    "                           a sighting into the log\n";

// Ends in a newline, so an error message that closes with this list gets no second one in
// runCommand.
std::string groupChoices() {
    std::string s = "the groups are:\n";
    for (const GroupInfo& g : groups())
        s += "  " + std::to_string(g.searchType) + "  " + g.listText + "\n";
    return s;
}

// Digits are looked up as a search type number, anything else as the group's name. Both lookups
// give null for an unknown group, which ends here with the list of groups, so callers always get a
// real one.
const GroupInfo& resolveGroup(const std::string& name) {
    const GroupInfo* g =
        isNumber(name) ? groupBySearchType(std::stoi(name)) : groupByListText(name);
    if (!g) throw UsageError("unknown group \"" + name + "\"; " + groupChoices());
    return *g;
}

// The words that the marks command shows in brackets after a mark. For tick boxes and yes/no marks
// they already say what to answer, which is why commandMarks lists no entries for those two kinds.
// The empty string at the end is for a value outside the enum.
const char* kindName(MarkKind k) {
    switch (k) {
        case MarkKind::List:
            return "list";
        case MarkKind::Option:
            return "option";
        case MarkKind::Flag:
            return "tick box: Y";
        case MarkKind::YesNo:
            return "yes/no, Y or N";
        case MarkKind::OneOfFlags:
            return "option";
    }
    return "";
}

// Reads one "LABEL=ENTRY" against the group's vocabulary and puts the choice into the state's
// criteria. An entry's code is accepted as well as its text, so the codes printed by the marks
// command can be used. commandSearch calls this twice for each mark, first on a scratch state and
// then on the one it searches with.
void applyMark(AppState& state, const GroupInfo& group, const GroupVocabulary& v,
               const std::string& spec) {
    const MarkChoice choice = readSearchChoice(v, spec, EntryCodes::Accepted);
    if (!choice.ok()) throw UsageError(choice.error);
    applyMarkChoice(state, group.kind, choice);
}

// Where the warnings of the command being run go (a damaged settings file, say): told, but
// not a reason to stop.
std::ostream* warnings = nullptr;

// Goes to the stream runQuery has set for this run, and is dropped when none is set. Since that
// pointer is shared by the whole process, two runs of runQuery must not overlap.
void warn(const std::string& message) {
    if (warnings) *warnings << "featherly-query: warning: " << message << '\n';
}

// The one-run overrides of the saved options and region, checked before any file is read so
// that a typo is never reported as a data fault.
struct Overrides {
    // Each empty optional leaves the saved setting as it is. The three seasons are filled together
    // or not at all.
    std::optional<bool> summer, migrating, winter;
    std::optional<SizeUnit> useInches;
    std::optional<int> referenceBook;
    // Null when no --region was given, also when --custom sets the region.
    const RegionInfo* region = nullptr;
};

// Checks --seasons, --units, --book and the region options without touching a file or the state.
// Whatever is wrong is thrown, so prepare can apply the result without checking again.
Overrides checkOverrides(const Options& o) {
    Overrides v;
    if (o.seasons) {
        // Catches a value of nothing but commas and spaces, such as "" or ", ,". The loop below
        // skips empty items and would otherwise leave all three seasons off.
        if (o.seasons->find_first_not_of(", ") == std::string::npos)
            throw UsageError(
                "--seasons needs at least one season; the seasons are: summer, migrating, winter");
        // All three start as off, so the list given replaces the saved seasons instead of adding
        // to them: "--seasons winter" also turns summer and migrating off.
        v.summer = v.migrating = v.winter = false;
        std::stringstream list(*o.seasons);
        std::string season;
        // Items are trimmed and compared in lower case, and empty ones are passed over: "Summer,,
        // winter" gives summer and winter on, migrating off.
        while (std::getline(list, season, ',')) {
            season = lowerCase(trimmed(season));
            if (season == "summer")
                v.summer = true;
            else if (season == "migrating")
                v.migrating = true;
            else if (season == "winter")
                v.winter = true;
            else if (!season.empty())
                throw UsageError("unknown season \"" + season +
                                 "\"; the seasons are: summer, migrating, winter");
        }
    }
    // Either spelling of centimetres is accepted, in any letter case. The message quotes the word
    // as it was typed, not the lowered copy.
    if (o.units) {
        const std::string u = lowerCase(*o.units);
        if (u == "inches")
            v.useInches = SizeUnit::Inches;
        else if (u == "centimetres" || u == "centimeters")
            v.useInches = SizeUnit::Centimetres;
        else
            throw UsageError("unknown units \"" + *o.units +
                             "\"; the units are: inches, centimetres");
    }
    if (o.book) {
        // The order of the tests matters: isNumber has to pass before std::stoi may see the text.
        if (!isNumber(*o.book) || std::stoi(*o.book) < 1 || std::stoi(*o.book) > 5)
            throw UsageError("the book is a number 1..5, not \"" + *o.book + "\"");
        v.referenceBook = std::stoi(*o.book);
    }
    if (o.custom && o.region)
        throw UsageError("give --region or --custom, not both: each sets the region");
    if (o.region) {
        // Digits are taken as a region code, anything else as a name. If neither lookup finds a
        // region, the message lists the fixed regions with their codes.
        v.region =
            isNumber(*o.region) ? findRegion(std::stoi(*o.region)) : findRegionByName(*o.region);
        if (!v.region) {
            std::string s = "unknown region \"" + *o.region + "\"; the regions are:\n";
            for (const RegionInfo& x : fixedRegions())
                s += "  " + std::to_string(x.code) + "  " + std::string(x.name) + "\n";
            throw UsageError(s);
        }
    }
    return v;
}

// The window's start-up, then the one-run overrides. A fault of settings.cfg is told and the
// defaults apply; a missing or damaged data file, or a saved custom list that cannot be read
// (unless this run names another region), ends the command.
void prepare(AppState& state, const Options& o, const std::string& dir) {
    // Comes before the first file is read, so a mistyped option is reported even when the data
    // files are missing.
    const Overrides v = checkOverrides(o);
    // restoreSharedState gets nothing but the state, so the directory has to be in it by now.
    state.programDirectory = dir;
    const StartupResult start = restoreSharedState(state);
    const std::string settings = dataPath(dir, files::Settings);
    for (const FileError& e : start.errors) {
        // The file a fault belongs to is told by comparing paths, so `settings` must be built with
        // the same dataPath call as the path in the error. A match gives a warning and the run
        // goes on; any other path ends it.
        if (e.path != settings) throw DataError(e.message());
        warn(e.message());
    }
    // The saved custom list does not matter when --region or --custom replaces it, so its fault is
    // then passed over in silence.
    if (start.customListError && !o.region && !o.custom)
        throw DataError(start.customListError->message());
    // The tests ask whether an override was given, not whether it is true: after "--seasons
    // winter", v.summer is present and holds false, and that false has to be copied.
    if (v.summer) state.includeSummer = *v.summer;
    if (v.migrating) state.includeMigrating = *v.migrating;
    if (v.winter) state.includeWinter = *v.winter;
    // These two flags can turn a saved option on but not off; without them the saved value stands.
    if (o.vagrants) state.includeVagrants = true;
    if (o.veryRare) state.includeVeryRare = true;
    if (v.useInches) state.useInches = *v.useInches;
    if (v.referenceBook) state.referenceBook = *v.referenceBook;
    FileError error;
    if (o.custom) {
        // The status is read into the state before code and name are changed, so the three
        // describe the same region once this branch is done.
        if (!readCustomList(*o.custom, state.regionStatus, &error))
            throw DataError(error.message());
        state.regionCode = CustomRegionCode;
        // The region is named after the last part of the path: "lists/pond.lst" is shown as
        // "pond.lst". A path without a slash is taken whole.
        const auto slash = o.custom->find_last_of('/');
        state.regionName = slash == std::string::npos ? *o.custom : o.custom->substr(slash + 1);
    } else if (v.region) {
        state.regionCode = v.region->code;
        state.regionName = std::string(v.region->name);
        // The start-up filled the state for the saved region, so the status has to be loaded again
        // for the new code. Without this the output would carry the new region's name over the old
        // one's data.
        if (!loadRegionStatus(state, state.regionCode, &error)) throw DataError(error.message());
    }
}

// Prints names held in Latin-1, one a line in UTF-8 without surrounding spaces, or as one JSON
// text in which `what` says which list it is. `what` is not used in the plain form.
template <class Names>
void printNames(std::ostream& out, const Names& names, bool json, const std::string& what) {
    if (!json) {
        for (const auto& n : names) out << latin1ToUtf8(trimmed(n)) << '\n';
        return;
    }
    out << namesJson(names, what) << '\n';
}

// The close matches after the exact list: "Also consider:" and one "NAME<tab>REASON" a line,
// or, in JSON, the members of the "close" array.
void printCloseMatches(std::ostream& out, const AppState& state,
                       const std::vector<CloseMatch>& close) {
    // Without close matches not even the heading is printed, so the output is then the same as
    // that of a search without --closest.
    if (close.empty()) return;
    out << "Also consider:\n";
    for (const CloseMatch& c : close)
        out << latin1ToUtf8(trimmed(indexName(state, c.species))) << '\t' << latin1ToUtf8(c.why)
            << '\n';
}

// Needs no state and no data directory, so it works whatever condition the data files are in.
int commandGroups(const Options& o, std::ostream& out) {
    if (o.positional.size() != 1) throw UsageError("usage: featherly-query groups");
    for (const GroupInfo& g : groups()) out << g.searchType << '\t' << g.listText << '\n';
    return QueryOk;
}

// Prints each mark with its criterion number and kind, then its entries as code, tab and text.
// Like commandGroups it takes its words from the vocabulary in the program and opens no data file
// here.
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

// The line of one Best match: rank, name, share and the marks that do not agree in full,
// "1<TAB>Cardinal, Northern<TAB>62%<TAB>Family: Finches (record: none given)".
std::string rankedLine(const AppState& state, size_t rank, const RankedMatch& m) {
    // The whole line is put together in Latin-1 and converted once at the end. Converting a part
    // earlier would encode its accented letters twice.
    std::string line = std::to_string(rank) + '\t' + trimmed(indexName(state, m.species)) + '\t' +
                       std::to_string(m.score) + "%\t";
    std::string marks;
    for (const MarkAgreement& a : m.marks) {
        // Marks that agree in full are left out, so a species that fits every mark has an empty
        // last column after its tab.
        if (a.agreement == Agreement::Yes) continue;
        marks += (marks.empty() ? "" : "; ") + a.label + ": " + a.chosen +
                 (a.agreement == Agreement::Near ? " (near: " : " (record: ") + a.record + ")";
    }
    return latin1ToUtf8(line + marks);
}

// The month of --date, which stands instead of --seasons; none without --date.
std::optional<int> dateMonthOption(const Options& o) {
    if (!o.date) return std::nullopt;
    if (o.seasons) throw UsageError("give --seasons or --date, not both: each sets the seasons");
    const std::optional<int> month = monthOfDate(*o.date);
    if (!month)
        throw UsageError("--date takes a date of the calendar, YYYY-MM-DD, not \"" + *o.date +
                         "\"");
    return month;
}

// Prints the exact matches, the close matches after them if asked for, or the Best matches
// instead. The order is fixed: check all words, prepare the region, settle the seasons, load the
// group, apply the marks, search.
int commandSearch(const Options& o, const std::string& dir, std::ostream& out) {
    if (o.positional.size() != 2)
        throw UsageError("usage: featherly-query search GROUP [--mark 'LABEL=ENTRY']...");
    const GroupInfo& g = resolveGroup(o.positional[1]);
    const GroupVocabulary* v = vocabulary(g.searchType);
    {
        // Bad input is told before any file is read, so a typo is never reported as a data fault.
        AppState check;
        // No group has been loaded into this scratch state, so its number of criteria is set by
        // hand from the kind of record the group uses. The state is thrown away at the end of the
        // block; what counts is that a wrong mark throws here.
        check.criteriaCount =
            static_cast<int>(g.kind == RecordKind::Songbird ? SongbirdMarkRecord::MarkCount
                                                            : FieldMarkRecord::MarkCount);
        for (const std::string& m : o.marks) applyMark(check, g, *v, m);
    }
    const std::optional<int> month = dateMonthOption(o);
    size_t top = 10;
    if (o.top) {
        // Without --ranked there is no ranking to cut off, so --top is refused instead of being
        // ignored.
        if (!o.ranked) throw UsageError("--top belongs to --ranked");
        if (!isNumber(*o.top) || std::stoi(*o.top) < 1 || std::stoi(*o.top) > SpeciesCount)
            throw UsageError("--top takes a number of species from 1 to " +
                             std::to_string(SpeciesCount));
        top = static_cast<size_t>(std::stoi(*o.top));
    }
    AppState state;
    prepare(state, o, dir);
    state.programDirectory = dir;
    // Has to follow prepare, because the seasons of a month depend on the region code that prepare
    // settles. All three seasons are overwritten, whatever the settings hold.
    if (month) {
        FileError error;
        const auto table = loadSeasonDates(dir, &error);
        if (!table) throw DataError(error.message());
        const SeasonSet seasons = table->seasonsOf(state.regionCode, *month);
        state.includeSummer = seasons.summer;
        state.includeMigrating = seasons.migrating;
        state.includeWinter = seasons.winter;
    }
    if (FileError error; !loadGroup(state, g, &error)) throw DataError(error.message());
    // The second pass over the marks, now into the state that runSearch reads. The words have
    // passed the same check above.
    for (const std::string& m : o.marks) applyMark(state, g, *v, m);
    const auto found = runSearch(state);
    // Works from the result of the exact search, so it must come after it. Without --closest the
    // list stays empty and printCloseMatches prints nothing.
    const auto close = o.closest ? closeMatches(state, *v, found) : std::vector<CloseMatch>{};
    std::vector<RankedMatch> ranked;
    if (o.ranked) {
        FileError error;
        // The near entries are read for --ranked alone, so a fault in that file does not stop an
        // ordinary search.
        const auto near = loadNearEntries(dir, &error);
        if (!near) throw DataError(error.message());
        ranked = rankedMatches(state, *v, *near, optionSeasons(state));
    }
    if (o.json) {
        // A null pointer says that the option was not given, while a pointer to an empty list says
        // that it was and found nothing. The ranking is passed whole, with `top` beside it.
        out << searchJson(state, g.searchType, found, o.closest ? &close : nullptr,
                          o.ranked ? &ranked : nullptr, top)
            << '\n';
        return QueryOk;
    }
    // As text the ranking stands in place of the exact list, and close matches are not printed
    // even if --closest was given too. The JSON above carries both.
    if (o.ranked) {
        for (size_t i = 0; i < ranked.size() && i < top; ++i)
            out << rankedLine(state, i + 1, ranked[i]) << '\n';
        return QueryOk;
    }
    // False for JSON, since that case has returned above with its own layout.
    printNames(out, indexNames(state, found), false, g.listText);
    printCloseMatches(out, state, close);
    return QueryOk;
}

int commandList(const Options& o, const std::string& dir, std::ostream& out) {
    if (o.positional.size() < 2)
        throw UsageError("usage: featherly-query list alphabetical RANGE | song | pictures");
    const std::string which = lowerCase(o.positional[1]);
    AppState state;
    // The directory is set without prepare: these lists do not depend on region, seasons or units,
    // so settings.cfg is not read and its faults cannot get in the way.
    state.programDirectory = dir;
    if (which == "alphabetical") {
        if (o.positional.size() != 3)
            throw UsageError("usage: featherly-query list alphabetical RANGE");
        const int range = alphaRangeByCaption(o.positional[2]);
        // A negative number means that no range has this caption. Past this test the value is an
        // index into alphaRanges().
        if (range < 0) {
            std::string s = "unknown range \"" + o.positional[2] + "\"; the ranges are:";
            for (const AlphaRange& r : alphaRanges()) s += std::string(" ") + r.caption;
            throw UsageError(s + "\n");
        }
        FileError error;
        const auto names = loadAlphaRange(dir, range, &error);
        // The names come back as a plain list that cannot itself show a failure, so the error's
        // path is what tells one: it stays empty when the reading went well.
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
    // Both lists work from the species index, which therefore has to be loaded first. Each brings
    // its own error along, tested on the next line.
    const SpeciesList list = which == "song" ? songList(state) : pictureList(state);
    if (list.error) throw DataError(list.error->message());
    printNames(out, indexNames(state, list.species), o.json, which);
    return QueryOk;
}

// The speciesNumber of the species named `name`, by its English, its index or a former name.
int speciesNamed(const AppState& state, const std::string& name) {
    if (const int number = findSpecies(state, name)) return number;
    throw UsageError("no species is named \"" + name +
                     "\"; give its English name (\"Blue Jay\"), its index name (\"Jay, Blue\") "
                     "or a former name (\"Gray Jay\"); 'featherly-query list alphabetical RANGE' "
                     "lists them\n");
}

// The drawing module, loaded by the first command that draws, after its files were read.
const Drawing& loadedDrawing() {
    std::string problem;
    const Drawing* drawing = drawingModule(&problem);
    if (!drawing) throw DataError(problem);
    return *drawing;
}

// Draws the range map of one species into a PNG file and prints the file's name and size. The
// picture is finished in memory before the output file is touched, so a failure on the way leaves
// a file of that name as it was.
int commandMap(const Options& o, const std::string& dir, std::ostream& out) {
    const char* usage = "usage: featherly-query map NAME --output FILE.png [--width N]";
    if (o.positional.size() != 2 || !o.output || o.output->empty()) throw UsageError(usage);
    int width = 800;
    if (o.width) {
        // Both ends are allowed: 100 and 8000 pass, 99 and 8001 do not. The isNumber test must
        // stay first because of std::stoi.
        if (!isNumber(*o.width) || std::stoi(*o.width) < 100 || std::stoi(*o.width) > 8000)
            throw UsageError("--width must be a number of pixels from 100 to 8000");
        width = std::stoi(*o.width);
    }
    AppState state;
    prepare(state, o, dir);
    const int number = speciesNamed(state, o.positional[1]);
    const SpeciesId species = speciesAt(state, number);
    FileError error;
    const auto map = readMapFile(dataPath(dir, MapFileName), &error);
    if (!map) throw DataError(error.message());
    SpeciesRange range;
    if (!readSpeciesRange(dir, species.dataRecord(), range, &error))
        throw DataError(error.message());
    const Drawing& drawing = loadedDrawing();
    // A region code from MapRegionCount up has no region of its own on the map and is passed to
    // the drawing as -1.
    const int currentRegion = state.regionCode < MapRegionCount ? state.regionCode : -1;
    std::string png;
    int height = 0;
    // The width is given; the height is worked out by the drawing module and comes back through
    // the last argument, for the line printed at the end.
    if (!drawing.mapPng(*map, range, width, englishName(state, species), currentRegion, png,
                        height))
        throw DataError("cannot make the PNG image for " + *o.output);
    FileError writeError;
    if (!writeFileAtomically(*o.output, png, &writeError))
        throw DataError(writeError.path + ": cannot be written (" + writeError.reason + ")");
    out << *o.output << ": " << width << " x " << height << '\n';
    return QueryOk;
}

// Resolves the names to species, compares them in the current region and prints the rows in three
// sections. The cells of a row stand in the order of the names in the first line.
int commandCompare(const Options& o, const std::string& dir, std::ostream& out) {
    const char* usage = "usage: featherly-query compare NAME NAME [NAME...] (two to six species)";
    // The 1 stands for the command word, which is counted among the positional words.
    if (o.positional.size() < 1 + MinCompared || o.positional.size() > 1 + MaxCompared)
        throw UsageError(usage);
    AppState state;
    prepare(state, o, dir);
    ComparedSpecies species;
    for (size_t i = 1; i < o.positional.size(); ++i)
        if (!species.add(speciesAt(state, speciesNamed(state, o.positional[i]))))
            throw UsageError("\"" + o.positional[i] + "\" names a species already compared");
    const Comparison c = compareSpecies(state, species.species());
    // Stops at the first error, if there is one; nothing has been printed by then.
    for (const FileError& e : c.errors) throw DataError(e.message());
    if (o.json) {
        out << comparisonJson(state, c) << '\n';
        return QueryOk;
    }
    out << "Compared in " << latin1ToUtf8(state.regionName) << ":";
    for (size_t i = 0; i < c.columns.size(); ++i)
        out << (i ? " | " : " ") << latin1ToUtf8(c.columns[i].view.name);
    out << '\n';
    // The rows are gone through once for each kind, which groups them under headings while keeping
    // their order within a kind. A kind without rows gets no heading.
    for (CompareKind kind : {CompareKind::TellsApart, CompareKind::Differs, CompareKind::Same}) {
        if (!c.count(kind)) continue;
        out << '\n' << compareKindCaption(kind) << ":\n";
        for (const CompareRow& row : c.rows) {
            if (row.kind != kind) continue;
            out << "  " << latin1ToUtf8(row.title) << ": ";
            // What all share is said once.
            const size_t shown = kind == CompareKind::Same ? 1 : row.cells.size();
            for (size_t i = 0; i < shown; ++i)
                out << (i ? " | " : "") << latin1ToUtf8(row.cells[i].text());
            out << '\n';
        }
    }
    if (c.noMarkTellsApart) out << '\n' << NoMarkTellsApartText << '\n';
    return QueryOk;
}

int commandShow(const Options& o, const std::string& dir, std::ostream& out) {
    if (o.positional.size() != 2) throw UsageError("usage: featherly-query show NAME");
    AppState state;
    prepare(state, o, dir);
    const int number = speciesNamed(state, o.positional[1]);
    // The number comes from speciesNamed and so belongs to an existing species, which is what lets
    // the result be used without a test.
    const SpeciesView view = *describeEntry(state, number);
    // A fault in any part of the view ends the command, so an account is never printed with a
    // piece silently missing.
    for (const FileError& e : view.errors()) throw DataError(e.message());

    const std::string& title = view.name;
    const std::string& family = view.family;
    const std::string size = view.size.value_or("");
    const auto& lines = view.status;
    std::vector<std::string> captions;
    // A picture without a caption still gets its line, with nothing after "Picture: ", so the
    // number of lines equals the number of pictures.
    for (const SpeciesPicture& p : view.pictures) captions.push_back(p.caption.value_or(""));
    const std::string& pageText = view.pageText;
    const std::string account = withUnixLines(view.account);
    const std::vector<std::string> former = formerNamesOf(state, view.species.dataRecord());
    if (o.json) {
        FileError error;
        // The JSON form can still fail here: it also gives the status in the other provinces and
        // states, and reports its own error if it cannot be made.
        const auto json = speciesJson(state, view, former, &error);
        if (!json) throw DataError(error.message());
        out << *json << '\n';
        return QueryOk;
    }
    out << latin1ToUtf8(title) << '\n';
    if (!former.empty()) {
        out << "Formerly:";
        for (size_t i = 0; i < former.size(); ++i) out << (i ? "; " : " ") << former[i];
        out << '\n';
    }
    out << "Family: " << family << '\n'
        << "Size:  " << size << '\n'
        << "Status and Abundance (" << latin1ToUtf8(state.regionName) << "):\n";
    // The status has empty lines in places; they are left out so that no bare indents are printed.
    for (const auto& l : lines)
        if (!l.empty()) out << "  " << l << '\n';
    for (const auto& c : captions) out << "Picture: " << c << '\n';
    // The sound files are synthesised from a pattern, and a user must not take one for a
    // recording of the bird.
    if (view.hasRecording) out << "Song: " << view.recordingFile << " (" << SongSketchNote << ")\n";
    out << "Reference:" << pageText << '\n' << '\n' << latin1ToUtf8(account) << '\n';
    return QueryOk;
}

// The words for the "likelihood" member of the targets JSON. Very rare species and vagrants share
// one value and so one word. None leaves the switch and falls to the return at the end.
const char* likelihoodWord(Likelihood l) {
    switch (l) {
        case Likelihood::Common:
            return "common";
        case Likelihood::Uncommon:
            return "uncommon";
        case Likelihood::Rare:
            return "rare";
        case Likelihood::VeryRareOrVagrant:
            return "very rare";
        case Likelihood::None:
            break;
    }
    return "none";
}

// Without --list the life list is meant. The word is trimmed and compared in lower case, so "
// Year" is accepted; an unknown one is quoted as it was typed.
TargetList listOption(const Options& o) {
    const auto chosen =
        o.list ? targetListByName(lowerCase(trimmed(*o.list))) : std::optional(TargetList::Life);
    if (!chosen)
        throw UsageError("unknown list \"" + *o.list + "\"; the lists are: life, year, region");
    return *chosen;
}

// The list of the log the targets are missing from, or the checklist's ticks come from; the
// year list is the year of --date, else of today.
struct LoggedList {
    // Stays empty when nothing is logged and there is no taxa file, so a lookup in it has to allow
    // for finding nothing.
    Taxonomy taxonomy;
    SeenSpecies seen;
    // Filled whichever list is chosen, though the year list is the one whose name shows it.
    int year = 0;
};

// Call it after prepare, since the state's region code decides which sightings count for the
// region list.
LoggedList loggedList(const Options& o, const std::string& dir, const AppState& state,
                      TargetList list) {
    LoggedList l;
    if (o.date) {
        // Relies on the date having been checked: commandTargets has put it through
        // dateMonthOption, and runCommand refuses --date for the checklist. The first four
        // characters are then the year, 2026 for "2026-12-01".
        l.year = std::stoi(o.date->substr(0, 4));
    } else {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_year counts from 1900, so 126 stands for 2026. Local time is used, so the year
        // changes at the user's own midnight.
        l.year = local.tm_year + 1900;
    }
    FileError logError;
    const auto logged = readLoggedSightings(dir, {}, &logError);
    if (!logged) throw DataError(logError.message());
    const std::vector<Sighting>& sightings = *logged;
    // With an empty log the taxa file may be missing, and the command goes on with an empty
    // taxonomy. As soon as there is a sighting the file is needed, and the load below reports it
    // if it is not there.
    if (!sightings.empty() || std::filesystem::exists(dataPath(dir, files::Taxa))) {
        FileError error;
        auto t = Taxonomy::load(dataPath(dir, files::Taxa), &error);
        if (!t) throw DataError(error.message());
        l.taxonomy = std::move(*t);
    }
    l.seen = seenSpecies(sightings, l.taxonomy, list, l.year, state.regionCode);
    return l;
}

// The species of the region and seasons not yet on the chosen list, commonest first.
int commandTargets(const Options& o, const std::string& dir, std::ostream& out) {
    if (o.positional.size() != 1)
        throw UsageError(
            "usage: featherly-query targets [--region R] [--seasons S|--date D] "
            "[--list life|year|region] [--group G] [--json]");
    const TargetList list = listOption(o);
    const std::optional<int> month = dateMonthOption(o);
    const GroupInfo* group = o.group ? &resolveGroup(*o.group) : nullptr;
    AppState state;
    prepare(state, o, dir);
    // Taken after prepare, so --seasons is already in it. A month from --date then replaces the
    // set as a whole; the state's own season options stay as they are.
    SeasonSet seasons = optionSeasons(state);
    if (month) {
        FileError error;
        const auto table = loadSeasonDates(dir, &error);
        if (!table) throw DataError(error.message());
        seasons = table->seasonsOf(state.regionCode, *month);
    }
    const LoggedList logged = loggedList(o, dir, state, list);
    // These two refer into `logged`, which has to live as long as they are used.
    const Taxonomy& taxonomy = logged.taxonomy;
    const SeenSpecies& seen = logged.seen;
    const int year = logged.year;
    // No value means that no group was asked for, and targetsOf then gets a null pointer. An empty
    // set would mean something else: a group without any species.
    std::optional<std::set<SpeciesId>> members;
    if (group) {
        FileError error;
        members = groupSpecies(state, group->searchType, &error);
        if (!members) throw DataError(error.message());
    }
    const auto targets = targetsOf(state, taxonomy, seasons, seen, members ? &*members : nullptr);
    if (o.json) {
        // The JSON is written by hand. Texts from the data are Latin-1 and go through
        // jsonStringLatin1, the program's own words through jsonString; mixing the two up would
        // garble accented letters.
        out << "{\"region\": " << jsonStringLatin1(state.regionName)
            << ", \"seasons\": " << jsonString(seasonWords(seasons))
            << ", \"list\": " << jsonString(targetListName(list));
        if (list == TargetList::Year) out << ", \"year\": " << year;
        out << ", \"count\": " << targets.size() << ", \"targets\": [";
        for (size_t i = 0; i < targets.size(); ++i) {
            const Target& t = targets[i];
            // The taxonomy may not hold the species, above all when it is empty because nothing is
            // logged. The code is then written as an empty string, so the member is there for
            // every target.
            const Taxon* taxon = taxonomy.byDataRecord(t.species.dataRecord());
            out << (i ? ",\n " : "") << "{\"data_record\": " << t.species.dataRecord()
                << ", \"code\": " << jsonString(taxon ? taxon->code : "")
                << ", \"english_name\": " << jsonStringLatin1(t.name)
                << ", \"family\": " << jsonStringLatin1(t.family)
                << ", \"likelihood\": " << jsonString(likelihoodWord(t.occurrence.likelihood))
                << ", \"status\": [";
            // A flag and not the index decides on the comma, because empty lines are skipped: with
            // the lines "", "a" and "b" the index would put a comma before "a".
            bool first = true;
            for (const std::string& line : t.status) {
                if (line.empty()) continue;
                out << (first ? "" : ", ") << jsonStringLatin1(line);
                first = false;
            }
            out << "]}";
        }
        out << "]}\n";
        return QueryOk;
    }
    out << "Targets in " << latin1ToUtf8(state.regionName) << " (" << seasonWords(seasons)
        << ") not on the " << targetListName(list) << " list:\n";
    size_t n = 0;
    for (const Target& t : targets) {
        // The status lines are joined with "; " into one column, so each target stays on one line
        // with four columns: number, name, status and family.
        std::string status;
        for (const std::string& line : t.status)
            if (!line.empty()) status += (status.empty() ? "" : "; ") + trimmed(line);
        out << ++n << '\t' << latin1ToUtf8(t.name) << '\t' << latin1ToUtf8(status) << '\t'
            << latin1ToUtf8(t.family) << '\n';
    }
    out << targets.size() << " species\n";
    return QueryOk;
}

// The region's checklist as a PDF of Letter pages, ticked from the chosen list.
int commandChecklist(const Options& o, const std::string& dir, std::ostream& out) {
    if (o.positional.size() != 1 || !o.output)
        throw UsageError(
            "usage: featherly-query checklist --output FILE.pdf [--region R] "
            "[--list life|year|region]");
    const TargetList list = listOption(o);
    AppState state;
    prepare(state, o, dir);
    const LoggedList logged = loggedList(o, dir, state, list);
    const Checklist checklist = checklistOf(state, logged.taxonomy, logged.seen);
    // The wording for the PDF of where the ticks come from, such as "the 2026 list" for the year
    // list. For the region list the region's name is used if it is a fixed region; with a custom
    // list it stays "the life list", as the help says.
    std::string listName = "the life list";
    if (list == TargetList::Year) listName = "the " + std::to_string(logged.year) + " list";
    if (list == TargetList::Region && findRegion(state.regionCode))
        listName = "the " + state.regionName + " list";
    const Drawing& drawing = loadedDrawing();
    int pages = 0;
    // The number of pages comes back through the last argument and is used in the line printed at
    // the end.
    const std::string pdf = drawing.checklistPdf(checklist, state.regionName, listName, pages);
    FileError error;
    if (!writeFileAtomically(*o.output, pdf, &error))
        throw DataError(error.path + ": cannot be written (" + error.reason + ")");
    out << "wrote " << checklist.speciesCount() << " species of " << latin1ToUtf8(state.regionName)
        << " on " << pages << (pages == 1 ? " page" : " pages") << " to " << *o.output << "\n";
    return QueryOk;
}

}  // namespace

// Parses the words, sends them to the log commands or to one of the functions above, and turns
// thrown errors into a message on `err` and a status. `json` is set as soon as the words are
// parsed, so the caller knows the form of the output however the command ends.
static int runCommand(const std::vector<std::string>& args, const std::string& programDirectory,
                      std::ostream& out, std::ostream& err, bool& json) {
    // "log" must be the very first word, because it decides which option table the parser uses.
    // After an option, as in "--json log", it is read with the other table and ends as an unknown
    // command.
    const bool log = !args.empty() && args[0] == "log";
    std::string problem;
    // For the log commands reading starts after "log", so their positional words begin with the
    // subcommand; for the others word 0 is the command itself.
    const auto line =
        parseCommandLine(args, log ? 1 : 0, log ? LogOptions : QueryOptions, &problem);
    if (!line) {
        err << "featherly-query: " << problem << '\n';
        return QueryUsageError;
    }
    json = line->json();
    // Stands outside the try block: the two error classes are private to this source file, so the
    // log commands report their own faults and return their own status.
    if (log) return runLogCommand(*line, programDirectory, out, err);
    try {
        const Options o = optionsOf(*line);
        if (o.positional.empty()) {
            (o.help ? out : err) << UsageText << LogUsageText << UsageTail;
            return o.help ? QueryOk : QueryUsageError;
        }
        if (o.help) {
            out << UsageText << LogUsageText << UsageTail;
            return QueryOk;
        }
        const std::string& command = o.positional[0];
        // An option that the command would not read is refused here instead of being dropped in
        // silence, which could make a wrong answer look right. An option that gains a further
        // command needs its test widened.
        if (o.closest && command != "search")
            throw UsageError("--closest belongs to the search command");
        if ((o.ranked || o.top) && command != "search")
            throw UsageError("--ranked and --top belong to the search command");
        if (o.date && command != "search" && command != "targets")
            throw UsageError("--date belongs to the search and targets commands");
        if (o.list && command != "targets" && command != "checklist")
            throw UsageError("--list belongs to the targets and checklist commands");
        if (o.group && command != "targets")
            throw UsageError("--group belongs to the targets command");
        if (command == "groups") return commandGroups(o, out);
        if (command == "marks") return commandMarks(o, out);
        if (command == "search") return commandSearch(o, programDirectory, out);
        if (command == "list") return commandList(o, programDirectory, out);
        if (command == "show") return commandShow(o, programDirectory, out);
        if (command == "map") return commandMap(o, programDirectory, out);
        if (command == "compare") return commandCompare(o, programDirectory, out);
        if (command == "targets") return commandTargets(o, programDirectory, out);
        if (command == "checklist") return commandChecklist(o, programDirectory, out);
        throw UsageError("unknown command \"" + command + "\"\n" + UsageText + LogUsageText +
                         UsageTail);
    } catch (const UsageError& e) {
        // Messages that end in a list or the help bring their own newline; this adds one to the
        // others, so each ends in exactly one.
        err << "featherly-query: " << e.message << (e.message.back() == '\n' ? "" : "\n");
        return QueryUsageError;
    } catch (const DataError& e) {
        err << "featherly-query: " << e.message << '\n';
        return QueryDataError;
    }
}

// Copies the text but writes control characters as visible codes: the byte 0x1B, which starts
// terminal commands, comes out as the four characters \x1B. Newline and tab are kept because the
// output's lines and columns need them; a carriage return is not.
std::string terminalText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto escape = [&out](unsigned c) {
        // Four characters and the closing zero are written, since the values passed are single
        // bytes.
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // At the end of the text there is no next byte and 0 stands in for it, so a last 0xC2 does
        // not count as the start of a pair.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) {
            // Covers the control codes below 0x20 and the delete character 0x7F.
            escape(c);
        } else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
            escape(next);  // a C1 control character, which terminals also obey
            // Steps over the second byte of the pair, which has been written out already.
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int runQuery(const std::vector<std::string>& args, const std::string& programDirectory,
             std::ostream& out, std::ostream& err) {
    // Everything reaches the terminal through terminalText, so no byte of a data file or an
    // argument can drive it; JSON escapes for itself and passes as it is.
    std::ostringstream captured, messages;
    // Has to be set before the command runs, or warnings of a damaged settings file would be lost.
    // It is cleared after the run because `messages` ends with this function.
    warnings = &messages;
    bool json = false;
    const int status = runCommand(args, programDirectory, captured, messages, json);
    warnings = nullptr;
    // Nothing is shown until the command has ended. `json` has its final value by then, and stays
    // false if the words could not be parsed.
    out << (json ? captured.str() : terminalText(captured.str()));
    // Messages are plain text even when the output is JSON, so they are escaped in both cases.
    err << terminalText(messages.str());
    return status;
}

}  // namespace featherly
