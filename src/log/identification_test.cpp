/*
 * Checks the identification text by setting criteria straight into an AppState, taking marks and
 * titles from the vocabulary itself, so rewording them does not break the test.
 */
#include "log/identification.h"

#include <gtest/gtest.h>

#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"

namespace featherly {
namespace {

TEST(Identification, NamesTheWindowAndTheMarksChosen) {
    AppState state;
    EXPECT_EQ(identificationText(state), "") << "no field-mark window";
    state.currentSearchType = searchtype::Duck;
    EXPECT_EQ(identificationText(state), "") << "nothing chosen";

    const GroupVocabulary* ducks = vocabulary(searchtype::Duck);
    ASSERT_TRUE(ducks);
    const Mark* list = nullptr;
    // Takes the first list mark, whichever it is.
    for (const Mark& m : ducks->marks)
        if (m.kind == MarkKind::List && !list) list = &m;
    ASSERT_TRUE(list);
    const MarkEntry& entry = list->entries.at(1);
    state.groupCriteria[static_cast<size_t>(list->criterion)] = entry.code;
    const std::string text = identificationText(state);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind(std::string(groupBySearchType(searchtype::Duck)->title) + ": ", 0), 0u)
        << text;
    EXPECT_NE(text.find(entry.text), std::string::npos) << text;

    // The songbird window reads its own criteria.
    state.currentSearchType = searchtype::Songbird;
    // The duck criterion is still set, so an empty text shows it is not read for songbirds.
    EXPECT_EQ(identificationText(state), "");
}

}  // namespace
}  // namespace featherly
