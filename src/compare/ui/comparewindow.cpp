/*
 * Shows species side by side, each in a column with picture, status and song, above a table of
 * their marks, and keeps track of the windows that do so. Changes to the species, their order or
 * the search type go through rebuild(), which stops the sound, compares afresh and refills columns
 * and table. The comparison, the picture numbers, the panels and the song queue share one column
 * index, which holds until the next rebuild. Songs pass through a queue that the player's finished
 * signal moves on. Print and PDF export draw the same stored comparison.
 */
#include "compare/ui/comparewindow.h"

#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "compare/ui/comparisonpage.h"
#include "core/recordfile.h"
#include "core/ui/filepath.h"
#include "core/ui/helpcontexts.h"
#include "core/ui/look.h"
#include "core/ui/printing.h"
#include "core/ui/widgets.h"
#include "core/ui/windows.h"
#include "search/ui/sound.h"

namespace featherly {

namespace {

// The picture box in pixels. The least width of a column and the least height of the column area
// are derived from these, so a change here moves both.
constexpr int PictureWidth = 150, PictureHeight = 110;

// The name becomes the object name, by which a button can be found from outside. Strong focus lets
// a click as well as the Tab key give the button focus; a tool button takes just Tab by default.
QToolButton* textButton(const QString& text, const QString& tip, QWidget* parent,
                        const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// Text is wrapped and centred at the top; a caller that needs another alignment sets it
// afterwards, as lblPlaying does.
QLabel* textLabel(const QString& text, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);  // names and statuses come from data files
    l->setText(text);
    l->setWordWrap(true);
    l->setFont(designFont(8.25, bold));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return l;
}

}  // namespace

// Makes the button bar, the scrolling columns, the hint and message lines and the table, from top
// to bottom. The species are not passed in: they come later through setSpecies() or addSpecies().
CompareWindow::CompareWindow(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(QStringLiteral("Compare"));
    // Closing the window deletes it, so a holder needs a pointer that notices this, as the
    // QPointers in CompareWindows do.
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("helpContext", help::Compare);
    setFont(designFont());
    paintRole(this, QPalette::Window, PanelGrey);
    // The window's own player is its child and goes with it. It is put to use through setPlayer(),
    // so that its finished signal is connected in the same way as for a player handed in from
    // outside.
    ownPlayer_ = new RecordingPlayer(this);
    setPlayer(ownPlayer_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    auto* bar = new QHBoxLayout;
    cmdAdd_ =
        textButton(QStringLiteral("&Add selected"),
                   QStringLiteral("Add the species selected in the result list"), this, "cmdAdd");
    cmdPlayAll_ = textButton(QStringLiteral("P&lay one after another"),
                             QStringLiteral("Play the songs of the compared species in turn"), this,
                             "cmdPlayAll");
    cmdStop_ =
        textButton(QStringLiteral("S&top"), QStringLiteral("Stop the song"), this, "cmdStop");
    cmdPrint_ = textButton(QStringLiteral("&Print\u2026"),
                           QStringLiteral("Print the comparison on one page"), this, "cmdPrint");
    cmdPdf_ = textButton(QStringLiteral("Export P&DF\u2026"),
                         QStringLiteral("Save the comparison as a one-page PDF"), this, "cmdPdf");
    lblPlaying_ = textLabel(QString(), this);
    lblPlaying_->setObjectName(QStringLiteral("lblPlaying"));
    lblPlaying_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bar->addWidget(cmdAdd_);
    bar->addSpacing(12);
    bar->addWidget(cmdPlayAll_);
    bar->addWidget(cmdStop_);
    bar->addWidget(lblPlaying_, 1);
    bar->addWidget(cmdPrint_);
    bar->addWidget(cmdPdf_);
    layout->addLayout(bar);
    connect(cmdAdd_, &QToolButton::clicked, this, [this] { addSelected(); });
    connect(cmdPlayAll_, &QToolButton::clicked, this, &CompareWindow::playAll);
    connect(cmdStop_, &QToolButton::clicked, this, &CompareWindow::stopPlaying);
    connect(cmdPrint_, &QToolButton::clicked, this, &CompareWindow::print);
    connect(cmdPdf_, &QToolButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, QStringLiteral("Export the comparison"),
                                         suggestedPdfPath(), QStringLiteral("PDF files (*.pdf)"));
        // An empty path means that the dialog was cancelled.
        if (!path.isEmpty()) exportPdf(path);
    });

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrColumns"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    columnsArea_ = new QWidget;
    paintRole(columnsArea_, QPalette::Window, PanelGrey);
    columnsLayout_ = new QHBoxLayout(columnsArea_);
    columnsLayout_->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(columnsArea_);
    // Room for the picture and the lines under it: 110 + 170 = 280 pixels.
    scroll->setMinimumHeight(PictureHeight + 170);
    layout->addWidget(scroll);

