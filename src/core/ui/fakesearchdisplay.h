/*
 * Keeps the last value given to each setter and counts the button presses and activations, so that
 * a test can drive a window and then read the public fields.
 */
#pragma once
// A stand-in for the Search and Display window in the tests of the windows that drive it.
#include <QStringList>
#include <QWidget>

#include "core/ui/windows.h"

namespace featherly::testing {

class FakeSearchDisplay : public SearchDisplay {
public:
    // Starts with one entry, so that a test can tell a cleared list from one never touched.
    QStringList entries{QStringLiteral("before")};
    // No real count is -1, so it shows that no count was set.
    int matchCount = -1;
    QString searchType, region;
    bool searchEnabled = false, marksEnabled = false;
    int searches = 0, activations = 0;
    QWidget widget_;

    // Back to the state before any call (the widget stays).
    void reset() {
        // These values repeat the member initializers and must change with them.
        entries = QStringList{QStringLiteral("before")};
        matchCount = -1;
        searchType.clear();
        region.clear();
        searchEnabled = marksEnabled = false;
        searches = activations = 0;
    }

    void clearList() override { entries.clear(); }
    void addEntry(const QString& name) override { entries.append(name); }
    void setEntries(const QStringList& names) override { entries = names; }
    int entryCount() const override { return static_cast<int>(entries.size()); }
    void setMatchCount(int count) override { matchCount = count; }
    void setSearchTypeCaption(const QString& caption) override { searchType = caption; }
    void setRegionCaption(const QString& caption) override { region = caption; }
    void setSearchEnabled(bool e) override { searchEnabled = e; }
    void setMarksEnabled(bool e) override { marksEnabled = e; }
    // Counts even while searchEnabled is false.
    void pressSearch() override { ++searches; }
    void activate() override { ++activations; }
    void focusList() override {}
    // The widget is a member, so callers must not delete it.
    QWidget* widget() override { return &widget_; }
};

}  // namespace featherly::testing
