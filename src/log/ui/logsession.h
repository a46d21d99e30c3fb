#pragma once
// The program's sightings log and the species names it uses, opened when first needed and
// shared by the Sightings menu, dialogs and window. Changes go through here so that every
// view (the Sightings window, the ticks in the result lists) hears of them. The start-up
// creates one and hands it to what needs it; destroying it closes the log, so that its
// write-ahead journal is folded back into sightings.db before the program ends.
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "log/sightingslog.h"
#include "log/taxonomy.h"

class QWidget;

namespace featherly {

class LogSession : public QObject {
    Q_OBJECT
public:
    // `path`: the log to use, empty for the user's default (sightingsDatabasePath()).
    explicit LogSession(std::string path = {});
    ~LogSession() override;
    LogSession(const LogSession&) = delete;
    LogSession& operator=(const LogSession&) = delete;

    // The log, opened on first use at sightingsDatabasePath() (or the path set by
    // setDatabasePath). When it cannot be opened and `parent` is given, a message names the
    // file and the reason; returns nullptr.
    SightingsLog* log(QWidget* parent);
    // The log for a change (log, edit, delete, import): nullptr, with a message when `parent`
    // is given, when it cannot be opened or is read-only.
    SightingsLog* logToChange(QWidget* parent);
    // Whether the open log is read only (logWritability): it is shown, never changed.
    bool readOnly() const { return log_ && readOnly_; }
    // "The sightings log /…/sightings.db cannot be changed: the file is read-only.", or empty
    // while the log is not open or may be changed.
    QString readOnlyMessage() const;

    // The species names (taxa.txt of the program directory), or nullptr with a message.
    const Taxonomy* taxonomy(QWidget* parent);

    // A species (by data record) with a sighting in the log. Never shows a message: a log
    // that cannot be opened marks nothing.
    bool isLogged(int dataRecord);
    // Whether the log holds any sighting at all (false without a log), so that a list with
    // nothing to mark skips the look-up of each entry.
    bool anyLogged();

    // After a change to the log: refreshes what is known and tells the views.
    void notifyChanged();
    // After `added` were logged through this session: ticks their species without reading
    // the log again, and tells the views.
    void notifyAdded(const std::vector<Sighting>& added);
    // Whether another program (another Featherly, featherly-query) has changed the open log
    // since it was last looked at; if so, tells the views as notifyChanged() does.
    bool checkForChangesElsewhere();

    // How long a change waits for another program's write before it reports the log busy.
    void setBusyWait(int milliseconds);

    // Closes the log; the next use opens `path` (empty: the user's default) afresh.
    void setDatabasePath(const std::string& path);
    std::string databasePath() const;

    // Reports a failed change.
    static void showError(QWidget* parent, const QString& what, const FileError& error);

signals:
    void changed();

private:
    bool open(FileError* error);
    // Reads taxa.txt the first time; a failure stays in taxonomyError_.
    void loadTaxonomy();
    bool loadLoggedCodes();  // false when the log or its names cannot be read
    void tick(int dataRecord);

    std::string path_;
    std::unique_ptr<SightingsLog> log_;
    bool readOnly_ = false;
    std::string readOnlyReason_;
    std::optional<Taxonomy> taxonomy_;
    bool taxonomyTried_ = false;
    FileError taxonomyError_;
    std::optional<std::vector<bool>> logged_;  // by data record: today's logged species
    bool anyLogged_ = false;
    bool silentFailure_ = false;  // isLogged could not open the log
    int busyWait_ = SightingsLog::BusyWaitMilliseconds;
};

}  // namespace featherly
