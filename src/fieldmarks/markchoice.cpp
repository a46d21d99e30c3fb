/*
 * Turns text such as LABEL=ENTRY into a MarkChoice in stages: the text is cut at the sign, the
 * left part is looked up among the group's marks, and the right part is read against the mark
 * found. A stage that fails leaves its message in the choice's error, and ok() tests only that
 * string, so it is asked before the other fields are used. The mark and entry in a choice are
 * pointers into the vocabulary, which must outlive it.
 */
#include "fieldmarks/markchoice.h"

#include <algorithm>

#include "core/text.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"

namespace featherly {

namespace {

bool isBox(const Mark& mark) { return mark.kind == MarkKind::Flag || mark.kind == MarkKind::YesNo; }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string groupName(const GroupVocabulary& group) {
    const GroupInfo* g = groupBySearchType(group.searchType);
    return g ? g->listText : "this window";
}

}  // namespace

std::optional<MarkChoiceText> splitMarkChoice(std::string_view text) {
    const auto eq = text.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return MarkChoiceText{trimmedSpace(text.substr(0, eq)), trimmedSpace(text.substr(eq + 1))};
}

std::string markName(const GroupVocabulary& group, const Mark& mark) {
    const std::string label = trimmed(mark.label);
    // Compares addresses: the bare label will do only if looking it up leads back to this very
    // mark. Where it leads to another mark or to none, the frame is put in front.
    if (findMark(group, label) == &mark) return label;
    return trimmed(mark.frame) + "/" + label;
}

const Mark* readMark(const GroupVocabulary& group, std::string_view label, std::string* error) {
    if (const Mark* mark = findMark(group, label)) return mark;
    std::string same;  // the marks a repeated label may mean
    int count = 0;
    // The lookup has failed by now, so this scan only picks the message: two or more marks with
    // the label make it ambiguous, otherwise the whole group is listed.
    for (const Mark& m : group.marks)
        if (sameIgnoringCase(trimmedSpace(m.label), trimmedSpace(label))) {
            same += (same.empty() ? "" : ", ") + quoted(trimmed(m.frame) + "/" + trimmed(m.label));
            ++count;
        }
    if (error) {
        if (count > 1) {
            *error = "label " + quoted(label) + " names several marks; write one of " + same;
        } else {
            *error = "no mark " + quoted(label) + " in " + groupName(group) + "; the marks are: ";
            for (size_t i = 0; i < group.marks.size(); ++i)
                *error += (i ? ", " : "") + markName(group, group.marks[i]);
        }
    }
    return nullptr;
}

MarkChoice readMarkValue(const Mark& mark, std::string_view word, EntryCodes codes) {
    MarkChoice choice;
    choice.mark = &mark;
    choice.label = trimmed(mark.label);
    choice.criterion = mark.criterion;
    const std::string w = trimmedSpace(word);
    if (isBox(mark)) {
        // Only the single letter counts, so "Yes" is refused. The entry stays null for a box; the
        // answer is in yes and code.
        if (sameIgnoringCase(w, "Y") || sameIgnoringCase(w, "N")) {
            choice.yes = sameIgnoringCase(w, "Y");
            choice.code = choice.yes ? 1 : 0;
        } else {
            choice.error = quoted(choice.label) + " takes Y or N, not " + quoted(w);
        }
        return choice;
    }
    const MarkEntry* entry = findEntry(mark, w);
    // The entry's text is tried first, so a code never overrides a matching text. At most five
    // digits pass, which keeps std::stoi within range (99999 at most), and the empty word is ruled
    // out because all_of is true for it and stoi would throw.
    if (!entry && codes == EntryCodes::Accepted && !w.empty() && w.size() < 6 &&
        std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        for (const MarkEntry& e : mark.entries)
            if (e.code == std::stoi(w)) entry = &e;
    }
    if (!entry) {
        choice.error =
            quoted(w) + " is not an entry of " + quoted(choice.label) + "; the entries are: ";
        for (size_t i = 0; i < mark.entries.size(); ++i)
            choice.error += (i ? ", " : "") + mark.entries[i].text;
        return choice;
    }
    choice.entry = entry;
    choice.code = entry->code;
    // Here each entry carries its own criterion, which replaces the mark's one copied above.
    if (mark.kind == MarkKind::OneOfFlags) choice.criterion = entry->criterion;
    return choice;
}

MarkChoice readMarkChoice(const GroupVocabulary& group, std::string_view text, EntryCodes codes) {
    MarkChoice choice;
    const auto parts = splitMarkChoice(text);
    if (!parts) {
        choice.error =
            quoted(trimmedSpace(text)) + " is not Label=Entry (a mark is written LABEL=ENTRY)";
        return choice;
    }
    const Mark* mark = readMark(group, parts->label, &choice.error);
    choice.label = parts->label;
    if (!mark) return choice;
    choice = readMarkValue(*mark, parts->entry, codes);
    // The assignment above replaced the whole choice, including the label, so the label as the
    // person wrote it (perhaps "Frame/Label") is put back.
    choice.label = parts->label;
    return choice;
}

MarkChoice readSearchChoice(const GroupVocabulary& group, std::string_view text, EntryCodes codes) {
    MarkChoice choice = readMarkChoice(group, text, codes);
    // The kind is tested as well as yes, because yes is also false for a list entry and for a
    // yes/no pair answered N, and both of those remain valid.
    if (choice.ok() && choice.mark && choice.mark->kind == MarkKind::Flag && !choice.yes) {
        // Unticked means "not looked at": the window cannot ask for a bird without the mark,
        // and an N taken as unticked would answer as if it had.
        choice.error = quoted(choice.label) +
                       " is a tick box and takes Y only: unticked means not looked at, so a "
                       "bird without it cannot be searched for";
    }
    return choice;
}

void applyMarkChoice(AppState& state, RecordKind kind, const MarkChoice& choice) {
    // A choice that failed leaves the state untouched.
    if (!choice.ok() || !choice.mark) return;
    chooseMark(state, kind, *choice.mark, choice.entry, choice.yes);
}

}  // namespace featherly
