/*
 * Builds the controls of the windows at twips positions, gives a window its Enter and Escape keys,
 * and tells the user about file errors. Pictures and paths are resolved against the program
 * directory in appState(), and a picture that cannot be loaded leaves its button with a caption.
 * Read errors pass through firstReportOf before a box is shown, so that state, shared by the whole
 * run, decides whether the user sees anything. Write errors skip it and are shown each time.
 */
#include "core/ui/widgets.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "core/filereports.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/ui/filepath.h"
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
    // No error target is passed, so a picture that cannot be loaded gives a caption-only button
    // without a message.
    const QPixmap icon = iconFile.isEmpty()
                             ? QPixmap()
                             : loadProgramPicture(programFile(iconFile.toLatin1().constData()));
    if (!icon.isNull()) {
        button->setIcon(QIcon(icon));
        // The caption must fit under the picture: a low button gets a smaller picture.
        const int room = px(height) - (caption.isEmpty() ? 8 : button->fontMetrics().height() + 12);
        // A button 40 pixels high without a caption has 40 - 8 = 32 pixels of room and gets a 32
        // pixel icon. With a caption in a font 16 pixels high it has 40 - 28 = 12 and gets the
        // minimum, 16.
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

namespace {

// An event filter owned by the window it watches, so window_ can be a plain pointer. The buttons
// may be deleted earlier; their QPointers then turn null and press() refuses them.
class CommandKeys : public QObject {
public:
    CommandKeys(QWidget* window, QAbstractButton* ok, QAbstractButton* cancel)
        : QObject(window), window_(window), ok_(ok), cancel_(cancel) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Key presses reach the window after the focused control has ignored them, which is why
        // Enter in a control that uses it does not arrive here.
        if (watched != window_ || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the numeric keypad carries KeypadModifier, which must not count as a held key;
        // Ctrl+Enter and the like are left to the window.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier) return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The OK button stands in only when no command button has the focus. A focused button
            // that is disabled does not hand over to it: press() returns false.
            QAbstractButton* target = focusedCommandButton();
            if (!target) target = ok_;
            return press(target);
        }
        if (key->key() == Qt::Key_Escape) return press(cancel_);
        return false;
    }

private:
    QAbstractButton* focusedCommandButton() const {
        // The key came up from the control with the focus; a key sent to the window itself
        // while it is not the active one stands for its own focus control.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !window_->isAncestorOf(focus)) focus = window_->focusWidget();
        if (!focus || !window_->isAncestorOf(focus)) return nullptr;
        // Other button kinds, such as check boxes, do not count as command buttons, so Enter on
        // one of them goes to the OK button.
        if (auto* tool = qobject_cast<QToolButton*>(focus)) return tool;
        if (auto* push = qobject_cast<QPushButton*>(focus)) return push;
        return nullptr;
    }
    // True uses up the key; false lets the window handle it, as when a dialog closes on Escape.
    // The button is not touched after click(), whose handlers may close the window.
    static bool press(QAbstractButton* button) {
        if (!button || !button->isVisible() || !button->isEnabled()) return false;
        button->click();
        return true;
    }

    QWidget* window_;
    QPointer<QAbstractButton> ok_;
    QPointer<QAbstractButton> cancel_;
};

}  // namespace

void installCommandKeys(QWidget* window, QAbstractButton* okButton, QAbstractButton* cancelButton) {
    window->installEventFilter(new CommandKeys(window, okButton, cancelButton));
}

// Override cursors form a stack, so these objects can be nested: the hourglass stays until the
// outermost one is destroyed.
BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

QString fileErrorText(const FileError& error) {
    QString text = QStringLiteral("Featherly cannot read one of its files.\n\n") +
                   fromFilePath(error.path) + QStringLiteral(": ") +
                   QString::fromLocal8Bit(error.reason.c_str());
    const std::string affects = whatFileAffects(error.path);
    if (!affects.empty())
        text += QStringLiteral("\n\nThis affects ") + QString::fromStdString(affects) +
                QStringLiteral(".");
    return text;
}

