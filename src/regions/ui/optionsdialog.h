#pragma once
// frmOption, "General Options": the seasons to search, whether vagrants and very rare species
// are included, and the unit of sizes. The dialog keeps nothing of its own: it shows the
// current options each time it opens and stores them only on "&OK".
#include <QDialog>
#include <array>

#include "core/state.h"

class QCheckBox;
class QRadioButton;
class QToolButton;

namespace featherly {

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(AppState& state, QWidget* parent = nullptr);

    // Sizes and centres the dialog and sets its controls from the options.
    void Form_Load();

    QCheckBox* chkSeason(int index) const {
        return chkSeason_[static_cast<size_t>(index)];
    }                                                                                     // 1..3
    QCheckBox* chkrare(int index) const { return chkrare_[static_cast<size_t>(index)]; }  // 0..1
    QRadioButton* optUnits(int index) const {
        return optUnits_[static_cast<size_t>(index)];
    }  // 0..1

public slots:
    void cmdOptOK_Click();
    void cmdOptCancel_Click();

private:
    AppState& state_;
    std::array<QCheckBox*, 4> chkSeason_{};  // [0] unused
    std::array<QCheckBox*, 2> chkrare_{};
    std::array<QRadioButton*, 2> optUnits_{};
    QToolButton* cmdOptOK_ = nullptr;
    QToolButton* cmdOptCancel_ = nullptr;
};

}  // namespace featherly
