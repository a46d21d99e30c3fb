#pragma once
// What every field-mark window shares: the opening steps (size and place, load the group file,
// reset the criteria, fill the lists, show the family text), the drop-down lists that each
// rewrite one criterion when a choice is made, the Search, Clear and Close buttons, the family
// text panel, and what unloading the window does to currentSearchType.
//
// A window is created, shown with showChildWindow() and then opened with Form_Load(). It is
// deleted when it closes; it closes by its Close button, by the frame's close button or
// through unload() (the search-type chooser replacing it).
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/recordfile.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/markcounts.h"
#include "fieldmarks/vocabulary.h"

class QAbstractButton;
class QCloseEvent;
class QComboBox;
class QFrame;
class QLabel;
class QToolButton;

namespace featherly {

class FamilyTextPanel;
class WindowContext;

// Twips added below every window's designed height for the live count line.
inline constexpr int LiveCountStrip = 300;

// A list entry's count, drawn as a quiet number beside it (an int; absent when not counted).
inline constexpr int EntryCountRole = Qt::UserRole + 17;

// What a window shows while the user chooses. The search sits above this folder, so the
// window is given its counter when it is created (setLiveCounter); without one it shows no
// counts.
struct LiveCounts {
    QString line;  // "12 species match in Ontario"
    ChoiceCounts counts;
};
using LiveCounter = std::function<LiveCounts(const GroupVocabulary&)>;

class FieldMarkWindow : public QWidget {
    Q_OBJECT
public:
    ~FieldMarkWindow() override;

    const GroupInfo& group() const { return group_; }
    const GroupVocabulary& marks() const { return vocabulary_; }

    // The opening steps. A group file or family.dat that cannot be read leaves the window
    // open (empty, or without its text) and is reported once, in one message box.
    void Form_Load();

    // Closes the window (its sub-window in the frame); the unload steps run once.
    void unload();
    bool isUnloaded() const { return unloaded_; }

    // Brings the window to the front of the frame and gives it the keyboard focus.
    void bringToFront();

    // Set once, before Form_Load.
    void setLiveCounter(LiveCounter counter) { liveCounter_ = std::move(counter); }
    // Recounts the live line and every entry. Every choice does it, and so does bringing the
    // window forward, since the region and the options may have changed meanwhile.
    void refreshCounts();
    QLabel* liveCountLabel() const { return lblLiveCount_; }

    QToolButton* searchButton() const { return cmdSearch_; }
    QToolButton* clearButton() const { return cmdClear_; }
    QToolButton* closeButton() const { return cmdClose_; }
    FamilyTextPanel* familyPanel() const { return txtFam_; }

signals:
    // Emitted once, when the window stops being the open window of its group.
    void unloaded(int searchType);

public slots:
    // Presses the Search and Display window's Search button and brings that window forward.
    void cmdSearch_Click();
    // The Clear button, whatever its group calls it (cmdReset, cmdClear, cmbreset).
    void cmdClear_Click();
    void cmdClose_Click();

protected:
    // Chains the keyboard focus through `marks` in their order, then Search, Clear, the
    // family text (when the window shows one) and Close, as every group window does.
    void setMarkTabOrder(std::vector<QWidget*> marks, QWidget* familyText = nullptr);
    // `context` must outlive the window.
    FieldMarkWindow(WindowContext& context, const GroupInfo& group, int helpContext,
                    QWidget* parent);

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    WindowContext& context() const { return context_; }

    // Fills the window's lists and shows nothing chosen; the songbird window fills before it
    // loads, the others after (the order of their opening steps).
    virtual void fillControls();
    // Clear's part on the controls; the criteria are reset afterwards by the caller.
    virtual void clearControls();
    // Twips above the centred position at which the window opens.
    virtual int openingRaise() const { return 0; }
    // The control that takes the focus when the window comes to the front for the first time.
    virtual QWidget* firstControl() const;
    // A choice was made in list `index` (in the order the lists were added).
    virtual void listChosen(size_t index);

    // A drop-down list for `mark`, filled at opening, whose choice rewrites the mark's
    // criterion at once: code of the chosen entry, or AnyMark for the blank entry.
    QComboBox* addMarkList(const Mark& mark, QWidget* parent, int left, int top, int width,
                           int height = 300);
    size_t listCount() const { return lists_.size(); }
    QComboBox* list(size_t index) const { return lists_[index].box; }
    const Mark& listMark(size_t index) const { return *lists_[index].mark; }
    // Stores list `index`'s current choice at its criterion.
    void storeListChoice(size_t index);

    // The three 855-twips picture buttons, left to right at the given x positions in `panel`.
    void addButtons(QWidget* panel, int searchLeft, int clearLeft, int closeLeft, int top,
                    int width = 855, int height = 855);
    // The read-only family text panel; it passes the focus on to the Search button.
    FamilyTextPanel* addFamilyPanel(QWidget* parent, int left, int top, int width, int height);

    // Ties a tick box or option button to entry `entry` of `mark`: it shows that entry's count
    // as its tooltip, its caption (the button's own text, or `caption` beside it) is greyed
    // while the count is zero, and its toggles recount the window.
    void showCountOn(const Mark& mark, size_t entry, QAbstractButton* button,
                     QWidget* caption = nullptr);

    // The outer window: the sub-window of the frame, or this window when it stands alone.
    QWidget* outerWindow();

private:
    void Form_Unload();

    struct MarkList {
        QComboBox* box;
        const Mark* mark;
    };
    struct CountedButton {
        QAbstractButton* button;
        QWidget* caption;
        size_t mark, entry;
    };
    size_t markIndex(const Mark& mark) const;

    WindowContext& context_;
    const GroupInfo& group_;
    const GroupVocabulary& vocabulary_;
    std::vector<MarkList> lists_;
    std::vector<CountedButton> countedButtons_;
    QLabel* lblLiveCount_ = nullptr;
    bool countsHeld_ = false;  // Clear unticks many boxes; one recount afterwards does
    LiveCounter liveCounter_;
    QToolButton* cmdSearch_ = nullptr;
    QToolButton* cmdClear_ = nullptr;
    QToolButton* cmdClose_ = nullptr;
    FamilyTextPanel* txtFam_ = nullptr;
    int helpContext_;
    bool unloaded_ = false;
    bool closedByProgram_ = false;  // unload(), not the user, closed the window
};

}  // namespace featherly
