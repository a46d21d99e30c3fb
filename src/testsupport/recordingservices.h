#pragma once
// Stand-ins for the services a window context provides, for the tests of the windows that use
// them: each records what it was asked, in order, and does nothing else.
#include <QList>
#include <vector>

#include "core/ui/windows.h"

namespace featherly::testing {

class RecordingGroupWindows : public GroupWindows {
public:
    QList<int> shown, unloaded, activated;
    int activations = 0;

    void showGroupWindow(int searchType) override { shown.append(searchType); }
    void unloadGroupWindow(int searchType) override { unloaded.append(searchType); }
    void activateGroupWindow(int searchType) override {
        activated.append(searchType);
        ++activations;
    }
    QWidget* groupWindow(int) const override { return nullptr; }
};

class RecordingComparisons : public Comparisons {
public:
    std::vector<std::vector<SpeciesId>> compared, added;

    void compareSpecies(const std::vector<SpeciesId>& species) override {
        compared.push_back(species);
    }
    void addToComparison(const std::vector<SpeciesId>& species) override {
        added.push_back(species);
    }
};

class RecordingHelp : public HelpTopics {
public:
    QList<int> asked;
    void showHelp(int context) override { asked.append(context); }
};

class RecordingCommands : public FrameCommands {
public:
    int typeChoosers = 0, options = 0, showAllEnabled = 0;

    void showTypeChooser() override { ++typeChoosers; }
    void showOptions() override { ++options; }
    void enableShowAll() override { ++showAllEnabled; }
};

}  // namespace featherly::testing
