/*
 * Fills and refreshes the Targets window and keeps its table, count line and range map in step
 * with the log. A change of list, season or group, and the session's changed signal, all run
 * reload(), which works out the targets again from the application state, the taxonomy and the
 * logged species, refills the tree and then draws the map of the current row. Printing and the PDF
 * take a separate path: they build a checklist afresh from the chosen list alone, so the season
 * and group choices do not affect them.
 */
#include "learn/ui/targetswindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <optional>
#include <set>

#include "core/paths.h"
#include "core/state.h"
#include "core/ui/filepath.h"
#include "core/ui/helpcontexts.h"
#include "core/ui/printing.h"
#include "core/ui/widgets.h"
#include "core/ui/windows.h"
#include "fieldmarks/groups.h"
#include "learn/checklist.h"
#include "learn/paint/checklistpages.h"
#include "log/ui/logsession.h"
#include "map/paint/mappainter.h"
#include "map/rangelook.h"
#include "map/regionmap.h"
#include "regions/regiontable.h"
#include "search/rankedmatches.h"

namespace featherly {

namespace {

// Column 0 of each row keeps the species' record number under this role; the map and the
// activation handler find the species through it and not through the text.
constexpr int SpeciesRole = Qt::UserRole + 1;

// The data set's texts are decoded as Latin-1, one byte to a character, so a byte above 0x7F is an
// accented letter or sign and no input can fail to decode.
QString fromStored(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Keeps one window per context. An open one is reloaded as well as raised, because no signal
// connected here tells it of a change of region. The name looked up must be the one the
// constructor registers.
TargetsWindow* TargetsWindow::showWindow(WindowContext& context, LogSession& session) {
    if (auto* openWindow = qobject_cast<TargetsWindow*>(context.openWindow("frmTargets"))) {
        bringToFront(openWindow);
        openWindow->reload();
        return openWindow;
    }
    auto* window = new TargetsWindow(context, session);
    showPlacedChildWindow(context, window, 900, 520);
    return window;
}

TargetsWindow::TargetsWindow(WindowContext& context, LogSession& session, QWidget* parent)
    : QWidget(parent), context_(context), session_(session) {
    setObjectName(QStringLiteral("frmTargets"));
    setWindowTitle(QStringLiteral("Targets"));
    setProperty("helpContext", help::Targets);
    // Closing frees the window, so the pointer showWindow() returns is good only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    context.setOpenWindow("frmTargets", this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* choices = new QHBoxLayout;
    auto* listLabel = new QLabel(QStringLiteral("Not on the &list:"), this);
    listChoice_ = new QComboBox(this);
    listChoice_->setObjectName(QStringLiteral("cboList"));
    // The item data, not the position in the box, says which list is meant: chosenList() casts it
    // back to TargetList.
    listChoice_->addItem(QStringLiteral("Life list"), int(TargetList::Life));
    listChoice_->addItem(QStringLiteral("Year list"), int(TargetList::Year));
    listChoice_->addItem(QStringLiteral("Region list"), int(TargetList::Region));
    listLabel->setBuddy(listChoice_);
    // The boxes start from the program's options; from then on reload() reads the boxes
    // themselves, and toggling them does not write to the options.
    const SeasonSet seasons = optionSeasons(appState());
    summer_ = new QCheckBox(QStringLiteral("&Summer"), this);
    migration_ = new QCheckBox(QStringLiteral("&Migration"), this);
    winter_ = new QCheckBox(QStringLiteral("&Winter"), this);
    summer_->setObjectName(QStringLiteral("chkSummer"));
    migration_->setObjectName(QStringLiteral("chkMigration"));
    winter_->setObjectName(QStringLiteral("chkWinter"));
    summer_->setChecked(seasons.summer);
    migration_->setChecked(seasons.migrating);
    winter_->setChecked(seasons.winter);
    auto* groupLabel = new QLabel(QStringLiteral("&Group:"), this);
    group_ = new QComboBox(this);
    group_->setObjectName(QStringLiteral("cboGroup"));
    // The value 0 means no group filter: reload() then skips the lookup of the group's species.
    group_->addItem(QStringLiteral("All groups"), 0);
    for (const GroupInfo& g : groups())
        group_->addItem(QString::fromLatin1(g.listText), g.searchType);
    groupLabel->setBuddy(group_);
    choices->addWidget(listLabel);
    choices->addWidget(listChoice_);
    choices->addSpacing(12);
    choices->addWidget(summer_);
    choices->addWidget(migration_);
    choices->addWidget(winter_);
    choices->addSpacing(12);
    choices->addWidget(groupLabel);
    choices->addWidget(group_);
    choices->addStretch(1);
    layout->addLayout(choices);

    auto* body = new QHBoxLayout;
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("lstTargets"));
    list_->setRootIsDecorated(false);
    list_->setAlternatingRowColors(true);
    list_->setHeaderLabels(
        {QStringLiteral("Species"), QStringLiteral("Status"), QStringLiteral("Family")});
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(false);
    body->addWidget(list_, 5);
    map_ = new QLabel(this);
    map_->setObjectName(QStringLiteral("imgMap"));
    map_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    map_->setMinimumWidth(300);
    body->addWidget(map_, 3);
    layout->addLayout(body, 1);

    auto* bar = new QHBoxLayout;
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("lblCount"));
    auto* print = new QPushButton(QStringLiteral("&Print\u2026"), this);
    print->setObjectName(QStringLiteral("cmdPrint"));
    auto* pdf = new QPushButton(QStringLiteral("&Export PDF\u2026"), this);
    pdf->setObjectName(QStringLiteral("cmdPdf"));
    bar->addWidget(count_, 1);
    bar->addWidget(print);
    bar->addWidget(pdf);
    layout->addLayout(bar);

