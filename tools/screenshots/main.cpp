// featherly-screenshots: draws Featherly's main windows on the shipped data set and saves
// them as PNG files, for the README and for looking at a layout without a display.
//   QT_QPA_PLATFORM=offscreen featherly-screenshots PROGRAM_DIR OUT_DIR [SPECIES]
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "browse/alpharanges.h"
#include "browse/ui/alphadialog.h"
#include "browse/ui/bookdialogs.h"
#include "browse/ui/typechooser.h"
#include "compare/ui/comparewindow.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/ui/application.h"
#include "core/ui/windows.h"
#include "fieldmarks/vocabulary.h"
#include "log/ui/logsession.h"
#include "log/ui/sightingdialog.h"
#include "log/ui/sightingswindow.h"
#include "map/paint/mapimage.h"
#include "regions/regionstatus.h"
#include "regions/ui/optionsdialog.h"
#include "regions/ui/regionchoicedialog.h"
#include "search/catalogue.h"
#include "search/ui/searchwindow.h"
#include "shell/ui/about.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/splash.h"
#include "shell/ui/startup.h"

using namespace featherly;

namespace {

// Twelve familiar species whose ranges a birder knows by heart, as one contact sheet of maps.
void saveRangeMapSheet(const QString& dir) {
    // The list has to stay at twelve names as long as the loop bound of 12 and the sheet's 4 rows
    // of 3 columns are written out below; a change here needs a change in both.
    const char* species[] = {
        "Cardinal, Northern",  "Jay, Steller's",    "Wren, Carolina", "Hummingbird, Ruby-throated",
        "Hummingbird, Rufous", "Oriole, Baltimore", "Bunting, Snow",  "Junco, Dark-eyed",
        "Sparrow, Harris's",   "Bunting, Painted",  "Loon, Common",   "Swallow, Barn"};
    FileError error;
    const auto map = readMapFile(dataPath(appState().programDirectory, MapFileName), &error);
    if (!map) {
        qWarning("%s", error.message().c_str());
        return;
    }
    // A state of its own takes the species index, so that loading it here does not touch the
    // shared appState() that the open windows use. Only the program directory is carried over.
    AppState state;
    state.programDirectory = appState().programDirectory;
    loadSpeciesIndex(state, &error);
    constexpr int Width = 420, Columns = 3;
    // This painter is used just to learn the height that belongs to the chosen width, because the
    // sheet must be allocated before the first map is drawn.
    MapPainter sizing(*map);
    const int height = static_cast<int>(sizing.heightForWidth(Width));
    // A gutter of 6 pixels runs between the cells and around the edge: the width is 3 * 420 + 4 *
    // 6 = 1284, and the height is four maps plus 5 * 6 = 30.
    QImage sheet(Columns * Width + (Columns + 1) * 6, 4 * height + 5 * 6, QImage::Format_RGB32);
    sheet.fill(QColor(200, 200, 200));
    QPainter p(&sheet);
    for (int i = 0; i < 12; ++i) {
        const SpeciesId id = speciesByName(state, species[i]);
        SpeciesRange range;
        // The id is tested first, so an unknown name never reaches dataRecord(). A species that is
        // skipped leaves its cell in the grey of the background, and the others keep their places.
        if (!id || !readSpeciesRange(state.programDirectory, id.dataRecord(), range, &error)) {
            qWarning("no range for %s", species[i]);
            continue;
        }
        const QImage one =
            rangeMapImage(*map, range, Width, QString::fromLatin1(englishName(state, id)), i == 0);
        // The cell follows from i alone. For i = 4 the column is 1 and the row is 1, so x is 6 +
        // 426 = 432 and y is 6 + height + 6.
        p.drawImage(QPoint(6 + (i % Columns) * (Width + 6), 6 + (i / Columns) * (height + 6)), one);
    }
    // Ends the drawing before the image is written, so that no painter is still active on it.
    p.end();
    sheet.save(dir + QStringLiteral("/range-maps.png"));
}

// Renders the widget and its children into a pixmap, so nothing has to be visible on a real
// screen. A title bar or a popup list belongs to another widget, which is why callers often pass
// the parent or the popup's window. The directory must exist already, and a picture of the same
// name is replaced.
void save(QWidget* w, const QString& dir, const char* name) {
    w->grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}

// The Sightings window and the log dialog over an example log (a made-up birder's year,
// written to a temporary file, never the user's own log).
void saveSightings(MainWindow& frame, const QString& out) {
    // This is the frame's own session, not a copy, so the change of database path below affects
    // the whole program until the path is changed again at the end.
    LogSession& session = frame.logSession();
    const QString db = QDir::temp().filePath(QStringLiteral("featherly-screenshot-sightings.db"));
    // A file left over from an earlier run would keep its rows, and the examples would then appear
    // twice.
    QFile::remove(db);
    // The path has to be set before the session is asked for its log, so that the examples go to
    // the temporary file.
    session.setDatabasePath(db.toStdString());
    const Taxonomy* taxa = session.taxonomy(nullptr);
    SightingsLog* log = session.log(nullptr);
    if (!taxa || !log) return;
    struct Example {
        const char* code;
        const char* date;
        const char* time;
        const char* region;
        const char* place;
        int count;
        const char* note;
    };
    // The rows differ in what is filled in: the two from 2023 have no time, some have no note, and
    // some have a count of 0. These values are handed to the log as they stand. A code the
    // taxonomy does not know is skipped by the loop.
    const Example examples[] = {
        {"NOCA", "2024-01-06", "09:10", "CA-ON", "Backyard feeder, Guelph", 2,
         "pair at the feeder"},
        {"BCCH", "2024-01-06", "09:10", "CA-ON", "Backyard feeder, Guelph", 5, ""},
        {"DOWO", "2024-01-06", "09:25", "CA-ON", "Backyard feeder, Guelph", 1, "female"},
        {"SNBU", "2024-01-20", "14:00", "CA-ON", "Concession 4 fields", 40, "flock over stubble"},
        {"AMRO", "2024-03-18", "07:05", "CA-ON", "Riverside Park", 3, "first singing"},
        {"RWBL", "2024-03-18", "07:05", "CA-ON", "Riverside Park", 12, ""},
        {"YRWA", "2024-05-04", "06:40", "US-OH", "Magee Marsh boardwalk", 0, "many"},
        {"BLBW", "2024-05-04", "06:55", "US-OH", "Magee Marsh boardwalk", 2, "adult males"},
        {"PROW", "2024-05-04", "07:30", "US-OH", "Magee Marsh boardwalk", 1, ""},
        {"CANG", "2023-10-14", "", "CA-ON", "Guelph Lake", 0, ""},
        {"COLO", "2023-10-14", "", "CA-ON", "Guelph Lake", 2, "winter plumage"},
    };
    for (const Example& e : examples) {
        const Taxon* t = taxa->byCode(e.code);
        if (!t) continue;
        Sighting s;
        // The code and both names are taken from the taxonomy entry, so the table above needs to
        // hold only the code.
        s.code = t->code;
        s.scientificName = t->scientificName;
        s.englishName = t->englishName;
        s.date = e.date;
        s.time = e.time;
        s.region = e.region;
        s.place = e.place;
        s.count = e.count;
        s.note = e.note;
        log->add(s, nullptr);
    }
    // The rows were added to the log directly, so the session is told once, after the last of them
    // and before the window is opened on it.
    session.notifyChanged();
    SightingsWindow* window = SightingsWindow::showWindow(frame.context(), session);
    // Inside the frame a window sits in a subwindow that carries its title bar and its size. Where
    // there is such a parent it is the one to resize, grab and close; otherwise the window itself
    // is.
    QWidget* outer = window->parentWidget() ? window->parentWidget() : window;
    outer->resize(780, 420);
    // The program never enters an event loop of its own, so pending resize, layout and paint
    // events are delivered by hand before the picture is taken.
    QApplication::processEvents();
    save(outer, out, "sightings-window");
    window->findChild<QTabWidget*>(QStringLiteral("tabs"))->setCurrentIndex(1);
    QApplication::processEvents();
    save(outer, out, "sightings-life-list");
    outer->close();

    SightingDialog dialog(*taxa, &frame);
    dialog.prepareNew(taxa->byCode("NOCA"), 1, "Songbird Field Marks: Body Color: Red; Crest: Yes");
    // Shown with show() and not exec(), which would wait here for the user to close the dialog.
    dialog.show();
    QApplication::processEvents();
    save(&dialog, out, "log-dialog");
    dialog.close();
    // The session is moved off the temporary file before the file is deleted, since some systems,
    // Windows among them, refuse to remove a file that is still open.
    session.setDatabasePath({});
    QFile::remove(db);
}

// Finds a list by its object name and picks the entry with exactly this text, including case and
// spaces. The change goes through the combo box's usual signals, as a user's choice would. If no
// entry matches, findText gives -1 and the box is left with nothing selected; if there is no such
// box, the result is null and the caller must check before using it.
QComboBox* chooseEntry(QWidget* window, const char* list, const char* entry) {
    auto* box = window->findChild<QComboBox*>(QString::fromLatin1(list));
    if (box) box->setCurrentIndex(box->findText(QString::fromLatin1(entry)));
    return box;
}

void saveBestMatches(QApplication& app, WindowContext& context, const QString& out);

// The live counts of the songbird window in Ontario after two choices, one list opened, the
// result list of a gull search that found only a few, with its close matches, and then the
// Best matches of a songbird search.
void saveNoDeadEnds(QApplication& app, WindowContext& context, const QString& out) {
    AppState& state = appState();
    // The region's status is loaded before the code, name and caption are changed, so when loading
    // fails the function leaves these three as they were. All three have to be changed together,
    // or the windows would name one region and use another.
    if (!loadRegionStatus(state, 6, nullptr)) return;
    state.regionCode = 6;
    state.regionName = "Ontario";
    context.search->setRegionCaption(QStringLiteral("Ontario"));
    context.groupWindows().showGroupWindow(searchtype::Songbird);
    // The window is asked for again after it was shown, and null means that it did not open; its
    // pictures are then skipped and the rest goes on.
    if (auto* w = context.groupWindows().groupWindow(searchtype::Songbird)) {
        chooseEntry(w, "cmbMark(6)", "Yellow");
        if (auto* bars = w->findChild<QCheckBox*>(QStringLiteral("chkYesMark(11)")))
            bars->setChecked(true);
        app.processEvents();
        save(w->parentWidget() ? w->parentWidget() : w, out, "live-counts");
        if (QComboBox* crown = chooseEntry(w, "cmbMark(11)", "")) {
            // The opened list is a top-level window of its own and would not appear in a picture
            // of the combo box, so the picture is taken of the window that holds the list's view.
            // It is hidden again before the group window that owns it is unloaded.
            crown->showPopup();
            app.processEvents();
            save(crown->view()->window(), out, "live-counts-list");
            crown->hidePopup();
        }
        context.groupWindows().unloadGroupWindow(searchtype::Songbird);
    }
    context.groupWindows().showGroupWindow(searchtype::Gull);
    if (auto* w = context.groupWindows().groupWindow(searchtype::Gull)) {
        // No type chooser is used here, so the search type and, further down, its caption are set
        // by hand before the search is pressed.
        state.currentSearchType = searchtype::Gull;
        chooseEntry(w, "cmbSize", "Small ( < 14 in)");
        chooseEntry(w, "cmbBill", "Orange-red");
        context.search->setSearchTypeCaption(QStringLiteral("Gull-Like Birds"));
        context.search->pressSearch();
        // The first close match chosen, shown like any species.
        auto* results =
            context.search->widget()->findChild<QListWidget*>(QStringLiteral("lstMain"));
        // Rows from entryCount() on come after the exact matches, and some of them cannot be
        // selected. With 3 exact matches and an unselectable row 3, for example, row 4 is the one
        // chosen. When the list is missing or has no such row, the selection stays as it is.
        for (int row = 0; results && row < results->count(); ++row)
            if (results->item(row)->flags() & Qt::ItemIsSelectable &&
                row >= context.search->entryCount()) {
                results->setCurrentRow(row);
                break;
            }
        app.processEvents();
        QWidget* search = context.search->widget();
        save(search->parentWidget() ? search->parentWidget() : search, out, "close-matches");
        context.groupWindows().unloadGroupWindow(searchtype::Gull);
    }
    // This comes last because it relies on the region set above and opens the songbird window
    // afresh, after the earlier one was unloaded with its choices.
    saveBestMatches(app, context, out);
}

// Best matches: a songbird search in Ontario with streaks below, a chest spot and the family
// guessed wrong (a sparrow taken for a finch), which the exact list cannot answer; the tab
// turned to the ranking and the Song Sparrow chosen. Ontario is the region already.
void saveBestMatches(QApplication& app, WindowContext& context, const QString& out) {
    AppState& state = appState();
    context.groupWindows().showGroupWindow(searchtype::Songbird);
    if (auto* w = context.groupWindows().groupWindow(searchtype::Songbird)) {
        state.currentSearchType = searchtype::Songbird;
        // Marks whose check box is not found are passed over, so the search still runs with those
        // that are there.
        for (const char* mark : {"chkYesMark(14)", "chkYesMark(9)"})
            if (auto* box = w->findChild<QCheckBox*>(QString::fromLatin1(mark)))
                box->setChecked(true);
        chooseEntry(w, "cmbFam", "Finches");
        context.search->setSearchTypeCaption(QStringLiteral("Songbirds"));
        context.search->pressSearch();
        QWidget* search = context.search->widget();
        auto* tabs = search->findChild<QTabBar*>(QStringLiteral("tabList"));
        auto* best = search->findChild<QListWidget*>(QStringLiteral("lstBest"));
        if (tabs && best) {
            tabs->setCurrentIndex(1);
            // The match is on the beginning of the row, so any text that follows the name in the
            // ranking does not prevent it.
            const auto song = best->findItems(QStringLiteral("Sparrow, Song"), Qt::MatchStartsWith);
            if (!song.isEmpty()) best->setCurrentItem(song.first());
        }
        app.processEvents();
        save(search->parentWidget() ? search->parentWidget() : search, out, "best-matches");
        // The search window outlives this function, so its tab is turned back to the first one;
        // the group window, by contrast, is unloaded with its choices.
        if (tabs) tabs->setCurrentIndex(0);
        context.groupWindows().unloadGroupWindow(searchtype::Songbird);
    }
}

// Look-alikes side by side: the Sharp-shinned and Cooper's Hawks in Ontario, chosen in the
// result list with Ctrl+click, and the Compare window over the search window.
void saveComparison(QApplication& app, MainWindow& frame, const QString& out) {
    AppState& state = appState();
    WindowContext& context = frame.context();
    if (!loadRegionStatus(state, 6, nullptr)) return;
    // The region is not put back afterwards: whatever main draws after this call, the group
    // windows included, is drawn with Ontario as the region.
    state.regionCode = 6;
    state.regionName = "Ontario";
    context.search->setRegionCaption(QStringLiteral("Ontario"));
    // The cast is not checked at run time. It needs context.search to be a real SearchWindow,
    // because setEntries and findChild are called on it directly.
    auto* search = static_cast<SearchWindow*>(context.search);
    auto* list = search->findChild<QListWidget*>(QStringLiteral("lstMain"));
    // The match count is set separately from the entries, so the 3 below has to change with this
    // list.
    search->setEntries({speciesByName(state, "Hawk, Sharp-shinned"),
                        speciesByName(state, "Hawk, Cooper's"),
                        speciesByName(state, "Goshawk, American")});
    search->setMatchCount(3);
    search->setSearchTypeCaption(QStringLiteral("Alphabetical"));
    list->setCurrentRow(0);
    // The first call selects row 0; the Select flag then adds row 1 without clearing it, so both
    // hawks are selected and the goshawk in row 2 is not. Without the flag the second call would
    // replace the first choice.
    list->setCurrentRow(1, QItemSelectionModel::Select);
    app.processEvents();
    save(search->parentWidget() ? search->parentWidget() : search, out, "compare-list");
    // Makes room for the 820 by 720 comparison window placed at the top left corner. The usual
    // size is restored at the end of the function, for the pictures that follow.
    frame.resize(1280, 900);
    CompareWindow* window = frame.comparisons().open(
        {speciesByName(state, "Sharp-shinned Hawk"), speciesByName(state, "Cooper's Hawk")});
    if (auto* sub = window->parentWidget()) {
        sub->resize(820, 720);
        sub->move(0, 0);
    }
    app.processEvents();
    save(window->parentWidget() ? window->parentWidget() : window, out, "compare");
    // The same window is given three terns in place of the two hawks, so the second picture also
    // shows it after a change of species.
    window->setSpecies({speciesByName(state, "Common Tern"), speciesByName(state, "Arctic Tern"),
                        speciesByName(state, "Forster's Tern")});
    app.processEvents();
    save(window->parentWidget() ? window->parentWidget() : window, out, "compare-terns");
    // Unlike the pictures, the PDF has a fixed path and does not go to the output directory.
    window->exportPdf(QStringLiteral("/tmp/featherly-compare-terns.pdf"));
    // Closes the subwindow when there is one, since closing only the inner window would not
    // address the frame around it.
    window->parentWidget() ? window->parentWidget()->close() : window->close();
    frame.resize(1000, 720);
}

}  // namespace

