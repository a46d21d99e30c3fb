#pragma once
// The command buttons the region and options dialogs share: 3-D buttons with a small picture.
#include <QString>

class QDialog;
class QToolButton;
class QWidget;

namespace featherly {

QToolButton* makeCommandButton(const QString& caption, const QString& iconFile,
                               const char* objectName, QWidget* parent, int left, int top);

}  // namespace featherly
