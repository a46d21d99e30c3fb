/*
 * Shows the sightings log as a filtered table, with life, year and region lists worked out from
 * the same records. reload() reads the log into model_, rebuilds the year and region choices from
 * it, then runs applyFilter() for the table and fillLists() for the three lists. Commands do not
 * touch the model: they change the log through the session, whose changed() signal leads back to
 * reload(). A timer asks the session about changes made by other programs, which arrive by the
 * same signal.
 */
#include "log/ui/sightingswindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ui/helpcontexts.h"
#include "core/ui/look.h"
#include "core/ui/windows.h"
#include "log/lists.h"
#include "log/subnational.h"
#include "log/ui/logcommands.h"
#include "log/ui/logsession.h"
#include "log/ui/regionchoice.h"
#include "log/ui/sightingtable.h"

namespace featherly {

namespace {
// Where the lists keep a species code, on the item's name column, so that a double click can find
// the species without reading it from the text.
constexpr int CodeRole = Qt::UserRole + 1;

}  // namespace

// Keeps to one window: an open one is raised and read afresh, while a new one loads itself in its
// constructor.
SightingsWindow* SightingsWindow::showWindow(WindowContext& context, LogSession& session) {
    if (auto* openWindow = qobject_cast<SightingsWindow*>(context.openWindow("frmSightings"))) {
        bringToFront(openWindow);
        openWindow->reload();
        return openWindow;
    }
    auto* window = new SightingsWindow(context, session);
    showPlacedChildWindow(context, window, 760, 440);
    return window;
}

SightingsWindow::SightingsWindow(WindowContext& context, LogSession& session, QWidget* parent)
    : QWidget(parent), context_(context), session_(session) {
    setObjectName(QStringLiteral("frmSightings"));
    setWindowTitle(QStringLiteral("Sightings"));
    setProperty("helpContext", help::Log);
    setAttribute(Qt::WA_DeleteOnClose);
    // Registers under the same name that showWindow() looks up; with another name a second window
    // would open.
    context.setOpenWindow("frmSightings", this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    readOnly_ = noteLabel(this, "lblReadOnly");
    layout->addWidget(readOnly_);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(tabs_);
    tabs_->addTab(buildLogPage(), QStringLiteral("&Log"));
    // The life list has no chooser, hence the null pointer; the year and region pages get theirs
    // through the pointers passed in.
    tabs_->addTab(buildListPage(QStringLiteral("life"), nullptr, &life_, &lifeCount_),
                  QStringLiteral("L&ife List"));
    tabs_->addTab(buildListPage(QStringLiteral("year"), &yearChooser_, &yearList_, &yearCount_),
                  QStringLiteral("&Year List"));
    tabs_->addTab(
        buildListPage(QStringLiteral("region"), &regionChooser_, &regionList_, &regionCount_),
        QStringLiteral("Re&gion List"));
    // From here on a change to the log refreshes the window, whichever window or menu command made
    // it.
    connect(&session_, &LogSession::changed, this, &SightingsWindow::reload);
    // Another Featherly or featherly-query may write the log meanwhile; a look at the log's
    // change counter costs next to nothing.
    auto* watch = new QTimer(this);
    // The timer is a child of the window, so the polling ends with it. A change made elsewhere
    // shows up within about two seconds.
    watch->setObjectName(QStringLiteral("tmrLogWatch"));
    connect(watch, &QTimer::timeout, this, [this] { session_.checkForChangesElsewhere(); });
    watch->start(2000);
    resize(740, 400);
    // Comes last because it fills widgets of all four pages.
    reload();
}

QWidget* SightingsWindow::buildLogPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* filters = new QHBoxLayout;
    layout->addLayout(filters);
    species_ = new QLineEdit(page);
    species_->setObjectName(QStringLiteral("txtFilterSpecies"));
    species_->setPlaceholderText(QStringLiteral("Species or code"));
    species_->setClearButtonEnabled(true);
    filters->addWidget(species_, 2);
    dates_ = new QCheckBox(QStringLiteral("Fro&m"), page);
    dates_->setObjectName(QStringLiteral("chkDates"));
    from_ = new QDateEdit(QDate(QDate::currentDate().year(), 1, 1), page);
    from_->setObjectName(QStringLiteral("dtFrom"));
    to_ = new QDateEdit(QDate::currentDate(), page);
    to_->setObjectName(QStringLiteral("dtTo"));
    // The dates stay disabled until the box is ticked, which matches applyFilter() ignoring them
    // while it is clear.
    for (QDateEdit* d : {from_, to_}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        d->setEnabled(false);
    }
    filters->addWidget(dates_);
    filters->addWidget(from_);
    filters->addWidget(new QLabel(QStringLiteral("to"), page));
    filters->addWidget(to_);
    region_ = makeRegionChoice(page, QStringLiteral("All regions"));
    region_->setObjectName(QStringLiteral("cmbFilterRegion"));
    filters->addWidget(region_, 1);
    year_ = new QComboBox(page);
    year_->setObjectName(QStringLiteral("cmbFilterYear"));
    filters->addWidget(year_);

    // model_ holds the whole log and filter_ stands between it and the table. Row numbers of the
    // table are therefore those of filter_, and must be mapped before they index
    // model_->sightings().
    model_ = new SightingTableModel(this);
    filter_ = new SightingFilterModel(this);
    filter_->setSourceModel(model_);
    table_ = new QTableView(page);
    table_->setObjectName(QStringLiteral("tblSightings"));
    table_->setModel(filter_);
    table_->setSortingEnabled(true);
    // Newest sightings come first until the user clicks another heading.
    table_->sortByColumn(SightingTableModel::Date, Qt::DescendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);
    layout->addWidget(table_, 1);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    shown_ = new QLabel(page);
    shown_->setObjectName(QStringLiteral("lblShown"));
    buttons->addWidget(shown_, 1);
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, page);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    log_ = button("cmdLogSighting", QStringLiteral("Log &sighting\u2026"));
    checklist_ = button("cmdLogChecklist", QStringLiteral("Log a &checklist\u2026"));
    edit_ = button("cmdEdit", QStringLiteral("Edi&t\u2026"));
    delete_ = button("cmdDelete", QStringLiteral("&Delete"));
    undo_ = button("cmdUndo", QStringLiteral("&Undo delete"));
    QPushButton* spreadsheet =
        button("cmdExportSpreadsheet", QStringLiteral("Export for a s&preadsheet\u2026"));

