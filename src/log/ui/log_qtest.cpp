// The sightings log's windows over the shipped data set, with the log and the user's
// directories in a temporary folder.
#include <sqlite3.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStringListModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "core/state.h"
#include "core/ui/windows.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"
#include "log/testlog.h"
#include "log/ui/checklistdialog.h"
#include "log/ui/logcommands.h"
#include "log/ui/logsession.h"
#include "log/ui/regionchoice.h"
#include "log/ui/sightingdialog.h"
#include "log/ui/sightingsmenu.h"
#include "log/ui/sightingswindow.h"
#include "log/ui/sightingtable.h"
#include "log/ui/specieslineedit.h"
#include "search/catalogue.h"
#include "search/ui/resultdelegate.h"
#include "search/ui/searchwindow.h"
#include "testsupport/lockedlog.h"
#include "testsupport/modal.h"

namespace featherly {

namespace {

// Finds a descendant of w by object name and type; findChild searches the whole tree below w, not
// just direct children. A missing name, or one borne by a widget of another type, ends the run
// through qFatal, so callers use the result without a null check.
template <class T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no child %s", name);
    return c;
}

}  // namespace

// Qt Test calls initTestCase once, then wraps init and cleanup around each test slot, and around
// each row of a slot with data. The tests share the members below and the global appState(), so a
// test starts from a log emptied by cleanup but from whatever search state an earlier test left.
class LogWindowsTest : public QObject {
    Q_OBJECT

private:
    // Declared first and so destroyed last: the folder is deleted after the session and the
    // windows that use files in it are gone. The order of the others matters too, as sightings_ is
    // built from context_ and session_ and search_ from context_.
    QTemporaryDir home_;
    LogSession session_;
    WindowContext context_;
    LogSightings sightings_{context_, session_};
    std::unique_ptr<SearchWindow> search_;

