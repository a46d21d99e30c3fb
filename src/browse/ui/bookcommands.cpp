#include "browse/ui/bookcommands.h"

namespace featherly {

void mnuChange_Click(QWidget*) {}
void mnuShow_Click(QWidget*) {}

}  // namespace featherly
