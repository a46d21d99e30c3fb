#pragma once
// The commands of the Sightings menu, the Search and Display window's Log sighting… button
// and the Sightings window. Each reports its own failures in a message naming the file.
#include <QString>
#include <cstdint>
#include <string>

class QWidget;

namespace featherly {

// The record-a-sighting dialog for the species on display (empty when none is), with the
// picture's plumage and the marks of the last field-mark search filled in. True when logged.
bool logSightingOfDisplayed(QWidget* parent);
bool logChecklist(QWidget* parent);
bool editSighting(QWidget* parent, int64_t id);
bool deleteSighting(QWidget* parent, int64_t id);
bool undoDelete(QWidget* parent);

struct ImportReport {
    bool written = false;  // false: nothing changed (an error, a cancel, nothing new)
    QString summary;       // one line for the user
    QString details;       // the skipped lines with their reasons, one a line
};
// Reads an eBird CSV file into the log in one transaction, with a progress dialog that can
// cancel (then nothing is written).
ImportReport importEbirdFile(QWidget* parent, const QString& path);
// Writes every sighting to `path` in the eBird Record Format; false with `message` on failure.
bool exportEbirdFile(const QString& path, QString* message);

// The menu commands: a file dialog, then the above and a message with the outcome.
void importEbird(QWidget* parent);
// The import of the file at `path` and the message with its outcome, without the dialog.
void importEbirdFileAndReport(QWidget* parent, const QString& path);
void exportEbird(QWidget* parent);

// Shows the species a record names (Taxonomy::current) in the Search and Display window.
void displayLoggedSpecies(QWidget* parent, const std::string& code,
                          const std::string& scientificName, const std::string& englishName);

}  // namespace featherly
