#pragma once
// "Log a Checklist": one outing (date, time, region, place, duration) and the species seen on
// it, each typed fast by name, code or former name with a count.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "log/expectation.h"
#include "log/sighting.h"
#include "log/sightingslog.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace featherly {

class SpeciesLineEdit;
class Taxonomy;

class ChecklistDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChecklistDialog(const Taxonomy& taxonomy, QWidget* parent = nullptr);

    Outing outing() const;
    std::vector<Sighting> birds() const;

    // Adds the species in the entry fields to the list; false (with the field focused) when
    // the name or count is not understood. A species already listed has its count replaced.
    bool addEntered();

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Taxonomy& taxonomy_;
    QDateEdit* date_ = nullptr;
    QLineEdit* time_ = nullptr;
    QComboBox* region_ = nullptr;
    QLineEdit* place_ = nullptr;
    QSpinBox* duration_ = nullptr;
    QComboBox* protocol_ = nullptr;
    QDoubleSpinBox* distance_ = nullptr;
    QDoubleSpinBox* area_ = nullptr;
    QSpinBox* party_ = nullptr;
    QCheckBox* allReported_ = nullptr;
    QLineEdit* latitude_ = nullptr;
    QLineEdit* longitude_ = nullptr;
    SpeciesLineEdit* species_ = nullptr;
    QLineEdit* count_ = nullptr;
    QTableWidget* list_ = nullptr;
    std::vector<Sighting> birds_;
    // The statuses of the checklist's region, read when the region is first asked for.
    std::optional<RegionExpectation> expectation_;
    std::string expectationRegion_ = "\n";  // no region code: none read yet
};

}  // namespace featherly
