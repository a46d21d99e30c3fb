/*
 * Turns the text of the species lines and custom lists into fixed-width status strings. Text is
 * split into blank-separated words, region lists resolve to bit sets through RegionGroups, and
 * parseClauses writes the entries into one slot per region, later clauses over earlier ones.
 * statusRecord then derives the three large areas from those slots and encodes everything.
 * compileStatusSources drives this for a directory and must parse the groups before any species
 * line, since clauses name them; compileListSource needs only the entry parser. Parsers report
 * through a problem string, to which the two compile functions add file and line.
 */
#include "datac/status_source.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/paths.h"
#include "core/text.h"
#include "datac/sourcelines.h"
#include "datac/status_checks.h"
#include "regions/regiontable.h"

namespace featherly::datac {

namespace {

// The position in this table is the region index used throughout: bit number in a RegionSet, slot
// in RegionStatuses and offset from FirstRegionField in the record.
constexpr const std::array<std::string_view, RegionCount>& Codes = RegionAbbreviations;

constexpr std::string_view Abundances = "CFURX";  // most to least
// Only membership counts here, not order. AreaOrder has to hold the same nine letters, because
// deriveArea walks that string and would leave out a status missing from it.
constexpr std::string_view Statuses = "PpSsWwTVR";
// Importance of a status letter in a derived area: breeding, then wintering, passage,
// the non-breeding presences, and the stray records last.
constexpr std::string_view AreaOrder = "PSWTpswRV";

// The returned views point into the text behind s, so that text must outlive them.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        size_t j = i;
        while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j]))) ++j;
        // After trailing blanks j equals i and nothing is added, so no word is ever empty; resolve
        // relies on this when it calls front().
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// The minimum of three characters keeps group names apart from the two-letter region codes, which
// resolve looks up first. The leading capital also means that no name can start with the '-' that
// marks a removal.
bool isGroupName(std::string_view name) {
    if (name.size() < 3 || !std::isupper(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) ||
               std::isdigit(static_cast<unsigned char>(c)) || c == '_';
    });
}

// Higher means more abundant: C is 5 - 0 = 5, F 4, U 3, R 2 and X 5 - 4 = 1. An unknown letter
// gives -1, which parseEntry uses as its validity test.
int abundanceRank(char a) {
    const auto p = Abundances.find(a);
    return p == std::string_view::npos ? -1 : static_cast<int>(Abundances.size() - p);
}

}  // namespace

const std::array<std::string_view, RegionCount>& regionCodes() { return Codes; }

int regionIndex(std::string_view code) {
    const auto it = std::find(Codes.begin(), Codes.end(), code);
    return it == Codes.end() ? -1 : static_cast<int>(it - Codes.begin());
}

RegionSet northAmericaParts() { return RegionSet().set(); }

// Takes the run of table positions from YT to NS, so the Canadian codes must stay contiguous in
// the table. AK stands before YT and therefore counts only towards North America.
RegionSet canadaParts() {
    RegionSet s;
    for (int i = regionIndex("YT"); i <= regionIndex("NS"); ++i) s.set(static_cast<size_t>(i));
    return s;
}

// Runs from WA to the end of the table, so a region appended there would join this area without
// further change.
RegionSet lower48Parts() {
    RegionSet s;
    for (int i = regionIndex("WA"); i < RegionCount; ++i) s.set(static_cast<size_t>(i));
    return s;
}

// out is written only after every check has passed, so a refused token leaves it untouched. The
// filler is not accepted as input: "FS" becomes F, S, '-', but "FS-" is refused.
bool parseEntry(std::string_view token, StatusEntry& out) {
    if (token.size() < 2 || token.size() > 3) return false;
    if (abundanceRank(token[0]) < 0) return false;
    if (Statuses.find(token[1]) == std::string_view::npos) return false;
    if (token.size() == 3 && token[2] != 'L' && token[2] != 'I') return false;
    out.abundance = token[0];
    out.status = token[1];
    out.qualifier = token.size() == 3 ? token[2] : NoQualifier;
    return true;
}

