/*
 * Builds a frameless modal window of fixed size, with a picture on the left and the name, system,
 * version and credits on the right, and closes it by timer. The constructor does the whole job:
 * the widgets are made as children of the panels, so Qt deletes them with the window. The timer
 * starts at construction, not when the window is shown, and needs a running event loop to fire.
 */
#include "shell/ui/splash.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include "core/paths.h"
#include "core/ui/look.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "shell/ui/systemname.h"

namespace featherly {

namespace {

// Wrapping lets a longer text continue on a second line within the given height.
QLabel* centredLabel(const QString& text, QWidget* parent, int left, int top, int width,
                     int height) {
    QLabel* label = placedLabel(text, parent, left, top, width, height, Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmOpen"));
    setModal(true);
    paintRole(this, QPalette::Window, PanelGrey);
    centreWindow(this, 6945, 3510);
    // Freezes the size that centreWindow() has just set, so the order matters.
    setFixedSize(size());

    QFrame* outer = makePanel(this, 0, 0, 6945, 3510);
    QFrame* picturePanel = makePanel(outer, 210, 315, 2600, 3000);
    picturePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* pic1 = new QLabel(picturePanel);
    pic1->setObjectName(QStringLiteral("pic1"));
    pic1->setAlignment(Qt::AlignCenter);
    placeTwips(pic1, 90, 90, 2325, 2535);
    // Without its picture the splash still shows, with an empty picture box.
    const QPixmap picture = loadProgramPicture(programFile(files::SplashPicture));
    if (!picture.isNull()) {
        // Scaled for the screen's own pixels, so that it stays sharp at a scale factor above 1.
        const qreal ratio = pic1->devicePixelRatioF();
        // At a ratio of 2, a box of 100 by 100 gets a picture scaled to fit 200 by 200 pixels, and
        // setting the ratio makes it take up 100 by 100 again.
        QPixmap shown =
            picture.scaled(pic1->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        shown.setDevicePixelRatio(ratio);
        pic1->setPixmap(shown);
    }

    QLabel* name = centredLabel(QStringLiteral("Featherly"), outer, 3150, 345, 3375, 855);
    QFont title(QStringLiteral("Arial"), 18, QFont::Bold);
    name->setFont(title);
    centredLabel(
        QStringLiteral("For %1 Ver. %2").arg(systemName(), QStringLiteral(FEATHERLY_VERSION)),
        outer, 3465, 1290, 2745, 285);
    auto* line = new QFrame(outer);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    placeTwips(line, 3045, 1700, 3885, 30);
    centredLabel(QStringLiteral("\u00a9 The Featherly project"), outer, 3150, 2025, 3600, 255);
    centredLabel(QStringLiteral("All Rights Reserved"), outer, 3150, 2280, 3600, 255);
    centredLabel(QStringLiteral("Illustrations drawn by Featherly's own renderer"), outer, 3150,
                 2760, 3600, 450);

    // With the window as its context, the timer is dropped if the window is destroyed earlier.
    QTimer::singleShot(ShowMilliseconds, this, &QDialog::accept);
}

}  // namespace featherly
