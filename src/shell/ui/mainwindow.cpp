/*
 * Builds the program's frame: a window area for sub-windows, the menu bar, and the shared context
 * through which windows reach the services the frame holds. The constructor fills that context
 * before it builds the menus, since some menu builders are handed it. Most menu slots just pass on
 * to free functions with the context, the frame or both, while the Window menu is refilled each
 * time it is about to open. On destruction the windows go first, because they still use the
 * context and the services, which are plain members of the frame.
 */
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QUrl>

#include "app/settings.h"
#include "browse/ui/bookcommands.h"
#include "browse/ui/typechooser.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/ui/filepath.h"
#include "core/ui/helpcontexts.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "core/ui/windows.h"
#include "learn/ui/quizwindow.h"
#include "learn/ui/targetswindow.h"
#include "log/ui/sightingsmenu.h"
#include "regions/ui/regioncommands.h"
#include "shell/ui/about.h"

namespace featherly {

MainWindow::MainWindow(LogSession& log, QWidget* parent) : QMainWindow(parent), log_(log) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Featherly"));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setBackground(QColor(128, 128, 128));
    setCentralWidget(mdi_);
    // ProgramHelp parents its viewer to this pointer when it first creates one, which is why the
    // destructor finds that viewer among the frame's direct children.
    context_.frame = this;
    context_.mdi = mdi_;
    // Each service is cast to its interface, so that provide() sees the interface's pointer type
    // and not the concrete class's.
    context_.provide(static_cast<GroupWindows*>(&groupWindows_));
    context_.provide(static_cast<LoggedSightings*>(&sightings_));
    context_.provide(static_cast<Comparisons*>(&comparisons_));
    context_.provide(static_cast<HelpTopics*>(&help_));
    context_.provide(static_cast<FrameCommands*>(this));
    buildMenus();
    MDIForm_Load();
}

MainWindow::~MainWindow() {
    // The windows use the context and the services, members that go before the widgets of
    // the frame would: the windows go first. The work windows are in the window area; the
    // help viewer and any other window of the frame are its children of their own.
    delete mdi_;
    // The accessor mdiArea() then returns null, not a dangling pointer, to whatever asks while the
    // remaining windows are being deleted.
    mdi_ = nullptr;
    // Deleting one window may take another with it. A QPointer turns null when that happens, and
    // deleting null does nothing, so no window is deleted twice.
    QList<QPointer<QWidget>> windows;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow()) windows.append(child);
    for (const QPointer<QWidget>& window : windows) delete window.data();
    context_.search = nullptr;
}

// The namespace must be spelled out: inside the class a plain showTypeChooser finds the member,
// which hides the free function and takes no argument. The menu slots below that share a free
// function's name need it for the same reason.
void MainWindow::showTypeChooser() { featherly::showTypeChooser(context_); }
void MainWindow::showOptions() { showOptionsDialog(context_, this); }
// The counterpart of buildMenus(), which creates Show All disabled; nothing in the frame disables
// it again afterwards.
void MainWindow::enableShowAll() { mnuShow_->setEnabled(true); }

void MainWindow::MDIForm_Load() {
    setGeometry(pxRect(250, 450, 9300, 6500));
    // A directory set before the frame is built is kept, so a caller such as a test can point the
    // program at its own data.
    if (appState().programDirectory.empty()) appState().programDirectory = programDirectory();
    // Every window and dialog shows Featherly's icon: the installed theme's, else the copy in
    // the program directory.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("featherly"), QIcon(programFile("featherly.png"))));
}

