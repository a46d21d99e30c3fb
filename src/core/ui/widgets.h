#pragma once
// Stand-ins for the raised panels, captioned frames and picture buttons the windows are
// designed with, plus the busy pointer and the file-error message.
#include <QFrame>
#include <QGroupBox>
#include <QString>
#include <QToolButton>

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

// A modal message box naming the file and what is wrong with it.
void showFileError(QWidget* parent, const FileError& error);

QString toQString(const std::string& text);  // single-byte Windows text to QString
std::string toLatin1(const QString& text);

// Path of a file in the program directory of appState().
QString programFile(const char* fileName);

}  // namespace featherly