    // The filter signals are connected once the table, the label and the buttons exist, because
    // applyFilter() uses them all. The year choices are still empty here; reload() fills them with
    // signals blocked.
    connect(species_, &QLineEdit::textChanged, this, &SightingsWindow::applyFilter);
    connect(dates_, &QCheckBox::toggled, this, [this](bool on) {
        from_->setEnabled(on);
        to_->setEnabled(on);
        applyFilter();
    });
    connect(from_, &QDateEdit::dateChanged, this, &SightingsWindow::applyFilter);
    connect(to_, &QDateEdit::dateChanged, this, &SightingsWindow::applyFilter);
    connect(region_, &QComboBox::currentIndexChanged, this, &SightingsWindow::applyFilter);
    connect(year_, &QComboBox::currentIndexChanged, this, &SightingsWindow::applyFilter);
    connect(log_, &QPushButton::clicked, this,
            [this] { logSightingOfDisplayed(context_, session_, this); });
    connect(checklist_, &QPushButton::clicked, this, [this] { logChecklist(session_, this); });
    // An id of 0 means that no row is selected, and then nothing happens.
    connect(edit_, &QPushButton::clicked, this, [this] {
        if (const qlonglong id = currentId()) editSighting(session_, this, id);
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        if (const qlonglong id = currentId()) deleteSighting(session_, this, id);
    });
    connect(undo_, &QPushButton::clicked, this, [this] { undoDelete(session_, this); });
    connect(spreadsheet, &QPushButton::clicked, this,
            [this] { exportForSpreadsheet(session_, this); });
    // A double click on the species name displays that species; on another column it edits the
    // sighting. The index is mapped first, since sorting and filtering can put, say, model row 57
    // at table row 0. Read-only is tested here because a double click does not pass through the
    // Edit button, which would be disabled.
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        const QModelIndex source = filter_->mapToSource(index);
        if (source.column() == SightingTableModel::Species) {
            const Sighting& s = model_->sightings()[static_cast<size_t>(source.row())];
            displayLoggedSpecies(context_, session_, this, s.code, s.scientificName, s.englishName);
        } else if (const qlonglong id = currentId(); id && !session_.readOnly()) {
            editSighting(session_, this, id);
        }
    });
    // Works only while the table itself has the focus, so that Delete in the filter fields still
    // erases text. Going through click() keeps the button's rules: a disabled button ignores it.
    auto* del = new QShortcut(QKeySequence::Delete, table_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, delete_, &QPushButton::click);
    // Undo works from anywhere in the window, and likewise does nothing while its button is
    // disabled.
    auto* undoKey =
        new QShortcut(QKeySequence::Undo, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(undoKey, &QShortcut::activated, undo_, &QPushButton::click);
    // Must follow setModel(), which gives the table a new selection model; a connection to the
    // earlier one would never report the user's choice.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SightingsWindow::updateButtons);
    return page;
}

