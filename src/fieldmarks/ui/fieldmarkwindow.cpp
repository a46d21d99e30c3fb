#include "fieldmarks/ui/fieldmarkwindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QToolButton>

#include "core/state.h"
#include "core/ui/look.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "core/ui/windows.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/ui/familytextpanel.h"
#include "fieldmarks/ui/fieldmarklook.h"

namespace featherly {

FieldMarkWindow::FieldMarkWindow(const GroupInfo& group, int helpContext, QWidget* parent)
    : QWidget(parent),
      group_(group),
      vocabulary_(*vocabulary(group.searchType)),
      helpContext_(helpContext) {
    setObjectName(QString::fromLatin1(group.windowName));
    setWindowTitle(QString::fromLatin1(group.title));
    setProperty("helpContext", helpContext);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designFont());
    paintRole(this, QPalette::Window, PanelGrey);
}

FieldMarkWindow::~FieldMarkWindow() {
    // Deleted without being closed (the frame going away): still an unload.
    if (!unloaded_) Form_Unload();
}

QWidget* FieldMarkWindow::outerWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return this;
}

void FieldMarkWindow::Form_Load() {
    AppState& state = appState();
    centreWindow(outerWindow(), group_.widthTwips, group_.heightTwips, openingRaise());

    std::vector<FileError> errors;
    if (group_.kind == RecordKind::Songbird) fillControls();
    if (auto error = loadGroup(state, group_)) errors.push_back(*error);
    resetCriteria(state, group_.kind);
    if (group_.kind != RecordKind::Songbird) fillControls();

    if (txtFam_ && group_.familyRecord > 0) {
        std::string text;
        if (auto error = readFamilyText(state.programDirectory, group_.familyRecord, text))
            errors.push_back(*error);
        txtFam_->setFamilyText(toQString(text));
    }
    showFileErrors(this, errors);
}

void FieldMarkWindow::fillControls() {
    for (const MarkList& l : lists_) {
        const QSignalBlocker block(l.box);
        l.box->clear();
        l.box->addItem(QString());
        for (const MarkEntry& e : l.mark->entries) l.box->addItem(toQString(e.text));
        l.box->setCurrentIndex(-1);
    }
}

void FieldMarkWindow::clearControls() {
    for (const MarkList& l : lists_) l.box->setCurrentIndex(-1);
}

QComboBox* FieldMarkWindow::addMarkList(const Mark& mark, QWidget* parent, int left, int top,
                                        int width, int height) {
    QComboBox* box =
        dropDownList(QString::fromStdString(mark.control), parent, left, top, width, height);
    const size_t index = lists_.size();
    lists_.push_back(MarkList{box, &mark});
    connect(box, &QComboBox::currentIndexChanged, this, [this, index] { listChosen(index); });
    return box;
}

void FieldMarkWindow::listChosen(size_t index) { storeListChoice(index); }

void FieldMarkWindow::storeListChoice(size_t index) {
    const MarkList& l = lists_[index];
    const int p = l.box->currentIndex();
    // A list's code is its entry's position everywhere but in the songbird family list, so the
    // code is always taken from the entry itself.
    const int code = p >= 1 && p <= static_cast<int>(l.mark->entries.size())
                         ? l.mark->entries[static_cast<size_t>(p - 1)].code
                         : 0;
    setListCriterion(appState(), group_.kind, l.mark->criterion, code);
}

void FieldMarkWindow::addButtons(QWidget* panel, int searchLeft, int clearLeft, int closeLeft,
                                 int top, int width, int height) {
    cmdSearch_ = makePictureButton(QStringLiteral("&Search"), QStringLiteral("search.bmp"), panel,
                                   searchLeft, top, width, height);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    cmdClear_ = makePictureButton(QStringLiteral("&Clear"), QStringLiteral("clear.bmp"), panel,
                                  clearLeft, top, width, height);
    cmdClear_->setObjectName(QString::fromLatin1(group_.clearButton));
    cmdClose_ = makePictureButton(QStringLiteral("&Close"), QStringLiteral("close.bmp"), panel,
                                  closeLeft, top, width, height);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    for (QToolButton* b : {cmdSearch_, cmdClear_, cmdClose_}) {
        b->setProperty("helpContext", helpContext_);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    connect(cmdSearch_, &QToolButton::clicked, this, &FieldMarkWindow::cmdSearch_Click);
    connect(cmdClear_, &QToolButton::clicked, this, &FieldMarkWindow::cmdClear_Click);
    connect(cmdClose_, &QToolButton::clicked, this, &FieldMarkWindow::cmdClose_Click);
    // "&Clear" and "&Close" share their access key, which therefore only moves the focus
    // between them; Enter then presses the one it landed on.
    installCommandKeys(this, nullptr, nullptr);
    if (txtFam_) txtFam_->setFocusTarget(cmdSearch_);
}

FamilyTextPanel* FieldMarkWindow::addFamilyPanel(QWidget* parent, int left, int top, int width,
                                                 int height) {
    txtFam_ = new FamilyTextPanel(parent);
    txtFam_->setObjectName(QString::fromLatin1(group_.familyPanel));
    txtFam_->setVerticalScrollBarPolicy(group_.familyScrollBar ? Qt::ScrollBarAlwaysOn
                                                               : Qt::ScrollBarAlwaysOff);
    placeTwips(txtFam_, left, top, width, height);
    if (cmdSearch_) txtFam_->setFocusTarget(cmdSearch_);
    return txtFam_;
}

void FieldMarkWindow::cmdSearch_Click() {
    SearchDisplay* search = windows().search;
    if (!search) return;
    search->pressSearch();
    search->activate();
}

void FieldMarkWindow::cmdClear_Click() {
    clearControls();
    resetCriteria(appState(), group_.kind);
}

void FieldMarkWindow::cmdClose_Click() {
    const int own = group_.searchType;
    const bool resets = group_.closing == Closing::ResetsSearchType;
    unload();
    // Marks in the Search and Display window can then bring the window back.
    if (resets) appState().currentSearchType = static_cast<int16_t>(own);
}

void FieldMarkWindow::unload() {
    if (unloaded_) return;
    outerWindow()->close();
    // A sub-window always passes its close on; this covers one that did not.
    if (!unloaded_) {
        Form_Unload();
        hide();
        deleteLater();
    }
}

void FieldMarkWindow::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void FieldMarkWindow::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    if (group_.closing == Closing::ResetsSearchType) appState().currentSearchType = -1;
    emit unloaded(group_.searchType);
}

void FieldMarkWindow::bringToFront() {
    QWidget* outer = outerWindow();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer)) {
        if (sub->isMinimized()) sub->showNormal();
        sub->show();
        sub->raise();
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        outer->show();
    }
    outer->activateWindow();
    QWidget* focus = focusWidget();
    if (!focus || !isAncestorOf(focus)) focus = firstControl();
    if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
}

QWidget* FieldMarkWindow::firstControl() const {
    return lists_.empty() ? static_cast<QWidget*>(cmdSearch_) : lists_.front().box;
}

}  // namespace featherly
