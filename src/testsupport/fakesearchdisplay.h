#pragma once
// A stand-in for the Search and Display window in the tests of the windows that drive it. It
// records every call by name, in order, and keeps what the calls set.
#include <QStringList>
#include <QWidget>

#include "core/ui/windows.h"

namespace featherly::testing {

class FakeSearchDisplay : public SearchDisplay {
public:
    FakeSearchDisplay();

    // Every call by name ("clearList", "setEntries", "caption", "region", "pressSearch",
    // "activate", ...), oldest first.
    QStringList calls;
    // What the calls set: the species and their index names as the window's rows show them
    // (appState()'s index); the list starts as one entry, "before", to show a list left alone.
    std::vector<SpeciesId> species;
    QStringList entries;
    int matchCount = -1;
    QString searchType, regionCaption;
    int regionCaptionChanges = 0;
    bool searchEnabled = false, marksEnabled = false;
    int searches = 0, activations = 0;

    // Back to the state before any call (the widget stays).
    void reset();

    void clearList() override;
    void addEntry(SpeciesId species) override;
    void setEntries(const std::vector<SpeciesId>& species) override;
    int entryCount() const override;
    void setMatchCount(int count) override;
    void setSearchTypeCaption(const QString& caption) override;
    void setRegionCaption(const QString& caption) override;
    void setSearchEnabled(bool enabled) override;
    void setMarksEnabled(bool enabled) override;
    void pressSearch() override;
    void activate() override;
    void focusList() override;
    QWidget* widget() override { return &widget_; }

private:
    QWidget widget_;  // parent of the messages a command shows over the window
};

}  // namespace featherly::testing
