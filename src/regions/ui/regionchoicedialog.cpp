#include "regions/ui/regionchoicedialog.h"

#include <QRadioButton>

#include "core/ui/look.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "regions/regiontable.h"
#include "regions/ui/regioncommands.h"

namespace featherly {

RegionChoiceDialog::RegionChoiceDialog(AppState& state, int firstCode, QWidget* parent)
    : QDialog(parent), state_(state), firstCode_(firstCode) {}

QRadioButton* RegionChoiceDialog::option(int index) const {
    return index >= 0 && index < optionCount() ? options_[static_cast<size_t>(index)] : nullptr;
}

QRadioButton* RegionChoiceDialog::addOption(QWidget* panel, int left, int top, int width,
                                            int height) {
    const RegionInfo* region = findRegion(firstCode_ + optionCount());
    auto* button = new QRadioButton(toQString(std::string(region->name)), panel);
    placeTwips(button, left, top, width, height);
    // The columns were designed for a narrower font than the fallback one: a name that does
    // not fit its place ("Dist. of Columbia") is drawn a little smaller rather than cut.
    const QFont fitting = shrunkToFit(button->font(), 6.5, [button](const QFont& f) {
        if (f != button->font()) button->setFont(f);
        return button->sizeHint().width() <= button->width();
    });
    if (fitting != button->font()) button->setFont(fitting);
    options_.push_back(button);
    return button;
}

void RegionChoiceDialog::preselect(int regionCode) {
    const int index = regionCode - firstCode_;
    QRadioButton* chosen = option(index) ? option(index) : option(0);
    if (!chosen) return;
    chosen->setChecked(true);
    chosen->setFocus();
}

void RegionChoiceDialog::chooseSelected() {
    for (int i = 0; i < optionCount(); ++i) {
        if (!options_[static_cast<size_t>(i)]->isChecked()) continue;
        accept();
        selectFixedRegion(state_, firstCode_ + i, parentWidget());
        return;
    }
    accept();
}

}  // namespace featherly