void MainWindow::buildMenus() {
    // The object name is what findChild() looks an action up by, so renaming one breaks such
    // lookups. The action is returned for callers that must keep it, as with Show All.
    auto add = [this](QMenu* menu, const char* name, const QString& caption, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // HelpKeyFilter reads this property when F1 is pressed in an open menu. The prefix still means
    // the namespace, although the class has a help() member, because a name before :: is looked up
    // only among namespaces and types.
    file->setProperty("helpContext", help::FileMenu);
    add(file, "miSave", QStringLiteral("&Save settings"), &MainWindow::miSave_Click);
    add(file, "miExit", QStringLiteral("E&xit"), &MainWindow::miExit_Click);

    QMenu* region = menuBar()->addMenu(QStringLiteral("&Region"));
    region->setObjectName(QStringLiteral("mnuRegion"));
    region->setProperty("helpContext", help::RegionMenu);
    add(region, "miProv", QStringLiteral("&Province"), &MainWindow::miProv_Click);
    add(region, "miState", QStringLiteral("&State"), &MainWindow::miState_Click);
    // No help number of its own is needed: a submenu's parent is the menu it hangs from, so the F1
    // search climbs to the number of the Region menu.
    QMenu* other = region->addMenu(QStringLiteral("&Other"));
    other->setObjectName(QStringLiteral("miOther"));
    add(other, "miNorth", QStringLiteral("&North America"), &MainWindow::miNorth_Click);
    add(other, "miCanada", QStringLiteral("&Canada"), &MainWindow::miCanada_Click);
    add(other, "miLower", QStringLiteral("&Lower 48 States"), &MainWindow::miLower_Click);
    add(other, "mnuCustom", QStringLiteral("C&ustom"), &MainWindow::mnuCustom_Click);

    mnuWindow_ = menuBar()->addMenu(QStringLiteral("&Window"));
    mnuWindow_->setObjectName(QStringLiteral("mnuWindow"));
    mnuWindow_->setProperty("helpContext", help::WindowMenu);
    connect(mnuWindow_, &QMenu::aboutToShow, this, &MainWindow::refreshWindowMenu);

    QMenu* ref = menuBar()->addMenu(QStringLiteral("R&eference"));
    ref->setObjectName(QStringLiteral("mnuRef"));
    ref->setProperty("helpContext", help::ReferenceBooks);
    add(ref, "mnuChange", QStringLiteral("&Current"), &MainWindow::mnuChange_Click);
    mnuShow_ = add(ref, "mnuShow", QStringLiteral("&Show All"), &MainWindow::mnuShow_Click);
    mnuShow_->setEnabled(false);

    // The inner call runs first, since addTargetsCommand() works on what addSightingsMenu()
    // returns.
    addTargetsCommand(addSightingsMenu(this, context_, log_), context_, log_);
    addLearnMenu(this, nullptr, context_, log_);

    // This menu is given no help number; unless an ancestor has one, F1 on it asks for context 0,
    // the contents page.
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    add(help, "mnuContents", QStringLiteral("&Contents"), &MainWindow::mnuContents_Click);
    add(help, "miGuide", QStringLiteral("Printed &Guide"), &MainWindow::miGuide_Click);
    add(help, "miCredits", QStringLiteral("C&redits"), &MainWindow::miCredits_Click);
    add(help, "miAbout", QStringLiteral("&About"), &MainWindow::miAbout_Click);
}

void MainWindow::refreshWindowMenu() {
    // Actions that the menu owns are deleted by clear(), and their connections go with them, so
    // entries from the last opening do not pile up.
    mnuWindow_->clear();
    const QList<QMdiSubWindow*> subs = mdi_->subWindowList();
    int n = 1;
    for (QMdiSubWindow* sub : subs) {
        // The number goes in first and the title second, so a title that contains %1 is left as it
        // is. The third window, titled Log, becomes "&3 Log", with 3 as its access key.
        const QString caption = QStringLiteral("&%1 %2").arg(n++).arg(sub->windowTitle());
        QAction* action = mnuWindow_->addAction(caption);
        action->setCheckable(true);
        action->setChecked(sub == mdi_->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, sub] { mdi_->setActiveSubWindow(sub); });
    }
    // The disabled entry gives the menu something to show when no sub-window is open.
    if (subs.isEmpty()) mnuWindow_->addAction(QStringLiteral("(no windows)"))->setEnabled(false);
}

void MainWindow::miSave_Click() {
    FileError error;
    // On failure the reason comes back in the error and the status bar is left alone. The success
    // message has no timeout, so it stays until it is replaced or cleared.
    if (!saveSettings(appState(), &error)) {
        QMessageBox::warning(this, QStringLiteral("Featherly"),
                             QStringLiteral("The settings could not be saved.\n\n") +
                                 QString::fromStdString(error.message()));
        return;
    }
    // A save that says nothing leaves the user wondering whether it happened, and where.
    statusBar()->showMessage(
        QStringLiteral("Settings saved to %1")
            .arg(QDir::toNativeSeparators(fromFilePath(settingsSavePath(appState())))));
}

void MainWindow::miExit_Click() { close(); }
void MainWindow::miProv_Click() { featherly::miProv_Click(context_, this); }
void MainWindow::miState_Click() { featherly::miState_Click(context_, this); }
void MainWindow::miNorth_Click() { featherly::miNorth_Click(context_); }
void MainWindow::miCanada_Click() { featherly::miCanada_Click(context_); }
void MainWindow::miLower_Click() { featherly::miLower_Click(context_); }
void MainWindow::mnuCustom_Click() { featherly::mnuCustom_Click(context_, this); }
void MainWindow::mnuChange_Click() { featherly::mnuChange_Click(this); }
void MainWindow::mnuShow_Click() {
    // With no search window registered in the context, a default SpeciesId goes in place of the
    // displayed one.
    featherly::mnuShow_Click(this,
                             context_.search ? context_.search->displayedSpecies() : SpeciesId());
}

void MainWindow::mnuContents_Click() {
    // The contents page, which lists every topic; F1 on the list still opens the list's own.
    context_.help().showHelp(0);
}

// The printable guide opens in the desktop's PDF viewer; where none is set up, the user is
// told where the file is, to print or open it by hand.
void MainWindow::miGuide_Click() {
    const QString path =
        QFile::decodeName(dataPath(appState().programDirectory, files::PrintedGuide).c_str());
    // A directory of that name fails this test just as a missing file does, so neither is handed
    // to the desktop.
    if (!QFileInfo(path).isFile()) {
        QMessageBox::warning(this, QStringLiteral("Featherly"),
                             QStringLiteral("The printed guide is missing.\n\n%1: no such file")
                                 .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        QMessageBox::information(this, QStringLiteral("Featherly"),
                                 QStringLiteral("No program is set up to open PDF files. The "
                                                "printed guide is\n%1")
                                     .arg(QDir::toNativeSeparators(path)));
}

void MainWindow::miCredits_Click() { showCreditsDialog(this); }
void MainWindow::miAbout_Click() { showAboutDialog(this); }

}  // namespace featherly
