/*
 * Shows the search types in a child window and starts the chosen one: row 0 opens the alphabetical
 * dialog, rows 2 to 14 a group window, and rows 1 and 15 fill the search window with a ready-made
 * list. showTypeChooser() keeps one chooser open at a time and ties finished() to the closing of
 * its window. OK and Cancel share done_, so a chooser acts once. In the shared state,
 * currentSearchType is the row of the group last shown, or -1 after one of the other searches.
 */
#include "browse/ui/typechooser.h"

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolButton>
#include <memory>

#include "browse/ui/alphadialog.h"
#include "core/state.h"
#include "core/ui/helpcontexts.h"
#include "core/ui/look.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "core/ui/windows.h"
#include "fieldmarks/groups.h"
#include "search/engine.h"

namespace featherly {

TypeChooser::TypeChooser(WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("frmType"));
    setWindowTitle(QStringLiteral("Search Type"));
    paintRole(this, QPalette::Window, PanelGrey);
    auto* label1 = new QLabel(QStringLiteral("Select the desired search type."), this);
    label1->setObjectName(QStringLiteral("Label1"));
    placeTwips(label1, 210, 210, 2850, 225);
    lstType_ = new QListWidget(this);
    lstType_->setObjectName(QStringLiteral("lstType"));
    placeTwips(lstType_, 210, 630, 2745, 2370);
    for (const std::string& text : searchTypeTexts()) lstType_->addItem(toQString(text));
    // F1 answers for the entry under the cursor: the two ready-made lists and the
    // alphabetical search have topics of their own, the groups share the chooser's.
    setProperty("helpContext", help::SearchType);
    connect(lstType_, &QListWidget::currentRowChanged, this, [this](int row) {
        const int t = row == 0    ? help::Alphabetical
                      : row == 1  ? help::BySong
                      : row == 15 ? help::ShowAllPictures
                                  : help::SearchType;
        lstType_->setProperty("helpContext", t);
    });
    // Comes after the connection above, so the change to row 0 also sets the help topic of the
    // first entry.
    lstType_->setCurrentRow(0);
    QToolButton* ok = makePictureButton(QStringLiteral("&OK"), QStringLiteral("ok.bmp"), this, 3465,
                                        945, 1170, 645);
    ok->setObjectName(QStringLiteral("cmdOK"));
    QToolButton* cancel = makePictureButton(QStringLiteral("&Cancel"), QStringLiteral("cancel.bmp"),
                                            this, 3465, 2100, 1170, 645);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    setTabOrder(lstType_, ok);
    setTabOrder(ok, cancel);
    connect(ok, &QToolButton::clicked, this, &TypeChooser::cmdOK_Click);
    connect(cancel, &QToolButton::clicked, this, &TypeChooser::cmdCancel_Click);
    // A double click or Enter on an entry is OK.
    connect(lstType_, &QListWidget::itemDoubleClicked, this, &TypeChooser::cmdOK_Click);
    connect(lstType_, &QListWidget::activated, this, &TypeChooser::cmdOK_Click);
    installCommandKeys(this, ok, cancel);
    lstType_->setFocus();
    setMinimumSize(px(4800), px(3300));
}

void TypeChooser::cmdOK_Click() {
    // The chooser is unloaded after its first OK; a second signal of the same gesture (a
    // double click that is also an activation) must not apply the choice twice.
    if (done_) return;
    done_ = true;
    AppState& state = appState();
    SearchDisplay* search = context_.search;
    const int t = lstType_->currentRow();
    // Rows 2 to 14 are the groups. With no row selected t is -1, which matches no branch below,
    // and the chooser just finishes.
    const bool group = t >= 2 && t <= 14;
    if (search) {
        // Searching is enabled for groups alone. Marks are enabled from row 1 on, but
        // listReadyMade() turns them off again for rows 1 and 15.
        search->setSearchEnabled(group);
        search->setMarksEnabled(t >= 1);
    }
    // The earlier group's window goes before anything new opens, even when the same group is
    // chosen again.
    if (state.currentSearchType != -1)
        context_.groupWindows().unloadGroupWindow(state.currentSearchType);
    const QString caption = t >= 0 ? lstType_->item(t)->text() : QString();
    if (t == 0) {
        AlphaDialog alpha(context_, context_.frame);
        // AlphaDialog stores the range on OK, so the next opening starts on the range listed last.
        alpha.selectRange(state.alphaRange);
        alpha.exec();
        state.currentSearchType = -1;
        if (search) search->setSearchTypeCaption(caption);
    } else if (group) {
        {
            // A pointer makes the busy cursor conditional, here on row 12; the enclosing block
            // ends it before finished() is emitted.
            std::unique_ptr<BusyCursor> busy;
            if (t == 12) busy = std::make_unique<BusyCursor>();
            context_.groupWindows().showGroupWindow(t);
            state.currentSearchType = t;
            if (search) search->setSearchTypeCaption(caption);
        }
    } else if (t == 1 || t == 15) {
        listReadyMade(t);
    }
    emit finished();
}

void TypeChooser::listReadyMade(int t) {
    AppState& state = appState();
    SearchDisplay* search = context_.search;
    // Both lists are shown in the search window alone, so without one there is nothing to fill.
    if (!search) return;
    search->setMarksEnabled(false);
    search->clearList();
    BusyCursor busy;
    search->setSearchTypeCaption(t == 1 ? QStringLiteral("By Song")
                                        : QStringLiteral("Show all Pictures"));
    const SpeciesList found = t == 1 ? songList(state) : pictureList(state);
    search->setEntries(found.species);
    search->setMatchCount(search->entryCount());
    // Neither list has a group window, and -1 tells the next cmdOK_Click() that there is none to
    // unload.
    state.currentSearchType = -1;
    // Comes after the list is set, so the entries that were found are in place when the message
    // box opens.
    if (found.error) showFileError(search->widget(), *found.error);
}

void TypeChooser::cmdCancel_Click() {
    // The close is queued, so a Cancel can still arrive after an OK; finished() must not be
    // emitted a second time.
    if (done_) return;
    done_ = true;
    emit finished();
}

void showTypeChooser(WindowContext& context) {
    // A chooser that is already open is brought to the front instead of being built again. Inside
    // an MDI area this takes setActiveSubWindow() as well.
    if (QWidget* open = context.openWindow("frmType")) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open)) {
            if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
        }
        open->raise();
        open->activateWindow();
        return;
    }
    auto* chooser = new TypeChooser(context);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    QWidget* shown = showChildWindow(context, chooser);
    centreWindow(shown, 5000, 3750);
    // Registers the window that showChildWindow() returned and not the chooser itself, since the
    // code above looks for a QMdiSubWindow to activate.
    context.setOpenWindow("frmType", shown);
    // Queued: the chooser is deleted with its window, so it must not be closed from inside
    // its own OK handler.
    QObject::connect(chooser, &TypeChooser::finished, shown, &QWidget::close, Qt::QueuedConnection);
}

}  // namespace featherly
