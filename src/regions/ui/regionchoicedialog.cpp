/*
 * Builds a region dialog from a layout table and turns the chosen button into the current region.
 * The constructor walks the table's run of codes and adds one option for each, so an option's
 * index plus the first code is its region code. The commands call preselect before showing the
 * dialog; OK finds the checked option and hands its code to selectFixedRegion, while Cancel just
 * closes. Context, state and layout are kept by reference and must outlive the dialog.
 */
#include "regions/ui/regionchoicedialog.h"

#include <QRadioButton>
#include <QToolButton>

#include "core/ui/look.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "regions/regiontable.h"
#include "regions/ui/dialoglook.h"
#include "regions/ui/regioncommands.h"

namespace featherly {

namespace {

// Left edges of the columns in twips. There must be an entry for each column the options fill,
// since the column number indexes the array unchecked.
constexpr int ProvinceColumns[] = {200, 3255};
constexpr int StateColumns[] = {210, 1995, 3780, 5565, 7350};

}  // namespace

// The values are positional and must keep the order of the struct's members. The layout is static
// because dialogs keep a reference to it, and its span points at the column array instead of
// copying it.
const RegionDialogLayout& provinceLayout() {
    static const RegionDialogLayout layout{"frmProv",
                                           "Canadian Provinces & Territories",
                                           FirstProvinceCode,
                                           ProvinceCount,
                                           210,
                                           105,
                                           6285,  // room for "Newfoundland and Labrador"
                                           3060,
                                           ProvinceColumns,
                                           ProvinceCount / 2,
                                           315,
                                           450,
                                           2900,
                                           285,
                                           "prov",
                                           "cmdprovOK",
                                           1875,
                                           "cmdProvCancel",
                                           3870,
                                           3465,
                                           6630,
                                           4260};
    return layout;
}

// The last of ten rows starts at 315 + 9 * 420 = 4095 and ends at 4380, within the panel height of
// 4530. A larger step or another row needs a taller panel.
const RegionDialogLayout& stateLayout() {
    static const RegionDialogLayout layout{"frmStates",
                                           "American Regions",
                                           FirstStateCode,
                                           StateCount,
                                           105,
                                           210,
                                           9045,
                                           4530,
                                           StateColumns,
                                           10,
                                           315,
                                           420,
                                           1755,
                                           285,
                                           "optState",
                                           "cmdOK",
                                           3150,
                                           "cmdprovCancel",
                                           5250,
                                           4935,
                                           9300,
                                           5790};
    return layout;
}

RegionChoiceDialog::RegionChoiceDialog(const WindowContext& context, AppState& state,
                                       const RegionDialogLayout& layout, QWidget* parent)
    : QDialog(parent), context_(context), state_(state), layout_(layout) {
    setUpDialog(this, layout.objectName, QString::fromLatin1(layout.caption));
    QFrame* panel =
        makePanel(this, layout.panelLeft, layout.panelTop, layout.panelWidth, layout.panelHeight);
    panel->setObjectName(QStringLiteral("Panel3D1"));
    for (int i = 0; i < layout.count; ++i) {
        // With ten rows, option 13 lands in column 1, row 3: left 1995, top 315 + 3 * 420 = 1575.
        const int column = i / layout.rowsPerColumn, row = i % layout.rowsPerColumn;
        QRadioButton* b = addOption(panel, layout.columnLeft[static_cast<size_t>(column)],
                                    layout.firstRowTop + layout.rowStep * row, layout.optionWidth,
                                    layout.optionHeight);
        b->setObjectName(QString::fromLatin1(layout.optionName) + QString::number(i));
    }
    QToolButton* ok = makeCommandButton(QStringLiteral("&OK"), QStringLiteral("ok.bmp"),
                                        layout.okName, this, layout.okLeft, layout.buttonTop);
    QToolButton* cancel =
        makeCommandButton(QStringLiteral("&Cancel"), QStringLiteral("cancel.bmp"),
                          layout.cancelName, this, layout.cancelLeft, layout.buttonTop);
    connect(ok, &QToolButton::clicked, this, &RegionChoiceDialog::cmdOK_Click);
    connect(cancel, &QToolButton::clicked, this, &RegionChoiceDialog::cmdCancel_Click);
    installCommandKeys(this, ok, cancel);
    // Called while the constructor runs, so the window has its final size before a caller shows
    // it.
    Form_Load();
}

void RegionChoiceDialog::Form_Load() {
    centreWindow(this, layout_.width, layout_.height);
    setFixedSize(size());
}

void RegionChoiceDialog::cmdCancel_Click() { reject(); }

// Gives null for an index outside the options, negative ones included; preselect relies on this to
// spot a code of another dialog.
QRadioButton* RegionChoiceDialog::option(int index) const {
    return index >= 0 && index < optionCount() ? options_[static_cast<size_t>(index)] : nullptr;
}

QRadioButton* RegionChoiceDialog::addOption(QWidget* panel, int left, int top, int width,
                                            int height) {
    // The number of options so far is the new one's index, so calls must follow code order. Each
    // code of the layout must be in the region table, as the name is read straight from the
    // result.
    const RegionInfo* region = findRegion(layout_.firstCode + optionCount());
    auto* button = new QRadioButton(toQString(std::string(region->name)), panel);
    // The place is set before the font is fitted, because the fit compares the wanted width with
    // the button's actual width.
    placeTwips(button, left, top, width, height);
    // The columns were designed for a narrower font than the fallback one: a name that does
    // not fit its place ("Dist. of Columbia") is drawn a little smaller rather than cut.
    const QFont fitting = shrunkToFit(button->font(), 6.5, [button](const QFont& f) {
        // sizeHint() measures with the button's own font, so each font tried has to be set on the
        // button first.
        if (f != button->font()) button->setFont(f);
        return button->sizeHint().width() <= button->width();
    });
    // The trials may leave another font on the button than the one chosen.
    if (fitting != button->font()) button->setFont(fitting);
    options_.push_back(button);
    return button;
}

// With a first code of 12, region code 20 gives index 8. Code 5 gives -7, which has no option, so
// index 0 is selected instead.
void RegionChoiceDialog::preselect(int regionCode) {
    const int index = regionCode - layout_.firstCode;
    QRadioButton* chosen = option(index) ? option(index) : option(0);
    // With no options at all there is nothing to select.
    if (!chosen) return;
    chosen->setChecked(true);
    chosen->setFocus();
}

// Closes first, so the dialog is out of the way while statuses load. Messages get the dialog's
// parent as their parent, not the dialog, which is already hidden by then.
void RegionChoiceDialog::cmdOK_Click() {
    for (int i = 0; i < optionCount(); ++i) {
        if (!options_[static_cast<size_t>(i)]->isChecked()) continue;
        accept();
        selectFixedRegion(context_, state_, layout_.firstCode + i, parentWidget());
        return;
    }
    // With nothing checked, the dialog closes and the region stays as it was.
    accept();
}

}  // namespace featherly
