/*
 * Runs the commands that add, change, delete, import and export logged sightings, and shows a
 * logged species in the search window. A command that changes the log first gets the log from the
 * LogSession, and the taxonomy too where species are involved, then does its work on the
 * SightingsLog. Single changes go through changeLog, which offers another try while the log is
 * busy; the import has a retry loop of its own. After a successful write the session is told
 * through notifyAdded or notifyChanged, so that its marks of logged species stay in step. The
 * import and export workers return their outcome as text, which thin wrappers with file dialogs
 * show.
 */
#include "log/ui/logcommands.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <functional>

#include "core/state.h"
#include "core/ui/filepath.h"
#include "core/ui/widgets.h"
#include "core/ui/windows.h"
#include "log/ebird.h"
#include "log/expectation.h"
#include "log/identification.h"
#include "log/importfile.h"
#include "log/ui/checklistdialog.h"
#include "log/ui/logsession.h"
#include "log/ui/sightingdialog.h"
#include "search/engine.h"
#include "search/ui/searchwindow.h"

namespace featherly {

namespace {

// Whether the user wants a change that found the log held by another program (past the wait)
// tried again.
bool askToTryAgain(QWidget* parent, const QString& what, const FileError& error) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Featherly"),
                    what + QStringLiteral("\n\n") + QString::fromStdString(error.message()),
                    QMessageBox::Retry | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("msgLogBusy"));
    // Only the caption changes: the button keeps its Retry identity, so exec() still returns Retry
    // for it. Escape or closing the box counts as Cancel.
    box.button(QMessageBox::Retry)->setText(QStringLiteral("&Try again"));
    box.setDefaultButton(QMessageBox::Retry);
    return box.exec() == QMessageBox::Retry;
}

// Runs `change` and reports its failure under `what`; a busy log may be tried again.
bool changeLog(QWidget* parent, const QString& what,
               const std::function<bool(FileError*)>& change) {
    for (;;) {
        // A fresh error for each pass, so that the kind tested below belongs to this attempt and
        // not to an earlier one.
        FileError error;
        if (change(&error)) return true;
        if (error.kind != FileError::Busy) {
            LogSession::showError(parent, what, error);
            return false;
        }
        // Giving up needs no second message, since the question has already shown the error.
        if (!askToTryAgain(parent, what, error)) return false;
    }
}

}  // namespace

bool logSightingOfDisplayed(const WindowContext& context, LogSession& session, QWidget* parent) {
    // Taxonomy and log are both obtained before the dialog opens, so nobody fills in a sighting
    // that then has no log to go to. Either call has shown its own message when it returns null
    // and there is a parent.
    const Taxonomy* taxonomy = session.taxonomy(parent);
    if (!taxonomy) return false;
    SightingsLog* log = session.logToChange(parent);
    if (!log) return false;
    const AppState& state = appState();
    // Without a search window, or with no species on display, the id stays empty and the taxon
    // null; the dialog then opens with no species chosen.
    const SpeciesId shown = context.search ? context.search->displayedSpecies() : SpeciesId();
    const Taxon* taxon = shown ? taxonomy->byDataRecord(shown.dataRecord()) : nullptr;
    const int picture = context.search ? context.search->displayedPicture() : 0;
    // The marks of the search that listed the species on display; a species shown another way
    // (Find, say) was not identified by whatever was searched for last.
    std::string identification;
    // The cast gives null both for a missing search window and for one of another class; the
    // identification then stays empty.
    if (auto* search = dynamic_cast<SearchWindow*>(context.search))
        if (const auto query = search->displayedQuery())
            identification = identificationText(withQuery(state, *query));
    SightingDialog dialog(*taxonomy, parent);
    dialog.prepareNew(taxon, picture, identification);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Taken from the dialog once, so a retry writes the same sighting and notifyAdded gets exactly
    // what was stored.
    const Sighting sighting = dialog.sighting();
    if (!changeLog(parent, QStringLiteral("The sighting could not be logged."),
                   [&](FileError* error) { return log->add(sighting, error).has_value(); }))
        return false;
    // An addition can only set marks, so notifyAdded may tick the new species in place rather than
    // have all the marks read again.
    session.notifyAdded({sighting});
    return true;
}

