#pragma once
// frmProv, "Canadian Provinces & Territories", and frmStates, "American Regions": one dialog
// class, laid out by a table. A panel of option buttons, one per region of a run of codes,
// captioned with the regions' names; "&OK" makes the first selected one the current region,
// "&Cancel" changes nothing.
#include <QDialog>
#include <span>
#include <vector>

#include "core/state.h"

class QRadioButton;

namespace featherly {

class WindowContext;

// Where a region dialog puts its controls, in twips.
struct RegionDialogLayout {
    const char* objectName;
    const char* caption;
    int firstCode, count;  // the regions offered: codes firstCode .. firstCode + count - 1
    int panelLeft, panelTop, panelWidth, panelHeight;
    // Options fill the columns one after the other, top to bottom.
    std::span<const int> columnLeft;
    int rowsPerColumn, firstRowTop, rowStep, optionWidth, optionHeight;
    const char* optionName;  // option i is named optionName + i
    const char* okName;
    int okLeft;
    const char* cancelName;
    int cancelLeft, buttonTop;
    int width, height;  // of the dialog
};

// The twelve provinces and territories, codes 0..11, in two columns of six.
const RegionDialogLayout& provinceLayout();
// The fifty state entries, codes 12..61, in five columns of ten.
const RegionDialogLayout& stateLayout();

class RegionChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // `context` must outlive the dialog.
    RegionChoiceDialog(const WindowContext& context, AppState& state,
                       const RegionDialogLayout& layout, QWidget* parent = nullptr);

    int optionCount() const { return static_cast<int>(options_.size()); }
    QRadioButton* option(int index) const;

    // Selects the option of `regionCode` when the code is one of this dialog's, else the
    // option with index 0.
    void preselect(int regionCode);

    void Form_Load();

public slots:
    // "&OK": closes the dialog, then makes the first selected option's region current.
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    // An option for region firstCode + options so far, at (left, top) of `panel` in twips.
    QRadioButton* addOption(QWidget* panel, int left, int top, int width, int height);

    const WindowContext& context_;
    AppState& state_;
    const RegionDialogLayout& layout_;
    std::vector<QRadioButton*> options_;
};

// The two dialogs by the names the region commands and the tests use.
class ProvinceDialog : public RegionChoiceDialog {
public:
    ProvinceDialog(const WindowContext& context, AppState& state, QWidget* parent = nullptr)
        : RegionChoiceDialog(context, state, provinceLayout(), parent) {}
};

class StateDialog : public RegionChoiceDialog {
public:
    StateDialog(const WindowContext& context, AppState& state, QWidget* parent = nullptr)
        : RegionChoiceDialog(context, state, stateLayout(), parent) {}
};

}  // namespace featherly
