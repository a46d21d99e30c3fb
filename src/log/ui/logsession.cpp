#include "log/ui/logsession.h"

#include <QMessageBox>
#include <filesystem>
#include <string_view>
#include <unordered_map>

#include "core/paths.h"
#include "core/records.h"
#include "core/state.h"
#include "core/taxa.h"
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
    logged_.reset();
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
    return fromFilePath(readOnlyLogMessage(log_->path(), {LogAccess::ReadOnly, readOnlyReason_}));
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

void LogSession::tick(int dataRecord) {
    if (dataRecord < 1 || dataRecord > SpeciesCount) return;
    (*logged_)[static_cast<size_t>(dataRecord)] = true;
    anyLogged_ = true;
}

bool LogSession::loadLoggedCodes() {
    if (logged_) return true;
    // Marking a list never creates a log that the user has not started, and a log that
    // failed to open is not tried again for every entry of a list. A missing log marks
    // nothing until the session changes it (notifyChanged), as a log read once does.
    std::error_code ec;
    if (silentFailure_ || (taxonomyTried_ && !taxonomy_)) return false;
    if (!log_ && !std::filesystem::exists(databasePath(), ec)) {
        logged_.emplace(SpeciesCount + 1);
        anyLogged_ = false;
        return true;
    }
    if (!open(nullptr)) {
        silentFailure_ = true;
        return false;
    }
    FileError error;
    const auto stored = log_->storedSpecies(&error);
    // The start-up marks its first lists from today's codes, which it has already read from
    // taxa.txt into the shared state (read here only when it has not); the whole taxonomy (an
    // index of every name) is built only for a species logged under a code that is no longer
    // one (renamed or lumped), and then marks today's species.
    std::optional<TaxaList> taxa;
    std::unordered_map<std::string_view, int> recordOfCode;
    if (!taxonomy_) {
        const std::vector<std::string>& known = appState().speciesCodes;
        if (!known.empty()) {
            for (size_t record = 1; record < known.size(); ++record)
                if (!known[record].empty())
                    recordOfCode.emplace(known[record], static_cast<int>(record));
        } else {
            FileError problem;
            taxa = readTaxa(dataPath(appState().programDirectory, files::Taxa), &problem);
            if (!taxa) {
                taxonomyTried_ = true;
                taxonomyError_ = problem;
                return false;
            }
            for (const TaxaSpecies& t : taxa->species) recordOfCode.emplace(t.code, t.dataRecord);
        }
    }
    logged_.emplace(SpeciesCount + 1);
    anyLogged_ = false;
    for (const StoredSpecies& s : stored.value_or(std::vector<StoredSpecies>{})) {
        if (const auto it = recordOfCode.find(s.code); it != recordOfCode.end()) {
            tick(it->second);
            continue;
        }
        loadTaxonomy();
        if (!taxonomy_) {
            logged_.reset();
            return false;
        }
        if (const Taxon* t = taxonomy_->current(s.code, s.scientificName, s.englishName))
            tick(t->dataRecord);
    }
    return true;
}

bool LogSession::anyLogged() { return loadLoggedCodes() && anyLogged_; }

bool LogSession::isLogged(int dataRecord) {
    if (!loadLoggedCodes() || !anyLogged_ || dataRecord < 1 || dataRecord > SpeciesCount)
        return false;
    return (*logged_)[static_cast<size_t>(dataRecord)];
}

void LogSession::notifyChanged() {
    logged_.reset();
    emit changed();
}

void LogSession::notifyAdded(const std::vector<Sighting>& added) {
    // The log changed elsewhere since it was read: the marks are read afresh instead.
    if (!logged_ || !taxonomy_ || (log_ && log_->changedElsewhere())) {
        notifyChanged();
        return;
    }
    for (const Sighting& s : added)
        if (const Taxon* t = taxonomy_->current(s.code, s.scientificName, s.englishName))
            tick(t->dataRecord);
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
