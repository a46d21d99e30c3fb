/*
 * Warns about species statuses that look too sweeping or leave a gap: abundance in too many
 * regions, a clause that still governs too many, or a region lacking what its neighbours have.
 * Marks from readMeantMarks go into checkStatuses, where a matching mark silences a finding and is
 * flagged as used; marks left unused become warnings themselves, so this must come after all
 * species are checked. The gap check needs the neighbours that statusNeighbours derives from the
 * compiled map. Findings are warnings, while malformed marks are errors.
 */
#include "datac/status_checks.h"

#include <algorithm>
#include <array>
#include <set>

#include "core/text.h"
#include "datac/sourcelines.h"
#include "map/regionmap.h"
#include "regions/regiontable.h"

namespace featherly::datac {

namespace {

// The position is the kind number that ofKind switches on, and the word is what a "hole" mark must
// spell, so order and spelling both matter.
constexpr std::array<const char*, 3> Kinds = {"present", "breeding", "wintering"};

// Status P counts for all three kinds, S for present and breeding, W and w for present and
// wintering.
bool ofKind(const StatusEntry& e, size_t kind) {
    switch (kind) {
        case 0:
            return e.status != 'V';
        case 1:
            return e.status == 'P' || e.status == 'S';
        default:
            return e.status == 'P' || e.status == 'W' || e.status == 'w';
    }
}

// Regular: an entry of the kind that is neither very rare nor a vagrant record. Well
// established: the same, uncommon or commoner.
bool regular(const StatusEntries& entries, size_t kind) {
    // One entry must meet all the conditions: an S entry with abundance X beside a common W entry
    // does not make the species a regular breeder. A region without entries is not regular.
    return std::any_of(entries.begin(), entries.end(), [&](const StatusEntry& e) {
        return e.abundance != 'X' && e.status != 'V' && ofKind(e, kind);
    });
}

// Stricter than regular by abundance R. A hole needs a region that is not even regular among
// neighbours that are all established, so a rare entry prevents a hole but cannot help to prove
// one.
bool established(const StatusEntries& entries, size_t kind) {
    return std::any_of(entries.begin(), entries.end(), [&](const StatusEntry& e) {
        return e.abundance != 'X' && e.abundance != 'R' && e.status != 'V' && ofKind(e, kind);
    });
}

std::string joined(const std::vector<std::string_view>& words) {
    std::string s;
    for (auto w : words) {
        if (!s.empty()) s += ' ';
        s += w;
    }
    return s;
}

std::string entriesText(const StatusEntries& entries) {
    std::string s;
    for (const auto& e : entries) {
        if (!s.empty()) s += ' ';
        s += e.abundance;
        s += e.status;
        if (e.qualifier != NoQualifier) s += e.qualifier;
    }
    return s;
}

// Keeps references to the caller's vectors, which must outlive it; the used flags are set in the
// caller's own marks.
class Findings {
public:
    Findings(std::vector<MeantMark>& marks, std::vector<std::string>& warnings)
        : marks_(marks), warnings_(warnings) {}

