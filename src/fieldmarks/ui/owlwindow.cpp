/*
 * Turns the group's marks into controls in a single pass: a drop-down list for each List mark and
 * a tick box for each Flag mark, with the family text and the buttons to their right. Lists come
 * from the base class's addMarkList, while the tick boxes are wired to chooseMark here and kept in
 * flags_ so that clearControls can reach them.
 */
#include "fieldmarks/ui/owlwindow.h"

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
#include "fieldmarks/ui/familytextpanel.h"
#include "fieldmarks/ui/fieldmarklook.h"

namespace featherly {

namespace {

constexpr int FirstListTop = 630;
constexpr int RowStep = 735;
constexpr int LabelAbove = 315;
constexpr int ListWidth = 3585;
constexpr int FlagTop = 3150;
constexpr int FlagColumnLeft[2] = {105, 1905};

}  // namespace

OwlWindow::OwlWindow(WindowContext& context, const GroupInfo& group, QWidget* parent)
    : FieldMarkWindow(context, group, help::FieldMarks, parent) {
    QGroupBox* frame = makeFrame(QString(), this, 210, 210, 3795, 3585);
    frame->setObjectName(QStringLiteral("Frame3D1"));
    std::vector<QWidget*> tabOrder;
    int row = 0;
    for (const Mark& m : marks().marks) {
        // The first mark with a frame text names the frame; later marks leave the title alone.
        if (frame->title().isEmpty()) frame->setTitle(toQString(m.frame));
        if (m.kind == MarkKind::List) {
            // Only lists advance the row, so a flag between two lists leaves no gap: the lists
            // stand at 630, 1365, 2100.
            const int top = FirstListTop + RowStep * row++;
            plainLabel(toQString(m.label), frame, 105, top - LabelAbove, ListWidth, 225)
                ->setObjectName(QString::fromStdString(m.control) + QStringLiteral("Label"));
            tabOrder.push_back(addMarkList(m, frame, 105, top, ListWidth));
        } else if (m.kind == MarkKind::Flag) {
            auto* box = new QCheckBox(toQString(m.label), frame);
            box->setObjectName(QString::fromStdString(m.control));
            box->setFocusPolicy(Qt::StrongFocus);
            placeTwips(box, FlagColumnLeft[m.column == 0 ? 0 : 1], FlagTop, 1700, 255);
            // The handler keeps a pointer into the vocabulary, which must therefore outlive the
            // box.
            const Mark* mark = &m;
            // Unlike an option button, a box reports both changes: there is no entry to pass, and
            // the last argument tells ticked from unticked.
            connect(box, &QCheckBox::toggled, this, [mark](bool on) {
                chooseMark(appState(), RecordKind::Group, *mark, nullptr, on);
            });
            showCountOn(m, 0, box);
            flags_.append(box);
            tabOrder.push_back(box);
        }
    }
    QFrame* panel = makePanel(this, 4305, 2730, 3585, 1065);
    panel->setObjectName(QStringLiteral("Panel3D1"));
    addButtons(panel, 210, 1365, 2520, 105);
    FamilyTextPanel* text = addFamilyPanel(this, 4305, 315, 3585, 2220);
    setMarkTabOrder(std::move(tabOrder), text);
}

void OwlWindow::clearControls() {
    FieldMarkWindow::clearControls();
    // Only a box that was ticked emits toggled here, and so passes through chooseMark with false.
    for (QCheckBox* box : flags_) box->setChecked(false);
}

}  // namespace featherly
