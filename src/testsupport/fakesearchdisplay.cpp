/*
 * Commands append their name to one call list, and those with an argument keep it, while presses
 * and activations are counted. A test can so check both the order of the calls and the state they
 * leave. Species and row texts are changed together, the texts being looked up in appState()'s
 * index at the time of the call.
 */
#include "testsupport/fakesearchdisplay.h"

#include "core/state.h"

namespace featherly::testing {

// The member defaults leave the rows empty; reset() puts in the "before" row.
FakeSearchDisplay::FakeSearchDisplay() { reset(); }

void FakeSearchDisplay::reset() {
    calls.clear();
    species.clear();
    entries = QStringList{QStringLiteral("before")};
    // No real count is negative, so -1 shows that no count was set.
    matchCount = -1;
    searchType.clear();
    regionCaption.clear();
    regionCaptionChanges = 0;
    searchEnabled = marksEnabled = false;
    searches = activations = 0;
}

void FakeSearchDisplay::clearList() {
    calls << QStringLiteral("clearList");
    species.clear();
    entries.clear();
}

namespace {

// The first index record with the species' data record wins; an unknown species gives an empty
// row, which keeps rows and species equal in number.
QString rowText(SpeciesId species) {
    for (const SpeciesIndexRecord& entry : appState().speciesIndex)
        if (entry.dataRecord == species.dataRecord()) return QString::fromLatin1(entry.indexName);
    return {};
}

}  // namespace

void FakeSearchDisplay::addEntry(SpeciesId s) {
    calls << QStringLiteral("addEntry");
    species.push_back(s);
    entries.append(rowText(s));
}

// Three species leave one "setEntries" in calls, not three "addEntry".
void FakeSearchDisplay::setEntries(const std::vector<SpeciesId>& list) {
    calls << QStringLiteral("setEntries");
    species = list;
    entries.clear();
    for (const SpeciesId s : list) entries.append(rowText(s));
}

// A query, so it leaves no name in calls.
int FakeSearchDisplay::entryCount() const { return static_cast<int>(entries.size()); }

void FakeSearchDisplay::setMatchCount(int count) {
    calls << QStringLiteral("setMatchCount");
    matchCount = count;
}

void FakeSearchDisplay::setSearchTypeCaption(const QString& caption) {
    calls << QStringLiteral("caption");
    searchType = caption;
}

void FakeSearchDisplay::setRegionCaption(const QString& caption) {
    calls << QStringLiteral("region");
    regionCaption = caption;
    // Counts a repeated caption too.
    ++regionCaptionChanges;
}

void FakeSearchDisplay::setSearchEnabled(bool enabled) {
    calls << QStringLiteral("searchEnabled");
    searchEnabled = enabled;
}

void FakeSearchDisplay::setMarksEnabled(bool enabled) {
    calls << QStringLiteral("marksEnabled");
    marksEnabled = enabled;
}

void FakeSearchDisplay::pressSearch() {
    calls << QStringLiteral("pressSearch");
    ++searches;
}

void FakeSearchDisplay::activate() {
    calls << QStringLiteral("activate");
    ++activations;
}

void FakeSearchDisplay::focusList() { calls << QStringLiteral("focusList"); }

}  // namespace featherly::testing