    lblHint_ = textLabel(QString(), this);
    lblHint_->setObjectName(QStringLiteral("lblHint"));
    layout->addWidget(lblHint_);
    lblMessage_ = textLabel(QString(), this, true);
    lblMessage_->setObjectName(QStringLiteral("lblMessage"));
    paintText(lblMessage_, QPalette::WindowText, CaptionBlue);
    layout->addWidget(lblMessage_);

    tblMarks_ = new QTreeWidget(this);
    tblMarks_->setObjectName(QStringLiteral("tblMarks"));
    tblMarks_->setRootIsDecorated(true);
    tblMarks_->setWordWrap(true);
    tblMarks_->setUniformRowHeights(false);
    tblMarks_->setAlternatingRowColors(true);
    tblMarks_->header()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(tblMarks_, 1);

    // Ctrl+K in the window adds what is selected in the result list, as it compares there.
    auto* add = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    // The keys work while the focus is in this window or on one of its children, and are left to
    // others elsewhere.
    add->setContext(Qt::WidgetWithChildrenShortcut);
    connect(add, &QShortcut::activated, this, [this] { addSelected(); });

    resize(760, 620);
    // Has to come last, since it writes to the buttons, labels and table made above. It puts them
    // in a fitting state before there are any species.
    rebuild();
}

// The player may be one given to setPlayer(), which can live longer than this window, so its song
// is stopped here.
CompareWindow::~CompareWindow() {
    if (player_) player_->stop();
}

CompareWindows::CompareWindows(const WindowContext& context) : context_(context) {}

// The list is exchanged for an empty one first, so the loop walks a list of its own while windows
// are deleted. Windows the user has already closed are null in their QPointer and are passed over.
CompareWindows::~CompareWindows() {
    // A Compare window uses the context; none outlives what opened it.
    for (const QPointer<CompareWindow>& window : std::exchange(opened_, {}))
        if (window) deleteChildWindow(window);
}

// Makes a new window on each call, even when others are open, and makes it the one that later
// additions go to.
CompareWindow* CompareWindows::open(const std::vector<SpeciesId>& species) {
    auto* window = new CompareWindow(context_);
    // Set before the species, because both setters rebuild. In this order the first rebuild has
    // nothing to compare; the other way round the species would be compared twice, and file errors
    // shown twice.
    window->setSearchType(appState().currentSearchType);
    window->setSpecies(species);
    // Drops the entries of windows closed since the last call, so that the list does not grow with
    // null pointers.
    opened_.removeAll(nullptr);
    opened_.append(window);
    // Whichever Compare window was last activated becomes the target of addToComparison().
    connect(window, &CompareWindow::activated, this, [this, window] { latest_ = window; });
    QWidget* shown = showChildWindow(context_, window);
    // The cast gives null when the window is not shown inside an MDI frame; size and placing are
    // then left alone.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(shown)) {
        sub->resize(780, 660);
        placeInFrame(context_, sub);
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
    }
    // Set here as well, so that the new window counts as the latest without waiting for an
    // activation signal.
    latest_ = window;
    return window;
}

void CompareWindows::compareSpecies(const std::vector<SpeciesId>& species) { open(species); }

