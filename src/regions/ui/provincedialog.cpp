/*
 * Lays out the province choice: radio buttons in two columns on a panel, with OK and Cancel below.
 * The constructor creates the options in code order, wires the buttons and keys, and ends with
 * Form_Load, which fixes the window size.
 */
#include "regions/ui/provincedialog.h"

#include <QRadioButton>
#include <QToolButton>

#include "core/ui/look.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "regions/regiontable.h"
#include "regions/ui/dialoglook.h"

namespace featherly {

namespace {

// Left edges are measured from the panel, not from the dialog.
constexpr int ColumnLeft[2] = {200, 3255};
constexpr int FirstRowTop = 315, RowStep = 450;
constexpr int OptionWidth = 2900, OptionHeight = 285;

}  // namespace

ProvinceDialog::ProvinceDialog(AppState& state, QWidget* parent)
    : RegionChoiceDialog(state, FirstProvinceCode, parent) {
    setUpDialog(this, "frmProv", QStringLiteral("Canadian Provinces & Territories"));
    QFrame* panel = makePanel(this, 210, 105, 5685, 3060);
    panel->setObjectName(QStringLiteral("Panel3D1"));
    constexpr int PerColumn = ProvinceCount / 2;
    // The first column fills before the second. With six rows per column, option 7 gets column 1
    // and row 1, so it sits at left 3255 and top 315 + 450 = 765.
    for (int i = 0; i < ProvinceCount; ++i) {
        QRadioButton* b =
            addOption(panel, ColumnLeft[i / PerColumn], FirstRowTop + RowStep * (i % PerColumn),
                      OptionWidth, OptionHeight);
        // The names run from prov0 and follow the loop index.
        b->setObjectName(QStringLiteral("prov%1").arg(i));
    }
    QToolButton* ok = makeCommandButton(QStringLiteral("&OK"), QStringLiteral("ok.bmp"),
                                        "cmdprovOK", this, 1575, 3465);
    QToolButton* cancel = makeCommandButton(QStringLiteral("&Cancel"), QStringLiteral("cancel.bmp"),
                                            "cmdProvCancel", this, 3570, 3465);
    connect(ok, &QToolButton::clicked, this, &ProvinceDialog::cmdprovOK_Click);
    connect(cancel, &QToolButton::clicked, this, &ProvinceDialog::cmdProvCancel_Click);
    installCommandKeys(this, ok, cancel);
    Form_Load();
}

void ProvinceDialog::Form_Load() {
    centreWindow(this, 6030, 4260);
    // Uses the size centreWindow has set, so it must follow that call.
    setFixedSize(size());
}

void ProvinceDialog::cmdprovOK_Click() { chooseSelected(); }

void ProvinceDialog::cmdProvCancel_Click() { reject(); }

}  // namespace featherly
