/*
 * Builds a dialog of radio buttons, one per letter range, and turns the checked one into a species
 * list. The constructor creates and wires the controls, and selectRange() lets the caller preset a
 * choice. cmdOK_Click() stores the range index in the shared application state, loads the range
 * from the program directory, fills the search window if there is one and shows a file error
 * before it closes the dialog. Cancel leaves both the state and the list as they were.
 */
#include "browse/ui/alphadialog.h"

#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "browse/alpharanges.h"
#include "core/state.h"
#include "core/ui/helpcontexts.h"
#include "core/ui/look.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "core/ui/windows.h"
#include "search/catalogue.h"

namespace featherly {

AlphaDialog::AlphaDialog(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setUpDialog(this, "frmAlpha", QStringLiteral("Alphabetical Search"), DialogFrame::Plain);
    setProperty("helpContext", help::Alphabetical);

    auto* label1 =
        new QLabel(QStringLiteral("Entries are sorted by last name-   Example:  Jay, Blue"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignCenter);
    placeTwips(label1, 420, 105, 4845, 225);
    QFrame* panel = makePanel(this, 525, 525, 4530, 2010);
    panel->setObjectName(QStringLiteral("Panel3D1"));
    struct Place {
        int left, top, width;
    };
    // Positions in twips inside the panel. The loop below uses one index for this table, optAlpha_
    // and alphaRanges(), so the three must agree in order, and AlphaRangeCount must not exceed 14.
    static constexpr Place places[14] = {
        {210, 210, 855},   {1260, 210, 960},  {2310, 210, 960}, {3360, 210, 855}, {210, 735, 855},
        {1365, 735, 855},  {2310, 735, 855},  {3360, 735, 855}, {210, 1260, 855}, {1260, 1260, 855},
        {2415, 1260, 855}, {3465, 1260, 855}, {210, 1680, 855}, {1260, 1680, 960}};
    QWidget* previous = nullptr;
    for (int i = 0; i < AlphaRangeCount; ++i) {
        optAlpha_[i] = new QRadioButton(
            QString::fromLatin1(alphaRanges()[static_cast<size_t>(i)].caption), panel);
        optAlpha_[i]->setObjectName(QStringLiteral("optAlpha%1").arg(i));
        placeTwips(optAlpha_[i], places[i].left, places[i].top, places[i].width, 225);
        // Links each button to the one before it; after the loop previous is the last range, from
        // which the tab order goes on to OK and Cancel.
        if (previous) setTabOrder(previous, optAlpha_[i]);
        previous = optAlpha_[i];
    }
    // One range is checked from the start, so cmdOK_Click() finds a choice even if selectRange()
    // is not called or rejects its index.
    optAlpha_[0]->setChecked(true);
    QToolButton* ok = makePictureButton(QStringLiteral("&OK"), QStringLiteral("ok.bmp"), this, 1050,
                                        2835, 960, 645);
    ok->setObjectName(QStringLiteral("cmdOK"));
    QToolButton* cancel = makePictureButton(QStringLiteral("&Cancel"), QStringLiteral("cancel.bmp"),
                                            this, 3570, 2835, 960, 645);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    setTabOrder(previous, ok);
    setTabOrder(ok, cancel);
    connect(ok, &QToolButton::clicked, this, &AlphaDialog::cmdOK_Click);
    connect(cancel, &QToolButton::clicked, this, &AlphaDialog::cmdCancel_Click);
    installCommandKeys(this, ok, cancel);
    centreWindow(this, 5475, 3795);
}

void AlphaDialog::selectRange(int index) {
    // An index such as -1 or AlphaRangeCount leaves the checked button and the focus unchanged.
    if (index < 0 || index >= AlphaRangeCount) return;
    optAlpha_[index]->setChecked(true);
    // The keyboard starts on the chosen range: arrows move it, Enter lists it.
    optAlpha_[index]->setFocus();
}

void AlphaDialog::cmdOK_Click() {
    for (int i = 0; i < AlphaRangeCount; ++i) {
        if (!optAlpha_[i]->isChecked()) continue;
        AppState& state = appState();
        state.alphaRange = i;
        BusyCursor busy;
        FileError error;
        const auto names = loadAlphaRange(state.programDirectory, i, &error);
        if (SearchDisplay* search = context_.search) {
            // The rows of the range as the index holds them, as many as the file gave.
            std::vector<SpeciesId> list;
            // Just the number of names counts here: with firstRecord 40 and three names, records
            // 40, 41 and 42 are looked up. A record that yields a null id is left out.
            const int first = alphaRanges()[static_cast<size_t>(i)].firstRecord;
            for (size_t n = 0; n < names.size(); ++n)
                if (const SpeciesId s = speciesAt(state, first + static_cast<int>(n)))
                    list.push_back(s);
            search->setEntries(list);
            // Read back from the window, because names.size() would be too high when records were
            // left out.
            search->setMatchCount(search->entryCount());
        }
        if (!error.path.empty()) showFileError(this, error);
        accept();
        return;
    }
}

void AlphaDialog::cmdCancel_Click() { reject(); }

}  // namespace featherly
