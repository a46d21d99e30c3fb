#include "fieldmarks/ui/fieldmarkwindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPixmapCache>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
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

namespace {

QString wouldMatch(int count) {
    if (count == 0) return QStringLiteral("No species would match");
    return QStringLiteral("%1 species would match").arg(count);
}

// Draws a list entry as usual and its count, right-aligned in a quiet colour, beside it.
class EntryCountDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant count = index.data(EntryCountRole);
        if (!count.isValid()) return;
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        QColor quiet = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        quiet.setAlphaF(0.55);
        painter->setPen(quiet);
        QFont small = option.font;
        small.setPointSizeF(small.pointSizeF() * 0.9);
        painter->setFont(small);
        painter->drawText(option.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                          QString::number(count.toInt()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Room for a number of up to four digits beside the longest entry.
        size.rwidth() += option.fontMetrics.horizontalAdvance(QStringLiteral("  0000"));
        return size;
    }
};

}  // namespace

FieldMarkWindow::FieldMarkWindow(WindowContext& context, const GroupInfo& group, int helpContext,
                                 QWidget* parent)
    : QWidget(parent),
      context_(context),
      group_(group),
      vocabulary_(*vocabulary(group.searchType)),
      helpContext_(helpContext) {
    setObjectName(QString::fromLatin1(group.windowName));
    setWindowTitle(QString::fromLatin1(group.title));
    setProperty("helpContext", helpContext);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designFont());
    paintRole(this, QPalette::Window, PanelGrey);
    lblLiveCount_ = plainLabel(QString(), this, 105, 0, 1000, 255);
    lblLiveCount_->setObjectName(QStringLiteral("lblLiveCount"));
}

FieldMarkWindow::~FieldMarkWindow() {
    // Deleted without being closed (the frame going away): still an unload.
    if (!unloaded_) Form_Unload();
    // The style keeps a picture of every combo box and button size it has drawn (up to
    // 10 MB); a field-mark window draws dozens of sizes of its own, which no other window
    // reuses. The windows still open draw theirs again on their next paint.
    QPixmapCache::clear();
}

QWidget* FieldMarkWindow::outerWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return this;
}

void FieldMarkWindow::Form_Load() {
    AppState& state = appState();
    centreWindow(outerWindow(), group_.widthTwips, group_.heightTwips + LiveCountStrip,
                 openingRaise());

    std::vector<FileError> errors;
    if (group_.kind == RecordKind::Songbird) fillControls();
    if (FileError error; !loadGroup(state, group_, &error)) errors.push_back(error);
    resetCriteria(state, group_.kind);
    if (group_.kind != RecordKind::Songbird) fillControls();

    if (txtFam_ && group_.familyRecord > 0) {
        std::string text;
        if (FileError error;
            !readFamilyText(state.programDirectory, group_.familyRecord, text, &error))
            errors.push_back(error);
        txtFam_->setFamilyText(toQString(text));
    }
    showFileErrors(this, errors);
    // The region and the options are changed in dialogs over the frame; the window comes
    // forward again (the frame's area re-activates it when the frame returns) and recounts.
    outerWindow()->installEventFilter(this);
    refreshCounts();
}

void FieldMarkWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The line runs along the foot of the window, under everything the designed layout holds.
    lblLiveCount_->setGeometry(px(105), height() - px(LiveCountStrip) + px(15),
                               std::max(0, width() - px(210)), px(255));
}

bool FieldMarkWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == outerWindow() && event->type() == QEvent::WindowActivate) refreshCounts();
    return QWidget::eventFilter(watched, event);
}

size_t FieldMarkWindow::markIndex(const Mark& mark) const {
    return static_cast<size_t>(&mark - vocabulary_.marks.data());
}

void FieldMarkWindow::showCountOn(const Mark& mark, size_t entry, QAbstractButton* button,
                                  QWidget* caption) {
    countedButtons_.push_back(
        CountedButton{button, caption ? caption : button, markIndex(mark), entry});
    // Connected after the window's own handler, so the count sees the choice stored.
    connect(button, &QAbstractButton::toggled, this, [this] { refreshCounts(); });
}

void FieldMarkWindow::refreshCounts() {
    if (countsHeld_ || !liveCounter_) return;
    const LiveCounts live = liveCounter_(vocabulary_);
    lblLiveCount_->setText(live.line);
    const QColor grey = palette().color(QPalette::Disabled, QPalette::WindowText);
    for (const MarkList& l : lists_) {
        const size_t j = markIndex(*l.mark);
        if (j >= live.counts.marks.size()) continue;
        const MarkCounts& m = live.counts.marks[j];
        for (int row = 0; row < l.box->count(); ++row) {
            const size_t e = static_cast<size_t>(row);
            if (row > 0 && e > m.entries.size()) break;
            const int n = row == 0 ? m.cleared : m.entries[e - 1];
            // Greyed but never disabled: the birder may still choose what the data lacks.
            l.box->setItemData(row, n, EntryCountRole);
            l.box->setItemData(row, wouldMatch(n), Qt::ToolTipRole);
            l.box->setItemData(row, n == 0 ? QVariant(grey) : QVariant(), Qt::ForegroundRole);
        }
    }
    for (const CountedButton& b : countedButtons_) {
        if (b.mark >= live.counts.marks.size() ||
            b.entry >= live.counts.marks[b.mark].entries.size())
            continue;
        const int n = live.counts.marks[b.mark].entries[b.entry];
        b.button->setProperty("entryCount", n);
        b.button->setToolTip(wouldMatch(n));
        if (b.caption != b.button) b.caption->setToolTip(wouldMatch(n));
        QPalette p = b.caption->palette();
        const QColor text = palette().color(QPalette::Active, QPalette::WindowText);
        // The style's disabled grey is meant for white fields and all but vanishes on the
        // grey panel; this one stays legible there and still reads as quieter than black.
        const QColor greyOnPanel(96, 96, 96);
        p.setColor(QPalette::Active, QPalette::WindowText, n == 0 ? greyOnPanel : text);
        p.setColor(QPalette::Inactive, QPalette::WindowText, n == 0 ? greyOnPanel : text);
        b.caption->setPalette(p);
        b.caption->setProperty("greyed", n == 0);
    }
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
    DropDownList* box =
        dropDownList(QString::fromStdString(mark.control), parent, left, top, width, height);
    const size_t index = lists_.size();
    lists_.push_back(MarkList{box, &mark});
    // What a screen reader says for the list: its label, else its frame's caption.
    box->setAccessibleName(toQString(!mark.label.empty() ? mark.label : mark.frame));
    box->setDelegateOnOpen([](QObject* parent) { return new EntryCountDelegate(parent); });
    connect(box, &QComboBox::currentIndexChanged, this, [this, index] {
        listChosen(index);
        refreshCounts();
    });
    return box;
}

