#include "shell/ui/about.h"

namespace featherly {

void showAboutDialog(QWidget*) {}
void showCreditsDialog(QWidget*) {}

}  // namespace featherly
