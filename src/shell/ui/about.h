#pragma once
// frmAbout and frmCredits: the Help menu's two static dialogs.
class QDialog;
class QWidget;

namespace featherly {

// The dialogs delete themselves when closed.
QDialog* createAboutDialog(QWidget* parent);
QDialog* createCreditsDialog(QWidget* parent);
void showAboutDialog(QWidget* parent);
void showCreditsDialog(QWidget* parent);

}  // namespace featherly
