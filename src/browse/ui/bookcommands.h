#pragma once
// The Reference menu's commands. Each reads book.dat (and page.dat) afresh, so edited files
// take effect at the next opening; a missing or short file is named once in a message box and
// the dialog still opens with blank texts.
class QWidget;

namespace featherly {

// Reference > Current: frmBook with the current book selected; clicks change referenceBook.
void mnuChange_Click(QWidget* parent);
// Reference > Show All: frmPage with the pages of appState().currentSpecies in all five books.
void mnuShow_Click(QWidget* parent);

}  // namespace featherly