bool logChecklist(LogSession& session, QWidget* parent) {
    const Taxonomy* taxonomy = session.taxonomy(parent);
    // The log is not asked for once the taxonomy has failed, which keeps the user to one message
    // instead of two.
    SightingsLog* log = taxonomy ? session.logToChange(parent) : nullptr;
    if (!log) return false;
    ChecklistDialog dialog(*taxonomy, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    const Outing outing = dialog.outing();
    const std::vector<Sighting> birds = dialog.birds();
    // The outing and its birds are handed over in one call, so a retry passes both again.
    if (!changeLog(
            parent, QStringLiteral("The checklist could not be logged."),
            [&](FileError* error) { return log->addChecklist(outing, birds, error).has_value(); }))
        return false;
    session.notifyAdded(birds);
    return true;
}

bool editSighting(LogSession& session, QWidget* parent, int64_t id) {
    const Taxonomy* taxonomy = session.taxonomy(parent);
    SightingsLog* log = taxonomy ? session.logToChange(parent) : nullptr;
    if (!log) return false;
    FileError error;
    // This read is outside changeLog: a failure here, a busy log included, is reported at once
    // with no offer to try again.
    const auto stored = log->find(id, &error);
    if (!stored) {
        LogSession::showError(parent, QStringLiteral("The sighting cannot be read."), error);
        return false;
    }
    SightingDialog dialog(*taxonomy, parent);
    dialog.setSighting(*stored);
    if (dialog.exec() != QDialog::Accepted) return false;
    // update() takes no separate id, so the record to change must be carried by the Sighting
    // itself, through setSighting and back out of the dialog.
    const Sighting changed = dialog.sighting();
    if (!changeLog(parent, QStringLiteral("The sighting could not be changed."),
                   [&](FileError* e) { return log->update(changed, e); }))
        return false;
    // An edit may move the record to another species and so leave the old one without sightings.
    // notifyAdded only sets marks and never clears one, hence the full notifyChanged.
    session.notifyChanged();
    return true;
}

// Deletes at once without asking for confirmation; a caller that wants a question must put it
// first. undoDelete is the way back.
bool deleteSighting(LogSession& session, QWidget* parent, int64_t id) {
    SightingsLog* log = session.logToChange(parent);
    if (!log) return false;
    if (!changeLog(parent, QStringLiteral("The sighting could not be deleted."),
                   [&](FileError* error) { return log->remove(id, error); }))
        return false;
    session.notifyChanged();
    return true;
}

bool undoDelete(LogSession& session, QWidget* parent) {
    SightingsLog* log = session.logToChange(parent);
    // Having nothing to undo is no error: it returns false with no message.
    if (!log || !log->canUndoRemove()) return false;
    if (!changeLog(parent, QStringLiteral("The sighting could not be put back."),
                   [&](FileError* error) { return log->undoRemove(error); }))
        return false;
    session.notifyChanged();
    return true;
}

ImportReport importEbirdFile(LogSession& session, QWidget* parent, const QString& path) {
    ImportReport report;
    const Taxonomy* taxonomy = session.taxonomy(parent);
    // Uses log() and not logToChange(), so that a read-only log is told in the report's summary
    // below instead of in a warning box of its own.
    SightingsLog* log = taxonomy ? session.log(parent) : nullptr;
    if (!log) {
        report.summary = QStringLiteral("Nothing was imported.");
        return report;
    }
    if (session.readOnly()) {
        report.summary = session.readOnlyMessage() + QStringLiteral(" Nothing was imported.");
        return report;
    }
    BusyCursor busy;
    // Turns a failure into the summary according to the step that failed: reading the file,
    // understanding its text, or writing to the log. Details gathered so far are left as they are.
    auto failed = [&](const ImportFailure& f) {
        if (f.kind == ImportFailure::File)
            report.summary = path + QStringLiteral(": cannot be read (") +
                             QString::fromStdString(f.file.reason) +
                             QStringLiteral("); nothing was imported.");
        else if (f.kind == ImportFailure::Text)
            report.summary = path + QStringLiteral(": ") + QString::fromStdString(f.text) +
                             QStringLiteral("; nothing was imported.");
        else
            report.summary =
                QString::fromStdString(f.log.message()) + QStringLiteral("; nothing was imported.");
        return report;
    };
    ImportFailure failure;
    // open() can fill only the file part of the failure, so the kind that failed() then looks at
    // is the one an ImportFailure starts out with.
    const auto file = ImportFile::open(toFilePath(path), &failure.file);
    if (!file) return failed(failure);
    if (!file->start(*taxonomy, &failure)) return failed(failure);
    // The progress goes by the bytes read, in KiB so that a file of any allowed length fits.
    QProgressDialog progress(QStringLiteral("Importing eBird sightings…"), QStringLiteral("Cancel"),
                             0, 1, parent);
    progress.setObjectName(QStringLiteral("importProgress"));
    // With a modal progress dialog Qt handles pending events inside setValue(), which is how a
    // click on Cancel gets noticed while the import runs in this same thread.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // Lines of birds not expected there in their month are taken, and named.
    constexpr int Named = 10;
    // Expectations by region, kept across retries. A region whose data cannot be read stays in the
    // map as an empty optional, so it too is tried just once.
    std::map<std::string, std::optional<RegionExpectation>> regions;
    QStringList unexpected;
    int unexpectedLines = 0;
    ImportHooks hooks;
    hooks.progress = [&](uint64_t done, uint64_t total) {
        // For example, 2,500,000 bytes give a maximum of 2441. A file under 1 KiB would give 0,
        // which Qt shows as a bar without an end, so the maximum is at least 1.
        progress.setMaximum(static_cast<int>(std::max<uint64_t>(total >> 10, 1)));
        progress.setValue(static_cast<int>(done >> 10));
        // False asks the import to stop; that comes back as a result with outcome.cancelled set,
        // not as a failure.
        return !progress.wasCanceled();
    };
    hooks.taken = [&](const Sighting& s, const ImportOrigin& origin) {
        auto [at, fresh] = regions.try_emplace(s.region);
        if (fresh)
            at->second = RegionExpectation::read(appState().programDirectory, s.region, nullptr);
        const Taxon* t = taxonomy->byCode(s.code);
        // No remark is made when the region has no expectations, the code is not in the taxonomy,
        // or the bird is not unusual for that date.
        if (!at->second || !t || !rarityWarning(*at->second, t->dataRecord, t->englishName, s.date))
            return;
        // Counting goes on after the naming stops: with 13 such lines, 10 are named, the summary
        // says 13 and the list ends in an ellipsis.
        if (++unexpectedLines <= Named)
            unexpected << QStringLiteral("%1 (line %2, %3, %4)")
                              .arg(QString::fromStdString(origin.name))
                              .arg(origin.line)
                              .arg(QString::fromStdString(at->second->regionName()),
                                   QString::fromStdString(monthName(monthOf(s.date))));
    };
    std::optional<ImportResult> result;
    for (;;) {
        // A retry imports the file from its start and calls the taken hook again, so what an
        // earlier pass gathered must go or lines would be counted twice.
        unexpected.clear();
        unexpectedLines = 0;
        result = file->importInto(*log, hooks, &failure);
        // Hides the progress before any question is asked and readies it for another pass. A file
        // under 1 KiB never reaches the maximum, so the dialog would not close by itself.
        progress.reset();
        // Only a busy log is worth another pass, and only with a parent window to ask in; a caller
        // without one gets the busy error in the report.
        if (result || failure.kind != ImportFailure::Log || failure.log.kind != FileError::Busy ||
            !parent ||
            !askToTryAgain(parent, QStringLiteral("The sightings could not be imported."),
                           failure.log))
            break;
    }
    if (!result) return failed(failure);
    for (const std::string& notice : result->notices)
        report.details += QString::fromStdString(notice) + QLatin1Char('\n');
    for (const SkippedLine& s : result->skipped)
        report.details +=
            QStringLiteral("line %1: %2: %3\n")
                .arg(s.line)
                .arg(QString::fromStdString(s.name), QString::fromStdString(s.reason));
    // The list of skipped lines may be shorter than their count: with 250 skipped and 200 listed,
    // the last line of the details says 50 more. The test also keeps the unsigned subtraction from
    // wrapping.
    if (result->skippedLines > result->skipped.size())
        report.details += QStringLiteral("%1 more lines skipped\n")
                              .arg(result->skippedLines - result->skipped.size());
    const ImportOutcome& outcome = result->outcome;
    // Checked after the details are filled, so a cancelled import still reports the notices and
    // skipped lines it came to.
    if (outcome.cancelled) {
        report.summary = QStringLiteral("The import was cancelled; nothing was imported.");
        return report;
    }
    // A file whose sightings are all in the log already is a success that wrote nothing, so no
    // change is announced at the end.
    report.written = outcome.added > 0;
    report.summary = QStringLiteral(
                         "%1 (%2): %3 sightings added, %4 already in the log, %5 lines "
                         "skipped.")
                         .arg(path, QString::fromStdString(result->format))
                         .arg(outcome.added)
                         .arg(outcome.duplicates)
                         .arg(result->skippedLines);
    for (const MergedLine& m : outcome.merged)
        report.summary += QLatin1Char(' ') +
                          QString::fromStdString(mergedLineText(m.name, m.line, m.into)) +
                          QLatin1Char('.');
    if (outcome.mergedUnnamed > 0)
        report.summary += QStringLiteral(" %1 more lines merged.").arg(outcome.mergedUnnamed);
    if (unexpectedLines > 0) {
        report.summary +=
            QStringLiteral(" %1 not expected there in their month (taken): %2%3.")
                .arg(unexpectedLines == 1 ? QStringLiteral("1 line")
                                          : QStringLiteral("%1 lines").arg(unexpectedLines))
                .arg(unexpected.join(QStringLiteral("; ")))
                .arg(unexpectedLines > Named ? QStringLiteral("; \u2026") : QString());
    }
    if (!result->notices.empty())
        report.summary +=
            QLatin1Char(' ') + QString::fromStdString(result->notices.front()) + QLatin1Char('.');
    // The result holds counts and not the sightings themselves, so the marks are dropped and read
    // again rather than ticked one by one.
    if (report.written) session.notifyChanged();
    return report;
}

bool exportEbirdFile(LogSession& session, const QString& path, QString* message,
                     ExportFormat format) {
    // The null parent keeps the session from showing a box: the outcome goes into `message`, which
    // is written on success as well as on failure and so must not be null. Reading is enough here,
    // so a read-only log can be exported.
    SightingsLog* log = session.log(nullptr);
    FileError error;
    // When the log did not open, `error` holds nothing, which is why the message below is then
    // built from the database path.
    const auto sightings = log ? log->list({}, &error) : std::nullopt;
    if (!sightings) {
        *message = log ? QString::fromStdString(error.message())
                       : QString::fromStdString(session.databasePath()) +
                             QStringLiteral(": the sightings log cannot be opened");
        return false;
    }
    const std::string text = format == ExportFormat::Spreadsheet ? exportSpreadsheet(*sightings)
                                                                 : exportEbird(*sightings);
    FileError writeError;
    if (!writeFileAtomically(toFilePath(path), text, &writeError)) {
        *message = path + QStringLiteral(": cannot be written (") +
                   QString::fromStdString(writeError.reason) + QLatin1Char(')');
        return false;
    }
    if (format == ExportFormat::Spreadsheet) {
        *message = QStringLiteral("%1 sightings exported to %2.").arg(sightings->size()).arg(path);
        return true;
    }
    *message = QStringLiteral(
                   "%1 sightings exported to %2.\nOn eBird: Submit > Import data, "
                   "format \"eBird Record Format\".")
                   .arg(sightings->size())
                   .arg(path);
    return true;
}

void importEbird(LogSession& session, QWidget* parent) {
    const QString path = QFileDialog::getOpenFileName(
        parent, QStringLiteral("Import eBird CSV"),
        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
        QStringLiteral("eBird CSV files (*.csv);;All files (*)"));
    // Qt returns an empty path when the file dialog is cancelled.
    if (path.isEmpty()) return;
    importEbirdFileAndReport(session, parent, path);
}

void importEbirdFileAndReport(LogSession& session, QWidget* parent, const QString& path) {
    const ImportReport report = importEbirdFile(session, parent, path);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Import eBird CSV"), report.summary,
                    QMessageBox::Ok, parent);
    // Qt adds the Show Details button only for a non-empty detailed text, so the hint that
    // mentions it is set under the same condition.
    if (!report.details.isEmpty()) {
        box.setInformativeText(QStringLiteral("Skipped lines are listed under Show Details."));
        box.setDetailedText(report.details);
    }
    box.exec();
}

