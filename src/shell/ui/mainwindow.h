#pragma once
// frmMain: the multiple-document frame with the menu bar that reaches every function that
// is not on the Search and Display window itself.
#include <QMainWindow>

class QAction;
class QMdiArea;
class QMenu;

namespace featherly {

class LogSession;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `log`: the sightings log the Sightings menu uses; it must outlive the frame.
    explicit MainWindow(LogSession& log, QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdi_; }
    QAction* showAllAction() const { return mnuShow_; }
    LogSession& logSession() const { return log_; }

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
    QMdiArea* mdi_ = nullptr;
    QMenu* mnuWindow_ = nullptr;
    QAction* mnuShow_ = nullptr;
};

}  // namespace featherly
