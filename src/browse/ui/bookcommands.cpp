/*
 * Runs the two reference-book commands: read the titles, fill a dialog, report file errors, then
 * block in exec() until the dialog is closed. The errors come before exec(), which would otherwise
 * hold them back until the user had closed the dialog.
 */
#include "browse/ui/bookcommands.h"

#include "browse/ui/bookdialogs.h"
#include "core/state.h"
#include "core/ui/widgets.h"
#include "search/books.h"

namespace featherly {

void mnuChange_Click(QWidget* parent) {
    AppState& state = appState();
    const BookTitles books = readBookTitles(state.programDirectory);
    BookDialog dialog(state, parent);
    dialog.setTitles(books.titles);
    // The dialog holds a reference to state and writes clicks into it, so nothing is copied back
    // after exec().
    dialog.selectBook(state.referenceBook);
    if (books.error) showFileError(parent, *books.error);
    dialog.exec();
}

void mnuShow_Click(QWidget* parent, SpeciesId species) {
    AppState& state = appState();
    const BookTitles books = readBookTitles(state.programDirectory);
    PageDialog dialog(parent);
    dialog.setTitles(books.titles);
    // Before the first selection there is no species to look up: the pages stay blank.
    PageLookup lookup;
    if (species) lookup = readPageRecord(state.programDirectory, species.dataRecord());
    dialog.setPages(lookup.page);
    if (books.error) showFileError(parent, *books.error);
    if (lookup.error) showFileError(parent, *lookup.error);
    dialog.exec();
}

}  // namespace featherly
