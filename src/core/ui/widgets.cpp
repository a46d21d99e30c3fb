#include "core/ui/widgets.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <algorithm>

#include "core/paths.h"
#include "core/state.h"
#include "core/ui/twips.h"

namespace featherly {

QFrame* makePanel(QWidget* parent, int left, int top, int width, int height) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    placeTwips(panel, left, top, width, height);
    return panel;
}

QGroupBox* makeFrame(const QString& caption, QWidget* parent, int left, int top, int width,
                     int height) {
    auto* frame = new QGroupBox(caption, parent);
    placeTwips(frame, left, top, width, height);
    return frame;
}

QToolButton* makePictureButton(const QString& caption, const QString& iconFile, QWidget* parent,
                               int left, int top, int width, int height) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    const QString path = programFile(iconFile.toLatin1().constData());
    if (!iconFile.isEmpty() && QFile::exists(path)) {
        button->setIcon(QIcon(path));
        // The caption must fit under the picture: a low button gets a smaller picture.
        const int room = px(height) - (caption.isEmpty() ? 8 : button->fontMetrics().height() + 12);
        const int side = std::clamp(room, 16, 32);
        button->setIconSize(QSize(side, side));
        button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                     : Qt::ToolButtonTextUnderIcon);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    button->setAutoRaise(false);
    placeTwips(button, left, top, width, height);
    return button;
}

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

void showFileError(QWidget* parent, const FileError& error) {
    QMessageBox::warning(parent, QStringLiteral("Featherly"),
                         QStringLiteral("Featherly cannot read one of its files.\n\n") +
                             QString::fromStdString(error.message()));
}

QString toQString(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toLatin1(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString programFile(const char* fileName) {
    return QString::fromStdString(dataPath(appState().programDirectory, fileName));
}

}  // namespace featherly