// Builds one list page and hands its widgets back through the pointers, which are the window's own
// members. `name` becomes part of the object names: "year" gives "cmbyear", "lblyearCount" and
// "lstyear".
QWidget* SightingsWindow::buildListPage(const QString& name, QComboBox** chooser,
                                        QTreeWidget** list, QLabel** count) {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    if (chooser) {
        *chooser = new QComboBox(page);
        (*chooser)->setObjectName(QStringLiteral("cmb") + name);
        top->addWidget(*chooser);
        // A new choice refills all three lists, not just the one on this page. They are computed
        // from the records in memory, so the log is not read again.
        connect(*chooser, &QComboBox::currentIndexChanged, this, &SightingsWindow::fillLists);
    }
    *count = new QLabel(page);
    (*count)->setObjectName(QStringLiteral("lbl") + name + QStringLiteral("Count"));
    QFont bold = (*count)->font();
    bold.setBold(true);
    (*count)->setFont(bold);
    top->addWidget(*count, 1);
    *list = new QTreeWidget(page);
    (*list)->setObjectName(QStringLiteral("lst") + name);
    (*list)->setRootIsDecorated(false);
    (*list)->setAlternatingRowColors(true);
    (*list)->setHeaderLabels({QStringLiteral("#"), QStringLiteral("Species"),
                              QStringLiteral("First seen"), QStringLiteral("Where"),
                              QStringLiteral("Sightings")});
    (*list)->header()->setStretchLastSection(false);
    (*list)->header()->setSectionResizeMode(3, QHeaderView::Stretch);
    layout->addWidget(*list, 1);
    // Passes the stored code and the name as shown; the scientific name is left empty because the
    // item keeps it only as a tool tip.
    connect(*list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        displayLoggedSpecies(context_, session_, this,
                             item->data(1, CodeRole).toString().toStdString(), {},
                             item->text(1).toStdString());
    });
    return page;
}

// Opens the log without a message, as this also runs from signals and at start. If the log cannot
// be opened or read, the window shows no sightings.
void SightingsWindow::reload() {
    SightingsLog* log = session_.log(nullptr);
    std::vector<Sighting> all;
    if (log) {
        FileError error;
        if (auto list = log->list({}, &error)) all = std::move(*list);
    }
    // Comes before the choices are rebuilt, since yearsOf() and regionsOf() read the records back
    // from the model.
    model_->setSightings(std::move(all));
    // Asked after log() above, because the session reports nothing as read-only until the log is
    // open.
    const QString readOnly = session_.readOnlyMessage();
    if (!readOnly.isEmpty())
        readOnly_->setText(readOnly +
                           QStringLiteral(" Its sightings are shown as they are; nothing can be "
                                          "logged, edited or deleted."));
    readOnly_->setVisible(!readOnly.isEmpty());
    // The year choices follow the log; keep what was chosen where it still exists.
    const int keptYear = year_->currentData().toInt();
    const int keptListYear = yearChooser_->currentData().toInt();
    const QString keptRegion = regionChooser_->currentData().toString();
    {
        // Without the blockers, clearing and filling the choices would run applyFilter() and
        // fillLists() again and again on half-filled lists. They end with this block, and both are
        // then called once below.
        const QSignalBlocker a(year_), b(yearChooser_), c(regionChooser_);
        year_->clear();
        year_->addItem(QStringLiteral("All years"), 0);
        yearChooser_->clear();
        for (int y : yearsOf(model_->sightings())) {
            year_->addItem(QString::number(y), y);
            yearChooser_->addItem(QString::number(y), y);
        }
        regionChooser_->clear();
        for (const std::string& r : regionsOf(model_->sightings()))
            regionChooser_->addItem(QString::fromStdString(subnationalName(r)),
                                    QString::fromStdString(r));
        // findData() gives -1 for a choice that is gone, and max() turns that into the first
        // entry. If 2019 was chosen and its last sighting deleted, the filter returns to "All
        // years" and the year list to its first year.
        year_->setCurrentIndex(std::max(0, year_->findData(keptYear)));
        yearChooser_->setCurrentIndex(std::max(0, yearChooser_->findData(keptListYear)));
        regionChooser_->setCurrentIndex(std::max(0, regionChooser_->findData(keptRegion)));
    }
    applyFilter();
    fillLists();
    table_->resizeColumnsToContents();
}

