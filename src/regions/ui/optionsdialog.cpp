/*
 * Builds the options dialog from fixed positions and copies the search options between AppState
 * and the controls. The constructor creates the controls, sets their tab order and connects them,
 * then calls Form_Load, which reads the state into the boxes. Ticking a box changes just the
 * widget; the OK slot writes all six choices back in one go, and Cancel closes without writing.
 * The state is held by reference, so it must outlive the dialog.
 */
#include "regions/ui/optionsdialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>

#include "core/ui/helpcontexts.h"
#include "core/ui/look.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "regions/ui/dialoglook.h"

namespace featherly {

namespace {

constexpr int HelpContext = help::SearchOptions;

// The position is in twips relative to the frame, which as parent also owns the box; the height is
// the same 225 for each one.
QCheckBox* checkBox(const QString& caption, const QString& name, QWidget* frame, int left, int top,
                    int width) {
    auto* box = new QCheckBox(caption, frame);
    box->setObjectName(name);
    placeTwips(box, left, top, width, 225);
    return box;
}

// Both unit buttons get the same frame as parent, and Qt makes radio buttons with one parent
// exclude each other, so checking one unit clears the other.
QRadioButton* unitOption(const QString& caption, const QString& name, QWidget* frame, int top) {
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(name);
    placeTwips(option, 315, top, 1485, 225);
    return option;
}

}  // namespace

OptionsDialog::OptionsDialog(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setUpDialog(this, "frmOption", QStringLiteral("General Options"));
    setProperty("helpContext", HelpContext);

    // Built first so that it comes first in the tab order.
    cmdOptOK_ = makeCommandButton(QStringLiteral("&OK"), QStringLiteral("ok.bmp"), "cmdOptOK", this,
                                  2940, 2835);
    cmdOptCancel_ = makeCommandButton(QStringLiteral("&Cancel"), QStringLiteral("cancel.bmp"),
                                      "cmdOptCancel", this, 4725, 2835);
    cmdOptOK_->setProperty("helpContext", HelpContext);
    cmdOptCancel_->setProperty("helpContext", HelpContext);

    QGroupBox* seasons = makeFrame(QStringLiteral("Seasons To Search"), this, 420, 105, 2430, 2325);
    seasons->setObjectName(QStringLiteral("Frame3D1"));
    // The array index follows the number in the object name, so slot 0 stays null and must not be
    // dereferenced.
    chkSeason_[1] = checkBox(QStringLiteral("Summer Birds"), QStringLiteral("chkSeason1"), seasons,
                             315, 630, 1695);
    chkSeason_[2] = checkBox(QStringLiteral("Migrating Birds"), QStringLiteral("chkSeason2"),
                             seasons, 315, 1155, 1695);
    chkSeason_[3] = checkBox(QStringLiteral("Winter Birds"), QStringLiteral("chkSeason3"), seasons,
                             315, 1680, 1695);

    QGroupBox* include =
        makeFrame(QStringLiteral("Include in Searches"), this, 3045, 105, 2535, 2325);
    include->setObjectName(QStringLiteral("Frame3D2"));
    chkrare_[0] =
        checkBox(QStringLiteral("Vagrants"), QStringLiteral("chkrare0"), include, 420, 630, 1695);
    chkrare_[1] = checkBox(QStringLiteral("Very Rare Species"), QStringLiteral("chkrare1"), include,
                           420, 1680, 1905);

    QGroupBox* units = makeFrame(QStringLiteral("Units of Measure"), this, 5775, 105, 2220, 2325);
    units->setObjectName(QStringLiteral("Frame3D3"));
    optUnits_[0] = unitOption(QStringLiteral("Inches"), QStringLiteral("optUnits0"), units, 630);
    optUnits_[1] =
        unitOption(QStringLiteral("Centimetres"), QStringLiteral("optUnits1"), units, 1680);

    // Each call puts its second widget right after its first, so the chain has to be built from
    // the front, one link at a time.
    setTabOrder(cmdOptOK_, cmdOptCancel_);
    setTabOrder(cmdOptCancel_, chkSeason_[1]);
    setTabOrder(chkSeason_[1], chkSeason_[2]);
    setTabOrder(chkSeason_[2], chkSeason_[3]);
    setTabOrder(chkSeason_[3], chkrare_[0]);
    setTabOrder(chkrare_[0], chkrare_[1]);
    setTabOrder(chkrare_[1], optUnits_[0]);
    setTabOrder(optUnits_[0], optUnits_[1]);

    connect(cmdOptOK_, &QToolButton::clicked, this, &OptionsDialog::cmdOptOK_Click);
    connect(cmdOptCancel_, &QToolButton::clicked, this, &OptionsDialog::cmdOptCancel_Click);
    // A QToolButton cannot be a QDialog's default button as a QPushButton can, so the Enter and
    // Escape keys are set up here.
    installCommandKeys(this, cmdOptOK_, cmdOptCancel_);
    // Must come last: it dereferences the boxes and the OK button created above.
    Form_Load();
}

void OptionsDialog::Form_Load() {
    centreWindow(this, 8250, 4100);
    // Freezes the size the window has at this moment, so the centring call, which sets it, has to
    // come first.
    setFixedSize(size());
    chkSeason_[1]->setChecked(state_.includeSummer);
    chkSeason_[2]->setChecked(state_.includeMigrating);
    chkSeason_[3]->setChecked(state_.includeWinter);
    chkrare_[0]->setChecked(state_.includeVagrants);
    chkrare_[1]->setChecked(state_.includeVeryRare);
    // Units an edited settings file gave, neither inches nor centimetres, show Centimetres.
    optUnits_[state_.useInches == SizeUnit::Inches ? 0 : 1]->setChecked(true);
    cmdOptOK_->setFocus();
}

// The state is written before accept(), so a caller that acts on the Accepted result already sees
// the new options.
void OptionsDialog::cmdOptOK_Click() {
    state_.includeSummer = chkSeason_[1]->isChecked();
    state_.includeMigrating = chkSeason_[2]->isChecked();
    state_.includeWinter = chkSeason_[3]->isChecked();
    state_.includeVagrants = chkrare_[0]->isChecked();
    state_.includeVeryRare = chkrare_[1]->isChecked();
    // Form_Load checks one button of the exclusive pair, so looking at Inches alone decides. A
    // unit that was neither showed as Centimetres and is stored as Centimetres from here on.
    state_.useInches = optUnits_[0]->isChecked() ? SizeUnit::Inches : SizeUnit::Centimetres;
    accept();
}

void OptionsDialog::cmdOptCancel_Click() { reject(); }

}  // namespace featherly
