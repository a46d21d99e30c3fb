#pragma once
// How Featherly's windows reach each other. The shell creates the windows and the context
// they share; a window that needs another one goes through the context it was given, so the
// folders do not depend on each other in a circle.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "core/species.h"

class QMainWindow;
class QMdiArea;

namespace featherly {

// What other windows use of the Search and Display window.
class SearchDisplay {
public:
    virtual ~SearchDisplay() = default;
    virtual void clearList() = 0;
    // A row for each species, showing its index name.
    virtual void addEntry(SpeciesId species) = 0;
    virtual void setEntries(const std::vector<SpeciesId>& species) = 0;  // replaces the list
    virtual int entryCount() const = 0;
    virtual void setMatchCount(int count) = 0;                      // lblmatchNum
    virtual void setSearchTypeCaption(const QString& caption) = 0;  // lblSearchType
    virtual void setRegionCaption(const QString& caption) = 0;      // lblRegion
    virtual void setSearchEnabled(bool enabled) = 0;                // cmdSearch
    virtual void setMarksEnabled(bool enabled) = 0;                 // cmdMarks
    virtual void pressSearch() = 0;  // as if the user had clicked cmdSearch
    virtual void activate() = 0;     // bring to the front with the keyboard focus
    virtual void focusList() = 0;    // give lstMain the keyboard focus
    virtual QWidget* widget() = 0;
    // Shows `species` as a selection in the list would, selecting its entry when the list holds
    // it and leaving the list as it is otherwise.
    virtual void displaySpecies(SpeciesId species) { (void)species; }
    // The species on display; none before the first selection and after the list lost it.
    virtual SpeciesId displayedSpecies() const { return {}; }
    // The picture on display, 1..3 (0 before a species is shown).
    virtual int displayedPicture() const { return 0; }
    // Redraws the marks of the species that are in the sightings log.
    virtual void refreshLoggedMarks() {}
    // The species selected in the result list, in list order, each once.
    virtual std::vector<SpeciesId> selectedSpecies() const { return {}; }
    // The region or the search options have changed: what is on display must be shown again
    // for them (the species' statuses, and a list a field-mark search made).
    virtual void regionOrOptionsChanged() {}
};

// The field-mark windows by search type number 2..14 (the shell provides fieldmarks/ui's).
class GroupWindows {
public:
    virtual ~GroupWindows() = default;
    virtual void showGroupWindow(int searchType) = 0;    // open afresh, modeless
    virtual void unloadGroupWindow(int searchType) = 0;  // close if open; other numbers do nothing
    virtual void activateGroupWindow(
        int searchType) = 0;  // front and focus; opens afresh if closed
    virtual QWidget* groupWindow(int searchType) const = 0;  // the open window, or nullptr
};

// The sightings log as the windows below it use it (log/ui provides it): the record-a-sighting
// dialog for the species on display, and whether a species has a sighting in the log.
class LoggedSightings {
public:
    virtual ~LoggedSightings() = default;
    virtual void logSighting() = 0;
    virtual bool isLogged(SpeciesId species) = 0;
    virtual bool anyLogged() = 0;  // any sighting at all: a list can skip isLogged
};

// Comparisons (compare/ui provides them): a new Compare window with these species, and the
// same species added to the open one (a new one when none is).
class Comparisons {
public:
    virtual ~Comparisons() = default;
    virtual void compareSpecies(const std::vector<SpeciesId>& species) = 0;
    virtual void addToComparison(const std::vector<SpeciesId>& species) = 0;
};

// The help (the shell provides its viewer): opens it at a context number, 0 for the contents.
class HelpTopics {
public:
    virtual ~HelpTopics() = default;
    virtual void showHelp(int context) = 0;
};

// What the frame does for the Search and Display window.
class FrameCommands {
public:
    virtual ~FrameCommands() = default;
    virtual void showTypeChooser() = 0;
    virtual void showOptions() = 0;
    virtual void enableShowAll() = 0;  // Reference > Show All
};

// What a window may use of the others: created by the frame with the windows it opens and
// handed to each of them, so that none reaches for another through a global. The frame, its
// window area and the Search and Display window are plain pointers (null where a test has
// none); each service is provided by whoever owns it, and one that was never provided answers
// with a stand-in that warns, naming the service, every time it is asked for something, so
// that a missing one shows rather than doing nothing unseen.
class WindowContext {
public:
    WindowContext() = default;
    WindowContext(const WindowContext&) = delete;
    WindowContext& operator=(const WindowContext&) = delete;

    QMainWindow* frame = nullptr;
    QMdiArea* mdi = nullptr;
    SearchDisplay* search = nullptr;

    // Each provider must outlive the windows that use it, or be withdrawn (nullptr) first.
    void provide(GroupWindows* service) { groupWindows_ = service; }
    void provide(LoggedSightings* service) { sightings_ = service; }
    void provide(Comparisons* service) { comparisons_ = service; }
    void provide(HelpTopics* service) { help_ = service; }
    void provide(FrameCommands* service) { commands_ = service; }

    bool hasGroupWindows() const { return groupWindows_ != nullptr; }
    bool hasSightings() const { return sightings_ != nullptr; }
    bool hasComparisons() const { return comparisons_ != nullptr; }
    bool hasHelp() const { return help_ != nullptr; }
    bool hasCommands() const { return commands_ != nullptr; }

    GroupWindows& groupWindows() const;
    LoggedSightings& sightings() const;
    Comparisons& comparisons() const;
    HelpTopics& help() const;
    FrameCommands& commands() const;

    // The open window of a kind that is open at most once (the search-type chooser, the
    // Sightings, Targets and Quiz windows), or nullptr; a window leaves when it is deleted.
    QWidget* openWindow(const std::string& kind) const;
    void setOpenWindow(const std::string& kind, QWidget* window);

private:
    GroupWindows* groupWindows_ = nullptr;
    LoggedSightings* sightings_ = nullptr;
    Comparisons* comparisons_ = nullptr;
    HelpTopics* help_ = nullptr;
    FrameCommands* commands_ = nullptr;
    std::map<std::string, QPointer<QWidget>> open_;
};

// Places a window of the frame's window area (its sub-window, `outer`) wholly inside the
// area's visible part and, where there is room, beside the Search and Display window, which
// every other window works with. A top-level window (no frame, as in the tests) is left where
// it is.
void placeInFrame(const WindowContext& context, QWidget* outer);

// Adds `child` to the frame's window area (or shows it as a top-level window when there is
// no frame, as in the tests) and returns the widget that was shown.
QWidget* showChildWindow(const WindowContext& context, QWidget* child);

// Shows `child` as showChildWindow does, at `width` x `height` pixels placed by placeInFrame
// when it is in the frame's window area; returns the widget that was shown.
QWidget* showPlacedChildWindow(const WindowContext& context, QWidget* child, int width, int height);

// Brings a window already shown by showChildWindow back to the front: its sub-window made
// the active one of the frame's area, shown and raised.
void bringToFront(QWidget* child);

// Deletes a window shown by showChildWindow now, with its sub-window when it has one.
void deleteChildWindow(QWidget* child);

}  // namespace featherly
