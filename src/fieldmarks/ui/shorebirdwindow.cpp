/*
 * Shows two independent sets of option buttons, one for the Option mark and one for the OneOfFlags
 * mark, each in its own frame. The constructor fills optMark_ and optHab_ in entry order, so the
 * index a button sends to its click method also finds its entry, while the entry's row alone
 * decides where it stands on screen. Both click methods pass their choice to chooseMark with the
 * shared appState(). The descriptions are separate labels, whose clicks eventFilter turns into
 * clicks on the matching button.
 */
#include "fieldmarks/ui/shorebirdwindow.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "core/records.h"
#include "core/state.h"
#include "core/ui/helpcontexts.h"
#include "core/ui/look.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/ui/fieldmarklook.h"

namespace featherly {

namespace {

// Rows count from 1: the kinds start at 330, 970 and so on, 600 high with a gap of 40, and the
// habitats at 390, 785 and so on.
constexpr int KindRowTop = 330;
constexpr int KindRowStep = 640;
constexpr int KindRowHeight = 600;
constexpr int HabitatRowTop = 390;
constexpr int HabitatRowStep = 395;

}  // namespace

ShorebirdWindow::ShorebirdWindow(WindowContext& context, const GroupInfo& group, QWidget* parent)
    : FieldMarkWindow(context, group, help::FieldMarks, parent) {
    // The marks are found by kind, not by position. Both must be present, since the frames below
    // use the two pointers unchecked; if a kind occurred twice, the last would count.
    for (const Mark& m : marks().marks) {
        if (m.kind == MarkKind::Option) kinds_ = &m;
        if (m.kind == MarkKind::OneOfFlags) habitats_ = &m;
    }
    std::vector<QWidget*> tabOrder;

    QGroupBox* kindFrame = makeFrame(toQString(kinds_->label), this, 105, 210, 5160, 4950);
    kindFrame->setObjectName(QStringLiteral("Frame3D1"));
    for (size_t i = 0; i < kinds_->entries.size(); ++i) {
        const MarkEntry& e = kinds_->entries[i];
        const int top = KindRowTop + KindRowStep * (e.row - 1);
        // The option carries no caption; the wrapped description beside it says what it is.
        auto* option = new QRadioButton(kindFrame);
        option->setObjectName(QStringLiteral("optMark(%1)").arg(i));
        option->setProperty("description", toQString(e.text));
        placeTwips(option, 105, top + (KindRowHeight - 255) / 2, 255, 255);
        QLabel* text = plainLabel(toQString(e.text), kindFrame, 420, top, 4530, KindRowHeight);
        text->setObjectName(QStringLiteral("lblMark(%1)").arg(i));
        text->setWordWrap(true);
        // A QLabel has no signal for a plain click, so the window watches the label's events
        // itself.
        text->installEventFilter(this);
        shrinkToFit(text);
        optMark_.append(option);
        // Appended in step with optMark_, so a label and its button share one index; eventFilter
        // relies on this.
        descriptions_.append(text);
        const int index = static_cast<int>(i);
        connect(option, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on) optMark_Click(index);
        });
        showCountOn(*kinds_, i, option, text);
    }

    QGroupBox* habitatFrame = makeFrame(toQString(habitats_->label), this, 5460, 210, 3375, 3690);
    habitatFrame->setObjectName(QStringLiteral("Frame3D2"));
    for (size_t i = 0; i < habitats_->entries.size(); ++i) {
        const MarkEntry& e = habitats_->entries[i];
        // Radio buttons exclude each other only within one parent, so the second frame lets a
        // habitat be ticked without unticking the kind.
        auto* option = new QRadioButton(toQString(e.text), habitatFrame);
        option->setObjectName(QStringLiteral("optHab(%1)").arg(i));
        placeTwips(option, 105, HabitatRowTop + HabitatRowStep * (e.row - 1), 3165, 255);
        optHab_.append(option);
        const int index = static_cast<int>(i);
        connect(option, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on) optHab_Click(index);
        });
        showCountOn(*habitats_, i, option);
    }

    // Keyboard order follows the rows on screen, not the option numbers.
    auto byRow = [](const Mark& m, const QList<QRadioButton*>& options) {
        // The rows must run from 1 to the number of options, each used once: the entry of row 3
        // goes to slot 2. A repeated row would leave a null slot, and a larger one would write
        // past the end.
        std::vector<QWidget*> ordered(options.size());
        for (qsizetype i = 0; i < options.size(); ++i)
            ordered[static_cast<size_t>(m.entries[static_cast<size_t>(i)].row - 1)] = options[i];
        return ordered;
    };
    for (QWidget* w : byRow(*kinds_, optMark_)) tabOrder.push_back(w);
    for (QWidget* w : byRow(*habitats_, optHab_)) tabOrder.push_back(w);

    QFrame* panel = makePanel(this, 5565, 3990, 3270, 1170);
    panel->setObjectName(QStringLiteral("Panel3D1"));
    addButtons(panel, 150, 1207, 2265, 157);
    setMarkTabOrder(std::move(tabOrder));
}

QWidget* ShorebirdWindow::firstControl() const {
    // Entry 0 need not be at the top, so the button is looked up by its row; Search takes its
    // place if no entry has row 1.
    for (qsizetype i = 0; i < optMark_.size(); ++i)
        if (kinds_->entries[static_cast<size_t>(i)].row == 1) return optMark_[i];
    return searchButton();
}

void ShorebirdWindow::optMark_Click(int index) {
    chooseMark(appState(), RecordKind::Group, *kinds_,
               &kinds_->entries[static_cast<size_t>(index)]);
}

void ShorebirdWindow::optHab_Click(int index) {
    // At most one habitat is tested; the kind of shorebird stays as it is.
    chooseMark(appState(), RecordKind::Group, *habitats_,
               &habitats_->entries[static_cast<size_t>(index)]);
}

void ShorebirdWindow::clearControls() {
    // Both sets are emptied together, so neither the kind nor the habitat stays ticked.
    QList<QAbstractButton*> all;
    for (QRadioButton* b : optMark_) all.append(b);
    for (QRadioButton* b : optHab_) all.append(b);
    untickAll(all);
}

bool ShorebirdWindow::eventFilter(QObject* watched, QEvent* event) {
    // A click on a description chooses its option, as a click on a caption would.
    if (event->type() == QEvent::MouseButtonRelease) {
        // For a watched object that is not a label the cast gives null, which is not in the list,
        // so the index is -1 and the base class gets the event.
        const qsizetype i = descriptions_.indexOf(qobject_cast<QLabel*>(watched));
        if (i >= 0) {
            // Clicking the button, rather than calling optMark_Click, moves the tick as well and
            // reaches the choice through toggled. On a button already ticked nothing toggles, so
            // no new choice is made.
            optMark_[i]->click();
            optMark_[i]->setFocus(Qt::MouseFocusReason);
            return true;
        }
    }
    return FieldMarkWindow::eventFilter(watched, event);
}

}  // namespace featherly