void exportEbird(LogSession& session, QWidget* parent) {
    const QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Export eBird CSV"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
            QStringLiteral("/featherly-sightings.csv"),
        QStringLiteral("eBird Record Format (*.csv)"));
    if (path.isEmpty()) return;
    QString message;
    // The advice is added only after a successful export; a failure message is shown alone.
    if (exportEbirdFile(session, path, &message))
        // eBird needs every text as written, so nothing in the file is changed for a
        // spreadsheet; say what that means for one who opens it in one.
        message += QStringLiteral(
            "\n\nThis file is for eBird. A spreadsheet that opens it may run a place or note "
            "that begins with =, +, - or @ as a formula: to open your sightings in a "
            "spreadsheet, use Export for a spreadsheet\u2026 in the Sightings window.");
    QMessageBox::information(parent, QStringLiteral("Export eBird CSV"), message);
}

void exportForSpreadsheet(LogSession& session, QWidget* parent) {
    const QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Export for a spreadsheet"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
            QStringLiteral("/featherly-sightings-table.csv"),
        QStringLiteral("CSV for a spreadsheet (*.csv)"));
    if (path.isEmpty()) return;
    QString message;
    // The returned flag is not needed, since `message` describes either outcome.
    exportEbirdFile(session, path, &message, ExportFormat::Spreadsheet);
    QMessageBox::information(parent, QStringLiteral("Export for a spreadsheet"), message);
}

void displayLoggedSpecies(const WindowContext& context, LogSession& session, QWidget* parent,
                          const std::string& code, const std::string& scientificName,
                          const std::string& englishName) {
    const Taxonomy* taxonomy = session.taxonomy(parent);
    if (!taxonomy || !context.search) return;
    // The code, scientific and English names as logged are all passed, so that a record whose code
    // has since changed can still lead to a species of today.
    const Taxon* taxon = taxonomy->current(code, scientificName, englishName);
    if (!taxon) {
        QMessageBox::information(parent, QStringLiteral("Featherly"),
                                 QStringLiteral("%1 is not in this edition's catalogue.")
                                     .arg(QString::fromStdString(englishName)));
        return;
    }
    context.search->displaySpecies(SpeciesId(taxon->dataRecord));
}

}  // namespace featherly
