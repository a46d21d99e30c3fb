#pragma once
// The Reference menu's commands.
class QWidget;

namespace featherly {

void mnuChange_Click(QWidget* parent);
void mnuShow_Click(QWidget* parent);

}  // namespace featherly
