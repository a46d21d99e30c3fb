#include "compare/comparison.h"

#include <algorithm>
#include <map>

#include "core/paths.h"
#include "core/text.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"
#include "search/catalogue.h"
#include "search/closematches.h"

namespace featherly {

namespace {

// The mark codes of one record, marks[1..criteriaCount], whatever the record's kind.
using MarkCodes = std::vector<int>;

// Every group file's records of the compared species, read once for the comparison and never
// through the state, so comparing does not disturb a search in progress.
struct GroupRecords {
    // searchType -> speciesNumber -> the records' codes
    std::map<int, std::map<int, std::vector<MarkCodes>>> bySpecies;
};

// R is the record layout of the group file. A file that cannot be read adds one error and no
// records, so its group then looks as if it held none of the species.
template <class R>
void readGroup(const std::string& dir, const GroupInfo& group, const std::vector<int>& wanted,
               GroupRecords& out, std::vector<FileError>& errors) {
    FileError error;
    const auto set = readAllRecords<R>(dataPath(dir, group.file), &error);
    if (!set) {
        errors.push_back(error);
        return;
    }
    // A partial file is reported, but the records that were read from it are still used below.
    if (set->partial)
        errors.push_back(FileError{dataPath(dir, group.file),
                                   "the file does not hold a whole number of records of " +
                                       std::to_string(R::Size) + " bytes",
                                   0});
    for (const R& r : set->records) {
        if (std::find(wanted.begin(), wanted.end(), r.speciesNumber) == wanted.end()) continue;
        // A species may have several records in one group, one after another in file order. Index
        // 0 is copied along so that criterion numbers, which start at 1, work as subscripts.
        out.bySpecies[group.searchType][r.speciesNumber].emplace_back(r.marks.begin(),
                                                                      r.marks.end());
    }
}

// The songbird file has its own record layout, so the group's kind has to pick the matching
// template; the wrong one would cut the file at the wrong record size.
GroupRecords readGroups(const std::string& dir, const std::vector<int>& wanted,
                        std::vector<FileError>& errors) {
    GroupRecords records;
    for (const GroupInfo& g : groups()) {
        if (g.kind == RecordKind::Songbird)
            readGroup<SongbirdMarkRecord>(dir, g, wanted, records, errors);
        else
            readGroup<FieldMarkRecord>(dir, g, wanted, records, errors);
    }
    return records;
}

// " 7  To   9 Inches" as a cell shows it: "7 To 9 Inches".
std::string singleBlanks(const std::string& text) {
    // A blank is copied only after a character that is not a blank, so each run of them shrinks to
    // one.
    std::string out;
    for (char ch : trimmed(text))
        if (ch != ' ' || (!out.empty() && out.back() != ' ')) out += ch;
    return out;
}

int codeAt(const MarkCodes& codes, int k) {
    return k >= 1 && static_cast<size_t>(k) < codes.size() ? codes[static_cast<size_t>(k)] : 0;
}

// The entries the records give for `mark`, in entry order, each once. A list code that names
// no entry (0: the bird shows none of the list) adds nothing.
std::vector<std::string> markEntries(const Mark& mark, const std::vector<MarkCodes>& records) {
    std::vector<std::string> entries;
    const auto add = [&](const std::string& text) {
        if (std::find(entries.begin(), entries.end(), text) == entries.end())
            entries.push_back(text);
    };
    switch (mark.kind) {
        case MarkKind::OneOfFlags:
            for (const MarkEntry& e : mark.entries)
                for (const MarkCodes& r : records)
                    if (codeAt(r, e.criterion) == 1) add(trimmed(e.text));
            break;
        case MarkKind::Flag:
        case MarkKind::YesNo: {
            bool yes = false, no = false;
            for (const MarkCodes& r : records) {
                const int c = codeAt(r, mark.criterion);
                yes = yes || c == 1;
                no = no || c == 0 || (mark.kind == MarkKind::Flag && c != 1);
            }
            if (yes) add("yes");
            if (no) add("no");
            break;
        }
        case MarkKind::List:
        case MarkKind::Option:
            for (const MarkEntry& e : mark.entries)
                for (const MarkCodes& r : records)
                    if (codeAt(r, mark.criterion) == e.code) add(markCodeText(mark, e.code));
            break;
    }
    return entries;
}

// One common entry is enough. An empty cell shares nothing, which is why kindOf rules out empty
// cells before it asks.
bool shareAnEntry(const CompareCell& a, const CompareCell& b) {
    for (const std::string& e : a.entries)
        if (std::find(b.entries.begin(), b.entries.end(), e) != b.entries.end()) return true;
    return false;
}

// Equal sizes plus a one-way search amount to equality when a cell holds each entry once; the
// order does not matter.
bool sameEntries(const CompareCell& a, const CompareCell& b) {
    if (a.applies != b.applies || a.entries.size() != b.entries.size()) return false;
    for (const std::string& e : a.entries)
        if (std::find(b.entries.begin(), b.entries.end(), e) == b.entries.end()) return false;
    return true;
}

// The rule for the group and the mark rows: the same when every cell holds the same entries,
// telling apart when two species that both give entries share none, differing otherwise
// (which includes a mark of a group that not every species belongs to).
CompareKind kindOf(const std::vector<CompareCell>& cells) {
    // With fewer than two cells no comparison is made and the result is Same. One pair without a
    // common entry is enough to tell apart: {Red}, {Red}, {Dark} does so through the first and
    // third cells, while {Dark, Red} and {Red} only differ.
    bool allSame = true;
    for (size_t i = 1; i < cells.size(); ++i) allSame = allSame && sameEntries(cells[0], cells[i]);
    if (allSame) return CompareKind::Same;
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j) {
            const CompareCell& a = cells[i];
            const CompareCell& b = cells[j];
            if (a.applies && b.applies && !a.entries.empty() && !b.entries.empty() &&
                !shareAnEntry(a, b))
                return CompareKind::TellsApart;
        }
    return CompareKind::Differs;
}

// The size range of one column in numbers, beside the text the cell shows. While known is false
// the range cannot tell species apart.
struct Length {
    bool known = false;
    float min = 0, max = 0;
};

// Lengths tell species apart in the field only when they stay apart with room for the
// overlap the accounts describe: the stored ranges are rounded, and a large female of the
// smaller species can reach a small male of the larger (Sharp-shinned and Cooper's Hawks,
// 9-13 and 14-20 in). The larger must start more than 15% above the smaller's greatest
// length, about what a birder's estimate of a length is good for.
bool lengthsApart(const Length& a, const Length& b) {
    constexpr float FieldMargin = 0.15f;
    const Length& small = a.max <= b.max ? a : b;
    const Length& large = a.max <= b.max ? b : a;
    return small.max * (1 + FieldMargin) < large.min;
}

CompareKind lengthKind(const std::vector<Length>& lengths) {
    bool allSame = true, apart = false;
    for (size_t i = 0; i < lengths.size(); ++i)
        for (size_t j = i + 1; j < lengths.size(); ++j) {
            const Length& a = lengths[i];
            const Length& b = lengths[j];
            allSame = allSame && a.known == b.known && a.min == b.min && a.max == b.max;
            if (a.known && b.known && lengthsApart(a, b)) apart = true;
        }
    return allSame ? CompareKind::Same : apart ? CompareKind::TellsApart : CompareKind::Differs;
}

// The sort key for rows: the smaller the rank, the higher the row stands.
int kindRank(CompareKind kind) {
    return kind == CompareKind::TellsApart ? 0 : kind == CompareKind::Differs ? 1 : 2;
}

}  // namespace

