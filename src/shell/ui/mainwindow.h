#pragma once
// frmMain: the multiple-document frame with the menu bar that reaches every function that
// is not on the Search and Display window itself.
#include <QMainWindow>

#include "compare/ui/comparewindow.h"
#include "core/ui/windows.h"
#include "fieldmarks/ui/groupwindows.h"
#include "log/ui/sightingsmenu.h"
#include "shell/ui/helpviewer.h"

class QAction;
class QMdiArea;
class QMenu;

namespace featherly {

class LogSession;

// The frame owns the context its windows share and the services it provides them (the
// field-mark windows, the log as the windows see it, the comparisons, the help, its own
// commands); every window it opens goes before they do.
class MainWindow : public QMainWindow, public FrameCommands {
    Q_OBJECT
public:
    // `log`: the sightings log the Sightings menu uses; it must outlive the frame.
    explicit MainWindow(LogSession& log, QWidget* parent = nullptr);
    ~MainWindow() override;

    QMdiArea* mdiArea() const { return mdi_; }
    QAction* showAllAction() const { return mnuShow_; }
    LogSession& logSession() const { return log_; }
    WindowContext& context() { return context_; }
    GroupWindowTable& groupWindows() { return groupWindows_; }
    CompareWindows& comparisons() { return comparisons_; }
    ProgramHelp& help() { return help_; }

    // FrameCommands
    void showTypeChooser() override;
    void showOptions() override;
    void enableShowAll() override;

public slots:
    void miSave_Click();
    void miExit_Click();
    void miProv_Click();
    void miState_Click();
    void miNorth_Click();
    void miCanada_Click();
    void miLower_Click();
    void mnuCustom_Click();
    void mnuChange_Click();
    void mnuShow_Click();
    void mnuContents_Click();
    void miGuide_Click();
    void miCredits_Click();
    void miAbout_Click();

private:
    void MDIForm_Load();
    void buildMenus();
    void refreshWindowMenu();

    LogSession& log_;
    WindowContext context_;
    GroupWindowTable groupWindows_{context_};
    LogSightings sightings_{context_, log_};
    CompareWindows comparisons_{context_};
    ProgramHelp help_{context_};
    QMdiArea* mdi_ = nullptr;
    QMenu* mnuWindow_ = nullptr;
    QAction* mnuShow_ = nullptr;
};

}  // namespace featherly
