/*
 * Builds the songbird window from the marks of its vocabulary and turns changes of its controls
 * into stored criteria. The constructor walks marks() once, sends each mark by kind and criterion
 * to a colour frame, the grid of Y and N boxes or the detail frame, and gathers the widgets in
 * focus order. Later, list choices arrive in listChosen and tick box changes in chkMark_Click. The
 * two box arrays and pairMark_ share one index, so pair i means the same mark in each of them.
 */
#include "fieldmarks/ui/songbirdwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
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

constexpr int ColourHelp = help::SongbirdColours;
constexpr int DetailHelp = help::SongbirdDetails;

// A colour frame: where its labels and lists stand (twips, relative to the frame).
struct ColourFrame {
    const char* caption;
    int left, top, width, height;
    int labelWidth, listLeft, listWidth;
};
// Indexed by Mark::column, so the rows must follow the columns 0, 1 and 2 that the vocabulary
// gives the colour lists; swapping two rows would put lists under the wrong caption.
constexpr std::array<ColourFrame, 3> ColourFrames = {{
    {"Upperpart Colours", 105, 105, 3165, 3060, 960, 1155, 1890},
    {"Underpart Colours", 3465, 105, 2745, 3060, 960, 1155, 1485},
    {"Head Colours", 6405, 105, 2430, 3060, 765, 945, 1380},
}};
constexpr int ColourRowTop = 330;
constexpr int ColourRowStep = 450;

// The yes/no frame: three columns of five pairs, each column headed "Y   N".
constexpr int MarkColumnStep = 1965;
constexpr int MarkRowTop = 510;
constexpr int MarkRowStep = 360;
// From the left edge of a Y box to that of its N box. The N box takes the rest of the column less
// a gap of 60: 1965 - 315 - 60 = 1590 twips for box and name.
constexpr int NoBoxOffset = 315;

}  // namespace