// out is cleared first and then filled token by token, so after a failure it may hold the entries
// before the bad one. The order written is the order kept.
bool parseEntries(std::string_view text, StatusEntries& out, std::string& problem) {
    out.clear();
    const auto tokens = words(text);
    if (tokens.empty()) {
        problem = "no status entry";
        return false;
    }
    if (tokens.size() > 3) {
        problem = "more than three status entries";
        return false;
    }
    for (auto t : tokens) {
        StatusEntry e;
        if (!parseEntry(t, e)) {
            problem = "bad status entry \"" + std::string(t) +
                      "\" (abundance C F U R X, status P p S s W w T V R, qualifier L or I)";
            return false;
        }
        for (const auto& earlier : out) {
            // Only the status letter is compared, and case matters: "FS RS" is refused although
            // the abundances differ, while "FS Rs" passes. deriveArea depends on this uniqueness
            // when it counts entries as regions.
            if (earlier.status == e.status) {
                problem = "status letter " + std::string(1, e.status) + " given twice";
                return false;
            }
        }
        out.push_back(e);
    }
    return true;
}

std::string encodeStatus(const StatusEntries& entries) {
    std::string s;
    for (size_t i = 0; i < entries.size() && i < 3; ++i) {
        s += entries[i].abundance;
        s += entries[i].status;
        s += entries[i].qualifier == 'L' || entries[i].qualifier == 'I' ? entries[i].qualifier
                                                                        : NoQualifier;
    }
    s.resize(RegionStatusRecord::FieldWidth, ' ');
    return s;
}

// A bad line is reported and skipped, so one run shows the problems of the whole text. Groups from
// an earlier call stay in place, and the result speaks only for the lines of this call.
bool RegionGroups::parse(std::string_view text, const std::string& fileName,
                         std::vector<std::string>& errors) {
    bool ok = true;
    for (const SourceLine& source : sourceLines(text, fileName, Comments::Anywhere)) {
        const std::string_view line = source.text;
        const std::string where = source.where();
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            errors.push_back(where + "expected NAME = members");
            ok = false;
            continue;
        }
        const std::string name(trimmedSpaceView(line.substr(0, eq)));
        if (!isGroupName(name)) {
            errors.push_back(where + "\"" + name +
                             "\" is not a group name (three or more of A-Z, 0-9, _)");
            ok = false;
            continue;
        }
        // The first definition stands; a second one is not merged into it.
        if (groups_.count(name)) {
            errors.push_back(where + "group " + name + " defined twice");
            ok = false;
            continue;
        }
        std::string problem;
        // Resolved before the name is stored, so a group that names itself or a later group fails
        // as unknown, and no cycles can arise.
        const auto set = resolve(line.substr(eq + 1), problem);
        if (!set) {
            errors.push_back(where + problem);
            ok = false;
            continue;
        }
        groups_[name] = *set;
    }
    return ok;
}

// Order matters: "EAST -ON" leaves ON out, but "-ON EAST" keeps it, because the removal acts on a
// set that is still empty. problem is set only on failure.
std::optional<RegionSet> RegionGroups::resolve(std::string_view list, std::string& problem) const {
    RegionSet set;
    const auto tokens = words(list);
    for (auto t : tokens) {
        // A lone "-" leaves an empty name, which matches no code or group and is reported as
        // unknown.
        const bool remove = t.front() == '-';
        const std::string_view name = remove ? t.substr(1) : t;
        RegionSet member;
        if (const int i = regionIndex(name); i >= 0) {
            member.set(static_cast<size_t>(i));
        } else if (const auto g = groups_.find(std::string(name)); g != groups_.end()) {
            member = g->second;
        } else {
            problem = "unknown region code or group \"" + std::string(name) + "\"";
            return std::nullopt;
        }
        if (remove)
            set &= ~member;
        else
            set |= member;
    }
    // Covers both an empty list and one whose removals cancel everything; a clause with such a
    // list would silently apply nowhere.
    if (set.none()) {
        problem = tokens.empty() ? "no region named" : "the region list leaves no region";
        return std::nullopt;
    }
    return set;
}

namespace {

bool hasAny(const StatusEntries& entries, std::string_view letters) {
    return std::any_of(entries.begin(), entries.end(), [&](const StatusEntry& e) {
        return letters.find(e.status) != std::string_view::npos;
    });
}

}  // namespace

