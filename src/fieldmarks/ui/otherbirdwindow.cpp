/*
 * Offers the entries of the group's first mark as option buttons, each in a row with a panel that
 * holds its description. The constructor builds the rows in entry order and appends each button to
 * optFam_, so a button's position there is also its entry's index. Ticking a button carries that
 * index to optFam_Click, which hands the entry to chooseMark together with the shared appState().
 */
#include "fieldmarks/ui/otherbirdwindow.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "core/bytes.h"
#include "core/state.h"
#include "core/ui/helpcontexts.h"
#include "core/ui/look.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/ui/fieldmarklook.h"

namespace featherly {

namespace {

// Rows count from 1, so row 1 starts at 315, row 2 at 1155 and row 3 at 1995. Row 3 then ends at
// 2685, just above the button panel at 2835.
constexpr int RowTop = 315;
constexpr int RowStep = 840;
constexpr int DescriptionLeft = 1680;
constexpr int DescriptionWidth = 5840;
constexpr int DescriptionHeight = 690;
// Where an option's caption starts, to the right of its round button.
constexpr int CaptionIndent = 300;

}  // namespace

OtherBirdWindow::OtherBirdWindow(WindowContext& context, const GroupInfo& group, QWidget* parent)
    : FieldMarkWindow(context, group, help::FieldMarks, parent) {
    // Needs at least one mark. The pointer is used again on each click, so the vocabulary must
    // stay in place as long as the window.
    families_ = &marks().marks.front();
    QGroupBox* frame = makeFrame(toQString(families_->label), this, 210, 105, 7680, 4005);
    frame->setObjectName(QStringLiteral("Frame3D1"));
    std::vector<QWidget*> tabOrder;
    for (size_t i = 0; i < families_->entries.size(); ++i) {
        const MarkEntry& e = families_->entries[i];
        const int top = RowTop + RowStep * (e.row - 1);
        // Centres the button, 255 high, on its description: (690 - 255) / 2 is 217, which puts the
        // button of row 1 at 532.
        const int optionTop = top + (DescriptionHeight - 255) / 2;
        // "Pigeons, Doves" is captioned "Pigeons," with the rest of its name below it.
        const std::string caption = e.caption.empty() ? e.text : e.caption;
        auto* option = new QRadioButton(toQString(caption), frame);
        option->setObjectName(QStringLiteral("optFam(%1)").arg(i));
        placeTwips(option, 210, optionTop, 1365, 255);
        // The rest is cut off by length alone, so the caption must be the beginning of the text.
        if (!e.caption.empty() && e.text.size() > e.caption.size()) {
            const std::string rest = trimmed(e.text.substr(e.caption.size()));
            plainLabel(toQString(rest), frame, 210 + CaptionIndent, optionTop + 240, 1065, 225)
                ->setObjectName(QStringLiteral("lblFam(%1)").arg(i));
        }
        QFrame* panel = makePanel(frame, DescriptionLeft, top, DescriptionWidth, DescriptionHeight);
        // Numbered from 2, because Panel3D1 is the button panel below.
        panel->setObjectName(QStringLiteral("Panel3D%1").arg(i + 2));
        QLabel* text = plainLabel(toQString(e.description), panel, 45, 45, DescriptionWidth - 90,
                                  DescriptionHeight - 90, Qt::AlignLeft | Qt::AlignTop);
        text->setObjectName(QStringLiteral("lblDescription(%1)").arg(i));
        text->setWordWrap(true);
        text->setFrameStyle(QFrame::Box | QFrame::Plain);
        text->setMargin(2);
        paintRole(text, QPalette::Window, Qt::white);
        shrinkToFit(text);
        optFam_.append(option);
        tabOrder.push_back(option);
        const int index = static_cast<int>(i);
        // The signal also comes from the button that loses its tick, so only the one switched on
        // makes a choice.
        connect(option, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on) optFam_Click(index);
        });
        showCountOn(*families_, i, option);
    }
    QFrame* panel = makePanel(frame, 3780, 2835, 3585, 1065);
    panel->setObjectName(QStringLiteral("Panel3D1"));
    addButtons(panel, 210, 1365, 2520, 105);
    setMarkTabOrder(std::move(tabOrder));
}

QWidget* OtherBirdWindow::firstControl() const {
    // The cast gives both branches one pointer type.
    return optFam_.isEmpty() ? static_cast<QWidget*>(searchButton()) : optFam_.front();
}

void OtherBirdWindow::optFam_Click(int index) {
    chooseMark(appState(), RecordKind::Group, *families_,
               &families_->entries[static_cast<size_t>(index)]);
}

void OtherBirdWindow::clearControls() {
    // Qt ignores setChecked(false) on the ticked button of an exclusive set, so the buttons go to
    // untickAll together.
    QList<QAbstractButton*> all;
    for (QRadioButton* b : optFam_) all.append(b);
    untickAll(all);
}

}  // namespace featherly