bool showFileError(QWidget* parent, const FileError& error, const std::string& key) {
    // Errors given the same key share one report: after a box for one picture, a second picture
    // with that key returns false here, though its path differs.
    if (!firstReportOf(key.empty() ? error.path : key)) return false;
    // The normal pointer over the box, even while a long step shows the hourglass.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox::warning(parent, QStringLiteral("Featherly"), fileErrorText(error));
    // Takes off just the arrow set above, so an hourglass set by the caller shows again.
    QApplication::restoreOverrideCursor();
    return true;
}

void showWriteError(QWidget* parent, const QString& path, const FileError& error) {
    // Both values go into one arg() call, which replaces them in a single pass: a "%2" within the
    // path is left as it is.
    QMessageBox::warning(parent, QStringLiteral("Featherly"),
                         QStringLiteral("%1: cannot be written (%2).")
                             .arg(path, QString::fromStdString(error.reason)));
}

void showFileErrors(QWidget* parent, const std::vector<FileError>& errors) {
    // One line per file, however many faults it has.
    std::vector<FileError> fresh;
    for (const FileError& e : errors) {
        // This search must come before firstReportOf, which would call a second fault of the same
        // file already reported and lose its reason. Errors a "x", b "z", a "y" give two entries:
        // a "x; y" and b "z".
        auto same = std::find_if(fresh.begin(), fresh.end(),
                                 [&](const FileError& f) { return f.path == e.path; });
        if (same != fresh.end())
            same->reason += "; " + e.reason;
        else if (firstReportOf(e.path))
            fresh.push_back(e);
    }
    if (fresh.empty()) return;
    QString text;
    if (fresh.size() == 1) {
        text = fileErrorText(fresh.front());
    } else {
        text = QStringLiteral("Featherly cannot read some of its files.\n");
        for (const FileError& e : fresh) {
            text += QLatin1Char('\n') + fromFilePath(e.path) + QStringLiteral(": ") +
                    QString::fromLocal8Bit(e.reason.c_str());
            const std::string affects = whatFileAffects(e.path);
            if (!affects.empty())
                text += QStringLiteral(" (this affects ") + QString::fromStdString(affects) +
                        QStringLiteral(")");
        }
    }
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox::warning(parent, QStringLiteral("Featherly"), text);
    QApplication::restoreOverrideCursor();
}

QPixmap loadProgramPicture(const QString& path, FileError* error) {
    const std::string file = toFilePath(path);
    // A file of the program directory reached through a link to elsewhere (a picture folder
    // made a link, say) is not shown: only the program's own pictures are.
    const std::string& directory = appState().programDirectory;
    // With no program directory set there is nothing to compare with, and the check is skipped.
    if (!directory.empty() && !liesWithin(directory, file)) {
        if (error)
            *error = FileError{
                file, "this picture lies outside the program folder (a link leads elsewhere)", 0};
        return {};
    }
    // A failed read has its error filled in by the reader, so the early return below adds none.
    auto bytes = readWholeFile(file, error);
    QPixmap pixmap;
    if (!bytes) return pixmap;
    // A failed load leaves the pixmap null, so the caller can tell failure from the result even
    // when it passed no error.
    if (!pixmap.loadFromData(bytes->data(), static_cast<uint>(bytes->size())) && error)
        *error = FileError{file, "this is not a picture Featherly can show", 0};
    return pixmap;
}

QString toQString(std::string_view text) {
    // The length is passed because a string_view need not end in a null. Latin-1 maps each byte to
    // the character of the same number, so toLatin1 gives the same bytes back.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toLatin1(const QString& text) {
    // Characters outside Latin-1 have no byte of their own and are lost here.
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString programFile(const char* fileName) {
    return fromFilePath(dataPath(appState().programDirectory, fileName));
}

}  // namespace featherly
