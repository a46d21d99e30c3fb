#include "fieldmarks/fieldmarks.h"

#include <algorithm>
#include <limits>

#include "core/paths.h"

namespace featherly {

namespace {

// A group file counts its records in 16 bits; a file longer than that keeps the records such a
// count reaches.
constexpr size_t MaxRecords = std::numeric_limits<int16_t>::max();

template <class R>
std::optional<FileError> loadRecords(const std::string& path, std::vector<R>& into) {
    into.clear();
    FileError error;
    auto set = readAllRecords<R>(path, &error);
    if (!set) return error;
    into = std::move(set->records);
    if (into.size() > MaxRecords) {
        into.resize(MaxRecords);
        return FileError{path,
                         "the file holds more than " + std::to_string(MaxRecords) +
                             " records; only the first are used",
                         0};
    }
    if (set->partial)
        return FileError{path,
                         "the file's length is not a whole number of " + std::to_string(R::Size) +
                             "-byte records; " + std::to_string(into.size()) +
                             " whole records are used",
                         0};
    if (into.empty()) return FileError{path, "the file is empty", 0};
    // The search skips a record whose species is not in the index; such a record is damage.
    for (size_t i = 0; i < into.size(); ++i)
        if (into[i].speciesNumber < 1 || into[i].speciesNumber > SpeciesCount)
            return FileError{path,
                             "record " + std::to_string(i + 1) + " names species number " +
                                 std::to_string(into[i].speciesNumber) + ", outside 1.." +
                                 std::to_string(SpeciesCount) + "; it is never listed",
                             0};
    return std::nullopt;
}

int* criterionSlot(AppState& state, RecordKind kind, int k) {
    if (kind == RecordKind::Songbird) {
        if (k < 1 || k > static_cast<int>(SongbirdMarkRecord::MarkCount)) return nullptr;
        return &state.songbirdCriteria[static_cast<size_t>(k)];
    }
    if (k < 1 || k > static_cast<int>(FieldMarkRecord::MarkCount)) return nullptr;
    return &state.groupCriteria[static_cast<size_t>(k)];
}

}  // namespace

std::optional<FileError> loadGroupFile(AppState& state, const std::string& fileName,
                                       RecordKind kind) {
    const std::string path = dataPath(state.programDirectory, fileName);
    std::optional<FileError> error;
    if (kind == RecordKind::Songbird) {
        error = loadRecords(path, state.songbirdRecords);
        state.recordCount = static_cast<int>(state.songbirdRecords.size());
        state.criteriaCount = static_cast<int>(SongbirdMarkRecord::MarkCount);
    } else {
        error = loadRecords(path, state.groupRecords);
        state.recordCount = static_cast<int>(state.groupRecords.size());
        state.criteriaCount = static_cast<int>(FieldMarkRecord::MarkCount);
    }
    resetCriteria(state, kind);
    return error;
}

std::optional<FileError> loadGroup(AppState& state, const GroupInfo& group) {
    return loadGroupFile(state, group.file, group.kind);
}

std::optional<FileError> readFamilyText(const std::string& programDirectory, int record,
                                        std::string& text) {
    text.clear();
    FileError error;
    std::vector<uint8_t> buffer;
    // family.dat holds one text for every record a group window shows.
    size_t expected = 0;
    for (const GroupInfo& g : groups())
        expected = std::max(expected, static_cast<size_t>(g.familyRecord));
    const std::string path = dataPath(programDirectory, files::FamilyText);
    if (!readRecordAt(path, FamilyTextRecord::Size, record, buffer, &error, expected)) return error;
    std::string stored = FamilyTextRecord::decode(buffer.data()).text;
    if (!isStoredText(stored, true))
        return FileError{path, "record " + std::to_string(record) + " holds control characters", 0};
    text = std::move(stored);
    return std::nullopt;
}

void setListCriterion(AppState& state, RecordKind kind, int k, int p) {
    if (int* slot = criterionSlot(state, kind, k)) *slot = p <= 0 || p >= AnyMark ? AnyMark : p;
}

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
            setFlagCriterion(state, kind, mark.criterion, !yes ? AnyMark : *yes ? 1 : 0);
            break;
        case MarkKind::List:
            setListCriterion(state, kind, mark.criterion, entry ? entry->code : 0);
            break;
        case MarkKind::Option:
            setFlagCriterion(state, kind, mark.criterion, entry ? entry->code : AnyMark);
            break;
        case MarkKind::OneOfFlags:
            for (const MarkEntry& e : mark.entries)
                setFlagCriterion(state, kind, e.criterion, AnyMark);
            if (entry) setFlagCriterion(state, kind, entry->criterion, 1);
            break;
    }
}

int criterion(const AppState& state, RecordKind kind, int k) {
    const int* slot = criterionSlot(const_cast<AppState&>(state), kind, k);
    return slot ? *slot : AnyMark;
}

void resetCriteria(AppState& state, RecordKind kind) {
    if (kind == RecordKind::Songbird)
        state.songbirdCriteria.fill(AnyMark);
    else
        state.groupCriteria.fill(AnyMark);
}

void resetCriteria(AppState& state) {
    if (state.criteriaCount == static_cast<int>(FieldMarkRecord::MarkCount))
        resetCriteria(state, RecordKind::Group);
    else if (state.criteriaCount == static_cast<int>(SongbirdMarkRecord::MarkCount))
        resetCriteria(state, RecordKind::Songbird);
}

}  // namespace featherly
