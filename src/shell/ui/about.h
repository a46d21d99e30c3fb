#pragma once
// frmAbout and frmCredits: the Help menu's two static dialogs.
class QWidget;

namespace featherly {

void showAboutDialog(QWidget* parent);
void showCreditsDialog(QWidget* parent);

}  // namespace featherly