// Adds to the latest Compare window, or opens one when there is none. The window is brought to the
// front even if nothing could be added, for instance because it is full.
void CompareWindows::addToComparison(const std::vector<SpeciesId>& list) {
    CompareWindow* window = latest();
    if (!window) {
        open(list);
        return;
    }
    window->addSpecies(list);
    // Inside the MDI frame the window's parent is its subwindow, and that is what has to be
    // activated.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
}

void CompareWindow::changeEvent(QEvent* event) {
    // The event comes both when activation is gained and when it is lost, so the state is checked
    // before the signal goes out.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) emit activated();
    QWidget::changeEvent(event);
}

// Starts from an empty list and keeps the given order. Zero ids, repeats and those after the sixth
// are refused by add(), so fewer columns than ids may result.
void CompareWindow::setSpecies(const std::vector<SpeciesId>& species) {
    species_ = ComparedSpecies();
    for (const SpeciesId n : species) species_.add(n);
    rebuild();
}

// Returns how many were taken: with five species compared and two new ones given, the answer is 1.
// When none is taken the window is not rebuilt, so a song goes on and the chosen plumages stay.
int CompareWindow::addSpecies(const std::vector<SpeciesId>& species) {
    int added = 0;
    for (const SpeciesId n : species) added += species_.add(n) ? 1 : 0;
    if (added) rebuild();
    return added;
}

int CompareWindow::addSelected() {
    // Without a search window there is no selection to take from.
    if (!context_.search) return 0;
    return addSpecies(context_.search->selectedSpecies());
}

// A negative index is turned away before the cast, which would make it a huge unsigned number. An
// index past the end is refused by remove(), and then nothing is rebuilt.
void CompareWindow::removeColumn(int index) {
    if (index < 0) return;
    stopPlaying();
    if (species_.remove(static_cast<size_t>(index))) rebuild();
}

// Both places are checked for negative values before the casts; move() refuses those past the end.
// The song is stopped first because the queue holds column numbers, which would mean other species
// after the move.
void CompareWindow::moveColumn(int from, int to) {
    if (from < 0 || to < 0) return;
    stopPlaying();
    if (species_.move(static_cast<size_t>(from), static_cast<size_t>(to))) rebuild();
}

void CompareWindow::setSearchType(int searchType) {
    searchType_ = searchType;
    rebuild();
}

// Picture numbers count from 1, so 0 can stand for a column that does not exist.
int CompareWindow::pictureShown(int column) const {
    return column >= 0 && static_cast<size_t>(column) < pictures_.size()
               ? pictures_[static_cast<size_t>(column)]
               : 0;
}

// Brings the whole window in line with species_ and searchType_. Picture choices and playing songs
// do not survive it.
void CompareWindow::rebuild() {
    BusyCursor busy;
    // Must come before the comparison is replaced: playing_ and queue_ are indexes into the old
    // columns.
    stopPlaying();
    comparison_ = compareSpecies(appState(), species_.species(), searchType_);
    // Each column starts at picture 1, even one without pictures. It has to be filled before
    // buildColumns(), which reads it through showPicture().
    pictures_.assign(comparison_.columns.size(), 1);
    buildColumns();
    fillTable();
    QString title = QStringLiteral("Compare");
    // Gives a title such as "Compare: Common Tern, Arctic Tern", which also serves as the title of
    // the PDF and of the print job.
    for (size_t i = 0; i < comparison_.columns.size(); ++i)
        title += (i ? QStringLiteral(", ") : QStringLiteral(": ")) +
                 toQString(comparison_.columns[i].view.name);
    setWindowTitle(title);
    lblHint_->setText(
        comparison_.columns.size() < MinCompared
            ? QStringLiteral("Select another species in the result list and press Add selected "
                             "(Ctrl+K) to compare it.")
            : QString());
    lblHint_->setVisible(comparison_.columns.size() < MinCompared);
    lblMessage_->setText(comparison_.noMarkTellsApart ? QString::fromLatin1(NoMarkTellsApartText)
                                                      : QString());
    lblMessage_->setVisible(comparison_.noMarkTellsApart);
    cmdAdd_->setEnabled(!species_.full());
    cmdPrint_->setEnabled(!comparison_.columns.empty());
    cmdPdf_->setEnabled(!comparison_.columns.empty());
    // stopPlaying() skips the buttons when no song was playing, so they are set here for the new
    // columns.
    updatePlayButtons();
    // Errors are reported last, when the window already shows what could be compared.
    if (!comparison_.errors.empty()) showFileErrors(this, comparison_.errors);
}

