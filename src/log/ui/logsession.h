#pragma once
// The program's one sightings log and the species names it uses, opened when first needed and
// shared by the Sightings menu, dialogs and window. Changes go through here so that every
// view (the Sightings window, the ticks in the result lists) hears of them.
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "log/sightingslog.h"
#include "log/taxonomy.h"

class QWidget;

namespace featherly {

// The help topics of the log's windows (anchors of the help page).
inline constexpr int LogHelpContext = 270;
inline constexpr int EbirdHelpContext = 275;

class LogSession : public QObject {
    Q_OBJECT
public:
    static LogSession& instance();

    // The log, opened on first use at sightingsDatabasePath() (or the path set by
    // setDatabasePath). When it cannot be opened and `parent` is given, a message names the
    // file and the reason; returns nullptr.
    SightingsLog* log(QWidget* parent);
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

    // Closes the log; the next use opens `path` (empty: the user's default) afresh.
    void setDatabasePath(const std::string& path);
    std::string databasePath() const;

    // Reports a failed change.
    static void showError(QWidget* parent, const QString& what, const LogError& error);

signals:
    void changed();

private:
    LogSession() = default;
    bool open(std::string* message);
    void loadTaxonomy(std::string* message);
    bool loadLoggedCodes();  // false when the log or its names cannot be read

    std::string path_;
    std::unique_ptr<SightingsLog> log_;
    std::optional<Taxonomy> taxonomy_;
    bool taxonomyTried_ = false;
    std::string taxonomyError_;
    std::optional<std::set<std::string>> loggedCodes_;  // today's codes of the logged species
    bool silentFailure_ = false;                        // isLogged could not open the log
};

}  // namespace featherly
