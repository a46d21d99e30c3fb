#include "testsupport/fakesearchdisplay.h"

namespace featherly::testing {

FakeSearchDisplay::FakeSearchDisplay() { reset(); }

void FakeSearchDisplay::reset() {
    calls.clear();
    entries = QStringList{QStringLiteral("before")};
    // No real count is negative, so a reported count of 0 differs from none reported.
    matchCount = -1;
    searchType.clear();
    regionCaption.clear();
    regionCaptionChanges = 0;
    searchEnabled = marksEnabled = false;
    searches = activations = 0;
}

void FakeSearchDisplay::clearList() {
    calls << QStringLiteral("clearList");
    entries.clear();
}

void FakeSearchDisplay::addEntry(const QString& name) {
    calls << QStringLiteral("addEntry");
    entries.append(name);
}

// Logged as one call, without a clearList, although it replaces the old entries.
void FakeSearchDisplay::setEntries(const QStringList& names) {
    calls << QStringLiteral("setEntries");
    entries = names;
}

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
    // Counts calls, so setting the same caption twice gives 2.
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
