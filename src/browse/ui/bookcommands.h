#pragma once
// The Reference menu's commands. Each reads book.dat (and page.dat) afresh, so edited files
// take effect at the next opening; a missing or short file is named once in a message box and
// the dialog still opens with blank texts.
#include "core/species.h"

class QWidget;

namespace featherly {

// Reference > Current: frmBook with the current book selected; clicks change referenceBook.
void mnuChange_Click(QWidget* parent);
// Reference > Show All: frmPage with the pages of `species` (the one on display) in all five
// books; blank pages for none.
void mnuShow_Click(QWidget* parent, SpeciesId species);

}  // namespace featherly
