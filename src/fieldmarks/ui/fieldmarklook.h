#pragma once
// The look that the field-mark windows share: the grey window, the light yellow family text,
// plain labels, and drop-down lists that keep their entries in the order they were added.
#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QString>
#include <Qt>

class QAbstractButton;
class QComboBox;
class QLabel;
class QWidget;

namespace featherly {

inline const QColor WindowGrey(192, 192, 192);
inline const QColor FamilyYellow(255, 255, 224);

// The small sans-serif face the windows are designed with (8.25 points).
QFont fieldMarkFont();

void paintRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// A plain text label at (left, top), width x height twips. Never treats '&' as a mnemonic.
QLabel* plainLabel(const QString& text, QWidget* parent, int left, int top, int width, int height,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

// Makes a word-wrapped label's font smaller, in quarter points down to 6.5 points, until its
// text fits its height: the designed sizes assume a narrower face than the one the platform
// may substitute.
void shrinkToFit(QLabel* label);

// A drop-down list that accepts only a choice among its entries. Entries stay in the order
// they are added: an entry's position is the code the criteria table stores.
QComboBox* dropDownList(const QString& objectName, QWidget* parent, int left, int top, int width,
                        int height);

// Unticks every button, option buttons of one frame included (which Qt would otherwise keep
// at one ticked).
void untickAll(const QList<QAbstractButton*>& buttons);

}  // namespace featherly