void CompareWindow::buildColumns() {
    // Deleting a panel also deletes the labels and buttons on it and takes it out of the layout.
    // The two label lists then point to deleted objects, so they are cleared along with the
    // panels.
    for (QWidget* panel : columnPanels_) delete panel;
    columnPanels_.clear();
    pictureLabels_.clear();
    captionLabels_.clear();
    const int count = static_cast<int>(comparison_.columns.size());
    // The handlers below capture c by value. The number stays right because a change of columns
    // builds new panels with new handlers.
    for (int c = 0; c < count; ++c) {
        const SpeciesView& view = comparison_.columns[static_cast<size_t>(c)].view;
        auto* panel = new QFrame(columnsArea_);
        panel->setObjectName(QStringLiteral("column%1").arg(c));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setMinimumWidth(PictureWidth + 12);
        auto* v = new QVBoxLayout(panel);
        v->setContentsMargins(4, 4, 4, 4);
        v->setSpacing(2);

        auto* tools = new QHBoxLayout;
        auto* left = textButton(QStringLiteral("\u25C0"), QStringLiteral("Move this column left"),
                                panel, "cmdLeft");
        auto* right = textButton(QStringLiteral("\u25B6"), QStringLiteral("Move this column right"),
                                 panel, "cmdRight");
        auto* remove = textButton(QStringLiteral("Remove"),
                                  QStringLiteral("Remove this species from the comparison"), panel,
                                  "cmdRemove");
        // The first column cannot go further left nor the last further right; with a single column
        // both buttons are off.
        left->setEnabled(c > 0);
        right->setEnabled(c + 1 < count);
        tools->addWidget(left);
        tools->addWidget(right);
        tools->addStretch(1);
        tools->addWidget(remove);
        v->addLayout(tools);
        connect(left, &QToolButton::clicked, this, [this, c] { moveColumn(c, c - 1); });
        connect(right, &QToolButton::clicked, this, [this, c] { moveColumn(c, c + 1); });
        // Deferred: the button belongs to the panel that removing the column deletes.
        connect(remove, &QToolButton::clicked, this, [this, c] {
            QMetaObject::invokeMethod(
                this, [this, c] { removeColumn(c); }, Qt::QueuedConnection);
        });

        auto* picture = new QLabel(panel);
        picture->setObjectName(QStringLiteral("picColumn"));
        picture->setFixedSize(PictureWidth, PictureHeight);
        picture->setAlignment(Qt::AlignCenter);
        v->addWidget(picture, 0, Qt::AlignHCenter);
        auto* plumage = new QHBoxLayout;
        auto* caption = textLabel(QString(), panel);
        caption->setObjectName(QStringLiteral("lblPlumage"));
        auto* arrow =
            textButton(QStringLiteral("\u2192"), QStringLiteral("Next plumage"), panel, "cmdArrow");
        // Hidden arrows keep their room, so that the columns' names stay in line.
        QSizePolicy keep = arrow->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        arrow->setSizePolicy(keep);
        // With one picture or none there is no next plumage to go to.
        arrow->setVisible(view.pictures.size() > 1);
        plumage->addWidget(caption, 1);
        plumage->addWidget(arrow);
        v->addLayout(plumage);
        connect(arrow, &QToolButton::clicked, this, [this, c] { nextPicture(c); });

        auto* name = textLabel(toQString(view.name), panel, true);
        name->setObjectName(QStringLiteral("lblName"));
        paintText(name, QPalette::WindowText, CaptionBlue);
        v->addWidget(name);
        // A missing size gives an empty line, and runs of blanks in the record are reduced to one.
        auto* size = textLabel(toQString(view.size.value_or(std::string())).simplified(), panel);
        size->setObjectName(QStringLiteral("lblSize"));
        v->addWidget(size);
        auto* family = textLabel(toQString(view.family), panel);
        family->setObjectName(QStringLiteral("lblFamily"));
        v->addWidget(family);
        // Blank status lines are dropped, since joined with the others they would leave gaps in
        // the label.
        QStringList lines;
        for (const std::string& line : view.status)
            if (!QString::fromStdString(line).trimmed().isEmpty())
                lines.append(toQString(line).simplified());
        auto* status = textLabel(lines.join(QLatin1Char('\n')), panel);
        status->setObjectName(QStringLiteral("lblStatus"));
        v->addWidget(status);
        auto* song = textButton(QStringLiteral("Song"), QStringLiteral("Play this species' song"),
                                panel, "cmdSong");
        song->setEnabled(view.hasRecording);
        if (!view.hasRecording) song->setToolTip(QStringLiteral("No song for this species"));
        v->addWidget(song, 0, Qt::AlignHCenter);
        connect(song, &QToolButton::clicked, this, [this, c] { playColumn(c); });
        v->addStretch(1);

        columnsLayout_->addWidget(panel);
        // The three lists must have their entry for this column before showPicture(c), which looks
        // up the labels by index.
        columnPanels_.push_back(panel);
        pictureLabels_.push_back(picture);
        captionLabels_.push_back(caption);
        showPicture(c);
    }
}

