/*
 * Builds the About and Credits dialogs from texts, lines and an OK button put at fixed places,
 * with no layout to move them. makeDialog gives the window its look and size, and the small
 * helpers after it add the children, which the dialog owns as their parent. The notices on
 * pictures and sounds take their numbers from the species index in appState() when a dialog is
 * made, and have a wording without numbers for when that fails. The create functions return a
 * dialog not yet shown; the show functions run it until it is closed.
 */
#include "shell/ui/about.h"

#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "core/state.h"
#include "core/ui/look.h"
#include "core/ui/twips.h"
#include "search/engine.h"
#include "shell/ui/systemname.h"

namespace featherly {

namespace {

const QColor LightYellow(255, 255, 224);
const QColor LightCyan(128, 255, 255);

QDialog* makeDialog(QWidget* parent, const char* name, const QString& caption, int width,
                    int height) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    // The dialog deletes itself when it closes, so it must be made with new, and a pointer to it
    // must not be used after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPalette p = dialog->palette();
    p.setColor(QPalette::Window, LightYellow);
    dialog->setPalette(p);
    dialog->setAutoFillBackground(true);
    centreWindow(dialog, width, height);
    // Fixes whatever size the dialog has by now, so it has to come after centreWindow.
    dialog->setFixedSize(dialog->size());
    return dialog;
}

// The label is returned so that a caller can restyle it, as is done for the program's name and the
// introduction to the credits.
QLabel* text(QDialog* dialog, const QString& content, int left, int top, int width, int height,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
    QLabel* label = placedLabel(content, dialog, left, top, width, height, align);
    label->setWordWrap(true);
    // The layout was made for a small dialog font; keep the texts inside their places.
    QFont font = label->font();
    font.setPointSizeF(8);
    label->setFont(font);
    return label;
}

void line(QDialog* dialog, int y, int x1, int x2) {
    auto* l = new QFrame(dialog);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    // The frame is 30 high and starts 15 above y, so that the line drawn in its middle falls on y.
    // For y 945 from 315 to 4725 the frame has its top at 930 and a width of 4410.
    placeTwips(l, x1, y - 15, x2 - x1, 30);
}

// The button is both the default and the one with the focus, so Enter closes the dialog at once.
// Its click goes to accept(), which ends a running exec().
void okButton(QDialog* dialog, int left, int top) {
    auto* ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    placeTwips(ok, left, top, 1065, 435);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    ok->setFocus();
}

// The species with pictures and with song sketches as the data set gives them, so the notices
// stay true as the data grow; none when the index cannot be read.
struct Counts {
    size_t pictures = 0, songs = 0;
};
std::optional<Counts> speciesCounts() {
    const AppState& state = appState();
    const SpeciesList pictures = pictureList(state);
    const SpeciesList songs = songList(state);
    // Both counts or neither: an error in one list drops the other's count too. An empty index is
    // treated as a failure even if neither list reports an error, or the notices could speak of 0
    // species.
    if (state.speciesIndex.empty() || pictures.error || songs.error) return std::nullopt;
    return Counts{pictures.species.size(), songs.species.size()};
}

QString picturesNotice() {
    const auto counts = speciesCounts();
    if (!counts)
        return QStringLiteral("Illustrations and song sketches \u00a9 the Featherly project.");
    // Each arg() call fills the lowest numbered marker left, so the pictures must come before the
    // songs.
    return QStringLiteral(
               "Illustrations of %1 species, song sketches of %2 \u00a9 the Featherly "
               "project.")
        .arg(counts->pictures)
        .arg(counts->songs);
}

QString soundsNotice() {
    const auto counts = speciesCounts();
    // Either wording must run on into " synthesised sketches" below, which brings its own leading
    // space: with 120 songs it reads "The songs of 120 species are synthesised sketches", without
    // counts "Its songs are synthesised sketches".
    const QString which = counts ? QStringLiteral("The songs of %1 species are").arg(counts->songs)
                                 : QStringLiteral("Its songs are");
    return QStringLiteral("Sounds: Featherly has no recordings. ") + which +
           QStringLiteral(
               " synthesised sketches of each song's pattern, made by Featherly's own "
               "sound program.");
}

}  // namespace

