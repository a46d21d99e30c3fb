#pragma once
// "Log Sighting": records one sighting, or edits one of the log. Opened from the Search and
// Display window (its button, Ctrl+L, Sightings > Log sighting…) with the species on display,
// its picture's plumage and the marks of the last search filled in.
#include <QDialog>
#include <optional>

#include "log/sighting.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace featherly {

class SpeciesLineEdit;
class Taxonomy;
struct Taxon;

class SightingDialog : public QDialog {
    Q_OBJECT
public:
    explicit SightingDialog(const Taxonomy& taxonomy, QWidget* parent = nullptr);

    // A new sighting of `taxon` (may be null) as seen in picture `picture` (1..3, 0: none),
    // identified as `identification` says.
    void prepareNew(const Taxon* taxon, int picture, const std::string& identification);
    // Edit mode: the fields of a stored sighting.
    void setSighting(const Sighting& sighting);
    // What the fields hold; valid after accept().
    Sighting sighting() const;

    void accept() override;

private:
    void fillPlumages(const Taxon* taxon, const QString& keep);

    const Taxonomy& taxonomy_;
    Sighting edited_;
    SpeciesLineEdit* species_ = nullptr;
    QDateEdit* date_ = nullptr;
    QLineEdit* time_ = nullptr;
    QComboBox* region_ = nullptr;
    QLineEdit* place_ = nullptr;
    QLineEdit* count_ = nullptr;
    QComboBox* plumage_ = nullptr;
    QLineEdit* identification_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
};

// A count as typed: a number of birds, or X for present. Nullopt when it is neither.
std::optional<int> parseCountText(const QString& text);
// A time as typed ("7:5", "07", "19:30") as HH:MM; empty stays empty.
QString typedTime(const QString& text);

}  // namespace featherly