// Does not check the column: the caller must pass one that exists in comparison_, pictures_ and
// the label lists.
void CompareWindow::showPicture(int column) {
    const auto c = static_cast<size_t>(column);
    const SpeciesView& view = comparison_.columns[c].view;
    const int n = pictures_[c];
    // Picture 1 has a path of its own in the view, also used when the list is empty. Later ones
    // are found one place lower, so picture 2 is pictures[1].
    const std::string path = view.pictures.empty() || n == 1
                                 ? view.firstPicturePath
                                 : view.pictures[static_cast<size_t>(n - 1)].path;
    FileError error;
    // A failed load opens no dialog from here; the null pixmap leads to the words "No picture" in
    // the box.
    const QPixmap pixmap =
        path.empty() ? QPixmap() : loadProgramPicture(fromFilePath(path), &error);
    QLabel* label = pictureLabels_[c];
    // A QLabel holds either text or a pixmap, so setting one removes the other left from the
    // plumage before.
    if (pixmap.isNull())
        label->setText(QStringLiteral("No picture"));
    else
        label->setPixmap(pixmap.scaled(PictureWidth, PictureHeight, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation));
    const auto& caption = view.pictures.empty() ? std::optional<std::string>()
                                                : view.pictures[static_cast<size_t>(n - 1)].caption;
    // The text is set even without a caption, to clear that of the previous picture.
    captionLabels_[c]->setText(caption ? toQString(*caption) : QString());
}

void CompareWindow::nextPicture(int column) {
    if (column < 0 || static_cast<size_t>(column) >= pictures_.size()) return;
    const auto c = static_cast<size_t>(column);
    const int count = static_cast<int>(comparison_.columns[c].view.pictures.size());
    // Also keeps a count of 0 away from the remainder below, which would divide by it.
    if (count < 2) return;
    // Goes round from the last to the first: with three pictures 1 becomes 2, 2 becomes 3, and 3
    // becomes 3 % 3 + 1 = 1.
    pictures_[c] = pictures_[c] % count + 1;
    showPicture(column);
}