    // Connected only after the boxes are filled and ticked, as filling them emits these same
    // signals and would run reload() on a half-built window. The call at the end of the
    // constructor does the first fill.
    connect(listChoice_, &QComboBox::currentIndexChanged, this, &TargetsWindow::reload);
    connect(group_, &QComboBox::currentIndexChanged, this, &TargetsWindow::reload);
    for (QCheckBox* box : {summer_, migration_, winter_})
        connect(box, &QCheckBox::toggled, this, &TargetsWindow::reload);
    connect(list_, &QTreeWidget::currentItemChanged, this, &TargetsWindow::showMap);
    // The search window is looked up at each activation and may be null; then, or when the row
    // holds no valid species, nothing happens.
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const SpeciesId species(item->data(0, SpeciesRole).toInt());
        if (SearchDisplay* search = context_.search; search && species) {
            search->displaySpecies(species);
            search->activate();
        }
    });
    connect(print, &QPushButton::clicked, this, &TargetsWindow::print);
    connect(pdf, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Export the checklist"),
            QStringLiteral("%1 checklist.pdf").arg(fromStored(appState().regionName)),
            QStringLiteral("PDF files (*.pdf)"));
        // A cancelled dialog returns an empty path, and nothing is written.
        if (!path.isEmpty()) exportPdf(path);
    });
    connect(&session_, &LogSession::changed, this, &TargetsWindow::reload);
    reload();
}

TargetList TargetsWindow::chosenList() const {
    return static_cast<TargetList>(listChoice_->currentData().toInt());
}

// Without a log or a taxonomy, or when the sightings cannot be read, the result is empty: no
// species counts as seen and the window still fills, without a message. The year is today's, so
// the year list starts anew on 1 January.
SeenSpecies TargetsWindow::seen(TargetList list) {
    SightingsLog* log = session_.log(nullptr);
    const Taxonomy* taxonomy = session_.taxonomy(nullptr);
    if (!log || !taxonomy) return {};
    FileError error;
    const auto sightings = log->list({}, &error);
    if (!sightings) return {};
    return seenSpecies(*sightings, *taxonomy, list, QDate::currentDate().year(),
                       appState().regionCode);
}

void TargetsWindow::reload() {
    // Qt keeps override cursors on a stack, so each set needs its restore; a return added between
    // here and the end of the method must restore it too.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const AppState& state = appState();
    const SeasonSet seasons{summer_->isChecked(), migration_->isChecked(), winter_->isChecked()};
    const Taxonomy* taxonomy = session_.taxonomy(nullptr);
    // No group leaves this unset, and targetsOf() gets a null pointer. A group whose species
    // cannot be read becomes an empty set instead, so that the failure is not taken for "All
    // groups".
    std::optional<std::set<SpeciesId>> members;
    if (const int type = group_->currentData().toInt()) {
        FileError error;
        members = groupSpecies(state, type, &error);
        if (!members) members = std::set<SpeciesId>{};
    }
    targets_ = targetsOf(state, taxonomy ? *taxonomy : Taxonomy{}, seasons, seen(chosenList()),
                         members ? &*members : nullptr);
    list_->clear();
    // The rows are added in the order of targets_ and the tree does not sort, so row i shows
    // targets_[i].
    for (const Target& t : targets_) {
        QString status;
        // Empty lines are dropped and the others joined, so "Common", "" and "Breeds" give
        // "Common; Breeds". simplified() folds line breaks and runs of spaces within a line.
        for (const std::string& line : t.status)
            if (!line.empty())
                status += (status.isEmpty() ? QString() : QStringLiteral("; ")) +
                          fromStored(line).simplified();
        auto* item = new QTreeWidgetItem(list_, {fromStored(t.name), status, fromStored(t.family)});
        item->setData(0, SpeciesRole, t.species.dataRecord());
        item->setToolTip(1, status);
    }
    // The two texts go into one arg() call, which replaces both markers in a single pass; in two
    // calls, a region name holding a percent sign and a digit could be taken for a marker. With no
    // season ticked the line asks for one instead of showing a count.
    count_->setText(seasons.empty() ? QStringLiteral("Choose a season.")
                                    : QStringLiteral("%1 species in %2 not on the %3.")
                                          .arg(targets_.size())
                                          .arg(fromStored(state.regionName),
                                               listChoice_->currentText().toLower()));
    if (list_->topLevelItemCount()) list_->setCurrentItem(list_->topLevelItem(0));
    // Needed when the tree is empty: no row becomes current then, and this call takes the old map
    // away.
    showMap();
    QApplication::restoreOverrideCursor();
}