    // Dereferences without a check, as count() and taxon() do too. That rests on init having
    // verified that the log and the taxonomy open; a test that makes the log unreadable has to ask
    // session_ itself, as the damaged-log test does.
    SightingsLog& log() { return *session_.log(nullptr); }
    int64_t count() { return *log().count(nullptr); }
    // The code must be in today's taxonomy, since the lookup's result is dereferenced as it comes.
    // Codes of species since gone, such as HORE, are put into a Sighting by hand instead.
    const Taxon& taxon(const char* code) { return *session_.taxonomy(nullptr)->byCode(code); }
    // Takes code and names from the taxonomy, so the sighting agrees with the shipped data. The
    // region is a code such as CA-ON and the date ISO text; id, time, plumage and note keep their
    // defaults, and the id is set when the sighting is read back from the log.
    Sighting sightingOf(const char* code, const char* date, const char* region) {
        Sighting s;
        const Taxon& t = taxon(code);
        s.code = t.code;
        s.scientificName = t.scientificName;
        s.englishName = t.englishName;
        s.date = date;
        s.region = region;
        s.place = "Test place";
        s.count = 1;
        return s;
    }

private slots:
    void initTestCase() {
        // Text made or read through the default QLocale then comes out the same whatever the
        // machine's settings, which the comparisons with fixed strings need.
        QLocale::setDefault(QLocale::c());
        QVERIFY(home_.isValid());
        // Both directories are redirected before init first asks for the default log path, so the
        // run never touches the real user's log or settings.
        qputenv("XDG_DATA_HOME", home_.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toLocal8Bit());
        const QByteArray dir = qgetenv("FEATHERLY_PROGRAM_DIR");
        // A failure here makes Qt Test skip the test slots, since none can work without the
        // shipped species data.
        QVERIFY2(!dir.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        appState().programDirectory = dir.toStdString();
    }

    void init() {
        // The log is first opened under an explicit path and then under the empty one, which
        // stands for the default. The comparison further down shows that both name the same file,
        // so tests can build the path from home_ or leave it to the session. Opening it here also
        // creates data/featherly, which later tests write into.
        session_.setDatabasePath(
            home_.filePath(QStringLiteral("data/featherly/sightings.db")).toStdString());
        QVERIFY(session_.log(nullptr));
        QVERIFY(session_.taxonomy(nullptr));
        session_.setDatabasePath({});
        // The default path is the user's data directory, here the temporary one.
        QCOMPARE(QString::fromStdString(session_.databasePath()),
                 home_.filePath(QStringLiteral("data/featherly/sightings.db")));
        search_ = std::make_unique<SearchWindow>(context_);
        // Fills the result list and marks the species already logged, so it runs after the session
        // has been pointed at the test's log.
        search_->Form_Load();
        search_->show();
        // Set again for each test, because cleanup destroys the window and init makes a new one.
        context_.search = search_.get();
        // Without a Sightings menu in these tests nothing else would register sightings_, and the
        // search window's cmdLog button would have nothing to call.
        context_.provide(&sightings_);
    }

    void cleanup() {
        // The window goes before the log does, so nothing is left on screen that could ask for
        // marks while the files are being removed.
        search_.reset();
        session_.setDatabasePath({});
        // The -wal and -shm files are removed along with the database: SQLite keeps recent changes
        // in the journal, and one left beside a new database could disturb the next test's log.
        QFile::remove(home_.filePath(QStringLiteral("data/featherly/sightings.db")));
        QFile::remove(home_.filePath(QStringLiteral("data/featherly/sightings.db-wal")));
        QFile::remove(home_.filePath(QStringLiteral("data/featherly/sightings.db-shm")));
        // Catches tests that leave windows behind: leftovers pile up from test to test until the
        // count reaches 10. It is a limit and not an exact number, as the widgets alive at this
        // point vary with the test.
        QVERIFY(QApplication::topLevelWidgets().size() < 10);
    }

    void logSightingPreselectsTheDisplayedSpeciesAndTicksIt() {
        auto* list = child<QListWidget>(search_.get(), "lstMain");
        const int speciesNumber = findSpecies(appState(), "Cardinal, Northern");
        QVERIFY(speciesNumber > 0);
        // Two entries, so that the test can tell the logged species from its neighbour: item 0 is
        // the cardinal that gets logged, item 1 the jay that must stay unticked.
        search_->setEntries(
            {speciesAt(appState(), speciesNumber), speciesByName(appState(), "Jay, Blue")});
        list->setCurrentRow(0);
        QVERIFY(child<QToolButton>(search_.get(), "cmdLog")->isEnabled());
        QVERIFY(!list->item(0)->data(ResultRole::Logged).toBool());

        QString species, plumage;
        QDate shownDate;
        // The dialog starts on today: whichever day the clock showed before or after it opened,
        // so that a run across midnight still passes.
        const QDate before = QDate::currentDate();
        // Registered before the click, because the click opens a modal dialog and does not return
        // until that closes; the lambda runs inside the dialog's own event loop. Capturing locals
        // by reference is sound for the same reason: this function is still waiting in click()
        // when they are written.
        testing::whenModal<QWidget>([&](QWidget* dialog) {
            species = child<QLineEdit>(dialog, "txtSpecies")->text();
            plumage = child<QComboBox>(dialog, "cmbPlumage")->currentText();
            shownDate = child<QDateEdit>(dialog, "dtDate")->date();
            child<QLineEdit>(dialog, "txtPlace")->setText(QStringLiteral("Feeder, Guelph"));
            // An x in place of a number means the bird was present but not counted, and is stored
            // as Sighting::Present.
            child<QLineEdit>(dialog, "txtCount")->setText(QStringLiteral("x"));
            // Loose times are padded before they are stored: 7:5 becomes 07:05, which keeps text
            // order and time order the same.
            child<QLineEdit>(dialog, "txtTime")->setText(QStringLiteral("7:5"));
            child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
        });
        child<QToolButton>(search_.get(), "cmdLog")->click();
        const QDate after = QDate::currentDate();
        // Checked out here and not in the lambda, where a failing QVERIFY would return from the
        // lambda alone and let the test run on.
        QVERIFY(shownDate == before || shownDate == after);
        // The button goes through the registry the Sightings menu fills.
        QCOMPARE(species, QStringLiteral("Northern Cardinal (NOCA)"));
        QVERIFY(!plumage.isEmpty());
        QCOMPARE(count(), 1);
        const Sighting s = log().list({}, nullptr)->front();
        QCOMPARE(s.code, std::string("NOCA"));
        QCOMPARE(s.count, Sighting::Present);
        QCOMPARE(s.time, std::string("07:05"));
        QCOMPARE(s.place, std::string("Feeder, Guelph"));
        QCOMPARE(QString::fromStdString(s.plumage), plumage);
        QCOMPARE(s.date, shownDate.toString(Qt::ISODate).toStdString());

        // The tick is data beside the entry; its text stays the index name as stored.
        QTRY_VERIFY(list->item(0)->data(ResultRole::Logged).toBool());
        // Looked at after the wait for item 0. Before the marks are refreshed it would hold
        // whatever the refresh did.
        QVERIFY(!list->item(1)->data(ResultRole::Logged).toBool());
        QCOMPARE(list->item(0)->text(),
                 QString::fromLatin1(speciesName(appState(), speciesNumber).c_str()));
    }

    void aListMarkedBeforeTheLogExistedTicksTheFirstSighting() {
        // A first run: no log yet when the list is filled and marked.
        const QString path = home_.filePath(QStringLiteral("data/featherly/sightings.db"));
        // Pointing the session at the path again makes it open the log anew later; without that it
        // could go on with the log init opened, whose file is about to be removed.
        session_.setDatabasePath({});
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        search_->Form_Load();
        auto* list = child<QListWidget>(search_.get(), "lstMain");
        // A plain check that the full species list was loaded, so that the search for the robin
        // below has something to find.
        QVERIFY(list->count() > 100);
        QVERIFY(!QFile::exists(path));  // marking created no log
        const QString robin = QString::fromLatin1(
            speciesName(appState(), findSpecies(appState(), "Robin, American")).c_str());
        const QList<QListWidgetItem*> found = list->findItems(robin, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QVERIFY(!found[0]->data(ResultRole::Logged).toBool());

        // log() creates the missing file on first use. Adding straight to the log tells the
        // session nothing, which is why notifyChanged follows; the windows learn of the sighting
        // from that.
        log().add(sightingOf("AMRO", "2024-04-01", "CA-ON"), nullptr);
        session_.notifyChanged();
        QTRY_VERIFY(found[0]->data(ResultRole::Logged).toBool());
        // A list filled afresh is marked from the log as it now is, the added entry too.
        const SpeciesId robinSpecies = speciesByName(appState(), "Robin, American");
        // Replaces the list's entries, so found[0] is not used from here on; rows are fetched
        // again through list->item.
        search_->setEntries({robinSpecies, speciesByName(appState(), "Jay, Blue")});
        QVERIFY(list->item(0)->data(ResultRole::Logged).toBool());
        QVERIFY(!list->item(1)->data(ResultRole::Logged).toBool());
        // Appended after the two entries set above, so the robin now stands at rows 0 and 2, and
        // both rows have to carry the tick.
        search_->addEntry(robinSpecies);
        QVERIFY(list->item(2)->data(ResultRole::Logged).toBool());

        // Deleting the only sighting takes the ticks off again.
        const Sighting s = log().list({}, nullptr)->front();
        // Removal goes by id, which the log hands out when a sighting is added; hence the sighting
        // is read back first.
        QVERIFY(log().remove(s.id, nullptr));
        session_.notifyChanged();
        QTRY_VERIFY(!list->item(0)->data(ResultRole::Logged).toBool());
        QVERIFY(!list->item(2)->data(ResultRole::Logged).toBool());
    }

    void sightingsUnderAFormerNameTickTodaysSpecies() {
        session_.setDatabasePath({});
        // isLogged takes the species' record number in the shipped data, not its banding code, so
        // the numbers are looked up once here.
        const int redpoll = taxon("REDP").dataRecord;
        const int mallard = taxon("MALL").dataRecord;
        session_.notifyChanged();
        QVERIFY(!session_.isLogged(redpoll));
        // Logged before the lump, under the code and names of a species now gone.
        Sighting old = sightingOf("REDP", "2010-02-01", "CA-QC");
        // These three fields overwrite what sightingOf filled in from today's Redpoll, leaving
        // nothing in the row that names REDP. The tick below can then come only from tracing the
        // former species to its present one.
        old.code = "HORE";
        old.scientificName = "Acanthis hornemanni";
        old.englishName = "Hoary Redpoll";
        QVERIFY(log().add(old, nullptr));
        session_.notifyChanged();
        QVERIFY(session_.isLogged(redpoll));

        // A sighting logged here ticks its species at once, without the log read again.
        QVERIFY(!session_.isLogged(mallard));
        // The spy has to exist before notifyAdded, as it counts only signals sent after it was
        // made. One call must give one signal, or the windows would refresh more than once for a
        // single addition.
        QSignalSpy changed(&session_, &LogSession::changed);
        const Sighting duck = sightingOf("MALL", "2024-04-01", "CA-ON");
        QVERIFY(log().add(duck, nullptr));
        // Hands over the new sightings themselves, where notifyChanged makes the session look at
        // the log again.
        session_.notifyAdded({duck});
        QCOMPARE(changed.count(), 1);
        QVERIFY(session_.isLogged(mallard));
        // The addition joins the marks already held and does not replace them: the redpoll ticked
        // earlier stays ticked.
        QVERIFY(session_.isLogged(redpoll));
    }

    // A session's first look at a log (the start-up's) marks the species logged under today's
    // codes and those logged under a code since gone alike, before anything else has read
    // the species names.
    void aFreshSessionTicksTodaysAndFormerCodesAlike() {
        // A log of its own, under a name no other test uses. From here until the path is reset,
        // log() means this file.
        session_.setDatabasePath(home_.filePath(QStringLiteral("fresh.db")).toStdString());
        Sighting hoary = sightingOf("REDP", "2010-02-01", "CA-QC");
        hoary.code = "HORE";
        hoary.scientificName = "Acanthis hornemanni";
        hoary.englishName = "Hoary Redpoll";
        QVERIFY(log().add(hoary, nullptr));
        QVERIFY(log().add(sightingOf("MALL", "2024-04-01", "CA-ON"), nullptr));
        // The record numbers come from session_ and not from the new session, so that anyLogged is
        // the first thing the new session is asked.
        const int redpoll = taxon("REDP").dataRecord;
        const int mallard = taxon("MALL").dataRecord;
        const int robin = taxon("AMRO").dataRecord;

        LogSession fresh(session_.databasePath());
        QVERIFY(fresh.anyLogged());
        QVERIFY(fresh.isLogged(redpoll));
        QVERIFY(fresh.isLogged(mallard));
        QVERIFY(!fresh.isLogged(robin));
        // No species has record 0, and asking for it must give a plain no.
        QVERIFY(!fresh.isLogged(0));
        // Returns to the default path. A check failing above would leave the function before this
        // line, but cleanup resets the path as well.
        session_.setDatabasePath({});
    }

    void theMenuHoldsTheFiveCommands() {
        QMainWindow frame;
        // The menu belongs to the local frame and goes with it, while the context and session it
        // is given outlive both.
        QMenu* menu = addSightingsMenu(&frame, context_, session_);
        QCOMPARE(menu->title(), QStringLiteral("Sighti&ngs"));
        QStringList captions;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) captions << a->text();
        // Compares order as well as wording. The ampersands mark the access keys and are part of
        // an action's text, so changing a key fails here too.
        QCOMPARE(captions, (QStringList{QStringLiteral("&Log sighting\u2026"),
                                        QStringLiteral("Log a &checklist\u2026"),
                                        QStringLiteral("&Sightings window"),
                                        QStringLiteral("&Import eBird CSV\u2026"),
                                        QStringLiteral("&Export eBird CSV\u2026")}));
        QCOMPARE(menu->actions().first()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    }

    void sightingsWindowEditsDeletesAndUndoes() {
        // The counts below follow from these three rows. Life list: robin and jay, 2 species. Year
        // 2024: one robin and the jay, 2 species. New York: the 2024 robin alone, 1 species.
        log().add(sightingOf("AMRO", "2023-04-01", "CA-ON"), nullptr);
        log().add(sightingOf("AMRO", "2024-04-01", "US-NY"), nullptr);
        log().add(sightingOf("BLJA", "2024-05-01", "CA-ON"), nullptr);
        // The rows went in behind the session's back, so it is told before the window reads from
        // it.
        session_.notifyChanged();
        SightingsWindow* window = SightingsWindow::showWindow(context_, session_);
        QCOMPARE(child<QLabel>(window, "lblShown")->text(), QStringLiteral("3 sightings"));
        QCOMPARE(child<QLabel>(window, "lbllifeCount")->text(),
                 QStringLiteral("2 species on the life list"));
        auto* life = child<QTreeWidget>(window, "lstlife");
        QCOMPARE(life->topLevelItem(0)->text(1), QStringLiteral("Blue Jay"));  // taxonomic order
        // Of the robin's two sightings, 2023-04-01 and 2024-04-01, the life list shows the earlier
        // one.
        QCOMPARE(life->topLevelItem(1)->text(2), QStringLiteral("2023-04-01"));
        // Nothing has been chosen yet: the year list opens on the latest year in this log.
        QCOMPARE(child<QComboBox>(window, "cmbyear")->currentText(), QStringLiteral("2024"));
        QCOMPARE(child<QLabel>(window, "lblyearCount")->text(),
                 QStringLiteral("2 species on the year list"));
        auto* regions = child<QComboBox>(window, "cmbregion");
        // The box shows names while the log stores codes, so US-NY is picked here as New York.
        regions->setCurrentIndex(regions->findText(QStringLiteral("New York")));
        QCOMPARE(child<QLabel>(window, "lblregionCount")->text(),
                 QStringLiteral("1 species on the region list"));

        // Filters: year, then species text.
        auto* year = child<QComboBox>(window, "cmbFilterYear");
        // Two of the three rows are from 2024, hence "2 of 3"; without a filter the label gives
        // the total alone.
        year->setCurrentIndex(year->findText(QStringLiteral("2024")));
        QCOMPARE(child<QLabel>(window, "lblShown")->text(), QStringLiteral("2 of 3 sightings"));
        // Works together with the year filter and ignores case: of the two rows left, "jay" keeps
        // the Blue Jay and drops the robin.
        child<QLineEdit>(window, "txtFilterSpecies")->setText(QStringLiteral("jay"));
        QCOMPARE(window->table()->model()->rowCount(), 1);
        child<QLineEdit>(window, "txtFilterSpecies")->clear();
        // Index 0 is the entry that filters nothing. Both filters must be off before the steps
        // below, which count on row 0 being the oldest of all three sightings and on the label
        // showing an unfiltered total.
        year->setCurrentIndex(0);

        // Edit the oldest robin: sort by date ascending and take the first row.
        window->table()->sortByColumn(SightingTableModel::Date, Qt::AscendingOrder);
        window->table()->selectRow(0);
        testing::whenModal<QWidget>([](QWidget* dialog) {
            child<QLineEdit>(dialog, "txtPlace")->setText(QStringLiteral("Humber Bay"));
            child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
        });
        child<QPushButton>(window, "cmdEdit")->click();
        // The unfiltered list begins with the oldest sighting, so front() is the robin of
        // 2023-04-01 that was edited in row 0.
        QCOMPARE(log().list({}, nullptr)->front().place, std::string("Humber Bay"));

        // Selected again because the edit may have refreshed the table and dropped the selection.
        // The ascending date order still holds, so row 0 is the same robin.
        window->table()->selectRow(0);
        // Deletes at once without asking; no modal handler is set here, so a question box would
        // hang the test. Undo is the way back.
        child<QPushButton>(window, "cmdDelete")->click();
        QCOMPARE(count(), 2);
        QVERIFY(child<QPushButton>(window, "cmdUndo")->isEnabled());
        QCOMPARE(child<QLabel>(window, "lblShown")->text(), QStringLiteral("2 sightings"));
        child<QPushButton>(window, "cmdUndo")->click();
        QCOMPARE(count(), 3);
        // Undo brings back the sighting as it was when deleted, with the edited place and at its
        // old position by date.
        QCOMPARE(log().list({}, nullptr)->front().place, std::string("Humber Bay"));
        // One deletion gives one undo; once used, there is nothing more to take back.
        QVERIFY(!child<QPushButton>(window, "cmdUndo")->isEnabled());

        // A double-click on a species of the life list shows it in Search and Display.
        emit life->itemDoubleClicked(life->topLevelItem(0), 1);
        QCOMPARE(child<QGroupBox>(search_.get(), "fraData")->title(), QStringLiteral("Blue Jay"));
        (window->parentWidget() ? window->parentWidget() : window)->close();
    }

    // What the window logs is in sightings.db itself once the program has ended: a copy of
    // that file alone, as a backup takes it, holds every sighting.
    void sightingsLoggedInTheWindowAreInTheFileAloneAfterExit() {
        const QString dir = home_.filePath(QStringLiteral("exit"));
        const QString path = dir + QStringLiteral("/sightings.db");
        const QStringList places = {QStringLiteral("Feeder"), QStringLiteral("Marsh"),
                                    QStringLiteral("Lake")};
        {
            // The inner block stands for one run of the program. The session is declared first and
            // so destroyed last, after the window and the frame have gone, and its destruction
            // closes the log.
            LogSession session(path.toStdString());
            WindowContext context;
            auto frame = std::make_unique<QMainWindow>();
            addSightingsMenu(frame.get(), context, session);
            SightingsWindow* window = SightingsWindow::showWindow(context, session);
            for (const QString& place : places) {
                // Registered anew for each place, as each click opens a dialog of its own.
                testing::whenModal<QWidget>([&](QWidget* dialog) {
                    child<QLineEdit>(dialog, "txtSpecies")->setText(QStringLiteral("AMRO"));
                    child<QLineEdit>(dialog, "txtPlace")->setText(place);
                    child<QDialogButtonBox>(dialog, "buttons")
                        ->button(QDialogButtonBox::Ok)
                        ->click();
                });
                child<QPushButton>(window, "cmdLogSighting")->click();
            }
            QCOMPARE(child<QLabel>(window, "lblShown")->text(), QStringLiteral("3 sightings"));
            // Shows that the sightings really pass through the journal while the log is open.
            // Without this the check after the block could hold for a log that never had a
            // journal.
            QVERIFY(QFile::exists(path + QStringLiteral("-wal")));
            (window->parentWidget() ? window->parentWidget() : window)->close();
            // The frame and its menu use the session, so they are destroyed while it still exists.
            frame.reset();
        }
        // SQLite moves the journal's contents into the database and deletes the journal when the
        // last connection closes in order. A -wal file still here would mean a connection left
        // open, and a copy of the database alone could lack rows.
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
        const QString copy = home_.filePath(QStringLiteral("backup.db"));
        // QFile::copy refuses to overwrite an existing file.
        QFile::remove(copy);
        QVERIFY(QFile::copy(path, copy));
        FileError error;
        auto backup = SightingsLog::open(copy.toStdString(), &error, LogAccess::ReadOnly);
        QVERIFY2(backup, error.message().c_str());
        const auto sightings = backup->list({}, &error);
        QVERIFY(sightings);
        QStringList found;
        for (const Sighting& s : *sightings) found << QString::fromStdString(s.place);
        // Both lists are sorted because the three sightings share a date, and the order among them
        // is not what is tested.
        found.sort();
        QStringList expected = places;
        expected.sort();
        QCOMPARE(found, expected);
    }

    // Another program writing the log: the window shows its change, and a change made here
    // meanwhile waits for it at the user's word.
    void changesByAnotherProgramAreShownAndABusyLogCanBeTriedAgain() {
        log().add(sightingOf("AMRO", "2024-04-01", "CA-ON"), nullptr);
        session_.notifyChanged();
        SightingsWindow* window = SightingsWindow::showWindow(context_, session_);
        QCOMPARE(child<QLabel>(window, "lblShown")->text(), QStringLiteral("1 sightings"));
        // The session's own additions do not count as changes from elsewhere, so the first check
        // finds nothing. The next true answer is then due to the other connection alone.
        QVERIFY(!session_.checkForChangesElsewhere());

        FileError error;
        // A second connection to the same file plays the other program; the session hears nothing
        // from it directly.
        auto other = SightingsLog::open(session_.databasePath(), &error);
        QVERIFY2(other, error.message().c_str());
        QVERIFY(other->add(sightingOf("BLJA", "2024-04-02", "CA-ON"), &error));
        // The check does more than answer: on finding a change it also has the windows refreshed,
        // so the label is right immediately afterwards.
        QVERIFY(session_.checkForChangesElsewhere());
        QCOMPARE(child<QLabel>(window, "lblShown")->text(), QStringLiteral("2 sightings"));
        QVERIFY2(!session_.checkForChangesElsewhere(), "a change of our own is not news");

        // Another program holds the write lock: the delete says so and offers to try again.
        sqlite3* holder = nullptr;
        QCOMPARE(sqlite3_open(session_.databasePath().c_str(), &holder), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, without writing a row, and keeps it until
        // the COMMIT in the handler below.
        QCOMPARE(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // Shortens the wait for the lock to 20 milliseconds, so the delete gives up and shows its
        // message quickly. The normal wait is put back after the click.
        session_.setBusyWait(20);
        window->table()->selectRow(0);
        QString message, name;
        testing::whenModal<QWidget>([&](QWidget* box) {
            name = box->objectName();
            message = static_cast<QMessageBox*>(box)->text();
            // The lock is released before Retry is pressed. In the other order the second attempt
            // would meet the same lock and open another box, with no handler left to answer it.
            sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
            static_cast<QMessageBox*>(box)->button(QMessageBox::Retry)->click();
        });
        child<QPushButton>(window, "cmdDelete")->click();
        sqlite3_close(holder);
        session_.setBusyWait(SightingsLog::BusyWaitMilliseconds);
        QCOMPARE(name, QStringLiteral("msgLogBusy"));
        QVERIFY2(message.contains(QStringLiteral("another Featherly is writing the log")),
                 qPrintable(message));
        QCOMPARE(count(), 1);
        QCOMPARE(child<QLabel>(window, "lblShown")->text(), QStringLiteral("1 sightings"));
        (window->parentWidget() ? window->parentWidget() : window)->close();
    }

    void checklistTakesNamesCodesAndFormerNamesWithTypeAhead() {
        // The dialog is built on this taxonomy, which is declared first and therefore outlives it.
        const Taxonomy taxonomy = testing::smallTaxonomy();
        ChecklistDialog dialog(taxonomy);
        dialog.show();
        auto* species = child<SpeciesLineEdit>(&dialog, "txtSpecies");
        // Typed key by key, since a completer answers to typing and not to setText. "gray j" is
        // the beginning of the jay's former name, yet the offer carries today's name and code.
        QTest::keyClicks(species, QStringLiteral("gray j"));
        auto* offered = qobject_cast<QStringListModel*>(species->speciesCompleter()->model());
        QVERIFY(offered);
        QCOMPARE(offered->stringList(), QStringList{QStringLiteral("Canada Jay (CAJA)")});
        // Choosing the offer puts the species in the field.
        QAbstractItemView* popup = species->speciesCompleter()->popup();
        QTRY_VERIFY(popup->isVisible());
        // The keys go to the popup, which takes them while it is open: Down highlights the first
        // offer and Return chooses it.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(species->text(), QStringLiteral("Canada Jay (CAJA)"));
        QVERIFY(dialog.addEntered());
        species->setText(QStringLiteral("amro"));
        child<QLineEdit>(&dialog, "txtCount")->setText(QStringLiteral("X"));
        QVERIFY(dialog.addEntered());
        // A former scientific name. With the four-letter code in small letters above and the name
        // chosen from the popup, this covers three ways of naming a species; each row ends up with
        // today's code.
        species->setText(QStringLiteral("Ammodramus leconteii"));
        child<QLineEdit>(&dialog, "txtCount")->setText(QStringLiteral("3"));
        QVERIFY(dialog.addEntered());
        const auto birds = dialog.birds();
        QCOMPARE(birds.size(), size_t(3));
        QCOMPARE(birds[0].code, std::string("CAJA"));
        QCOMPARE(birds[1].count, Sighting::Present);
        QCOMPARE(birds[2].code, std::string("LCSP"));
        QCOMPARE(child<QTableWidget>(&dialog, "lstSpecies")->rowCount(), 3);
    }

    // Enter in the species field goes to the count, Enter in the count adds the row; only OK
    // saves, so the dialog stays open with its list.
    void enterInTheChecklistAddsTheRowAndOnlyOkSaves() {
        const Taxonomy taxonomy = testing::smallTaxonomy();
        ChecklistDialog dialog(taxonomy);
        dialog.show();
        // Focus works reliably only in a window that is on screen, and the test turns on where the
        // focus goes.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* species = child<SpeciesLineEdit>(&dialog, "txtSpecies");
        auto* count = child<QLineEdit>(&dialog, "txtCount");
        species->setFocus();
        species->setText(QStringLiteral("amro"));
        QTest::keyClick(species, Qt::Key_Return);
        QVERIFY(count->hasFocus());
        count->setText(QStringLiteral("2"));
        QTest::keyClick(count, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        // Rejected is also the result a dialog has before it is finished, so together with
        // isVisible this shows that Enter did not press OK.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(child<QTableWidget>(&dialog, "lstSpecies")->rowCount(), 1);
        QCOMPARE(dialog.birds().front().count, 2);
        species->setText(QStringLiteral("caja"));
        // Key_Enter is the key on the number pad, a different code from Key_Return above; both
        // have to behave alike.
        QTest::keyClick(species, Qt::Key_Enter);
        QTest::keyClick(count, Qt::Key_Enter);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.birds().size(), size_t(2));
    }

    // "Identified by" holds the marks of the search whose list the species was chosen from;
    // a species found by name afterwards was not identified by them.
    void identifiedByIsTheSearchThatListedTheSpecies() {
        AppState& state = appState();
        const GroupInfo* ducks = groupBySearchType(3);
        QVERIFY(ducks && loadGroup(state, *ducks, nullptr));
        // appState() is shared by the whole run, so old criteria are cleared before the one mark
        // is chosen; otherwise they could narrow the list or appear in the text.
        resetCriteria(state, ducks->kind);
        state.currentSearchType = 3;
        chooseMark(state, ducks->kind, *findMark(*vocabulary(3), "Head Color"),
                   &findMark(*vocabulary(3), "Head Color")->entries.front(), false);
        // Lists the species that fit the chosen mark and ties the list to that search, which is
        // where the dialog takes its "Identified by" text from.
        search_->fillResultList();
        auto* list = child<QListWidget>(search_.get(), "lstMain");
        QVERIFY(list->count() > 0);
        list->setCurrentRow(0);
        // Opens the dialog for the displayed species, reads the field and cancels, so it can be
        // called repeatedly without logging anything.
        const auto identification = [&] {
            QString text;
            testing::whenModal<QWidget>([&](QWidget* dialog) {
                text = child<QLineEdit>(dialog, "txtIdentification")->text();
                child<QDialogButtonBox>(dialog, "buttons")
                    ->button(QDialogButtonBox::Cancel)
                    ->click();
            });
            logSightingOfDisplayed(context_, session_, search_.get());
            return text;
        };
        QVERIFY2(identification().contains(QStringLiteral("Head Color: Green")),
                 qPrintable(identification()));
        // Puts a species in the list by name. The Head Color criterion is still set in the state,
        // so the empty text below shows that it is the list's origin that counts.
        search_->setEntries({speciesByName(appState(), "Tern, Forster's")});
        list->setCurrentRow(0);
        QCOMPARE(identification(), QString());
    }

    // A bird its statuses do not lead anyone to expect there then is saved only with a note
    // saying how it was identified; an import takes such lines and names them.
    void aRarityAsksForANoteAndAnImportNamesIt() {
        QString warned;
        testing::whenModal<SightingDialog>([&](SightingDialog* dialog) {
            child<QLineEdit>(dialog, "txtSpecies")->setText(QStringLiteral("Painted Bunting"));
            child<QDateEdit>(dialog, "dtDate")->setDate(QDate(2025, 1, 12));
            selectRegion(child<QComboBox>(dialog, "cmbRegion"), "CA-ON");
            QPushButton* ok =
                child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok);
            // Set up inside the outer handler and before ok->click(), because that click opens the
            // warning box and waits for it.
            testing::whenModal<QMessageBox>([&, dialog, ok](QMessageBox* box) {
                warned = box->text();
                box->accept();
                // Accepting the box only closes it; the first OK click is still in progress
                // beneath. The note and second click are queued to run in the dialog's event loop
                // after that. By then the outer lambda has returned, so dialog and ok are captured
                // by value, and the timer is dropped should the dialog go first.
                QTimer::singleShot(0, dialog, [dialog, ok] {
                    child<QPlainTextEdit>(dialog, "txtNote")
                        ->setPlainText(QStringLiteral("Adult male at the feeder, photographed."));
                    ok->click();
                });
            });
            ok->click();
        });
        // True means the sighting was saved, which here takes the second OK: with a note present
        // no further box appears.
        QVERIFY(logSightingOfDisplayed(context_, session_, search_.get()));
        QVERIFY2(warned.startsWith(
                     QStringLiteral("Painted Bunting is not expected in Ontario in January")),
                 qPrintable(warned));
        QCOMPARE(count(), 1);
        QCOMPARE(log().list({}, nullptr)->front().note,
                 std::string("Adult male at the feeder, photographed."));

        const QString path = home_.filePath(QStringLiteral("rarity.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "Submission ID,Common Name,Scientific Name,Taxonomic Order,Count,State/Province,County,"
            "Location ID,Location,Latitude,Longitude,Date,Time,Protocol,Duration (Min),"
            "All Obs Reported,Distance Traveled (km),Area Covered (ha),Number of Observers,"
            "Breeding Code,Observation Details,Checklist Comments,ML Catalog Numbers\r\n"
            "S9,Fish Crow,Corvus ossifragus,1,1,CA-ON,,L1,Point Pelee,,,2025-01-20,09:00 AM,"
            "eBird - Incidental,,0,,,1,,,,\r\n"
            "S9,Black-capped Chickadee,Poecile atricapillus,2,4,CA-ON,,L1,Point Pelee,,,2025-01-20,"
            "09:00 AM,eBird - Incidental,,0,,,1,,,,\r\n");
        // Closing writes out what QFile has buffered, so the import reads the complete file.
        file.close();
        const ImportReport report = importEbirdFile(session_, nullptr, path);
        QVERIFY2(report.summary.contains(QStringLiteral(
                     "1 line not expected there in their month (taken): Fish Crow (line 2, "
                     "Ontario, January).")),
                 qPrintable(report.summary));
        // The bunting logged through the dialog plus both lines of the file: being unexpected does
        // not keep a line out.
        QCOMPARE(count(), 3);
    }

    // Typing "Sparrow" in an Ontario checklist in June offers Ontario's common sparrows
    // before those of the Southwest.
    void typeAheadOffersTheCommonBirdsOfTheRegionAndMonthFirst() {
        ChecklistDialog dialog(*session_.taxonomy(nullptr));
        // Date and region are set before the typing, as the order of the offers depends on them.
        child<QDateEdit>(&dialog, "dtDate")->setDate(QDate(2025, 6, 10));
        selectRegion(child<QComboBox>(&dialog, "cmbRegion"), "CA-ON");
        dialog.show();
        auto* species = child<SpeciesLineEdit>(&dialog, "txtSpecies");
        QTest::keyClicks(species, QStringLiteral("Sparrow"));
        const QStringList offered =
            qobject_cast<QStringListModel*>(species->speciesCompleter()->model())->stringList();
        // Gives the position of the first offer beginning with name, or the list's length if there
        // is none. A missing Song Sparrow thus fails each comparison below, while a missing
        // Southwestern one counts as coming last.
        const auto at = [&](const char* name) {
            for (int i = 0; i < offered.size(); ++i)
                if (offered[i].startsWith(QString::fromLatin1(name))) return i;
            return int(offered.size());
        };
        QVERIFY2(at("Song Sparrow") < at("Botteri's Sparrow"), qPrintable(offered.join(u'|')));
        QVERIFY2(at("Song Sparrow") < at("Five-striped Sparrow"), qPrintable(offered.join(u'|')));
        QVERIFY(at("Song Sparrow") < 5);
    }

    // The checklist records eBird's effort: protocol, distance, party, "all species reported"
    // and the place's latitude and longitude.
    void theChecklistRecordsItsEffortAndPlace() {
        const Taxonomy taxonomy = testing::smallTaxonomy();
        ChecklistDialog dialog(taxonomy);
        // An untouched dialog records no effort at all, so a checklist whose fields were left
        // alone claims nothing.
        QCOMPARE(dialog.outing().effort, Effort{});
        auto* protocol = child<QComboBox>(&dialog, "cmbProtocol");
        // Chosen by the key stored with the entry and not by its caption, which could be reworded
        // without touching the log.
        protocol->setCurrentIndex(protocol->findData(QStringLiteral("traveling")));
        child<QDoubleSpinBox>(&dialog, "spnDistance")->setValue(3.2);
        child<QSpinBox>(&dialog, "spnParty")->setValue(2);
        child<QCheckBox>(&dialog, "chkAllReported")->setChecked(true);
        child<QLineEdit>(&dialog, "txtLatitude")->setText(QStringLiteral("45.5"));
        child<QLineEdit>(&dialog, "txtLongitude")->setText(QStringLiteral("-75.9"));
        const Effort e = dialog.outing().effort;
        QCOMPARE(QString::fromStdString(e.protocol), QStringLiteral("traveling"));
        QCOMPARE(e.distanceKm, 3.2);
        QCOMPARE(e.party, 2);
        QVERIFY(e.allReported);
        // value_or turns an unset coordinate into 0, which fails the comparison instead of reading
        // an empty optional.
        QCOMPARE(e.latitude.value_or(0), 45.5);
        QCOMPARE(e.longitude.value_or(0), -75.9);
        // Saves a picture of the filled-in dialog only when a directory is named in the
        // environment; it checks nothing and leaves the fields as they are.
        if (const QByteArray out = qgetenv("FEATHERLY_SCREENSHOT_DIR"); !out.isEmpty()) {
            dialog.show();
            dialog.grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/checklist.png"));
        }
        // Latitude ends at 90, so 95 is left out of the outing and not clamped. The copy taken in
        // e above is unaffected.
        child<QLineEdit>(&dialog, "txtLatitude")->setText(QStringLiteral("95"));  // not a latitude
        QVERIFY(!dialog.outing().effort.latitude);
    }

    // Either the date or the time column sorts a day's sightings by their times.
    void theTableSortsByDateAndTimeTogether() {
        SightingTableModel model;
        std::vector<Sighting> sightings(3, sightingOf("AMRO", "2026-05-01", "CA-ON"));
        sightings[0].time = "07:45";
        sightings[1].time = "06:30";
        // The day before, but with the latest time of the three. Sorting by time alone would give
        // 06:30, 07:45, 08:00; by date and time together it gives 08:00, 06:30, 07:45, expected
        // for both columns.
        sightings[2].date = "2026-04-30";
        sightings[2].time = "08:00";
        // Gives each row an id of its own, as sightings read from a log have; the three copies
        // would otherwise share one.
        for (size_t i = 0; i < sightings.size(); ++i) sightings[i].id = static_cast<int64_t>(i + 1);
        model.setSightings(sightings);
        SightingFilterModel sorted;
        sorted.setSourceModel(&model);
        for (const int column : {int(SightingTableModel::Date), int(SightingTableModel::Time)}) {
            sorted.sort(column, Qt::AscendingOrder);
            QStringList order;
            for (int row = 0; row < sorted.rowCount(); ++row)
                order << sorted.index(row, SightingTableModel::Time).data().toString();
            QCOMPARE(order, (QStringList{QStringLiteral("08:00"), QStringLiteral("06:30"),
                                         QStringLiteral("07:45")}));
        }
    }

    // A log the user cannot change (the file read-only, or the folder it lies in, or another
    // user's log) is shown as it is, with a note naming it, the commands that change it off,
    // and is never written; a command from elsewhere says why instead of opening its dialog.
    void aReadOnlyLogIsShownAndLeftAsItIs_data() { testing::addLockedLogRows(); }
    // Runs once for each row of the data function. The rows say in which way the log is locked and
    // which reason the window must give for it.
    void aReadOnlyLogIsShownAndLeftAsItIs() {
        QFETCH(int, locked);
        QFETCH(QString, reason);
        QTemporaryDir scratch;
        const QString dir = scratch.filePath(QStringLiteral("kept"));
        const QString path = dir + QStringLiteral("/sightings.db");
        {
            // The writer is closed at the end of its block, before the log is locked, so both
            // sightings are in the database file and no journal is left behind.
            LogSession writer(path.toStdString());
            QVERIFY(writer.log(nullptr));
            writer.log(nullptr)->add(sightingOf("AMRO", "2024-04-01", "CA-ON"), nullptr);
            writer.log(nullptr)->add(sightingOf("BLJA", "2024-05-01", "CA-ON"), nullptr);
        }
        // Declared after scratch, so the lock is gone before the temporary folder is deleted.
        const testing::LockedLog lock(path, testing::Locked(locked));
        QVERIFY(lock.locked());
        // Taken after locking and before any reading, as the state the folder must still be in at
        // the end.
        const QStringList folderBefore = QDir(dir).entryList(QDir::Files | QDir::Hidden);

        {
            // Comes first in its block and so lasts longer than the session and window, which must
            // do their work, closing included, as this reader.
            const testing::AsReaderOf reader{testing::Locked(locked)};
            QVERIFY(reader.ok());
            LogSession session(path.toStdString());
            SightingsWindow window(context_, session);
            window.show();
            QCOMPARE(child<QLabel>(&window, "lblShown")->text(), QStringLiteral("2 sightings"));
            QCOMPARE(child<QLabel>(&window, "lbllifeCount")->text(),
                     QStringLiteral("2 species on the life list"));
            auto* note = child<QLabel>(&window, "lblReadOnly");
            QVERIFY(note->isVisible());
            QVERIFY2(note->text().startsWith(QStringLiteral("The sightings log ") + path +
                                             QStringLiteral(" cannot be changed: ") + reason),
                     qPrintable(note->text()));
            // With a row selected, a disabled Edit or Delete is due to the read-only log and not
            // to an empty selection.
            window.table()->selectRow(0);
            for (const char* name :
                 {"cmdLogSighting", "cmdLogChecklist", "cmdEdit", "cmdDelete", "cmdUndo"})
                QVERIFY2(!child<QPushButton>(&window, name)->isEnabled(), name);
            // Exporting only reads the log, so it stays available.
            QVERIFY(child<QPushButton>(&window, "cmdExportSpreadsheet")->isEnabled());

            // The Sightings menu's command, say: a message, no dialog.
            QStringList seen;
            // Takes whatever modal window appears and records its name and, for a message box, its
            // text. Had the checklist dialog opened, the text would be empty and the check on the
            // path below would fail with the dialog's name.
            testing::whenModal<QWidget>([&](QWidget* box) {
                seen << box->objectName() + QLatin1Char(':') +
                            (qobject_cast<QMessageBox*>(box)
                                 ? qobject_cast<QMessageBox*>(box)->text()
                                 : QString());
                box->close();
            });
            QVERIFY(!logChecklist(session, &window));
            QCOMPARE(seen.size(), 1);
            QVERIFY2(seen.front().contains(path + QStringLiteral(" cannot be changed")),
                     qPrintable(seen.front()));
            // The file does not exist, yet the report speaks of the log: that it cannot be changed
            // takes precedence over anything about the file to import.
            const ImportReport report =
                importEbirdFile(session, &window, scratch.filePath(QStringLiteral("none.csv")));
            QVERIFY(!report.written);
            QVERIFY2(report.summary.contains(path + QStringLiteral(" cannot be changed")),
                     qPrintable(report.summary));
        }
        // Checked after the block, so that what the session does on closing is covered too.
        QVERIFY(lock.unchanged());
        // Reading may leave the journal's index beside the log where the folder lets it, and an
        // empty journal: nothing written to either.
        QStringList folderAfter = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        folderAfter.removeAll(QStringLiteral("sightings.db-shm"));
        // removeAll does two jobs: it takes the journal off the list before the comparison and
        // returns how many it found. With 0 there is no journal; otherwise it must be empty.
        QVERIFY(folderAfter.removeAll(QStringLiteral("sightings.db-wal")) == 0 ||
                QFileInfo(path + QStringLiteral("-wal")).size() == 0);
        QCOMPARE(folderAfter, folderBefore);
    }

    void aDamagedLogIsNamedAndLeftAsItIs() {
        const QString path = home_.filePath(QStringLiteral("data/featherly/sightings.db"));
        session_.setDatabasePath({});
        // init has left a proper log here, so it and its journal are cleared away before the text
        // file takes its place.
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        {
            QFile junk(path);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            // Plain text without the header that begins an SQLite database, so SQLite will not
            // accept it as one.
            junk.write("a birder's notes, not a database\n");
        }
        // Marking a list says nothing and marks nothing.
        QVERIFY(!session_.isLogged(1));
        QString message;
        testing::whenModal<QWidget>([&](QWidget* box) {
            message = static_cast<QMessageBox*>(box)->text();
            box->close();
        });
        // The command has to refuse before its dialog opens. The handler above treats the window
        // as a message box, which the check on its text then confirms.
        QVERIFY(!logChecklist(session_, search_.get()));
        QVERIFY2(message.contains(path + QStringLiteral(": is not a Featherly sightings log")),
                 qPrintable(message));
        // Read back byte for byte: a file that is not a log must be neither replaced nor added to,
        // since it may be something the user wants.
        QFile again(path);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("a birder's notes, not a database\n"));
    }

    void importReportsSkippedLinesAndAddsNothingTheSecondTime() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("MyEBirdData.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The shipped catalogue knows the fixture's Gray Jay by its scientific name.
        f.write(testing::MyEbirdData);
        f.close();
        ImportReport report = importEbirdFile(session_, nullptr, path);
        QVERIFY(report.written);
        QVERIFY2(report.summary.endsWith(QStringLiteral(
                     "(My eBird Data): 3 sightings added, 0 already in the log, 4 lines skipped.")),
                 qPrintable(report.summary));
        // A skipped line is reported with its number and cause, so the user can find it in the
        // file.
        QVERIFY(report.details.contains(QStringLiteral("line 4: Apapane: not in Featherly")));
        QVERIFY(report.details.contains(QStringLiteral("the count \"many\"")));
        // The same file again: its 3 usable lines are recognised as already logged, nothing is
        // added, and written is therefore false.
        report = importEbirdFile(session_, nullptr, path);
        QVERIFY(!report.written);
        QVERIFY(report.summary.contains(QStringLiteral("0 sightings added, 3 already")));

        const QString out = dir.filePath(QStringLiteral("out.csv"));
        QString message;
        QVERIFY(exportEbirdFile(session_, out, &message));
        QVERIFY(message.startsWith(QStringLiteral("3 sightings exported to ")));

        // For a spreadsheet: a header row, and a note that would be a formula shown as text.
        Sighting formula = log().list({}, nullptr)->front();
        formula.note = "=HYPERLINK(\"x\")";
        // The sighting keeps the id it was read with, so this changes the existing row and the log
        // still holds three.
        QVERIFY(log().update(formula, nullptr));
        const QString table = dir.filePath(QStringLiteral("table.csv"));
        QVERIFY(exportEbirdFile(session_, table, &message, ExportFormat::Spreadsheet));
        QFile written(table);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        QVERIFY(text.startsWith("Date,Time,Species,"));
        // The note =HYPERLINK("x") gets an apostrophe in front, which makes a spreadsheet show it
        // as text. Then the CSV rules apply: the field is put in quotes and the quotes inside are
        // doubled, giving "'=HYPERLINK(""x"")".
        QVERIFY2(text.contains("\"'=HYPERLINK(\"\"x\"\")\""), text.constData());
    }
};

}  // namespace featherly

// Supplies main with a QApplication, which the widgets need. The .moc file included after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(featherly::LogWindowsTest)
#include "log_qtest.moc"
