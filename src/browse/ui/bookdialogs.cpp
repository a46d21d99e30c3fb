/*
 * Builds two dialogs of fixed layout over the same set of reference books, one to pick the current
 * book and one to show titles beside page texts. In BookDialog a button group gives each radio
 * button its index as id, and a click travels through optBook_Click() into the AppState that the
 * caller owns. PageDialog displays just what setTitles() and setPages() hand it and changes no
 * shared state. The OK button of each ends in accept().
 */
#include "browse/ui/bookdialogs.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "core/ui/helpcontexts.h"
#include "core/ui/look.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"

namespace featherly {

namespace {

// Tops in twips inside the panels: RowTops sets the label rows of PageDialog 315 apart, OptionTops
// the radio buttons of BookDialog 420 apart. Both list five values, so a larger ReferenceBookCount
// would put the extra rows at 0.
constexpr int RowTops[ReferenceBookCount] = {525, 840, 1155, 1470, 1785};
constexpr int OptionTops[ReferenceBookCount] = {105, 525, 945, 1365, 1785};

}  // namespace

BookDialog::BookDialog(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setProperty("helpContext", help::ReferenceBooks);
    setUpDialog(this, "frmBook", QStringLiteral("Current Reference Book"), DialogFrame::Plain);

    QFrame* panel = makePanel(this, 210, 315, 5055, 2220);
    panel->setObjectName(QStringLiteral("Panel3D1"));
    group_ = new QButtonGroup(this);
    for (int i = 0; i < ReferenceBookCount; ++i) {
        optBook_[i] = new QRadioButton(panel);
        optBook_[i]->setObjectName(QStringLiteral("optBook%1").arg(i));
        placeTwips(optBook_[i], 210, OptionTops[i], 4635, 330);
        // The id equals the array index, which is what idClicked passes to optBook_Click().
        group_->addButton(optBook_[i], i);
        if (i > 0) setTabOrder(optBook_[i - 1], optBook_[i]);
    }
    cmdOK_ = makePictureButton(QStringLiteral("&OK"), QStringLiteral("ok.bmp"), this, 2415, 2625,
                               960, 645);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    setTabOrder(optBook_[ReferenceBookCount - 1], cmdOK_);

    // idClicked follows a click but not setChecked(), so selectBook() can check a button without
    // writing to state_.
    connect(group_, &QButtonGroup::idClicked, this, &BookDialog::optBook_Click);
    connect(cmdOK_, &QToolButton::clicked, this, &BookDialog::cmdOK_Click);
    installCommandKeys(this, cmdOK_, nullptr);
    centreWindow(this, 5500, 3700);
}

void BookDialog::setTitles(const std::array<std::string, ReferenceBookCount>& titles) {
    for (int i = 0; i < ReferenceBookCount; ++i)
        optBook_[i]->setText(toQString(titles[static_cast<size_t>(i)]));
}

void BookDialog::selectBook(int referenceBook) {
    // Book numbers start at 1 and the array at 0: book 4 checks optBook_[3]. The button also takes
    // the focus, so the keyboard starts from the current book.
    if (referenceBook >= 1 && referenceBook <= ReferenceBookCount) {
        optBook_[referenceBook - 1]->setChecked(true);
        optBook_[referenceBook - 1]->setFocus();
        return;
    }
    // An exclusive group keeps one button checked; lift that while clearing them all.
    group_->setExclusive(false);
    for (QRadioButton* option : optBook_) option->setChecked(false);
    group_->setExclusive(true);
}

void BookDialog::optBook_Click(int index) {
    // Index 3 stores book 4. The choice is kept here and not in cmdOK_Click(), so it stands
    // however the dialog is closed.
    if (index >= 0 && index < ReferenceBookCount) state_.referenceBook = index + 1;
}

void BookDialog::cmdOK_Click() { accept(); }

PageDialog::PageDialog(QWidget* parent) : QDialog(parent) {
    setProperty("helpContext", help::ReferenceBooks);
    setUpDialog(this, "frmPage", QStringLiteral("Reference Book Page"), DialogFrame::Plain);

    QFrame* panel = makePanel(this, 210, 105, 6210, 2325);
    panel->setObjectName(QStringLiteral("Panel3D1"));
    // A copy of the dialog's palette with just the text colour changed; the two headings share it
    // and the other labels keep the normal colour.
    QPalette red = palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    auto* bookHeading = new QLabel(QStringLiteral("BOOK"), panel);
    bookHeading->setObjectName(QStringLiteral("Label6"));
    bookHeading->setPalette(red);
    placeTwips(bookHeading, 315, 105, 855, 225);
    auto* pageHeading = new QLabel(QStringLiteral("PAGE"), panel);
    pageHeading->setObjectName(QStringLiteral("Label7"));
    pageHeading->setPalette(red);
    placeTwips(pageHeading, 4515, 105, 645, 225);
    for (int i = 0; i < ReferenceBookCount; ++i) {
        lblBook1_[i] = new QLabel(panel);
        lblBook1_[i]->setObjectName(QStringLiteral("lblBook1_%1").arg(i));
        placeTwips(lblBook1_[i], 315, RowTops[i], 4005, 225);
        lblPage_[i] = new QLabel(panel);
        // The page labels are named from 1 but the title labels from 0: row 0 holds lblBook1_0 and
        // lblPage1.
        lblPage_[i]->setObjectName(QStringLiteral("lblPage%1").arg(i + 1));
        placeTwips(lblPage_[i], 4515, RowTops[i], 1380, 225);
    }
    cmdOK_ = makePictureButton(QStringLiteral("&OK"), QStringLiteral("ok.bmp"), this, 2730, 2520,
                               960, 645);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    connect(cmdOK_, &QToolButton::clicked, this, &PageDialog::cmdOK_Click);
    installCommandKeys(this, cmdOK_, nullptr);
    cmdOK_->setFocus();
    centreWindow(this, 6700, 3700);
}

void PageDialog::setTitles(const std::array<std::string, ReferenceBookCount>& titles) {
    for (int i = 0; i < ReferenceBookCount; ++i)
        lblBook1_[i]->setText(toQString(titles[static_cast<size_t>(i)]));
}

// Row i shows pages[i] beside titles[i], so both arrays must hold the books in the same order.
void PageDialog::setPages(const PageRecord& page) {
    for (int i = 0; i < ReferenceBookCount; ++i)
        lblPage_[i]->setText(toQString(page.pages[static_cast<size_t>(i)]));
}

void PageDialog::cmdOK_Click() { accept(); }

}  // namespace featherly