void TargetsWindow::showMap() {
    const QTreeWidgetItem* item = list_->currentItem();
    map_->clear();
    if (!item) return;
    const std::string& dir = appState().programDirectory;
    FileError error;
    // The map is read once and shared by every Targets window until the program ends. A failed
    // read leaves it unset, so the next row shown tries again.
    static std::optional<RegionMap> map;
    if (!map) map = readMapFile(dataPath(dir, MapFileName), &error);
    SpeciesRange range;
    // The range is read only when the map is there, so the error holds the reason of the step that
    // failed, and the label shows that text in place of a picture.
    if (!map || !readSpeciesRange(dir, item->data(0, SpeciesRole).toInt(), range, &error)) {
        map_->setText(QString::fromStdString(error.message()));
        return;
    }
    MapPainter painter(*map);
    // The constructor draws the first map before the label has been laid out, so its width cannot
    // be relied on yet; 300 is also the label's minimum width.
    const int width = std::max(300, map_->width());
    const int height = static_cast<int>(std::ceil(painter.heightForWidth(width)));
    QImage image(width, height, QImage::Format_RGB32);
    painter.setArea(QRectF(0, 0, width, height));
    {
        // The painter must be finished before the image is converted, hence the inner block.
        QPainter p(&image);
        MapPaintOptions options;
        options.title = item->text(0);
        // A region code outside the map's own regions is passed as -1, so the painter is not given
        // an index beyond them.
        options.currentRegion = appState().regionCode < MapRegionCount ? appState().regionCode : -1;
        painter.paint(p, range, options);
    }
    map_->setPixmap(QPixmap::fromImage(image));
}

namespace {

// Completes the checklist's title: the year list is named by today's year, as in "the 2025 list",
// and the region list by its region, as in "the Ontario list", provided the region table knows the
// code.
ChecklistTitle titleFor(const AppState& state, TargetList list) {
    const QString region = QString::fromLatin1(state.regionName.c_str());
    QString name = QStringLiteral("the life list");
    if (list == TargetList::Year)
        name = QStringLiteral("the %1 list").arg(QDate::currentDate().year());
    if (list == TargetList::Region && findRegion(state.regionCode))
        name = QStringLiteral("the %1 list").arg(region);
    return {region, name};
}

}  // namespace

// Reads the log anew at each call, so a print or PDF shows the sightings as they stand at that
// moment.
Checklist TargetsWindow::currentChecklist() {
    const Taxonomy* taxonomy = session_.taxonomy(nullptr);
    return checklistOf(appState(), taxonomy ? *taxonomy : Taxonomy{}, seen(chosenList()));
}

bool TargetsWindow::exportPdf(const QString& path) {
    const Checklist checklist = currentChecklist();
    int pages = 0;
    FileError error;
    if (!writeChecklistPdf(toFilePath(path), checklist, titleFor(appState(), chosenList()), &pages,
                           &error)) {
        showWriteError(this, path, error);
        return false;
    }
    return true;
}

void TargetsWindow::print() {
    // Runs when the job is painted, so the checklist is built then and not when the dialog opens.
    // A result of 0 from paintChecklist() is reported as a failure.
    const auto paint = [this](QPagedPaintDevice& printer, const QRectF&) {
        return paintChecklist(printer, currentChecklist(), titleFor(appState(), chosenList())) != 0;
    };
    const printing::Job job{QStringLiteral("Checklist"), false, true};
    if (printWithDialog(this, job, paint) == printing::Outcome::Failed)
        QMessageBox::warning(this, QStringLiteral("Featherly"),
                             QStringLiteral("The checklist could not be printed."));
}

void addTargetsCommand(QMenu* sightings, WindowContext& context, LogSession& session) {
    QAction* action = sightings->addAction(QStringLiteral("&Targets\u2026"));
    action->setObjectName(QStringLiteral("miTargets"));
    // The handler holds references, so the context and the session must outlive the menu. The menu
    // is the receiver, and its destruction ends the connection.
    QObject::connect(action, &QAction::triggered, sightings,
                     [&context, &session] { TargetsWindow::showWindow(context, session); });
}

}  // namespace featherly
