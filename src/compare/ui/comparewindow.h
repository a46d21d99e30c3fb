#pragma once
// "Compare": look-alikes side by side in the frame's window area. Two to six columns, each
// with the species' picture (the arrow cycles its plumages), name, size, family, status lines
// and song; below them the table of compareSpecies: what tells them apart, what differs, and
// folded away what is the same in all. A column can be removed or moved; the species selected
// in the result list can be added. The songs play one after another, with a Stop that works
// while one plays. Print and PDF give the comparison on one page.
#include <QList>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "compare/comparison.h"
#include "core/ui/windows.h"
#include "search/ui/sound.h"

class QLabel;
class QHBoxLayout;
class QToolButton;
class QTreeWidget;

namespace featherly {

class WindowContext;

class CompareWindow : public QWidget {
    Q_OBJECT
public:
    // `context` must outlive the window.
    explicit CompareWindow(const WindowContext& context, QWidget* parent = nullptr);
    ~CompareWindow() override;

    // Replaces the columns (at most MaxCompared, each species once).
    void setSpecies(const std::vector<SpeciesId>& species);
    // Adds columns; returns how many were added (none for a species already there or once
    // six are shown).
    int addSpecies(const std::vector<SpeciesId>& species);
    // Adds the species selected in the result list.
    int addSelected();
    void removeColumn(int index);
    void moveColumn(int from, int to);
    // The group whose records speak for the species found in it (0: every group).
    void setSearchType(int searchType);

    const Comparison& comparison() const { return comparison_; }
    const ComparedSpecies& species() const { return species_; }
    // The picture shown in a column, 1..3.
    int pictureShown(int column) const;
    void nextPicture(int column);

    // Songs: one column's, or every column's with a song one after another. Stop ends either.
    void playColumn(int column);
    void playAll();
    void stopPlaying();
    // The column whose song is playing, or -1.
    int playingColumn() const { return playing_; }
    // Uses `player` (kept by the caller) in place of the window's own.
    void setPlayer(RecordingPlayer* player);

    // Writes the comparison to a one-page PDF; false (with a message box) when it cannot.
    // Where Export PDF offers to save: comparison.pdf in the user's documents folder.
    static QString suggestedPdfPath();
    bool exportPdf(const QString& path);
    void print();

signals:
    // The window has become the active one.
    void activated();

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void buildColumns();
    void fillTable();
    void showPicture(int column);
    void playNext();
    void updatePlayButtons();
    void markPlaying();

    const WindowContext& context_;
    ComparedSpecies species_;
    int searchType_ = 0;
    Comparison comparison_;
    std::vector<int> pictures_;  // the picture shown per column, 1..3

    QWidget* columnsArea_ = nullptr;
    QHBoxLayout* columnsLayout_ = nullptr;
    std::vector<QWidget*> columnPanels_;
    std::vector<QLabel*> pictureLabels_;
    std::vector<QLabel*> captionLabels_;
    QLabel* lblHint_ = nullptr;
    QLabel* lblMessage_ = nullptr;
    QLabel* lblPlaying_ = nullptr;
    QTreeWidget* tblMarks_ = nullptr;
    QToolButton* cmdAdd_ = nullptr;
    QToolButton* cmdPlayAll_ = nullptr;
    QToolButton* cmdStop_ = nullptr;
    QToolButton* cmdPrint_ = nullptr;
    QToolButton* cmdPdf_ = nullptr;

    RecordingPlayer* ownPlayer_ = nullptr;
    QPointer<RecordingPlayer> player_;  // may be the caller's, which may go first
    std::vector<int> queue_;            // columns still to play after the one playing
    int playing_ = -1;
};

// The Compare windows as the other windows reach them through their context: it opens them
// and keeps the one most recently active, which "Add to comparison" adds to. The owner
// provides it to `context`, which must outlive it; the windows it opened go with it.
class CompareWindows : public QObject, public Comparisons {
    Q_OBJECT
public:
    explicit CompareWindows(const WindowContext& context);
    ~CompareWindows() override;

    // Opens a new Compare window in the frame with these species, compared by the group of the
    // current search.
    CompareWindow* open(const std::vector<SpeciesId>& species);
    // The Compare window most recently active, or nullptr when none is open.
    CompareWindow* latest() const { return latest_.data(); }

    void compareSpecies(const std::vector<SpeciesId>& species) override;
    void addToComparison(const std::vector<SpeciesId>& species) override;

private:
    const WindowContext& context_;
    QPointer<CompareWindow> latest_;
    QList<QPointer<CompareWindow>> opened_;
};

}  // namespace featherly
