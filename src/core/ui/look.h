#pragma once
// Featherly's one look: the panel grey and caption blue, the small sans-serif face the windows
// are designed with, placed labels, the dialog set-up and the shrinking of a font that does
// not fit its place. Every window takes these from here, so that they cannot drift apart.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <Qt>
#include <functional>

class QDialog;
class QLabel;
class QWidget;

namespace featherly {

inline const QColor PanelGrey(192, 192, 192);
inline const QColor CaptionBlue(0, 0, 128);

// The face the windows are designed with, at `points` (8.25 unless told): the old sans-serif
// screen face where it exists, else the nearest common ones.
QFont designFont(double points = 8.25, bool bold = false);

// Sets `role` to `colour` in every colour group; a Window or Base colour also fills the
// widget's background.
void paintRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
// Sets a text role (WindowText, ButtonText) for the active and inactive groups; the disabled
// text stays grey, so that a disabled control still looks disabled.
void paintText(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// A label at (left, top), width x height twips.
QLabel* placedLabel(const QString& text, QWidget* parent, int left, int top, int width, int height,
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// The same for a text shown as it stands: never read as rich text, '&' never a mnemonic.
QLabel* plainLabel(const QString& text, QWidget* parent, int left, int top, int width, int height,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

// A framed note a window shows above what it shows when something about it must be said (a
// log that cannot be changed), hidden until it has a text; its text can be selected and copied.
QLabel* noteLabel(QWidget* parent, const char* objectName);

// How a dialog's frame behaves: Fixed asks the window system for a frame without resizing.
enum class DialogFrame { Fixed, Plain };

// The set-up the grey dialogs share: object name, caption, a title bar with only a close
// button, modal, on the panel grey.
void setUpDialog(QDialog* dialog, const char* objectName, const QString& caption,
                 DialogFrame frame = DialogFrame::Fixed);

// `font` made smaller in quarter points until `fits` accepts it or it reaches `smallest`
// points (which is then returned untried): the designed places assume a narrower face than
// the one the platform may substitute.
QFont shrunkToFit(QFont font, double smallest, const std::function<bool(const QFont&)>& fits);

}  // namespace featherly