const char* compareKindCaption(CompareKind kind) {
    switch (kind) {
        case CompareKind::TellsApart:
            return "Tells them apart";
        case CompareKind::Differs:
            return "Differs";
        case CompareKind::Same:
            return "Same in all";
    }
    return "";
}

// The order of the tests matters: a cell that does not apply has no entries either, and would
// otherwise read "none given".
std::string CompareCell::text() const {
    if (!applies) return "-";
    if (entries.empty()) return "none given";
    std::string s;
    for (const std::string& e : entries) s += (s.empty() ? "" : "; ") + e;
    return s;
}

size_t Comparison::count(CompareKind kind) const {
    return static_cast<size_t>(std::count_if(
        rows.begin(), rows.end(), [kind](const CompareRow& r) { return r.kind == kind; }));
}

Comparison compareSpecies(const AppState& state, const std::vector<SpeciesId>& species,
                          int searchType) {
    Comparison c;
    const std::string& dir = state.programDirectory;
    const auto note = [&c](const FileError& e) {
        for (const FileError& known : c.errors)
            if (known.message() == e.message()) return;
        c.errors.push_back(e);
    };
    std::vector<Length> lengths;
    for (const SpeciesId s : species) {
        auto view = describeSpecies(state, s);
        if (!view) continue;
        for (const FileError& e : view->errors()) note(e);
        Length length;
        FileError error;
        if (const auto info = readSpeciesInfo(dir, view->species.dataRecord(), &error)) {
            length.known = view->size.has_value() && info->maxSize > 0;
            length.min = info->minSize;
            length.max = info->maxSize;
        }
        lengths.push_back(length);
        c.columns.push_back(CompareColumn{std::move(*view), {}});
    }
    std::vector<int> wanted;
    for (const CompareColumn& col : c.columns) wanted.push_back(col.view.speciesNumber);
    std::vector<FileError> groupErrors;
    const GroupRecords records = readGroups(dir, wanted, groupErrors);
    for (const FileError& e : groupErrors) note(e);

    // The group the search was in speaks for a species found in it; a species it does not
    // hold is compared by every group that holds it.
    for (CompareColumn& col : c.columns) {
        const auto holds = [&](int type) {
            const auto g = records.bySpecies.find(type);
            return g != records.bySpecies.end() && g->second.count(col.view.speciesNumber);
        };
        if (searchType && holds(searchType)) {
            col.searchTypes.push_back(searchType);
            continue;
        }
        for (const GroupInfo& g : groups())
            if (holds(g.searchType)) col.searchTypes.push_back(g.searchType);
    }
    std::vector<int> types;
    for (const GroupInfo& g : groups())
        for (const CompareColumn& col : c.columns)
            if (std::count(col.searchTypes.begin(), col.searchTypes.end(), g.searchType) &&
                !std::count(types.begin(), types.end(), g.searchType))
                types.push_back(g.searchType);
    const bool severalGroups = types.size() > 1;

    std::vector<CompareRow> rows;
    {
        CompareRow group{CompareRow::What::Group, "Group", {}, "Group", CompareKind::Same, {}};
        for (const CompareColumn& col : c.columns) {
            CompareCell cell;
            for (int t : col.searchTypes) cell.entries.push_back(groupBySearchType(t)->listText);
            group.cells.push_back(std::move(cell));
        }
        group.kind = kindOf(group.cells);
        rows.push_back(std::move(group));
    }
    {
        CompareRow length{CompareRow::What::Length, "Length", {}, "Length", CompareKind::Same, {}};
        for (const CompareColumn& col : c.columns) {
            CompareCell cell;
            if (col.view.size && !trimmed(*col.view.size).empty())
                cell.entries.push_back(singleBlanks(*col.view.size));
            length.cells.push_back(std::move(cell));
        }
        length.kind = lengthKind(lengths);
        rows.push_back(std::move(length));
    }
    for (int type : types) {
        const GroupVocabulary* v = vocabulary(type);
        const GroupInfo* g = groupBySearchType(type);
        if (!v || !g) continue;
        for (const Mark& mark : v->marks) {
            CompareRow row;
            row.what = CompareRow::What::Mark;
            row.label = markLabel(*v, mark);
            row.group = g->listText;
            row.title = severalGroups ? row.label + " (" + row.group + ")" : row.label;
            bool anyEntry = false;
            for (const CompareColumn& col : c.columns) {
                CompareCell cell;
                cell.applies = std::count(col.searchTypes.begin(), col.searchTypes.end(), type);
                if (cell.applies) {
                    const auto& bySpecies = records.bySpecies.at(type);
                    cell.entries = markEntries(mark, bySpecies.at(col.view.speciesNumber));
                }
                anyEntry = anyEntry || !cell.entries.empty();
                row.cells.push_back(std::move(cell));
            }
            // A mark none of them shows says nothing about them.
            if (!anyEntry) continue;
            row.kind = kindOf(row.cells);
            rows.push_back(std::move(row));
        }
    }
    {
        CompareRow status{CompareRow::What::Status, "Status", {}, "Status", CompareKind::Same, {}};
        for (const CompareColumn& col : c.columns) {
            CompareCell cell;
            for (const std::string& line : col.view.status)
                if (!trimmed(line).empty()) cell.entries.push_back(trimmed(line));
            status.cells.push_back(std::move(cell));
        }
        status.kind =
            kindOf(status.cells) == CompareKind::Same ? CompareKind::Same : CompareKind::Differs;
        rows.push_back(std::move(status));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const CompareRow& a, const CompareRow& b) {
        return kindRank(a.kind) < kindRank(b.kind);
    });
    c.rows = std::move(rows);
    // The foot speaks of the rows above it: only when none of them tells the species apart.
    c.noMarkTellsApart = c.columns.size() >= MinCompared && c.count(CompareKind::TellsApart) == 0;
    return c;
}

bool ComparedSpecies::contains(SpeciesId species) const {
    return std::find(species_.begin(), species_.end(), species) != species_.end();
}

bool ComparedSpecies::add(SpeciesId species) {
    if (!species || full() || contains(species)) return false;
    species_.push_back(species);
    return true;
}

bool ComparedSpecies::remove(size_t index) {
    if (index >= species_.size()) return false;
    species_.erase(species_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool ComparedSpecies::move(size_t from, size_t to) {
    if (from >= species_.size() || to >= species_.size()) return false;
    const SpeciesId n = species_[from];
    species_.erase(species_.begin() + static_cast<std::ptrdiff_t>(from));
    species_.insert(species_.begin() + static_cast<std::ptrdiff_t>(to), n);
    return true;
}

}  // namespace featherly
