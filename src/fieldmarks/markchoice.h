#pragma once
// Reading a field-mark choice as a person writes it, "LABEL=ENTRY" ("Head Color=Green",
// "Ear Tufts=Y", "Upperpart Colours/Dominant=Yellow"): the one reader behind the data
// compiler's field-mark sources, `featherly-query search --mark` and the sighting tests, so
// that all of them accept the same words and explain a slip the same way.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/state.h"
#include "fieldmarks/groups.h"  // RecordKind
#include "fieldmarks/vocabulary.h"

namespace featherly {

// Whether an entry may also be given by its code ("Body Color=1") as well as by its text.
enum class EntryCodes { Refused, Accepted };

struct MarkChoice {
    const Mark* mark = nullptr;        // the mark the label names; null when it names none
    const MarkEntry* entry = nullptr;  // lists and options: the chosen entry
    bool yes = false;                  // tick boxes and yes/no pairs: Y
    int criterion = 0;                 // the criterion the choice sets (a habitat sets its own)
    int code = 0;       // what a record stores there: the entry's code, or 1 for Y and 0 for N
    std::string label;  // the label as written, outer blanks trimmed
    std::string error;  // why the text is not a choice; empty when it is

    bool ok() const { return error.empty(); }
};

// "LABEL=ENTRY" split at its first '=', both parts with outer white space trimmed; none
// when the text holds no '='.
struct MarkChoiceText {
    std::string label, entry;
};
std::optional<MarkChoiceText> splitMarkChoice(std::string_view text);

// The mark `label` names (see findMark), or null with `error` naming the marks of the group,
// or the marks a repeated label may mean.
const Mark* readMark(const GroupVocabulary& group, std::string_view label, std::string* error);

// The value `word` gives `mark`: Y or N (any case) for tick boxes and yes/no pairs, an entry
// by its text (or its code, where accepted) otherwise. The error names the valid entries.
MarkChoice readMarkValue(const Mark& mark, std::string_view word, EntryCodes codes);

// The whole choice: splitMarkChoice, readMark, readMarkValue.
MarkChoice readMarkChoice(const GroupVocabulary& group, std::string_view text,
                          EntryCodes codes = EntryCodes::Refused);

// A choice as a search asks it, as the windows can make it: readMarkChoice, and a tick box
// takes Y only (unticked is "not looked at", so a bird without the mark cannot be asked for).
MarkChoice readSearchChoice(const GroupVocabulary& group, std::string_view text,
                            EntryCodes codes = EntryCodes::Refused);

// Sets the criteria of `kind` as the group's window does for a choice that was read.
void applyMarkChoice(AppState& state, RecordKind kind, const MarkChoice& choice);

// The name a person writes for a mark: its label, or "Frame/Label" where the label repeats.
std::string markName(const GroupVocabulary& group, const Mark& mark);

}  // namespace featherly