// Each kind is judged as a whole: P replaced by S still breeds but no longer winters, so the P
// entry is returned. P replaced by S and W loses nothing. Changes among p, s, T, V and R are never
// reported, as they belong to neither kind.
StatusEntries lostPresence(const StatusEntries& before, const StatusEntries& after) {
    // A permanent breeder both breeds and winters, so it stands in either kind.
    constexpr std::string_view Breeding = "PS";
    constexpr std::string_view Wintering = "PWw";
    // Also true when before had no breeding entry; the loop then simply finds nothing to return.
    const bool breedingLost = !hasAny(after, Breeding);
    const bool winteringLost = !hasAny(after, Wintering);
    StatusEntries lost;
    for (const auto& e : before) {
        if ((breedingLost && Breeding.find(e.status) != std::string_view::npos) ||
            (winteringLost && Wintering.find(e.status) != std::string_view::npos))
            lost.push_back(e);
    }
    return lost;
}

// out is not cleared: regions that no clause names keep what the caller passed in, so a fresh
// array is needed for each species. On failure the clauses before the bad one have already been
// applied and listed.
bool parseClauses(std::string_view text, const RegionGroups& groups, RegionStatuses& out,
                  std::string& problem, std::vector<std::string>* overrides,
                  std::vector<Clause>* clauseList) {
    size_t start = 0;
    int clauses = 0;
    while (start <= text.size()) {
        const auto semi = text.find(';', start);
        std::string_view clause = trimmedSpaceView(
            text.substr(start, semi == std::string_view::npos ? text.npos : semi - start));
        // One past the end stops the loop. With a trailing ';' start equals text.size(), which is
        // still a valid substr position and yields one last empty clause that is skipped.
        start = semi == std::string_view::npos ? text.size() + 1 : semi + 1;
        // Empty clauses are skipped before counting, so in "A;;B" the clause B is reported as
        // number 2.
        if (clause.empty()) continue;
        ++clauses;
        const bool meant = clause.front() == '!';
        // Trimmed again so that "! EAST: FS" works as well as "!EAST: FS". A bare "!" leaves
        // nothing and fails below for want of a colon.
        if (meant) clause = trimmedSpaceView(clause.substr(1));
        const auto colon = clause.find(':');
        if (colon == std::string_view::npos) {
            problem = "clause \"" + std::string(clause) + "\" has no \"regions:\"";
            return false;
        }
        const auto set = groups.resolve(clause.substr(0, colon), problem);
        if (!set) return false;
        StatusEntries entries;
        if (!parseEntries(clause.substr(colon + 1), entries, problem)) return false;
        if (clauseList) {
            std::string written;
            for (auto w : words(clause.substr(0, colon))) {
                if (!written.empty()) written += ' ';
                written += w;
            }
            clauseList->push_back({written, *set, entries});
        }
        for (int i = 0; i < RegionCount; ++i) {
            if (!set->test(static_cast<size_t>(i))) continue;
            auto& region = out[static_cast<size_t>(i)];
            // Must come before the assignment below, which destroys the status being compared. The
            // comparison is with what the clauses so far left in this region, so the first clause
            // to reach an empty region loses nothing.
            if (overrides && !meant) {
                const StatusEntries lost = lostPresence(region, entries);
                if (!lost.empty()) {
                    std::string what;
                    for (const auto& e : lost) {
                        if (!what.empty()) what += ' ';
                        what += e.abundance;
                        what += e.status;
                        if (e.qualifier != NoQualifier) what += e.qualifier;
                    }
                    overrides->push_back(std::string(Codes[static_cast<size_t>(i)]) + ": clause " +
                                         std::to_string(clauses) + " \"" + std::string(clause) +
                                         "\" removes " + what);
                }
            }
            region = entries;
        }
    }
    if (clauses == 0) {
        problem = "no clause";
        return false;
    }
    return true;
}

