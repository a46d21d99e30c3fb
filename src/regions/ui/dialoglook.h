#pragma once
// The look the region and options dialogs share: a grey fixed dialog without minimise or
// maximise buttons, and 3-D command buttons with a small picture.
#include <QString>

class QDialog;
class QToolButton;
class QWidget;

namespace featherly {

void makeGreyDialog(QDialog* dialog, const char* objectName, const QString& caption);

QToolButton* makeCommandButton(const QString& caption, const QString& iconFile,
                               const char* objectName, QWidget* parent, int left, int top);

}  // namespace featherly
