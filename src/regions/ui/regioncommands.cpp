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

void showRegionCaption(const QString& caption) {
    if (windows().search) windows().search->setRegionCaption(caption);
}

// The species and the list on display were shown for the region and options before.
void showAgainForRegion() {
    if (windows().search) windows().search->regionOrOptionsChanged();
}

QWidget* messageParent(QWidget* parent) { return parent ? parent : windows().frame; }

// A message box under the normal pointer, even while a long step shows the hourglass.
void showMessage(QWidget* parent, const QString& text) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox::warning(messageParent(parent), QStringLiteral("Featherly"), text, QMessageBox::Ok);
    QApplication::restoreOverrideCursor();
}

void loadStatusesShowingErrors(AppState& state, int code, QWidget* parent) {
    FileError error;
    bool loaded = false;
    {
        BusyCursor busy;
        loaded = loadRegionStatus(state, code, &error);
    }
    if (!loaded) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        showFileError(messageParent(parent), error);
        QApplication::restoreOverrideCursor();
    }
}

QString startDirectory(const AppState& state) {
    if (!state.customListPath.empty()) {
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

void selectFixedRegion(AppState& state, int code, QWidget* parent) {
    const RegionInfo* region = findRegion(code);
    if (!region) return;
    state.regionCode = code;
    state.regionName = std::string(region->name);
    showRegionCaption(toQString(state.regionName));
    loadStatusesShowingErrors(state, code, parent);
    showAgainForRegion();
}

void miProv_Click(QWidget* parent) {
    ProvinceDialog dialog(appState(), parent);
    dialog.preselect(appState().regionCode);
    dialog.exec();
}

void miState_Click(QWidget* parent) {
    StateDialog dialog(appState(), parent);
    dialog.preselect(appState().regionCode);
    dialog.exec();
}

void miNorth_Click() { selectFixedRegion(appState(), NorthAmericaCode, nullptr); }
void miCanada_Click() { selectFixedRegion(appState(), CanadaCode, nullptr); }
void miLower_Click() { selectFixedRegion(appState(), Lower48Code, nullptr); }

void mnuCustom_Click(QWidget* parent) {
    AppState& state = appState();
    QFileDialog dialog(parent, QStringLiteral("Open"), startDirectory(state),
                       QStringLiteral("Custom Lists (*.lst)"));
    dialog.setObjectName(QStringLiteral("CMDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return;
    openCustomListFile(state, chosen.first(), parent);
}

bool openCustomListFile(AppState& state, const QString& path, QWidget* parent) {
    // The path is kept in the file system's own encoding so that it opens again after a
    // restart; the region's name is the file name as the windows show text.
    FileError error;
    if (!openCustomList(state, toFilePath(path), &error)) {
        showMessage(parent, QStringLiteral("The custom list could not be read; the region "
                                           "stays as it was.\n\n") +
                                fromFilePath(error.path) + QStringLiteral(": ") +
                                QString::fromLocal8Bit(error.reason.c_str()));
        return false;
    }
    const QString title = QFileInfo(path).fileName();
    state.regionName = toLatin1(title);
    showRegionCaption(title);
    showAgainForRegion();
    return true;
}

void fillRegionStatusAtStartup(AppState& state, QWidget* parent) {
    if (state.regionCode == CustomRegionCode) {
        FileError fallback;
        const std::string message = loadCustomList(state, &fallback);
        if (!message.empty()) showMessage(parent, toQString(message));
        showRegionCaption(toQString(state.regionName));
        if (!fallback.path.empty()) showFileError(messageParent(parent), fallback);
        showAgainForRegion();
        return;
    }
    if (!findRegion(state.regionCode)) {
        // A code no region has would show its name over statuses of no region at all.
        showMessage(parent, QStringLiteral("The saved region code %1 is not a region Featherly "
                                           "knows; North America is shown instead.")
                                .arg(state.regionCode));
        state.regionCode = NorthAmericaCode;
    }
    // The code decides the name, so a file saved under a former name shows the current one.
    state.regionName = std::string(findRegion(state.regionCode)->name);
    showRegionCaption(toQString(state.regionName));
    loadStatusesShowingErrors(state, state.regionCode, parent);
    showAgainForRegion();
}

void showOptionsDialog(QWidget* parent) {
    OptionsDialog dialog(appState(), parent);
    if (dialog.exec() == QDialog::Accepted) showAgainForRegion();
}

}  // namespace featherly
