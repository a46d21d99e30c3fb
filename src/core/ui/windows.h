#pragma once
// How Featherly's windows reach each other. The shell creates the windows and fills this
// registry; a window that needs another one goes through it, so the folders do not depend
// on each other in a circle.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/species.h"

class QMainWindow;
class QMdiArea;
class QWidget;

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

struct Windows {
    QMainWindow* frame = nullptr;
    QMdiArea* mdi = nullptr;
    SearchDisplay* search = nullptr;

    // Field-mark windows by search type number 2..14.
    std::function<void(int)> showGroupWindow;      // open afresh, modeless
    std::function<void(int)> unloadGroupWindow;    // close if open; other numbers do nothing
    std::function<void(int)> activateGroupWindow;  // front and focus; opens afresh if closed
    std::function<QWidget*(int)> groupWindow;      // the open window, or nullptr

    std::function<void()> showTypeChooser;
    std::function<void()> showOptions;
    std::function<void()> enableShowAll;  // Reference > Show All
    // Opens the help at a context number (0 for the contents topic).
    std::function<void(int)> showHelp;

    // The sightings log (log/ui fills these): the record-a-sighting dialog for the species
    // on display, and whether a species has a sighting in the log.
    std::function<void()> logSighting;
    std::function<bool(SpeciesId)> isLogged;
    std::function<bool()> anyLogged;  // any sighting at all: a list can skip isLogged

    // Comparisons (compare/ui fills these): a new Compare window with these species, and the
    // same species added to the open one (a new one when none is).
    std::function<void(const std::vector<SpeciesId>&)> compareSpecies;
    std::function<void(const std::vector<SpeciesId>&)> addToComparison;
};

Windows& windows();

// Places a window of the frame's window area (its sub-window, `outer`) wholly inside the
// area's visible part and, where there is room, beside the Search and Display window, which
// every other window works with. A top-level window (no frame, as in the tests) is left where
// it is.
void placeInFrame(QWidget* outer);

// Adds `child` to the frame's window area (or shows it as a top-level window when there is
// no frame, as in the tests) and returns the widget that was shown.
QWidget* showChildWindow(QWidget* child);

// Shows `child` as showChildWindow does, at `width` x `height` pixels placed by placeInFrame
// when it is in the frame's window area; returns the widget that was shown.
QWidget* showPlacedChildWindow(QWidget* child, int width, int height);

// Brings a window already shown by showChildWindow back to the front: its sub-window made
// the active one of the frame's area, shown and raised.
void bringToFront(QWidget* child);

}  // namespace featherly
