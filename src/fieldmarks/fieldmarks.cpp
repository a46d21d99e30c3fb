/*
 * Loads a bird group's records into the shared search state, stores the user's chosen marks there
 * as criteria, and reads the family texts. A load replaces the records of one kind, then sets the
 * counts and resets that kind's criteria, so it must come before any choice that is to survive.
 * Choices pass from chooseMark through the two setters to criterionSlot, which holds the bounds
 * check for writing and reading alike. Failures are returned as false with an optional FileError,
 * while whatever could be read stays usable.
 */
#include "fieldmarks/fieldmarks.h"

#include <algorithm>
#include <limits>

#include "core/paths.h"

namespace featherly {

namespace {

// A group file counts its records in 16 bits; a file longer than that keeps the records such a
// count reaches.
constexpr size_t MaxRecords = std::numeric_limits<int16_t>::max();

// Returns false so that a caller can report and leave in one statement; a null `error` just drops
// the report.
bool fail(FileError* error, const std::string& path, const std::string& reason) {
    if (error) *error = FileError{path, reason};
    return false;
}

// False does not mean that nothing was loaded: `into` is empty after a failed read or an empty
// file, but keeps its records after the other complaints. The first complaint ends the checks, so
// at most one is reported.
template <class R>
bool loadRecords(const std::string& path, std::vector<R>& into, FileError* error) {
    into.clear();
    auto set = readAllRecords<R>(path, error);
    if (!set) return false;
    into = std::move(set->records);
    // The surplus is cut off before reporting: 32768 records become 32767.
    if (into.size() > MaxRecords) {
        into.resize(MaxRecords);
        return fail(error, path,
                    "the file holds more than " + std::to_string(MaxRecords) +
                        " records; only the first are used");
    }
    if (set->partial)
        return fail(error, path,
                    "the file's length is not a whole number of " + std::to_string(R::Size) +
                        "-byte records; " + std::to_string(into.size()) +
                        " whole records are used");
    // Comes after the length check, so a file holding only part of a record is reported for its
    // length instead.
    if (into.empty()) return fail(error, path, "the file is empty");
    // The search skips a record whose species is not in the index; such a record is damage.
    for (size_t i = 0; i < into.size(); ++i)
        if (into[i].speciesNumber < 1 || into[i].speciesNumber > SpeciesCount)
            return fail(error, path,
                        "record " + std::to_string(i + 1) + " names species number " +
                            std::to_string(into[i].speciesNumber) + ", outside 1.." +
                            std::to_string(SpeciesCount) + "; it is never listed");
    return true;
}

// Maps a 1-based position to its place in the array of `kind`, or nullptr outside the table. The
// limit depends on the kind: 10 is refused for a group but valid for a songbird.
int* criterionSlot(AppState& state, RecordKind kind, int k) {
    if (kind == RecordKind::Songbird) {
        if (k < 1 || k > static_cast<int>(SongbirdMarkRecord::MarkCount)) return nullptr;
        return &state.songbirdCriteria[static_cast<size_t>(k)];
    }
    if (k < 1 || k > static_cast<int>(FieldMarkRecord::MarkCount)) return nullptr;
    return &state.groupCriteria[static_cast<size_t>(k)];
}

}  // namespace

bool loadGroupFile(AppState& state, const std::string& fileName, RecordKind kind,
                   FileError* error) {
    const std::string path = dataPath(state.programDirectory, fileName);
    bool loaded;
    if (kind == RecordKind::Songbird) {
        loaded = loadRecords(path, state.songbirdRecords, error);
        // Taken from the array even when loading failed, so the count always matches the records
        // held.
        state.recordCount = static_cast<int>(state.songbirdRecords.size());
        state.criteriaCount = static_cast<int>(SongbirdMarkRecord::MarkCount);
    } else {
        loaded = loadRecords(path, state.groupRecords, error);
        state.recordCount = static_cast<int>(state.groupRecords.size());
        state.criteriaCount = static_cast<int>(FieldMarkRecord::MarkCount);
    }
    // Runs after a failed load too, so that choices made for the previous group do not filter this
    // one.
    resetCriteria(state, kind);
    return loaded;
}

bool loadGroup(AppState& state, const GroupInfo& group, FileError* error) {
    return loadGroupFile(state, group.file, group.kind, error);
}

bool readFamilyText(const std::string& programDirectory, int record, std::string& text,
                    FileError* error) {
    text.clear();
    std::vector<uint8_t> buffer;
    // family.dat holds one text for every record a group window shows.
    size_t expected = 0;
    // The highest record number in the group table is the number of records the file must hold;
    // groups without a text contribute 0.
    for (const GroupInfo& g : groups())
        expected = std::max(expected, static_cast<size_t>(g.familyRecord));
    const std::string path = dataPath(programDirectory, files::FamilyText);
    if (!readRecordAt(path, FamilyTextRecord::Size, record, buffer, error, expected)) return false;
    // Decoded into a local first, so `text` stays empty if the check below rejects the record.
    std::string stored = FamilyTextRecord::decode(buffer.data()).text;
    if (!isStoredText(stored, true))
        return fail(error, path, "record " + std::to_string(record) + " holds control characters");
    text = std::move(stored);
    return true;
}

// Values from AnyMark upwards are also stored as AnyMark, so no list position can go beyond that
// marker.
void setListCriterion(AppState& state, RecordKind kind, int k, int p) {
    if (int* slot = criterionSlot(state, kind, k)) *slot = p <= 0 || p >= AnyMark ? AnyMark : p;
}

// Stores 0 as it is, which setListCriterion would turn into AnyMark; a "no" answer depends on
// this.
void setFlagCriterion(AppState& state, RecordKind kind, int k, int value) {
    if (int* slot = criterionSlot(state, kind, k)) *slot = value;
}

void chooseMark(AppState& state, RecordKind kind, const Mark& mark, const MarkEntry* entry,
                std::optional<bool> yes) {
    switch (mark.kind) {
        case MarkKind::Flag:
            // Unticked means "not looked at", never "without the mark".
            setFlagCriterion(state, kind, mark.criterion, yes.value_or(false) ? 1 : AnyMark);
            break;
        case MarkKind::YesNo:
            // `yes` has three states: none gives AnyMark, true gives 1 and false gives 0.
            setFlagCriterion(state, kind, mark.criterion, !yes ? AnyMark : *yes ? 1 : 0);
            break;
        case MarkKind::List:
            // The 0 passed for a missing entry becomes AnyMark in setListCriterion.
            setListCriterion(state, kind, mark.criterion, entry ? entry->code : 0);
            break;
        case MarkKind::Option:
            setFlagCriterion(state, kind, mark.criterion, entry ? entry->code : AnyMark);
            break;
        case MarkKind::OneOfFlags:
            // Each entry has a criterion of its own, so all are cleared before the chosen one is
            // set; otherwise two choices in a row would both remain wanted.
            for (const MarkEntry& e : mark.entries)
                setFlagCriterion(state, kind, e.criterion, AnyMark);
            if (entry) setFlagCriterion(state, kind, entry->criterion, 1);
            break;
    }
}

int criterion(const AppState& state, RecordKind kind, int k) {
    // The const_cast lets reading share criterionSlot's bounds check; the slot is only read here.
    const int* slot = criterionSlot(const_cast<AppState&>(state), kind, k);
    return slot ? *slot : AnyMark;
}

void resetCriteria(AppState& state, RecordKind kind) {
    if (kind == RecordKind::Songbird)
        state.songbirdCriteria.fill(AnyMark);
    else
        state.groupCriteria.fill(AnyMark);
}

// Picks the kind by criteriaCount, the trace that the last load leaves; any other count changes
// nothing.
void resetCriteria(AppState& state) {
    if (state.criteriaCount == static_cast<int>(FieldMarkRecord::MarkCount))
        resetCriteria(state, RecordKind::Group);
    else if (state.criteriaCount == static_cast<int>(SongbirdMarkRecord::MarkCount))
        resetCriteria(state, RecordKind::Songbird);
}

}  // namespace featherly
