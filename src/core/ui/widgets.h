#pragma once
// Stand-ins for the raised panels, captioned frames and picture buttons the windows are
// designed with, plus the busy pointer and the file-error message.
#include <QFrame>
#include <QGroupBox>
#include <QPixmap>
#include <QString>
#include <QToolButton>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordfile.h"

class QAbstractButton;
class QWidget;

namespace featherly {

// A raised 3-D panel.
QFrame* makePanel(QWidget* parent, int left, int top, int width, int height);
// A captioned 3-D frame.
QGroupBox* makeFrame(const QString& caption, QWidget* parent, int left, int top, int width,
                     int height);
// A command button with a picture above its caption (`iconName` is a file in the program
// directory; a missing icon leaves the button with its caption only).
QToolButton* makePictureButton(const QString& caption, const QString& iconFile, QWidget* parent,
                               int left, int top, int width, int height);

// The keys of a window whose command buttons are picture buttons, which, unlike push buttons,
// take no part in a dialog's Enter key: Enter presses the focused command button, else
// `okButton`; Escape presses `cancelButton`. Either may be null: Enter then presses only a
// focused command button, and Escape is left to the window (a dialog closes on it by itself).
// Keys that the focused control uses itself (Enter in a text box) stay with it.
void installCommandKeys(QWidget* window, QAbstractButton* okButton, QAbstractButton* cancelButton);

// Shows the hourglass pointer while alive.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// A modal message box naming the file, what is wrong with it and what that affects, shown
// once per run for each file (or for `key`, when one box stands for a kind of file such as
// the pictures): later calls for the same file return false and show nothing.
bool showFileError(QWidget* parent, const FileError& error, const std::string& key = {});
// One box for all the files in `errors` not yet reported in this run.
void showFileErrors(QWidget* parent, const std::vector<FileError>& errors);
// The text of that box for one file.
QString fileErrorText(const FileError& error);
// A modal box saying that the file the user chose, `path`, cannot be written, and why.
void showWriteError(QWidget* parent, const QString& path, const FileError& error);

// A picture from a file, read through the checked file reader (so a FIFO or a huge file
// planted in its place is refused), or a null pixmap with `error`.
QPixmap loadProgramPicture(const QString& path, FileError* error = nullptr);

QString toQString(std::string_view text);  // single-byte Windows text to QString
std::string toLatin1(const QString& text);

// Path of a file in the program directory of appState().
QString programFile(const char* fileName);

}  // namespace featherly