    // The mark's text must equal `what` exactly, so a region list in another order does not match.
    // One mark can silence several findings with the same key.
    void report(const SpeciesLine& line, const std::string& check, const std::string& what,
                const std::string& message) {
        for (auto& m : marks_)
            if (m.code == line.species->code && m.check == check && m.what == what) {
                m.used = true;
                return;
            }
        std::string mark = line.species->code + " " + check;
        if (!what.empty()) mark += " " + what;
        warnings_.push_back(line.where + ": " + line.species->code + ": " + message +
                            "; mend it, or mark it in " + MeantFileName + " as \"" + mark +
                            "\" if it is meant");
    }

private:
    std::vector<MeantMark>& marks_;
    std::vector<std::string>& warnings_;
};

}  // namespace

// Carries on after a bad line so that one run reports them all. On false, `marks` may still have
// received entries.
bool readMeantMarks(const Catalogue& catalogue, const std::string& path,
                    std::vector<MeantMark>& marks, std::vector<std::string>& errors) {
    std::vector<SourceLine> lines;
    if (!readSourceLines(path, Comments::Anywhere, lines, errors)) return false;
    bool ok = true;
    std::set<std::string> seen;
    for (const SourceLine& line : lines) {
        // Built without the closing colon and space of SourceLine::where(), because the messages
        // here and in checkStatuses add their own.
        const std::string where = path + ":" + std::to_string(line.number);
        std::vector<std::string_view> words;
        for (size_t i = 0; i < line.text.size();) {
            const size_t start = line.text.find_first_not_of(" \t", i);
            if (start == std::string::npos) break;
            // The last word has no blank after it; min turns npos into the text's length, which
            // also ends the loop.
            const size_t end = std::min(line.text.find_first_of(" \t", start), line.text.size());
            words.push_back(std::string_view(line.text).substr(start, end - start));
            i = end;
        }
        auto fail = [&](const std::string& message) {
            errors.push_back(where + ": " + message);
            ok = false;
        };
        // This also guards the words.begin() + 2 below, which needs at least two words.
        if (words.size() < 2) {
            fail("expected CODE abundant, CODE broad REGIONS or CODE hole REGION KIND");
            continue;
        }
        MeantMark m{std::string(words[0]), std::string(words[1]),
                    joined({words.begin() + 2, words.end()}), where};
        if (!catalogue.find(m.code)) {
            fail("unknown species code " + m.code);
            continue;
        }
        if (m.check == "abundant") {
            if (!m.what.empty()) fail("\"abundant\" takes nothing after it");
        } else if (m.check == "broad") {
            if (m.what.empty()) fail("\"broad\" needs the region list of the clause");
        } else if (m.check == "hole") {
            // The count is tested first so that words[3] is read only when it exists. The words
            // are string views, so find compares spelling and not pointers.
            const bool kindKnown =
                words.size() == 4 && std::find(Kinds.begin(), Kinds.end(), words[3]) != Kinds.end();
            if (words.size() != 4 || regionIndex(words[2]) < 0 || !kindKnown)
                fail("\"hole\" needs a region code and present, breeding or wintering");
        } else {
            fail("unknown check \"" + m.check + "\" (abundant, broad or hole)");
            continue;
        }
        // The words were rejoined with single blanks, so marks differing only in spacing count as
        // the same. This must precede the move below, which empties m.
        if (!seen.insert(m.code + " " + m.check + " " + m.what).second)
            fail("\"" + m.code + " " + m.check + " " + m.what + "\" is marked twice");
        marks.push_back(std::move(m));
    }
    return ok;
}

void checkStatuses(const StatusCheckInput& input, std::vector<MeantMark>& marks,
                   std::vector<std::string>& warnings) {
    Findings findings(marks, warnings);
    const auto& codes = regionCodes();
    for (const SpeciesLine& line : input.lines) {
        // Abundant nearly everywhere: a broad judgment written for every state at once.
        int abundant = 0;
        // Each region adds at most 1, however many of its entries are abundant.
        for (const auto& r : line.regions)
            abundant += std::any_of(r.begin(), r.end(),
                                    [](const StatusEntry& e) { return e.abundance == 'C'; });
        if (abundant > AbundantRegionLimit)
            findings.report(line, "abundant", "",
                            "abundant in " + std::to_string(abundant) + " regions (more than " +
                                std::to_string(AbundantRegionLimit) + ")");

        // A clause whose status still stands, unreplaced by a later clause, over most regions.
        RegionSet later;
        // Runs from the last clause back, since a later clause replaces an earlier one. If the
        // first covers 50 regions and the second 20 of those, the second stands in 20 and the
        // first in 30.
        for (size_t k = line.clauses.size(); k-- > 0;) {
            const Clause& c = line.clauses[k];
            // Counted before c.set joins `later`; otherwise the clause would cancel itself and
            // always stand nowhere.
            const int stands = static_cast<int>((c.set & ~later).count());
            later |= c.set;
            if (stands > BroadClauseLimit)
                findings.report(line, "broad", c.regions,
                                "clause \"" + c.regions + ": " + entriesText(c.entries) +
                                    "\" gives its status to " + std::to_string(stands) +
                                    " regions (more than " + std::to_string(BroadClauseLimit) +
                                    ")");
        }

        // A region without what every one of its neighbours has.
        if (!input.neighbours) continue;
        for (size_t kind = 0; kind < Kinds.size(); ++kind) {
            // Becomes true when the species is regular, for this kind, in some region not marked
            // coastal. It is consulted below only if a coastal set was given.
            bool inland = false;
            for (int i = 0; i < RegionCount; ++i)
                if (!(input.coastal && input.coastal->test(static_cast<size_t>(i))) &&
                    regular(line.regions[static_cast<size_t>(i)], kind))
                    inland = true;
            for (int i = 0; i < RegionCount; ++i) {
                const auto& around = (*input.neighbours)[static_cast<size_t>(i)];
                // Only a neighbour can clear everyNeighbour, so with few of them a hole would rest
                // on little evidence.
                if (static_cast<int>(around.count()) < HoleMinimumNeighbours) continue;
                if (regular(line.regions[static_cast<size_t>(i)], kind)) continue;
                // Where the species is not regular at all, the one finding of its absence
                // says it; no breeding or wintering of it is expected either.
                if (kind > 0 && !regular(line.regions[static_cast<size_t>(i)], 0)) continue;
                // A species that keeps to coastal regions is not expected in an inland one, even
                // if all its neighbours are coastal and have it.
                if (input.coastal && !input.coastal->test(static_cast<size_t>(i)) && !inland)
                    continue;
                bool everyNeighbour = true;
                std::string names;
                // Stops at the first neighbour that falls short. The names are then incomplete,
                // but they are used only when every neighbour passed.
                for (int j = 0; j < RegionCount && everyNeighbour; ++j) {
                    if (!around.test(static_cast<size_t>(j))) continue;
                    everyNeighbour = established(line.regions[static_cast<size_t>(j)], kind);
                    names +=
                        (names.empty() ? "" : " ") + std::string(codes[static_cast<size_t>(j)]);
                }
                if (!everyNeighbour) continue;
                // Region code, blank, kind: the same form readMeantMarks gives the words after
                // "hole", so that the two compare equal.
                const std::string what =
                    std::string(codes[static_cast<size_t>(i)]) + " " + Kinds[kind];
                const char* lacks = kind == 0   ? "does not occur regularly"
                                    : kind == 1 ? "does not breed"
                                                : "does not winter";
                const char* has = kind == 0 ? "occurs" : kind == 1 ? "breeds" : "winters";
                findings.report(line, "hole", what,
                                std::string("it ") + lacks + " in " +
                                    std::string(codes[static_cast<size_t>(i)]) + " (\"" +
                                    entriesText(line.regions[static_cast<size_t>(i)]) + "\") but " +
                                    has + ", uncommon or commoner, in every neighbour (" + names +
                                    ")");
            }
        }
    }
    // Without neighbours no hole is looked for, so an unused "hole" mark proves nothing and is not
    // reported.
    const bool holesChecked = input.neighbours != nullptr;
    for (const MeantMark& m : marks)
        if (!m.used && (m.check != "hole" || holesChecked))
            warnings.push_back(m.where + ": \"" + m.code + " " + m.check +
                               (m.what.empty() ? "" : " " + m.what) +
                               "\" marks nothing the checks find; remove it");
}

std::optional<Neighbours> statusNeighbours(const std::string& mapFile, FileError* error) {
    const auto map = readMapFile(mapFile, error);
    if (!map) return std::nullopt;
    const auto byCode = sharedBorders(*map);
    // Turns a map code into the position used in SpeciesLine::regions, counted from
    // FirstRegionField. A code without a region gives -1 and is dropped below.
    auto indexOf = [](int code) {
        const RegionInfo* r = findRegion(code);
        return r ? r->field - FirstRegionField : -1;
    };
    Neighbours out{};
    for (size_t code = 0; code < byCode.size(); ++code) {
        const int i = indexOf(static_cast<int>(code));
        if (i < 0 || i >= RegionCount) continue;
        // Sets only the bit of j in i's row; the opposite direction is set when the outer loop
        // reaches j's code and its list names i.
        for (int other : byCode[code])
            if (const int j = indexOf(other); j >= 0 && j < RegionCount)
                out[static_cast<size_t>(i)].set(static_cast<size_t>(j));
    }
    return out;
}

}  // namespace featherly::datac
