#pragma once
// What the field-mark windows add to the common look (core/ui/look.h): the light yellow
// family text, labels that shrink to fit, and drop-down lists that keep their entries in the order
// they were added.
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

inline const QColor FamilyYellow(255, 255, 224);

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