// The life list passes year 0 and no region, which set no limit. An empty chooser would yield the
// same values and so repeat the life list; -1 and "\n" are passed instead, as a year and a region
// that no sighting has.
void SightingsWindow::fillLists() {
    fillList(life_, lifeCount_, QStringLiteral("life list"), 0, {});
    fillList(yearList_, yearCount_, QStringLiteral("year list"),
             yearChooser_->count() ? yearChooser_->currentData().toInt() : -1, {});
    fillList(regionList_, regionCount_, QStringLiteral("region list"), 0,
             regionChooser_->count() ? regionChooser_->currentData().toString().toStdString()
                                     : std::string("\n"));
}

// Picks the records of the year and region, groups them by species and writes a row for each
// group. Without the species names there are no groups, and the count reads 0.
void SightingsWindow::fillList(QTreeWidget* list, QLabel* count, const QString& scope, int year,
                               const std::string& region) {
    list->clear();
    const std::vector<Sighting> chosen = sightingsIn(model_->sightings(), year, region);
    const Taxonomy* taxonomy = session_.taxonomy(nullptr);
    const std::vector<ListEntry> entries =
        taxonomy ? speciesList(chosen, *taxonomy) : std::vector<ListEntry>{};
    // Incremented before use, so the first row is numbered 1.
    int n = 0;
    for (const ListEntry& e : entries) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, QString::number(++n));
        item->setText(1, QString::fromStdString(e.name()));
        // A species missing from the catalogue has no taxon; its code and scientific name then
        // come from its first sighting.
        item->setData(1, CodeRole, QString::fromStdString(e.taxon ? e.taxon->code : e.first.code));
        item->setToolTip(
            1, QString::fromStdString(e.taxon ? e.taxon->scientificName : e.first.scientificName));
        item->setText(2, QString::fromStdString(e.first.date));
        // Joins place and region with a comma only when both are there: "Point Pelee" with CA-ON
        // reads "Point Pelee, Ontario", and without a place just "Ontario".
        QString where = QString::fromStdString(e.first.place);
        if (!e.first.region.empty())
            where += (where.isEmpty() ? QString() : QStringLiteral(", ")) +
                     QString::fromStdString(subnationalName(e.first.region));
        item->setText(3, where);
        item->setText(4, QString::number(e.sightings));
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
    count->setText(entries.size() == 1
                       ? QStringLiteral("1 species on the %1").arg(scope)
                       : QStringLiteral("%1 species on the %2").arg(entries.size()).arg(scope));
    // Column 3, "Where", is left out because the header stretches it over the space that remains.
    for (int c = 0; c < list->columnCount(); ++c)
        if (c != 3) list->resizeColumnToContents(c);
}

// Sends all the criteria to filter_ whenever one changes. Empty dates, an empty region code and
// year 0 stand for no limit, the last two being the data of "All regions" and "All years".
void SightingsWindow::applyFilter() {
    filter_->setSpeciesText(species_->text());
    filter_->setDateRange(dates_->isChecked() ? from_->date().toString(Qt::ISODate) : QString(),
                          dates_->isChecked() ? to_->date().toString(Qt::ISODate) : QString());
    filter_->setRegion(region_->currentData().toString());
    filter_->setYear(year_->currentData().toInt());
    // Counted after the criteria are set, so that the label tells the new state: "340 sightings"
    // unfiltered, or "12 of 340 sightings".
    const int total = model_->rowCount();
    const int shown = filter_->rowCount();
    shown_->setText(shown == total ? QStringLiteral("%1 sightings").arg(total)
                                   : QStringLiteral("%1 of %2 sightings").arg(shown).arg(total));
    // A filter can hide the selected row, after which Edit and Delete have nothing to act on.
    updateButtons();
}

// Sets the buttons by three things: whether the log may be changed, whether a row is selected, and
// whether a deletion can be undone.
void SightingsWindow::updateButtons() {
    // Asking for the log first also opens it, which readOnly() depends on: it answers false for a
    // log not yet open.
    SightingsLog* log = session_.log(nullptr);
    // A log that cannot be opened keeps its commands, which say why when they are used.
    const bool changeable = !session_.readOnly();
    const bool chosen = changeable && currentId() != 0;
    log_->setEnabled(changeable);
    checklist_->setEnabled(changeable);
    edit_->setEnabled(chosen);
    delete_->setEnabled(chosen);
    undo_->setEnabled(changeable && log && log->canUndoRemove());
}

// Returns 0 when no row is selected, so callers can use the id as a condition. The table allows
// one selected row at most, and the id is read through filter_, whose index this is, so no mapping
// is needed.
qlonglong SightingsWindow::currentId() const {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return 0;
    return filter_->data(rows.first(), SightingTableModel::IdRole).toLongLong();
}

}  // namespace featherly