SongbirdWindow::SongbirdWindow(WindowContext& context, const GroupInfo& group, QWidget* parent)
    : FieldMarkWindow(context, group, help::Songbirds, parent) {
    std::array<QGroupBox*, 3> colourFrames{};
    for (size_t f = 0; f < ColourFrames.size(); ++f) {
        const ColourFrame& c = ColourFrames[f];
        colourFrames[f] =
            makeFrame(QString::fromLatin1(c.caption), this, c.left, c.top, c.width, c.height);
        colourFrames[f]->setObjectName(QStringLiteral("Frame3D%1").arg(f + 1));
    }
    QGroupBox* markFrame = makeFrame(QStringLiteral("Field Marks"), this, 105, 3255, 6000, 2430);
    markFrame->setObjectName(QStringLiteral("Frame3D4"));
    QGroupBox* detailFrame =
        makeFrame(QStringLiteral("Other Detail"), this, 6195, 3255, 2640, 1275);
    detailFrame->setObjectName(QStringLiteral("Frame3D5"));
    for (int c = 0; c < 3; ++c)
        plainLabel(QStringLiteral("Y   N"), markFrame, 105 + c * MarkColumnStep + 30, 255, 600, 225)
            ->setObjectName(QStringLiteral("lblYN%1").arg(c));

    std::vector<QWidget*> tabOrder;
    // Lists placed so far in each colour frame. Marks must therefore arrive top to bottom within a
    // frame: the third upperpart list lands at 330 + 2 * 450 = 1230.
    std::array<int, 3> rowInFrame{};
    int pairIndex = 0;
    const Mark* family = nullptr;
    const Mark* size = nullptr;
    for (const Mark& m : marks().marks) {
        // Family and size are lists too; their criteria, 34 and 33, keep them out of this branch.
        if (m.kind == MarkKind::List && m.criterion <= ColourListCount) {
            const size_t f = static_cast<size_t>(m.column);
            const ColourFrame& c = ColourFrames[f];
            const int top = ColourRowTop + ColourRowStep * rowInFrame[f]++;
            plainLabel(toQString(m.label), colourFrames[f], 105, top, c.labelWidth - 60, 300,
                       Qt::AlignRight | Qt::AlignVCenter)
                ->setObjectName(QString::fromStdString(m.control) + QStringLiteral("Label"));
            QComboBox* box = addMarkList(m, colourFrames[f], c.listLeft, top, c.listWidth);
            box->setProperty("helpContext", ColourHelp);
            tabOrder.push_back(box);
        } else if (m.kind == MarkKind::YesNo) {
            // Pairs run down the grid, five to a column. Pair 7 goes to column 1, row 2: left 105
            // + 1965 = 2070, top 510 + 2 * 360 = 1230. A sixteenth pair would index past the
            // arrays filled below.
            const int i = pairIndex++;
            const int left = 105 + (i / 5) * MarkColumnStep;
            const int top = MarkRowTop + MarkRowStep * (i % 5);
            auto* yes = new QCheckBox(markFrame);
            yes->setObjectName(QString::fromStdString(m.control));
            placeTwips(yes, left, top, 255, 255);
            auto* no = new QCheckBox(toQString(m.label), markFrame);
            no->setObjectName(QStringLiteral("chkMark(%1)").arg(i));
            placeTwips(no, left + NoBoxOffset, top, MarkColumnStep - NoBoxOffset - 60, 255);
            for (QCheckBox* b : {yes, no}) {
                b->setProperty("helpContext", DetailHelp);
                b->setFocusPolicy(Qt::StrongFocus);
                tabOrder.push_back(b);
            }
            chkYesMark_[static_cast<size_t>(i)] = yes;
            chkMark_[static_cast<size_t>(i)] = no;
            // Keeps the address, not a copy, so the mark must stay in place as long as the window
            // lives.
            pairMark_[static_cast<size_t>(i)] = &m;
            // toggled, unlike clicked, also fires when code changes the box, which clearControls
            // depends on.
            connect(yes, &QCheckBox::toggled, this, [this, i] { chkMark_Click(i, true); });
            connect(no, &QCheckBox::toggled, this, [this, i] { chkMark_Click(i, false); });
            // Y is entry 0 (code 1), N entry 1 (code 0); the name beside N stands for both.
            showCountOn(m, 0, yes);
            showCountOn(m, 1, no);
        } else if (m.criterion == songbirdcriterion::Family) {
            // Held back until the loop ends, so family comes before size in layout and focus
            // whatever their order in the vocabulary.
            family = &m;
        } else if (m.criterion == songbirdcriterion::Size) {
            size = &m;
        }
    }
    // The family list above the size list, labels to their left.
    int detailTop = 330;
    for (const Mark* m : {family, size}) {
        if (!m) continue;
        plainLabel(toQString(m->label), detailFrame, 105, detailTop, 720, 300,
                   Qt::AlignRight | Qt::AlignVCenter)
            ->setObjectName(QString::fromStdString(m->control) + QStringLiteral("Label"));
        QComboBox* box = addMarkList(*m, detailFrame, 885, detailTop, 1650);
        box->setProperty("helpContext", DetailHelp);
        tabOrder.push_back(box);
        detailTop += 450;
    }

    QFrame* panel = makePanel(this, 6195, 4620, 2745, 1065);
    panel->setObjectName(QStringLiteral("Panel3D1"));
    addButtons(panel, 120, 997, 1875, 105, 750, 855);
    setMarkTabOrder(std::move(tabOrder));
}

void SongbirdWindow::listChosen(size_t index) {
    if (listMark(index).criterion > ColourListCount) {
        storeListChoice(index);
        return;
    }
    // Any colour choice rewrites all fifteen colour criteria from their lists.
    for (size_t i = 0; i < listCount(); ++i)
        if (listMark(i).criterion <= ColourListCount) storeListChoice(i);
}

void SongbirdWindow::chkMark_Click(int pair, bool yesBox) {
    const size_t i = static_cast<size_t>(pair);
    QCheckBox* self = yesBox ? chkYesMark_[i] : chkMark_[i];
    QCheckBox* other = yesBox ? chkMark_[i] : chkYesMark_[i];
    AppState& state = appState();
    if (self->isChecked()) {
        chooseMark(state, RecordKind::Songbird, *pairMark_[i], nullptr, yesBox);
        // The partner's untick is part of this same choice, so it must not call the handler a
        // second time.
        const QSignalBlocker block(other);
        other->setChecked(false);
    }
    // Reached on ticking too, where the box just ticked makes the test fail. Unticking Y while N
    // is empty passes it and withdraws the answer, which differs from storing N.
    if (!chkYesMark_[i]->isChecked() && !chkMark_[i]->isChecked())
        chooseMark(state, RecordKind::Songbird, *pairMark_[i], nullptr, std::nullopt);
}

void SongbirdWindow::clearControls() {
    FieldMarkWindow::clearControls();
    // Unticking a ticked box emits toggled, so chkMark_Click finds the pair empty and withdraws
    // its mark as well; boxes that were already empty emit nothing.
    for (size_t i = 0; i < YesNoCount; ++i) {
        chkYesMark_[i]->setChecked(false);
        chkMark_[i]->setChecked(false);
    }
}

}  // namespace featherly
