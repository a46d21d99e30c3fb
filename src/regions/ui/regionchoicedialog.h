#pragma once
// What the province and state dialogs share: a panel of option buttons, one per region of a
// run of codes, captioned with the regions' names; "&OK" makes the first selected one the
// current region, "&Cancel" changes nothing.
#include <QDialog>
#include <vector>

#include "core/state.h"

class QRadioButton;

namespace featherly {

class RegionChoiceDialog : public QDialog {
    Q_OBJECT
public:
    int optionCount() const { return static_cast<int>(options_.size()); }
    QRadioButton* option(int index) const;

    // Selects the option of `regionCode` when the code is one of this dialog's, else the
    // option with index 0.
    void preselect(int regionCode);

protected:
    RegionChoiceDialog(AppState& state, int firstCode, QWidget* parent);

    // An option for region firstCode + options so far, at (left, top) of `panel` in twips.
    QRadioButton* addOption(QWidget* panel, int left, int top, int width, int height);
    // "&OK": closes the dialog, then makes the first selected option's region current.
    void chooseSelected();

private:
    AppState& state_;
    int firstCode_;
    std::vector<QRadioButton*> options_;
};

}  // namespace featherly
