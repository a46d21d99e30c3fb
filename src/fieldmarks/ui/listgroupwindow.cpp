#include "fieldmarks/ui/listgroupwindow.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "core/ui/helpcontexts.h"
#include "core/ui/look.h"
#include "core/ui/widgets.h"
#include "fieldmarks/ui/familytextpanel.h"
#include "fieldmarks/ui/fieldmarklook.h"

namespace featherly {

namespace {

// The grid of the duck window, which every list-based window follows (twips).
constexpr int Margin = 105;
constexpr int FirstListTop = 735;  // first list, relative to the frame
constexpr int RowStep = 735;
constexpr int LabelAbove = 315;
constexpr int LabelHeight = 225;
constexpr int ListHeight = 300;
constexpr int ColumnGap = 90;
// The duck window's designed column widths.
constexpr int DuckLeftWidth = 2745;
constexpr int DuckRightWidth = 2220;
constexpr int PanelWidth = 3585;
constexpr int ButtonPanelHeight = 1170;
constexpr int TextToFrameGap = 195;
// How far the panels stay from the window's right edge and the frame from its lower edge.
constexpr int RightReserve = 150;
constexpr int BottomReserve = 505;

// The left column's share of the two columns' width: the duck window's as designed; for the
// others in proportion to the longest entry of each column, so neither column cuts its entries
// short while the other has room to spare.
double leftColumnShare(const GroupInfo& group, const GroupVocabulary& vocabulary) {
    if (group.searchType == searchtype::Duck)
        return double(DuckLeftWidth) / (DuckLeftWidth + DuckRightWidth);
    const QFontMetrics metrics(designFont());
    int longest[2] = {1, 1};
    for (const Mark& m : vocabulary.marks)
        for (const MarkEntry& e : m.entries) {
            int& l = longest[m.column == 0 ? 0 : 1];
            l = std::max(l, metrics.horizontalAdvance(toQString(e.text)));
        }
    return std::clamp(double(longest[0]) / (longest[0] + longest[1]), 0.4, 0.6);
}

}  // namespace

ListGroupWindow::ListGroupWindow(WindowContext& context, const GroupInfo& group, QWidget* parent)
    : FieldMarkWindow(context, group, help::FieldMarks, parent) {
    // The ground-bird window holds its family text (and the buttons under it) inside the
    // field-marks frame; the others beside it.
    const bool familyInFrame = group.searchType == searchtype::Ground;
    const int right = group.widthTwips - RightReserve;
    const int bottom = group.heightTwips - BottomReserve;
    const int textRight = familyInFrame ? right - Margin : right;
    const int textLeft = textRight - PanelWidth;
    const int listsRight = textLeft - TextToFrameGap;
    const int frameRight = familyInFrame ? right : listsRight;

    QGroupBox* frame = makeFrame(QStringLiteral("Field Marks"), this, Margin, Margin,
                                 frameRight - Margin, bottom - Margin);
    frame->setObjectName(QStringLiteral("Frame3D1"));

    int columns = 1;
    for (const Mark& m : marks().marks) columns = std::max(columns, m.column + 1);
    const int inner = listsRight - 3 * Margin;
    const int leftWidth =
        columns == 1
            ? inner
            : static_cast<int>((inner - ColumnGap) * leftColumnShare(group, marks()) + 0.5);
    const int rightLeft = Margin + leftWidth + ColumnGap;
    const int rightWidth = inner - leftWidth - ColumnGap;

    std::vector<int> rowOfColumn(static_cast<size_t>(columns), 0);
    std::vector<QWidget*> tabOrder;
    for (const Mark& m : marks().marks) {
        const int row = rowOfColumn[static_cast<size_t>(m.column)]++;
        int left = m.column == 0 ? Margin : rightLeft;
        int top = FirstListTop + RowStep * row;
        const int width = m.column == 0 ? leftWidth : rightWidth;
        // A list outside the frame (the perching birds' body colour) keeps its place on the
        // grid, in window coordinates, above the frame.
        QWidget* parent = frame;
        if (m.frame.empty()) {
            parent = this;
            left += Margin;
            top += Margin;
        }
        QLabel* label =
            plainLabel(toQString(m.label), parent, left, top - LabelAbove, width, LabelHeight);
        label->setObjectName(QString::fromStdString(m.control) + QStringLiteral("Label"));
        QComboBox* box = addMarkList(m, parent, left, top, width, ListHeight);
        if (parent == this) {
            label->raise();
            box->raise();
        }
        tabOrder.push_back(box);
    }

    // The family text and, under it, the button panel.
    QWidget* host = familyInFrame ? static_cast<QWidget*>(frame) : this;
    const int hostLeft = familyInFrame ? Margin : 0;
    const int hostTop = familyInFrame ? Margin : 0;
    const int panelBottom = familyInFrame ? bottom - Margin : bottom;
    const int panelTop = panelBottom - ButtonPanelHeight - 5;
    const int textTop = familyInFrame ? 4 * Margin : 2 * Margin;
    QFrame* panel =
        makePanel(host, textLeft - hostLeft, panelTop - hostTop, PanelWidth, ButtonPanelHeight);
    panel->setObjectName(QStringLiteral("Panel3D2"));
    addButtons(panel, 210, 1365, 2520, 210);
    FamilyTextPanel* text = addFamilyPanel(host, textLeft - hostLeft, textTop - hostTop, PanelWidth,
                                           panelTop - 90 - textTop);

    // Lists column by column, then Search, Clear, the family text (which passes the focus on
    // to Search) and Close.
    setMarkTabOrder(std::move(tabOrder), text);
}

}  // namespace featherly
