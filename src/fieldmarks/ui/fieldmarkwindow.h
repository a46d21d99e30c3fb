#pragma once
// What every field-mark window shares: the opening steps (size and place, load the group file,
// reset the criteria, fill the lists, show the family text), the drop-down lists that each
// rewrite one criterion when a choice is made, the Search, Clear and Close buttons, the family
// text panel, and what unloading the window does to currentSearchType.
//
// A window is created, shown with showChildWindow() and then opened with Form_Load(). It is
// deleted when it closes; it closes by its Close button, by the frame's close button or
// through unload() (the search-type chooser replacing it).
#include <QWidget>
#include <vector>

#include "core/recordfile.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"

class QCloseEvent;
class QComboBox;
class QFrame;
class QToolButton;

namespace featherly {

class FamilyTextPanel;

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
    FieldMarkWindow(const GroupInfo& group, int helpContext, QWidget* parent);

    void closeEvent(QCloseEvent* event) override;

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

    // The outer window: the sub-window of the frame, or this window when it stands alone.
    QWidget* outerWindow();

private:
    void Form_Unload();

    struct MarkList {
        QComboBox* box;
        const Mark* mark;
    };

    const GroupInfo& group_;
    const GroupVocabulary& vocabulary_;
    std::vector<MarkList> lists_;
    QToolButton* cmdSearch_ = nullptr;
    QToolButton* cmdClear_ = nullptr;
    QToolButton* cmdClose_ = nullptr;
    FamilyTextPanel* txtFam_ = nullptr;
    int helpContext_;
    bool unloaded_ = false;
};

}  // namespace featherly