// Occupied parts are those with any status at all, even a stray record, and they are the base for
// the L test. Parts without a status do not weigh against a species.
StatusEntries deriveArea(const RegionStatuses& regions, const RegionSet& parts) {
    int occupied = 0;
    for (int i = 0; i < RegionCount; ++i)
        if (parts.test(static_cast<size_t>(i)) && !regions[static_cast<size_t>(i)].empty())
            ++occupied;
    StatusEntries out;
    for (char status : AreaOrder) {
        int found = 0, irregular = 0;
        char best = 0;
        for (int i = 0; i < RegionCount; ++i) {
            if (!parts.test(static_cast<size_t>(i))) continue;
            for (const auto& e : regions[static_cast<size_t>(i)]) {
                if (e.status != status) continue;
                ++found;
                if (e.qualifier == 'I') ++irregular;
                if (best == 0 || abundanceRank(e.abundance) > abundanceRank(best))
                    best = e.abundance;
            }
        }
        if (found == 0) continue;
        char qualifier = NoQualifier;
        // With 5 occupied parts, 2 having the status give 4 < 5 and so L, while 3 give 6 and no L;
        // exactly half, 2 of 4, is not L either. L is tested first, so a status both local and
        // irregular throughout shows L.
        if (2 * found < occupied)
            qualifier = 'L';
        else if (irregular == found)
            qualifier = 'I';
        out.push_back({best, status, qualifier});
        // AreaOrder runs from most to least important, so stopping at three drops the least
        // important letters.
        if (out.size() == 3) break;
    }
    return out;
}

// Region index 0 goes to field 3 and index 61 to field 64, directly after the three areas.
RegionStatusRecord statusRecord(const RegionStatuses& regions) {
    RegionStatusRecord r;
    r.fields[0] = encodeStatus(deriveArea(regions, northAmericaParts()));
    r.fields[1] = encodeStatus(deriveArea(regions, canadaParts()));
    r.fields[2] = encodeStatus(deriveArea(regions, lower48Parts()));
    for (int i = 0; i < RegionCount; ++i)
        r.fields[static_cast<size_t>(FirstRegionField + i)] =
            encodeStatus(regions[static_cast<size_t>(i)]);
    return r;
}

std::optional<std::vector<RegionStatusRecord>> compileStatusSources(
    const Catalogue& catalogue, const std::string& statusDir, std::vector<std::string>& errors,
    std::vector<std::string>* warnings, const Neighbours* neighbours) {
    // The caller's vector may already hold errors, so success is judged by whether the count has
    // grown. This also catches failures whose return value is ignored, such as that of
    // groups.parse.
    const size_t errorsBefore = errors.size();
    const std::string groupsPath = statusDir + "/regions.txt";
    RegionGroups groups;
    {
        std::ifstream in(groupsPath, std::ios::binary);
        if (!in) {
            errors.push_back(groupsPath + ": cannot be read");
            return std::nullopt;
        }
        std::stringstream text;
        text << in.rdbuf();
        groups.parse(text.str(), groupsPath, errors);
    }

    std::vector<std::string> sources;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(statusDir, ec)) {
        const auto& p = entry.path();
        if (entry.is_regular_file() && p.extension() == ".txt" && p.filename() != "regions.txt" &&
            p.filename() != MeantFileName && p.filename() != files::SeasonDates)
            sources.push_back(p.string());
    }
    // Directory order is unspecified. The sequence check below runs on across files, so the file
    // names must sort into taxonomic order.
    std::sort(sources.begin(), sources.end());

    std::vector<RegionStatuses> statuses(catalogue.species.size());
    std::vector<std::string> seenAt(catalogue.species.size());
    std::vector<SpeciesLine> checked;
    int lastSequence = 0;
    for (const auto& path : sources) {
        std::vector<SourceLine> lines;
        if (!readSourceLines(path, Comments::Anywhere, lines, errors)) continue;
        for (const auto& line : lines) {
            const std::string where = path + ":" + std::to_string(line.number);
            const auto space = line.text.find_first_of(" \t");
            const std::string code = line.text.substr(0, space);
            const Species* s = catalogue.find(code);
            if (!s) {
                errors.push_back(where + ": unknown species code " + code);
                continue;
            }
            // dataRecord counts from 1 and must not exceed the number of species, since it indexes
            // both vectors unchecked.
            const size_t n = static_cast<size_t>(s->dataRecord - 1);
            if (!seenAt[n].empty()) {
                errors.push_back(where + ": " + code + " again (first at " + seenAt[n] + ")");
                continue;
            }
            // Recorded before the clauses are parsed, so a line with bad clauses is not reported a
            // second time as a missing species.
            seenAt[n] = where;
            if (s->sequence < lastSequence)
                errors.push_back(where + ": " + code +
                                 " out of taxonomic order (the sequence of species.csv)");
            // The highest sequence so far is kept, not the last one. With 10, 30, 20, 25 both 20
            // and 25 are reported, because each is compared with 30.
            lastSequence = std::max(lastSequence, s->sequence);
            std::string problem;
            RegionStatuses regions;
            std::vector<std::string> overrides;
            std::vector<Clause> clauses;
            // The test for npos must come first, as substr would throw on it. problem is then
            // still empty and the message falls back to "no clause".
            if (space == std::string::npos ||
                !parseClauses(std::string_view(line.text).substr(space), groups, regions, problem,
                              &overrides, &clauses)) {
                errors.push_back(where + ": " + code + ": " +
                                 (problem.empty() ? std::string("no clause") : problem));
                continue;
            }
            if (warnings)
                for (const auto& o : overrides)
                    warnings->push_back(where + ": " + code + ": " + o +
                                        " set by an earlier clause (start the clause with ! "
                                        "if that is meant)");
            statuses[n] = regions;
            // Kept in source order for the checks, whereas statuses is ordered by record. Only
            // lines that parsed get here.
            checked.push_back({s, where, regions, std::move(clauses)});
        }
    }
    for (size_t n = 0; n < catalogue.species.size(); ++n)
        if (seenAt[n].empty())
            errors.push_back(statusDir + ": no status line for " + catalogue.species[n].code +
                             " (" + catalogue.species[n].englishName + ")");
    // Without warnings meant.txt is not read at all, so a bad mark in it can fail the build only
    // when warnings are asked for.
    if (warnings) {
        std::vector<MeantMark> marks;
        const std::string meantPath = statusDir + "/" + MeantFileName;
        if (std::filesystem::exists(meantPath)) readMeantMarks(catalogue, meantPath, marks, errors);
        // The COASTAL group is optional; without it the checks get a null pointer. input refers to
        // checked and into groups, so both must stay unchanged while the checks run.
        const auto coastal = groups.groups().find("COASTAL");
        StatusCheckInput input{checked, neighbours,
                               coastal == groups.groups().end() ? nullptr : &coastal->second};
        checkStatuses(input, marks, *warnings);
    }
    if (errors.size() != errorsBefore) return std::nullopt;

    std::vector<RegionStatusRecord> records;
    records.reserve(statuses.size());
    for (const auto& r : statuses) records.push_back(statusRecord(r));
    return records;
}