// Runs straight through from the splash window to the last group window and returns without
// starting the application's event loop. Both directories are required, and without them the exit
// code is 2. A further argument after the species, whatever its text, turns on the pictures of the
// field-mark windows.
int main(int argc, char** argv) {
    // Qt takes the options it knows, such as -platform, out of argc and argv here, so the check
    // and the indexes below see only the program's own arguments.
    QApplication app(argc, argv);
    prepareApplication();
    if (argc < 3) return 2;
    // Set before any window is created, because the data files are looked up from this directory.
    appState().programDirectory = argv[1];
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    const QString species =
        argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("Cardinal, Northern");

    // A message box about a missing file would wait for a click that never comes.
    QTimer closer;
    // The timer also fires inside the nested event loop of a modal box, so a box that blocks the
    // code below is closed within about 200 milliseconds and the run goes on. The title of the box
    // goes to the log as the trace of what happened.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            qWarning("closing a message: %s", qPrintable(modal->windowTitle()));
            modal->close();
        }
    });
    closer.start(200);

    // Declared before the frame, which uses it, so that it is destroyed after the frame.
    LogSession log;

    MainWindow frame(log);
    frame.resize(1000, 720);
    frame.show();
    SplashWindow splash;
    splash.show();
    save(&splash, out, "splash");
    splash.close();
    openWorkWindows(frame);
    WindowContext& context = frame.context();
    auto* search = static_cast<SearchWindow*>(context.search);
    auto* list = search->findChild<QListWidget*>(QStringLiteral("lstMain"));
    // Show the species' alphabetical range, as a birder browsing the index would.
    for (int r = 0; r < AlphaRangeCount; ++r) {
        const auto names = loadAlphaRange(appState().programDirectory, r, nullptr);
        std::vector<SpeciesId> entries;
        bool here = false;
        // Position n in a range stands for record firstRecord + n: in a range that begins at
        // record 100, the third name is record 102. The loop does not stop when the species is
        // found, because the window needs the entries of the whole range.
        for (size_t n = 0; n < names.size(); ++n) {
            entries.push_back(
                speciesAt(appState(),
                          alphaRanges()[static_cast<size_t>(r)].firstRecord + static_cast<int>(n)));
            here |= QString::fromLatin1(names[n].data(), static_cast<qsizetype>(names[n].size()))
                        .startsWith(species);
        }
        // Only the first range that holds the species is shown. If none does, the list keeps what
        // it had and the pictures are taken all the same.
        if (here) {
            search->setEntries(entries);
            search->setMatchCount(search->entryCount());
            search->setSearchTypeCaption(QStringLiteral("Alphabetical"));
            break;
        }
    }
    const auto found = list->findItems(species, Qt::MatchStartsWith);
    if (!found.isEmpty()) {
        list->setCurrentItem(found.first());
        list->scrollToItem(found.first());
    }
    app.processEvents();
    save(&frame, out, "frame");
    save(search->parentWidget() ? search->parentWidget() : search, out, "search-window");
    search->optData_Click(1);
    save(search->parentWidget() ? search->parentWidget() : search, out, "search-window-data");
    if (auto* mapOption = search->findChild<QRadioButton*>(QStringLiteral("optData2"))) {
        // The map's panel at its full width, as on a screen 1280 pixels wide.
        frame.resize(1280, 720);
        // The resize has to reach the panel before the map is asked for, and the click has to be
        // worked off before the picture is taken, hence one round of events on either side of it.
        app.processEvents();
        mapOption->click();
        app.processEvents();
        save(search->parentWidget() ? search->parentWidget() : search, out, "search-window-map");
    }
    // Returns to the first data option and then to the usual frame size, so that the later
    // pictures do not inherit the wide map view.
    if (auto* abundance = search->findChild<QRadioButton*>(QStringLiteral("optData0")))
        abundance->click();
    frame.resize(1000, 720);

    saveRangeMapSheet(out);

    // This chooser and the dialogs after it are shown without exec(), so none of them holds up the
    // run. They are local objects and stay alive until main returns.
    TypeChooser chooser(context);
    chooser.show();
    save(&chooser, out, "chooser");
    AlphaDialog alpha(context);
    alpha.show();
    save(&alpha, out, "alphabetical");
    ProvinceDialog provinces(context, appState());
    provinces.show();
    save(&provinces, out, "provinces");
    StateDialog states(context, appState());
    states.show();
    save(&states, out, "states");
    OptionsDialog options(appState());
    options.show();
    save(&options, out, "options");
    BookDialog book(appState());
    book.show();
    save(&book, out, "book");
    PageDialog page;
    page.show();
    save(&page, out, "pages");
    HelpViewer help;
    help.showTopic(250);
    save(&help, out, "help");
    QDialog* about = createAboutDialog(nullptr);
    about->show();
    save(about, out, "about");
    about->close();
    QDialog* credits = createCreditsDialog(nullptr);
    credits->show();
    save(credits, out, "credits");
    credits->close();
    saveSightings(frame, out);
    saveComparison(app, frame, out);

    // Field-mark windows of groups whose file is missing would stop at a message box.
    for (int t = 2; t <= 14 && argc > 4; ++t) {
        context.groupWindows().showGroupWindow(t);
        if (QWidget* w = context.groupWindows().groupWindow(t)) {
            app.processEvents();
            // With its title bar, as the frame shows it.
            save(w->parentWidget() ? w->parentWidget() : w, out,
                 qPrintable(QStringLiteral("group-%1").arg(t)));
        }
        // Each window is unloaded before the next one is shown, so that they do not pile up in the
        // frame.
        context.groupWindows().unloadGroupWindow(t);
    }
    if (argc > 4) saveNoDeadEnds(app, context, out);
    return 0;
}