void FieldMarkWindow::listChosen(size_t index) { storeListChoice(index); }

void FieldMarkWindow::storeListChoice(size_t index) {
    const MarkList& l = lists_[index];
    const int p = l.box->currentIndex();
    // A list's code is its entry's position everywhere but in the songbird family list, so the
    // code is always taken from the entry itself.
    const MarkEntry* entry = p >= 1 && p <= static_cast<int>(l.mark->entries.size())
                                 ? &l.mark->entries[static_cast<size_t>(p - 1)]
                                 : nullptr;
    chooseMark(appState(), group_.kind, *l.mark, entry);
}

void FieldMarkWindow::addButtons(QWidget* panel, int searchLeft, int clearLeft, int closeLeft,
                                 int top, int width, int height) {
    cmdSearch_ = makePictureButton(QStringLiteral("&Search"), QStringLiteral("search.bmp"), panel,
                                   searchLeft, top, width, height);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    cmdClear_ = makePictureButton(QStringLiteral("&Clear"), QStringLiteral("clear.bmp"), panel,
                                  clearLeft, top, width, height);
    cmdClear_->setObjectName(QString::fromLatin1(group_.clearButton));
    cmdClose_ = makePictureButton(QStringLiteral("Cl&ose"), QStringLiteral("close.bmp"), panel,
                                  closeLeft, top, width, height);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    for (QToolButton* b : {cmdSearch_, cmdClear_, cmdClose_}) {
        b->setProperty("helpContext", helpContext_);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    connect(cmdSearch_, &QToolButton::clicked, this, &FieldMarkWindow::cmdSearch_Click);
    connect(cmdClear_, &QToolButton::clicked, this, &FieldMarkWindow::cmdClear_Click);
    connect(cmdClose_, &QToolButton::clicked, this, &FieldMarkWindow::cmdClose_Click);
    // Clear and Close have access keys of their own (Alt+C, Alt+O). Enter on a list or a box
    // runs the search, as Alt+S does; on a button it presses that button.
    installCommandKeys(this, cmdSearch_, nullptr);
    if (txtFam_) txtFam_->setFocusTarget(cmdSearch_);
}

FamilyTextPanel* FieldMarkWindow::addFamilyPanel(QWidget* parent, int left, int top, int width,
                                                 int height) {
    txtFam_ = new FamilyTextPanel(parent);
    txtFam_->setObjectName(QString::fromLatin1(group_.familyPanel));
    txtFam_->setAccessibleName(QStringLiteral("About these birds"));
    txtFam_->setVerticalScrollBarPolicy(group_.familyScrollBar ? Qt::ScrollBarAlwaysOn
                                                               : Qt::ScrollBarAlwaysOff);
    placeTwips(txtFam_, left, top, width, height);
    if (cmdSearch_) txtFam_->setFocusTarget(cmdSearch_);
    return txtFam_;
}

void FieldMarkWindow::cmdSearch_Click() {
    SearchDisplay* search = context_.search;
    if (!search) return;
    search->pressSearch();
    search->activate();
}

void FieldMarkWindow::cmdClear_Click() {
    countsHeld_ = true;
    clearControls();
    resetCriteria(appState(), group_.kind);
    countsHeld_ = false;
    refreshCounts();
}

void FieldMarkWindow::cmdClose_Click() {
    const int own = group_.searchType;
    const bool resets = group_.closing == Closing::ResetsSearchType;
    unload();
    // Marks in the Search and Display window can then bring the window back.
    if (resets) appState().currentSearchType = own;
}

void FieldMarkWindow::unload() {
    if (unloaded_) return;
    closedByProgram_ = true;
    outerWindow()->close();
    // A sub-window always passes its close on; this covers one that did not.
    if (!unloaded_) {
        Form_Unload();
        hide();
        deleteLater();
    }
}

void FieldMarkWindow::closeEvent(QCloseEvent* event) {
    const bool byUser = !closedByProgram_ && !unloaded_;
    Form_Unload();
    event->accept();
    // The title bar's close button is the user's Close: Marks brings the window back after it.
    if (byUser && group_.closing == Closing::ResetsSearchType)
        appState().currentSearchType = group_.searchType;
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

void FieldMarkWindow::setMarkTabOrder(std::vector<QWidget*> marks, QWidget* familyText) {
    marks.insert(marks.end(), {searchButton(), clearButton()});
    if (familyText) marks.push_back(familyText);
    marks.push_back(closeButton());
    for (size_t i = 1; i < marks.size(); ++i) setTabOrder(marks[i - 1], marks[i]);
}

}  // namespace featherly
