#pragma once
// The commands of the Sightings menu, the Search and Display window's Log sighting… button
// and the Sightings window. Each reports its own failures in a message naming the file.
#include <QString>
#include <cstdint>
#include <string>

class QWidget;

namespace featherly {

class LogSession;
class WindowContext;

// The record-a-sighting dialog for the species on display (empty when none is), with the
// picture's plumage and the marks of the last field-mark search filled in. True when logged.
bool logSightingOfDisplayed(const WindowContext& context, LogSession& session, QWidget* parent);
bool logChecklist(LogSession& session, QWidget* parent);
bool editSighting(LogSession& session, QWidget* parent, int64_t id);
bool deleteSighting(LogSession& session, QWidget* parent, int64_t id);
bool undoDelete(LogSession& session, QWidget* parent);

struct ImportReport {
    bool written = false;  // false: nothing changed (an error, a cancel, nothing new)
    QString summary;       // one line for the user
    QString details;       // the skipped lines with their reasons, one a line
};
// Reads an eBird CSV file into the log in one transaction, with a progress dialog that can
// cancel (then nothing is written).
ImportReport importEbirdFile(LogSession& session, QWidget* parent, const QString& path);
// Writes every sighting to `path` in the eBird Record Format, or for a spreadsheet (formulas
// shown as text); false with `message` on failure.
enum class ExportFormat { Ebird, Spreadsheet };
bool exportEbirdFile(LogSession& session, const QString& path, QString* message,
                     ExportFormat format = ExportFormat::Ebird);

// The menu commands: a file dialog, then the above and a message with the outcome.
void importEbird(LogSession& session, QWidget* parent);
// The import of the file at `path` and the message with its outcome, without the dialog.
void importEbirdFileAndReport(LogSession& session, QWidget* parent, const QString& path);
void exportEbird(LogSession& session, QWidget* parent);
void exportForSpreadsheet(LogSession& session, QWidget* parent);

// Shows the species a record names (Taxonomy::current) in the Search and Display window.
void displayLoggedSpecies(const WindowContext& context, LogSession& session, QWidget* parent,
                          const std::string& code, const std::string& scientificName,
                          const std::string& englishName);

}  // namespace featherly
