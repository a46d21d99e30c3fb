/*
 * Builds the line of text that records which field marks led to a sighting. It looks up the group
 * and the vocabulary of the current search window, walks the marks in vocabulary order, whatever
 * order they were chosen in, and joins the chosen ones with "; " behind the window's title.
 */
#include "log/identification.h"

#include "core/text.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"

namespace featherly {

std::string identificationText(const AppState& state) {
    const GroupInfo* group = groupBySearchType(state.currentSearchType);
    const GroupVocabulary* vocab = vocabulary(state.currentSearchType);
    if (!group || !vocab) return {};
    // Songbirds keep their criteria in an array of their own. An index outside the array reads as
    // AnyMark, that is, not chosen.
    auto criterion = [&](int n) -> int {
        if (group->kind == RecordKind::Songbird)
            return n >= 0 && n < static_cast<int>(state.songbirdCriteria.size())
                       ? state.songbirdCriteria[static_cast<size_t>(n)]
                       : AnyMark;
        return n >= 0 && n < static_cast<int>(state.groupCriteria.size())
                   ? state.groupCriteria[static_cast<size_t>(n)]
                   : AnyMark;
    };
    std::string marks;
    auto add = [&](const Mark& mark, const std::string& value) {
        if (!marks.empty()) marks += "; ";
        marks += trimmedSpace(mark.label);
        if (!value.empty()) marks += ": " + trimmedSpace(value);
    };
    for (const Mark& mark : vocab->marks) {
        const int c = criterion(mark.criterion);
        switch (mark.kind) {
            case MarkKind::List:
            case MarkKind::Option:
                // This break leaves the switch, not the loop over the marks.
                if (c == AnyMark) break;
                for (const MarkEntry& e : mark.entries)
                    if (e.code == c) add(mark, e.text);
                break;
            case MarkKind::Flag:
                if (c == 1) add(mark, {});
                break;
            case MarkKind::YesNo:
                // Unlike a flag, a 0 here is an answer and is written as "No".
                if (c == 1 || c == 0) add(mark, c == 1 ? "Yes" : "No");
                break;
            case MarkKind::OneOfFlags:
                // Each entry has its own criterion, so several set to 1 give several "label:
                // value" parts.
                for (const MarkEntry& e : mark.entries)
                    if (criterion(e.criterion) == 1) add(mark, e.text);
                break;
        }
    }
    // Without this check the title would be returned with no marks behind it.
    if (marks.empty()) return {};
    return std::string(group->title) + ": " + marks;
}

}  // namespace featherly
