#pragma once
// Qt side of the twips layout: converts the designed twips positions to pixels at the
// screen's logical DPI, and places windows by the centring rule.
#include <QRect>

class QWidget;

namespace featherly {

// Logical DPI of the primary screen (96 where there is none).
double screenDpi();
int px(int twips);
QRect pxRect(int left, int top, int width, int height);

// Places `widget` at (left, top) with size width x height, all in twips, relative to its parent.
void placeTwips(QWidget* widget, int left, int top, int width, int height);

// Sizes a window to width x height twips (its outer size) and centres it: on the screen for a
// top-level window, in its parent's area for a child window; `raise` twips above the centre.
void centreWindow(QWidget* window, int widthTwips, int heightTwips, int raise = 0);

}  // namespace featherly
