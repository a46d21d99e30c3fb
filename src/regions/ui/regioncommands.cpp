#include "regions/ui/regioncommands.h"

namespace featherly {

void miProv_Click(QWidget*) {}
void miState_Click(QWidget*) {}
void miNorth_Click() {}
void miCanada_Click() {}
void miLower_Click() {}
void mnuCustom_Click(QWidget*) {}
void showOptionsDialog(QWidget*) {}

}  // namespace featherly
