/*
 * Carries out the region and options commands: it changes the region in AppState, loads its
 * statuses and tells the search window. Fixed regions, from the menu or a region dialog, go
 * through selectFixedRegion; custom lists go through openCustomListFile; startup has its own path
 * for a saved region. Each successful change ends with a refresh, after name and statuses are in
 * place, so that the display is not rebuilt from the old region. Failures to load are shown in
 * message boxes.
 */
#include "regions/ui/regioncommands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>

#include "core/paths.h"
#include "core/ui/filepath.h"
#include "core/ui/widgets.h"
#include "core/ui/windows.h"
#include "regions/regionstatus.h"
#include "regions/regiontable.h"
#include "regions/ui/optionsdialog.h"
#include "regions/ui/regionchoicedialog.h"

namespace featherly {

namespace {

// The context may have no search window, in which case the caption is dropped.
void showRegionCaption(const WindowContext& context, const QString& caption) {
    if (context.search) context.search->setRegionCaption(caption);
}

// The species and the list on display were shown for the region and options before.
void showAgainForRegion(const WindowContext& context) {
    if (context.search) context.search->regionOrOptionsChanged();
}

// Commands without a parent of their own pass null, and their messages then belong to the main
// frame.
QWidget* messageParent(const WindowContext& context, QWidget* parent) {
    return parent ? parent : context.frame;
}

// A message box under the normal pointer, even while a long step shows the hourglass.
void showMessage(const WindowContext& context, QWidget* parent, const QString& text) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox::warning(messageParent(context, parent), QStringLiteral("Featherly"), text,
                         QMessageBox::Ok);
    // Qt stacks override cursors, so this removes just the arrow and brings back an hourglass set
    // further out.
    QApplication::restoreOverrideCursor();
}

// Loads the statuses of `code` and reports a failure without passing it on, so callers carry on
// and refresh either way.
void loadStatusesShowingErrors(const WindowContext& context, AppState& state, int code,
                               QWidget* parent) {
    FileError error;
    bool loaded = false;
    {
        // The inner block ends the hourglass before an error box can open.
        BusyCursor busy;
        loaded = loadRegionStatus(state, code, &error);
    }
    if (!loaded) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        showFileError(messageParent(context, parent), error);
        QApplication::restoreOverrideCursor();
    }
}

QString startDirectory(const AppState& state) {
    if (!state.customListPath.empty()) {
        // Tests the folder, not the list, so the dialog still opens there when the list itself has
        // been deleted.
        const QFileInfo last(fromFilePath(state.customListPath));
        if (last.dir().exists()) return last.absolutePath();
    }
    // Else the example lists' own folder, so that a first look finds lists and not the
    // program's hundreds of picture folders.
    const QDir examples(fromFilePath(state.programDirectory) + QLatin1Char('/') +
                        QLatin1String(files::ExampleLists));
    if (examples.exists()) return examples.absolutePath();
    return fromFilePath(state.programDirectory);
}

}  // namespace

// An unknown code returns before anything is changed. Otherwise code, name and caption are set
// before loading, so they stand even if the statuses cannot be read.
void selectFixedRegion(const WindowContext& context, AppState& state, int code, QWidget* parent) {
    const RegionInfo* region = findRegion(code);
    if (!region) return;
    state.regionCode = code;
    state.regionName = std::string(region->name);
    showRegionCaption(context, toQString(state.regionName));
    loadStatusesShowingErrors(context, state, code, parent);
    showAgainForRegion(context);
}

// The result of exec() is not needed, because the dialog's OK slot has already made the region
// current.
void miProv_Click(const WindowContext& context, QWidget* parent) {
    ProvinceDialog dialog(context, appState(), parent);
    dialog.preselect(appState().regionCode);
    dialog.exec();
}

void miState_Click(const WindowContext& context, QWidget* parent) {
    StateDialog dialog(context, appState(), parent);
    // A current region that is not a state, such as a province, selects the first option.
    dialog.preselect(appState().regionCode);
    dialog.exec();
}

void miNorth_Click(const WindowContext& context) {
    selectFixedRegion(context, appState(), NorthAmericaCode, nullptr);
}
void miCanada_Click(const WindowContext& context) {
    selectFixedRegion(context, appState(), CanadaCode, nullptr);
}
void miLower_Click(const WindowContext& context) {
    selectFixedRegion(context, appState(), Lower48Code, nullptr);
}

void mnuCustom_Click(const WindowContext& context, QWidget* parent) {
    AppState& state = appState();
    QFileDialog dialog(parent, QStringLiteral("Open"), startDirectory(state),
                       QStringLiteral("Custom Lists (*.lst)"));
    dialog.setObjectName(QStringLiteral("CMDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return;
    // Reached with a non-empty path; cancelling the file dialog leaves the region alone.
    openCustomListFile(context, state, chosen.first(), parent);
}

// Returns false after showing the reason; the name and caption are set only once the list has been
// read.
bool openCustomListFile(const WindowContext& context, AppState& state, const QString& path,
                        QWidget* parent) {
    // The path is kept in the file system's own encoding so that it opens again after a
    // restart; the region's name is the file name as the windows show text.
    FileError error;
    if (!openCustomList(state, toFilePath(path), &error)) {
        showMessage(context, parent,
                    QStringLiteral("The custom list could not be read; the region "
                                   "stays as it was.\n\n") +
                        fromFilePath(error.path) + QStringLiteral(": ") +
                        QString::fromLocal8Bit(error.reason.c_str()));
        return false;
    }
    // The name leaves out the folder: "/lists/spring.lst" becomes "spring.lst". The caption takes
    // this text directly, not the Latin-1 form kept in the state.
    const QString title = QFileInfo(path).fileName();
    state.regionName = toLatin1(title);
    showRegionCaption(context, title);
    showAgainForRegion(context);
    return true;
}

// Restores the saved region. A custom list is loaded anew; for a fixed region the code is checked
// first, since its name and statuses both depend on it.
void fillRegionStatusAtStartup(const WindowContext& context, AppState& state, QWidget* parent) {
    if (state.regionCode == CustomRegionCode) {
        FileError fallback;
        // The message and the file error are separate results: either, both or neither may be
        // shown. The caption is set after the load, from the name the state then holds.
        const std::string message = loadCustomList(state, &fallback);
        if (!message.empty()) showMessage(context, parent, toQString(message));
        showRegionCaption(context, toQString(state.regionName));
        if (!fallback.path.empty()) showFileError(messageParent(context, parent), fallback);
        showAgainForRegion(context);
        return;
    }
    if (!findRegion(state.regionCode)) {
        // A code no region has would show its name over statuses of no region at all.
        showMessage(context, parent,
                    QStringLiteral("The saved region code %1 is not a region Featherly "
                                   "knows; North America is shown instead.")
                        .arg(state.regionCode));
        // Replacing the code here guarantees that the table lookup for the name below finds a
        // region.
        state.regionCode = NorthAmericaCode;
    }
    // The code decides the name, so a file saved under a former name shows the current one.
    state.regionName = std::string(findRegion(state.regionCode)->name);
    showRegionCaption(context, toQString(state.regionName));
    loadStatusesShowingErrors(context, state, state.regionCode, parent);
    showAgainForRegion(context);
}

void showOptionsDialog(const WindowContext& context, QWidget* parent) {
    OptionsDialog dialog(appState(), parent);
    // Cancel wrote nothing, so a refresh is needed after OK alone; it runs then even if no option
    // was changed.
    if (dialog.exec() == QDialog::Accepted) showAgainForRegion(context);
}

}  // namespace featherly