// Unlike the species sources, a list has no order check and may leave species out: their records
// keep the status they were constructed with. Any error still discards the whole list.
std::optional<std::vector<CustomListRecord>> compileListSource(const Catalogue& catalogue,
                                                               const std::string& path,
                                                               std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    std::vector<SourceLine> lines;
    if (!readSourceLines(path, Comments::Anywhere, lines, errors)) return std::nullopt;
    std::vector<CustomListRecord> records(catalogue.species.size());
    // Holds the line number of the first mention, with 0 for not seen, so it relies on line
    // numbers starting at 1.
    std::vector<int> seenAt(catalogue.species.size(), 0);
    for (const auto& line : lines) {
        const std::string where = path + ":" + std::to_string(line.number);
        const auto space = line.text.find_first_of(" \t");
        const std::string code = line.text.substr(0, space);
        const Species* s = catalogue.find(code);
        if (!s) {
            errors.push_back(where + ": unknown species code " + code);
            continue;
        }
        const size_t n = static_cast<size_t>(s->dataRecord - 1);
        if (seenAt[n]) {
            errors.push_back(where + ": " + code + " again (first at line " +
                             std::to_string(seenAt[n]) + ")");
            continue;
        }
        seenAt[n] = line.number;
        StatusEntries entries;
        std::string problem;
        // Caught here because substr with npos as its start would throw.
        if (space == std::string::npos) {
            errors.push_back(where + ": " + code + ": no status entry");
            continue;
        }
        if (!parseEntries(std::string_view(line.text).substr(space), entries, problem)) {
            errors.push_back(where + ": " + code + ": " + problem);
            continue;
        }
        records[n].status = encodeStatus(entries);
    }
    if (errors.size() != errorsBefore) return std::nullopt;
    return records;
}

}  // namespace featherly::datac
