/*
 * Builds the dialog for choosing one American region, with option 0 standing for FirstStateCode.
 * The constructor makes the panel, options and buttons, then Form_Load sizes and centres the
 * window. OK ends in the base class's chooseSelected, Cancel in reject.
 */
#include "regions/ui/statedialog.h"

#include <QRadioButton>
#include <QToolButton>

#include "core/ui/look.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "regions/regiontable.h"
#include "regions/ui/dialoglook.h"

namespace featherly {

namespace {

// Measures are in twips. Five columns of ten hold 50 options; a larger StateCount would read past
// this array.
constexpr int ColumnLeft[5] = {210, 1995, 3780, 5565, 7350};
constexpr int RowsPerColumn = 10;
constexpr int FirstRowTop = 315, RowStep = 420;
constexpr int OptionWidth = 1755, OptionHeight = 285;

}  // namespace

StateDialog::StateDialog(AppState& state, QWidget* parent)
    : RegionChoiceDialog(state, FirstStateCode, parent) {
    setUpDialog(this, "frmStates", QStringLiteral("American Regions"));
    QFrame* panel = makePanel(this, 105, 210, 9045, 4530);
    panel->setObjectName(QStringLiteral("Panel3D1"));
    for (int i = 0; i < StateCount; ++i) {
        // Option 10 goes to column 1, row 0: left 1995, top 315.
        QRadioButton* b =
            addOption(panel, ColumnLeft[i / RowsPerColumn],
                      FirstRowTop + RowStep * (i % RowsPerColumn), OptionWidth, OptionHeight);
        b->setObjectName(QStringLiteral("optState%1").arg(i));
    }
    QToolButton* ok = makeCommandButton(QStringLiteral("&OK"), QStringLiteral("ok.bmp"), "cmdOK",
                                        this, 3150, 4935);
    QToolButton* cancel = makeCommandButton(QStringLiteral("&Cancel"), QStringLiteral("cancel.bmp"),
                                            "cmdprovCancel", this, 5250, 4935);
    connect(ok, &QToolButton::clicked, this, &StateDialog::cmdOK_Click);
    connect(cancel, &QToolButton::clicked, this, &StateDialog::cmdprovCancel_Click);
    installCommandKeys(this, ok, cancel);
    Form_Load();
}

void StateDialog::Form_Load() {
    centreWindow(this, 9300, 5790);
    // Must follow centreWindow, because it freezes the size set there.
    setFixedSize(size());
}

void StateDialog::cmdOK_Click() { chooseSelected(); }

void StateDialog::cmdprovCancel_Click() { reject(); }

}  // namespace featherly
