#pragma once
// What the field-mark windows add to the common look (core/ui/look.h): the light yellow
// family text, labels that shrink to fit, and drop-down lists that keep their entries in the order
// they were added.
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QString>
#include <Qt>
#include <functional>

class QAbstractButton;
class QAbstractItemDelegate;
class QLabel;
class QWidget;

namespace featherly {

inline const QColor FamilyYellow(255, 255, 224);

// Makes a word-wrapped label's font smaller, in quarter points down to 6.5 points, until its
// text fits its height: the designed sizes assume a narrower face than the one the platform
// may substitute.
void shrinkToFit(QLabel* label);

// A drop-down list whose open list draws its entries with a delegate of its own. The open
// list (a view with its frame and scroll bars) is made when the list first opens, as Qt makes
// it for a plain list; setting the delegate at once would make it with the window, some 17 KiB
// a list, for lists that are mostly never opened.
class DropDownList : public QComboBox {
public:
    using QComboBox::QComboBox;
    // `make` is called once, just before the list first opens, with this list as the parent.
    void setDelegateOnOpen(std::function<QAbstractItemDelegate*(QObject* parent)> make);
    void showPopup() override;

private:
    std::function<QAbstractItemDelegate*(QObject* parent)> makeDelegate_;
};

// A drop-down list that accepts only a choice among its entries. Entries stay in the order
// they are added: an entry's position is the code the criteria table stores.
DropDownList* dropDownList(const QString& objectName, QWidget* parent, int left, int top, int width,
                           int height);

// Unticks every button, option buttons of one frame included (which Qt would otherwise keep
// at one ticked).
void untickAll(const QList<QAbstractButton*>& buttons);

}  // namespace featherly