// Groups the rows under one heading for each kind. Column 0 holds the mark and species i stands in
// column i + 1, so headers and cells must use the same shift.
void CompareWindow::fillTable() {
    tblMarks_->clear();
    QStringList headers{QStringLiteral("Mark")};
    for (const CompareColumn& col : comparison_.columns) headers.append(toQString(col.view.name));
    tblMarks_->setColumnCount(static_cast<int>(headers.size()));
    tblMarks_->setHeaderLabels(headers);
    // The labels take what they need; the species share the rest.
    tblMarks_->header()->setSectionResizeMode(QHeaderView::Stretch);
    tblMarks_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (CompareKind kind : {CompareKind::TellsApart, CompareKind::Differs, CompareKind::Same}) {
        const size_t count = comparison_.count(kind);
        // A kind without rows gets no heading.
        if (!count) continue;
        auto* heading = new QTreeWidgetItem(tblMarks_);
        heading->setText(0, QStringLiteral("%1 (%2)")
                                .arg(QString::fromLatin1(compareKindCaption(kind)))
                                .arg(count));
        // Keeps the kind with the heading, so that it can be told without reading the caption,
        // which also holds the count.
        heading->setData(0, Qt::UserRole, static_cast<int>(kind));
        // Takes effect because the item is already in the tree; on an item outside a tree this
        // call does nothing.
        heading->setFirstColumnSpanned(true);
        heading->setFont(0, designFont(8.25, true));
        // Enabled but not selectable: a heading can be folded, but not picked like a row.
        heading->setFlags(Qt::ItemIsEnabled);
        for (const CompareRow& row : comparison_.rows) {
            if (row.kind != kind) continue;
            auto* item = new QTreeWidgetItem(heading);
            item->setText(0, toQString(row.title));
            for (size_t i = 0; i < row.cells.size(); ++i) {
                const QString text = toQString(row.cells[i].text());
                item->setText(static_cast<int>(i) + 1, text);
                // The tooltip repeats the text, for cells too narrow to show it in full.
                item->setToolTip(static_cast<int>(i) + 1, text);
            }
        }
        // What all share folds away; what tells them apart and differs stays open.
        heading->setExpanded(kind != CompareKind::Same);
    }
}

// The old player is stopped and cut off from this window, or its finished signal would still move
// the queue on. It is not deleted here. The new player must not be null.
void CompareWindow::setPlayer(RecordingPlayer* player) {
    if (player_) {
        player_->stop();
        disconnect(player_, nullptr, this, nullptr);
    }
    player_ = player;
    // Queued: the next song starts after the sound effect has finished its own signal, and a
    // Stop pressed in between wins (nothing is playing any more, so nothing follows).
    connect(
        player_, &RecordingPlayer::finished, this,
        [this](bool) {
            if (playing_ >= 0) playNext();
        },
        Qt::QueuedConnection);
}

// Whatever is playing stops first, so a column that does not exist just brings silence. A single
// song goes through the queue like the rest, and nothing follows it.
void CompareWindow::playColumn(int column) {
    stopPlaying();
    if (column < 0 || static_cast<size_t>(column) >= comparison_.columns.size()) return;
    queue_ = {column};
    playNext();
}

void CompareWindow::playAll() {
    stopPlaying();
    // Columns without a recording are passed over: if columns 0 and 2 of three have one, the queue
    // is {0, 2}.
    for (size_t c = 0; c < comparison_.columns.size(); ++c)
        if (comparison_.columns[c].view.hasRecording) queue_.push_back(static_cast<int>(c));
    playNext();
}

// Takes columns off the queue until one starts to play. The finished signal calls it again, so a
// run of songs needs no other control.
void CompareWindow::playNext() {
    // Cleared first, so that it stays -1 if the queue runs out without a song starting.
    playing_ = -1;
    while (!queue_.empty()) {
        const int c = queue_.front();
        queue_.erase(queue_.begin());
        const SpeciesView& view = comparison_.columns[static_cast<size_t>(c)].view;
        // A column can be queued without a song to play, since playColumn() does not look at the
        // recording.
        if (!view.hasRecording || view.recordingPath.empty()) continue;
        FileError error;
        if (player_->play(fromFilePath(view.recordingPath), &error)) {
            playing_ = c;
            break;
        }
        // A path in the error means that this one file failed, so it is reported and the next is
        // tried. An empty path means that the sound output itself is missing, and the rest of the
        // queue is given up.
        if (!error.path.empty()) {
            showFileError(this, error, "songs");
            continue;
        }
        // No sound on this machine: the others cannot play either.
        queue_.clear();
        lblPlaying_->setText(QStringLiteral("This computer has no sound output."));
        markPlaying();
        updatePlayButtons();
        return;
    }
    // At the end of the queue playing_ is -1, and the line is emptied.
    lblPlaying_->setText(
        playing_ >= 0 ? QStringLiteral("Playing: ") +
                            toQString(comparison_.columns[static_cast<size_t>(playing_)].view.name)
                      : QString());
    markPlaying();
    updatePlayButtons();
}