QDialog* createAboutDialog(QWidget* parent) {
    QDialog* d = makeDialog(parent, "frmAbout", QStringLiteral("About Featherly"), 5000, 4200);
    // Both values go into one arg() call, which replaces them in a single pass, so a percent sign
    // in the system's name is not taken for a marker.
    QLabel* name = text(d,
                        QStringLiteral("Featherly For %1 Version %2")
                            .arg(systemName(), QStringLiteral(FEATHERLY_VERSION)),
                        1155, 210, 2325, 435, Qt::AlignCenter);
    // Bold and larger than the notices, as large as its place allows.
    QFont bold = name->font();
    bold.setBold(true);
    // The label must already have its place and text here, as the fitting below measures both.
    const QRect room = name->contentsRect();
    QFont largest = bold;
    // text() has set 8 points, so the largest size offered is 10 and the smallest 8.
    largest.setPointSizeF(bold.pointSizeF() + 2);
    name->setFont(shrunkToFit(largest, bold.pointSizeF(), [&](const QFont& f) {
        // The width is the label's own but the height is practically unlimited, so the result is
        // the full height of the wrapped name, which is then compared with the room there is.
        const QRect needed = QFontMetrics(f).boundingRect(QRect(0, 0, room.width(), 100000),
                                                          Qt::TextWordWrap, name->text());
        return needed.height() <= room.height();
    }));
    line(d, 945, 315, 4725);
    text(d,
         QStringLiteral("\u00a9 The Featherly project. Free software under the licence in "
                        "the file LICENSE."),
         525, 1050, 4200, 400);
    text(d, QStringLiteral("The project lives in its source tree:"), 1575, 1470, 3300, 210);
    text(d, QStringLiteral("README.md: how to build and run it;"), 1575, 1680, 3300, 210);
    text(d, QStringLiteral("LICENSE holds the terms of use."), 1575, 1890, 3300, 210);
    text(d, QStringLiteral("No postal address, no telephone."), 1575, 2100, 3300, 210);
    text(d, QStringLiteral("Canada and the U.S.; Hawaii is not covered."), 315, 2310, 4410, 210,
         Qt::AlignCenter);
    // The place ends at 2520 + 435 = 2955, above the button at 3150; a longer notice has to fit in
    // it, since the label does not grow.
    text(d, picturesNotice(), 630, 2520, 3690, 435);
    okButton(d, 1995, 3150);
    return d;
}

QDialog* createCreditsDialog(QWidget* parent) {
    QDialog* d = makeDialog(parent, "frmCredits", QStringLiteral("Credits"), 7500, 5400);
    QLabel* intro = text(d,
                         QStringLiteral("This program would not be possible without the work "
                                        "named below: Featherly's own, and that of the "
                                        "projects it builds on."),
                         210, 210, 6945, 435);
    // The palette alone would change nothing to see: a label leaves its background to the dialog
    // unless autoFillBackground is set as well.
    QPalette cyan = intro->palette();
    cyan.setColor(QPalette::Window, LightCyan);
    intro->setPalette(cyan);
    intro->setAutoFillBackground(true);
    line(d, 735, 210, 7140);
    // The blocks are stacked by hand: this one ends at 840 + 1050 = 1890 and the next starts at
    // 1995, and so on down to the maps, which end at 3570 + 800 = 4370 above the button at 4440.
    // Giving one more height means moving all those below it, and perhaps the dialog's height.
    text(d,
         QStringLiteral("Status and abundance: compiled by the Featherly project from general "
                        "knowledge of where and when the birds occur, written as regional rules "
                        "and expanded to each province and state. Approximate, above all for "
                        "single states: a state or provincial checklist is the authority."),
         210, 840, 6945, 1050);
    text(d, soundsNotice(), 210, 1995, 6945, 640);
    text(d,
         QStringLiteral("Pictures and texts: the illustrations are diagrams drawn by Featherly's "
                        "own renderer, not paintings or photographs; the accounts and the "
                        "Featherly Field Guide were written for Featherly."),
         210, 2730, 6945, 760);
    text(d,
         QStringLiteral("Maps: the province and state outlines are those of the Digital Chart of "
                        "the World (DCW-GMT, \u00a9 The GMT Team, LGPL-3+, from Debian's gmt-dcw "
                        "package), projected and simplified by Featherly. Windows: Qt (The Qt "
                        "Company and the Qt Project)."),
         210, 3570, 6945, 800);
    okButton(d, 3045, 4440);
    return d;
}

// exec() returns once the dialog is closed and has by then deleted it, which is why the pointer is
// not kept.
void showAboutDialog(QWidget* parent) { createAboutDialog(parent)->exec(); }
void showCreditsDialog(QWidget* parent) { createCreditsDialog(parent)->exec(); }

}  // namespace featherly
