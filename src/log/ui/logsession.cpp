#include "log/ui/logsession.h"

#include <QMessageBox>
#include <filesystem>

#include "core/paths.h"
#include "core/state.h"
#include "core/ui/filepath.h"
#include "log/logaccess.h"

namespace featherly {

LogSession::LogSession(std::string path) : path_(std::move(path)) {}

LogSession::~LogSession() = default;

std::string LogSession::databasePath() const {
    return path_.empty() ? sightingsDatabasePath(appState().programDirectory) : path_;
}

void LogSession::setDatabasePath(const std::string& path) {
    log_.reset();
    silentFailure_ = false;
    loggedCodes_.reset();
    path_ = path;
    taxonomy_.reset();
    taxonomyTried_ = false;
}

bool LogSession::open(FileError* error) {
    if (log_) return true;
    const std::string path = databasePath();
    const LogWritability writability = logWritability(path);
    log_ = SightingsLog::open(path, error, writability.access);
    readOnly_ = writability.access == LogAccess::ReadOnly;
    readOnlyReason_ = writability.reason;
    if (log_) {
        log_->setBusyWait(busyWait_);
        log_->changedElsewhere();  // what is read from now on is known
    }
    return log_ != nullptr;
}

SightingsLog* LogSession::log(QWidget* parent) {
    FileError error;
    if (open(&error)) {
        silentFailure_ = false;
        return log_.get();
    }
    if (parent)
        QMessageBox::warning(parent, QStringLiteral("Featherly"),
                             QStringLiteral("The sightings log cannot be opened.\n\n") +
                                 QString::fromStdString(error.message()));
    return nullptr;
}

SightingsLog* LogSession::logToChange(QWidget* parent) {
    SightingsLog* log = this->log(parent);
    if (!log || !readOnly_) return log;
    if (parent) QMessageBox::warning(parent, QStringLiteral("Featherly"), readOnlyMessage());
    return nullptr;
}

QString LogSession::readOnlyMessage() const {
    if (!readOnly()) return {};
    return QStringLiteral("The sightings log %1 cannot be changed: %2.")
        .arg(fromFilePath(log_->path()), QString::fromStdString(readOnlyReason_));
}

void LogSession::loadTaxonomy() {
    if (taxonomyTried_) return;
    taxonomyTried_ = true;
    taxonomy_ = Taxonomy::load(dataPath(appState().programDirectory, files::Taxa), &taxonomyError_);
}

const Taxonomy* LogSession::taxonomy(QWidget* parent) {
    loadTaxonomy();
    if (taxonomy_) return &*taxonomy_;
    if (parent)
        QMessageBox::warning(parent, QStringLiteral("Featherly"),
                             QStringLiteral("The species names of the log cannot be read.\n\n") +
                                 QString::fromStdString(taxonomyError_.message()));
    return nullptr;
}

bool LogSession::loadLoggedCodes() {
    if (!loggedCodes_) {
        // Marking a list never creates a log that the user has not started, and a log that
        // failed to open is not tried again for every entry of a list. A missing log marks
        // nothing until the session changes it (notifyChanged), as a log read once does.
        std::error_code ec;
        if (silentFailure_) return false;
        if (!log_ && !std::filesystem::exists(databasePath(), ec)) {
            loggedCodes_.emplace();
            return true;
        }
        if (!open(nullptr)) {
            silentFailure_ = true;
            return false;
        }
        loadTaxonomy();
        if (!taxonomy_) return false;
        FileError error;
        const auto stored = log_->storedSpecies(&error);
        loggedCodes_.emplace();
        // Records of a species since renamed or lumped mark today's species.
        for (const StoredSpecies& s : stored.value_or(std::vector<StoredSpecies>{}))
            if (const Taxon* t = taxonomy_->current(s.code, s.scientificName, s.englishName))
                loggedCodes_->insert(t->code);
    }
    return true;
}

bool LogSession::anyLogged() { return loadLoggedCodes() && !loggedCodes_->empty(); }

bool LogSession::isLogged(int dataRecord) {
    if (!loadLoggedCodes() || loggedCodes_->empty()) return false;
    loadTaxonomy();
    if (!taxonomy_) return false;
    const Taxon* taxon = taxonomy_->byDataRecord(dataRecord);
    return taxon && loggedCodes_->count(taxon->code) > 0;
}

void LogSession::notifyChanged() {
    loggedCodes_.reset();
    emit changed();
}

void LogSession::notifyAdded(const std::vector<Sighting>& added) {
    // The log changed elsewhere since it was read: the marks are read afresh instead.
    if (!loggedCodes_ || !taxonomy_ || (log_ && log_->changedElsewhere())) {
        notifyChanged();
        return;
    }
    for (const Sighting& s : added)
        if (const Taxon* t = taxonomy_->current(s.code, s.scientificName, s.englishName))
            loggedCodes_->insert(t->code);
    emit changed();
}

bool LogSession::checkForChangesElsewhere() {
    if (!log_ || !log_->changedElsewhere()) return false;
    notifyChanged();
    return true;
}

void LogSession::setBusyWait(int milliseconds) {
    busyWait_ = milliseconds;
    if (log_) log_->setBusyWait(milliseconds);
}

void LogSession::showError(QWidget* parent, const QString& what, const FileError& error) {
    QMessageBox::warning(parent, QStringLiteral("Featherly"),
                         what + QStringLiteral("\n\n") + QString::fromStdString(error.message()));
}

}  // namespace featherly
