#include "log/ui/logcommands.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStandardPaths>

#include "core/state.h"
#include "core/ui/filepath.h"
#include "core/ui/widgets.h"
#include "core/ui/windows.h"
#include "log/ebird.h"
#include "log/identification.h"
#include "log/importfile.h"
#include "log/ui/checklistdialog.h"
#include "log/ui/logsession.h"
#include "log/ui/sightingdialog.h"

namespace featherly {

bool logSightingOfDisplayed(QWidget* parent) {
    LogSession& session = LogSession::instance();
    const Taxonomy* taxonomy = session.taxonomy(parent);
    if (!taxonomy) return false;
    SightingsLog* log = session.log(parent);
    if (!log) return false;
    const AppState& state = appState();
    const SpeciesId shown = windows().search ? windows().search->displayedSpecies() : SpeciesId();
    const Taxon* taxon = shown ? taxonomy->byDataRecord(shown.dataRecord()) : nullptr;
    const int picture = windows().search ? windows().search->displayedPicture() : 0;
    SightingDialog dialog(*taxonomy, parent);
    dialog.prepareNew(taxon, picture, identificationText(state));
    if (dialog.exec() != QDialog::Accepted) return false;
    LogError error;
    if (!log->add(dialog.sighting(), &error)) {
        LogSession::showError(parent, QStringLiteral("The sighting could not be logged."), error);
        return false;
    }
    session.notifyChanged();
    return true;
}

bool logChecklist(QWidget* parent) {
    LogSession& session = LogSession::instance();
    const Taxonomy* taxonomy = session.taxonomy(parent);
    SightingsLog* log = taxonomy ? session.log(parent) : nullptr;
    if (!log) return false;
    ChecklistDialog dialog(*taxonomy, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    LogError error;
    if (!log->addChecklist(dialog.outing(), dialog.birds(), &error)) {
        LogSession::showError(parent, QStringLiteral("The checklist could not be logged."), error);
        return false;
    }
    session.notifyChanged();
    return true;
}

bool editSighting(QWidget* parent, int64_t id) {
    LogSession& session = LogSession::instance();
    const Taxonomy* taxonomy = session.taxonomy(parent);
    SightingsLog* log = taxonomy ? session.log(parent) : nullptr;
    if (!log) return false;
    LogError error;
    const auto stored = log->find(id, &error);
    if (!stored) {
        LogSession::showError(parent, QStringLiteral("The sighting cannot be read."), error);
        return false;
    }
    SightingDialog dialog(*taxonomy, parent);
    dialog.setSighting(*stored);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (!log->update(dialog.sighting(), &error)) {
        LogSession::showError(parent, QStringLiteral("The sighting could not be changed."), error);
        return false;
    }
    session.notifyChanged();
    return true;
}

bool deleteSighting(QWidget* parent, int64_t id) {
    SightingsLog* log = LogSession::instance().log(parent);
    if (!log) return false;
    LogError error;
    if (!log->remove(id, &error)) {
        LogSession::showError(parent, QStringLiteral("The sighting could not be deleted."), error);
        return false;
    }
    LogSession::instance().notifyChanged();
    return true;
}

bool undoDelete(QWidget* parent) {
    SightingsLog* log = LogSession::instance().log(parent);
    if (!log || !log->canUndoRemove()) return false;
    LogError error;
    if (!log->undoRemove(&error)) {
        LogSession::showError(parent, QStringLiteral("The sighting could not be put back."), error);
        return false;
    }
    LogSession::instance().notifyChanged();
    return true;
}

ImportReport importEbirdFile(QWidget* parent, const QString& path) {
    ImportReport report;
    LogSession& session = LogSession::instance();
    const Taxonomy* taxonomy = session.taxonomy(parent);
    SightingsLog* log = taxonomy ? session.log(parent) : nullptr;
    if (!log) {
        report.summary = QStringLiteral("Nothing was imported.");
        return report;
    }
    BusyCursor busy;
    FileError readError;
    const auto bytes = readImportFile(toFilePath(path), &readError);
    if (!bytes) {
        report.summary = path + QStringLiteral(": cannot be read (") +
                         QString::fromStdString(readError.reason) +
                         QStringLiteral("); nothing was imported.");
        return report;
    }
    std::string error;
    const auto plan = parseEbird(*bytes, *taxonomy, &error);
    if (!plan) {
        report.summary = path + QStringLiteral(": ") + QString::fromStdString(error) +
                         QStringLiteral("; nothing was imported.");
        return report;
    }
    for (const std::string& notice : plan->notices)
        report.details += QString::fromStdString(notice) + QLatin1Char('\n');
    for (const SkippedLine& s : plan->skipped)
        report.details +=
            QStringLiteral("line %1: %2: %3\n")
                .arg(s.line)
                .arg(QString::fromStdString(s.name), QString::fromStdString(s.reason));
    QProgressDialog progress(QStringLiteral("Importing eBird sightings…"), QStringLiteral("Cancel"),
                             0, static_cast<int>(plan->sightings.size()), parent);
    progress.setObjectName(QStringLiteral("importProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    LogError logError;
    const auto outcome = log->importSightings(
        plan->sightings,
        [&](size_t done, size_t) {
            progress.setValue(static_cast<int>(done));
            return !progress.wasCanceled();
        },
        &logError);
    progress.reset();
    if (!outcome) {
        report.summary =
            QString::fromStdString(logError.message()) + QStringLiteral("; nothing was imported.");
        return report;
    }
    if (outcome->cancelled) {
        report.summary = QStringLiteral("The import was cancelled; nothing was imported.");
        return report;
    }
    report.written = outcome->added > 0;
    report.summary = QStringLiteral(
                         "%1 (%2): %3 sightings added, %4 already in the log, %5 lines "
                         "skipped.")
                         .arg(path, QString::fromStdString(plan->format))
                         .arg(outcome->added)
                         .arg(outcome->duplicates)
                         .arg(plan->skipped.size());
    if (!plan->notices.empty())
        report.summary +=
            QLatin1Char(' ') + QString::fromStdString(plan->notices.front()) + QLatin1Char('.');
    if (report.written) session.notifyChanged();
    return report;
}

bool exportEbirdFile(const QString& path, QString* message) {
    SightingsLog* log = LogSession::instance().log(nullptr);
    LogError error;
    const auto sightings = log ? log->list({}, &error) : std::nullopt;
    if (!sightings) {
        *message = log ? QString::fromStdString(error.message())
                       : QString::fromStdString(LogSession::instance().databasePath()) +
                             QStringLiteral(": the sightings log cannot be opened");
        return false;
    }
    const std::string text = exportEbird(*sightings);
    FileError writeError;
    if (!writeFileAtomically(toFilePath(path), text, &writeError)) {
        *message = path + QStringLiteral(": cannot be written (") +
                   QString::fromStdString(writeError.reason) + QLatin1Char(')');
        return false;
    }
    *message = QStringLiteral(
                   "%1 sightings exported to %2.\nOn eBird: Submit > Import data, "
                   "format \"eBird Record Format\".")
                   .arg(sightings->size())
                   .arg(path);
    return true;
}

void importEbird(QWidget* parent) {
    const QString path = QFileDialog::getOpenFileName(
        parent, QStringLiteral("Import eBird CSV"),
        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
        QStringLiteral("eBird CSV files (*.csv);;All files (*)"));
    if (path.isEmpty()) return;
    const ImportReport report = importEbirdFile(parent, path);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Import eBird CSV"), report.summary,
                    QMessageBox::Ok, parent);
    if (!report.details.isEmpty()) {
        box.setInformativeText(QStringLiteral("Skipped lines are listed under Show Details."));
        box.setDetailedText(report.details);
    }
    box.exec();
}

void exportEbird(QWidget* parent) {
    const QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Export eBird CSV"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
            QStringLiteral("/featherly-sightings.csv"),
        QStringLiteral("eBird Record Format (*.csv)"));
    if (path.isEmpty()) return;
    QString message;
    const bool ok = exportEbirdFile(path, &message);
    QMessageBox::information(parent, QStringLiteral("Export eBird CSV"), message);
    (void)ok;
}

void displayLoggedSpecies(QWidget* parent, const std::string& code,
                          const std::string& scientificName, const std::string& englishName) {
    const Taxonomy* taxonomy = LogSession::instance().taxonomy(parent);
    if (!taxonomy || !windows().search) return;
    const Taxon* taxon = taxonomy->current(code, scientificName, englishName);
    if (!taxon) {
        QMessageBox::information(parent, QStringLiteral("Featherly"),
                                 QStringLiteral("%1 is not in this edition's catalogue.")
                                     .arg(QString::fromStdString(englishName)));
        return;
    }
    windows().search->displaySpecies(SpeciesId(taxon->dataRecord));
}

}  // namespace featherly
