#pragma once
// The Region menu's commands.
class QWidget;

namespace featherly {

void miProv_Click(QWidget* parent);
void miState_Click(QWidget* parent);
void miNorth_Click();
void miCanada_Click();
void miLower_Click();
void mnuCustom_Click(QWidget* parent);
// Search and Display's Options button.
void showOptionsDialog(QWidget* parent);

}  // namespace featherly