// The queue is emptied before the player stops, so nothing is left to follow. The player is told
// to stop in any case, but the label, frames and buttons are touched just when a song was marked
// as playing.
void CompareWindow::stopPlaying() {
    queue_.clear();
    if (player_) player_->stop();
    if (playing_ < 0) return;
    playing_ = -1;
    lblPlaying_->setText(QString());
    markPlaying();
    updatePlayButtons();
}

// The playing column is drawn sunken and the others raised. With playing_ at -1 no index matches,
// so all are raised.
void CompareWindow::markPlaying() {
    for (size_t c = 0; c < columnPanels_.size(); ++c)
        if (auto* frame = qobject_cast<QFrame*>(columnPanels_[c]))
            frame->setFrameShadow(static_cast<int>(c) == playing_ ? QFrame::Sunken
                                                                  : QFrame::Raised);
}

void CompareWindow::updatePlayButtons() {
    const bool anySong = std::any_of(comparison_.columns.begin(), comparison_.columns.end(),
                                     [](const CompareColumn& c) { return c.view.hasRecording; });
    // Play and Stop are never enabled together: one needs silence and the other a song.
    cmdPlayAll_->setEnabled(anySong && playing_ < 0);
    cmdStop_->setEnabled(playing_ >= 0);
}

QString CompareWindow::suggestedPdfPath() {
    // The user's own documents, never the folder the program runs from.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the system names no documents folder.
    if (folder.isEmpty()) folder = QDir::homePath();
    return folder + QStringLiteral("/comparison.pdf");
}

// Returns true once the file is written. A failure is shown to the user here, so the caller need
// not report it again.
bool CompareWindow::exportPdf(const QString& path) {
    // The page is made in memory and written by the one atomic writer: never through a link
    // in the file's place, and a full disk leaves an earlier export whole.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // Writer and painter live just in this block: the PDF is finished and both are gone before
        // its bytes are read below.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageOrientation(QPageLayout::Landscape);
        // Page size, orientation and resolution must be set before width() and height() are read,
        // as those are in device pixels. Letter landscape is 11 by 8.5 in, so 3300 by 2550 at 300
        // to the inch, less the margins.
        writer.setResolution(300);
        writer.setTitle(windowTitle());
        writer.setCreator(QStringLiteral("Featherly"));
        QPainter painter;
        // If painting cannot start, the function leaves before anything is written to the chosen
        // path.
        if (!painter.begin(&writer)) {
            QMessageBox::warning(this, QStringLiteral("Featherly"),
                                 QStringLiteral("%1: cannot be written.").arg(path));
            return false;
        }
        paintComparisonPage(painter, QRectF(0, 0, writer.width(), writer.height()), comparison_,
                            appState().regionName);
        painter.end();
    }
    FileError error;
    if (!writeFileAtomically(toFilePath(path),
                             std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())),
                             &error)) {
        showWriteError(this, path, error);
        return false;
    }
    return true;
}

void CompareWindow::print() {
    // Draws the same page as the PDF export, but into the rectangle the printing code passes in.
    // False reports that painting could not start; the painter ends when it goes out of scope.
    const auto paint = [this](QPagedPaintDevice& printer, const QRectF& page) {
        QPainter painter;
        if (!painter.begin(&printer)) return false;
        paintComparisonPage(painter, page, comparison_, appState().regionName);
        return true;
    };
    const printing::Job job{windowTitle(), true, false};
    // A message appears for a failed job alone; other outcomes pass in silence.
    if (printWithDialog(this, job, paint) == printing::Outcome::Failed)
        QMessageBox::warning(this, QStringLiteral("Featherly"),
                             QStringLiteral("The comparison could not be printed."));
}

}  // namespace featherly
