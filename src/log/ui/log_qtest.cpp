// The sightings log's windows over the shipped data set, with the log and the user's
// directories in a temporary folder.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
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

#include "core/state.h"
#include "core/ui/windows.h"
#include "log/testlog.h"
#include "log/ui/checklistdialog.h"
#include "log/ui/logcommands.h"
#include "log/ui/logsession.h"
#include "log/ui/sightingsmenu.h"
#include "log/ui/sightingswindow.h"
#include "log/ui/sightingtable.h"
#include "log/ui/specieslineedit.h"
#include "search/catalogue.h"
#include "search/ui/resultdelegate.h"
#include "search/ui/searchwindow.h"
#include "testsupport/modal.h"

namespace featherly {

namespace {

template <class T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no child %s", name);
    return c;
}

}  // namespace

class LogWindowsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir home_;
    std::unique_ptr<SearchWindow> search_;

    SightingsLog& log() { return *LogSession::instance().log(nullptr); }
    int64_t count() { return *log().count(nullptr); }
    const Taxon& taxon(const char* code) {
        return *LogSession::instance().taxonomy(nullptr)->byCode(code);
    }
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
        QLocale::setDefault(QLocale::c());
        QVERIFY(home_.isValid());
        qputenv("XDG_DATA_HOME", home_.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toLocal8Bit());
        const QByteArray dir = qgetenv("FEATHERLY_PROGRAM_DIR");
        if (dir.isEmpty()) QSKIP("FEATHERLY_PROGRAM_DIR is not set");
        appState().programDirectory = dir.toStdString();
    }

    void init() {
        LogSession::instance().setDatabasePath(
            home_.filePath(QStringLiteral("data/featherly/sightings.db")).toStdString());
        QVERIFY(LogSession::instance().log(nullptr));
        QVERIFY(LogSession::instance().taxonomy(nullptr));
        LogSession::instance().setDatabasePath({});
        // The default path is the user's data directory, here the temporary one.
        QCOMPARE(QString::fromStdString(LogSession::instance().databasePath()),
                 home_.filePath(QStringLiteral("data/featherly/sightings.db")));
        search_ = std::make_unique<SearchWindow>();
        search_->Form_Load();
        search_->show();
        windows().search = search_.get();
        connectSightingsLog();
    }

    void cleanup() {
        windows() = Windows{};
        search_.reset();
        LogSession::instance().setDatabasePath({});
        QFile::remove(home_.filePath(QStringLiteral("data/featherly/sightings.db")));
        QFile::remove(home_.filePath(QStringLiteral("data/featherly/sightings.db-wal")));
        QFile::remove(home_.filePath(QStringLiteral("data/featherly/sightings.db-shm")));
        QVERIFY(QApplication::topLevelWidgets().size() < 10);
    }

    void logSightingPreselectsTheDisplayedSpeciesAndTicksIt() {
        auto* list = child<QListWidget>(search_.get(), "lstMain");
        const int speciesNumber = findSpecies(appState(), "Cardinal, Northern");
        QVERIFY(speciesNumber > 0);
        search_->setEntries(
            {speciesAt(appState(), speciesNumber), speciesByName(appState(), "Jay, Blue")});
        list->setCurrentRow(0);
        QVERIFY(child<QToolButton>(search_.get(), "cmdLog")->isEnabled());
        QVERIFY(!list->item(0)->data(ResultRole::Logged).toBool());

        QString species, plumage;
        testing::whenModal<QWidget>([&](QWidget* dialog) {
            species = child<QLineEdit>(dialog, "txtSpecies")->text();
            plumage = child<QComboBox>(dialog, "cmbPlumage")->currentText();
            child<QLineEdit>(dialog, "txtPlace")->setText(QStringLiteral("Feeder, Guelph"));
            child<QLineEdit>(dialog, "txtCount")->setText(QStringLiteral("x"));
            child<QLineEdit>(dialog, "txtTime")->setText(QStringLiteral("7:5"));
            child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
        });
        child<QToolButton>(search_.get(), "cmdLog")->click();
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
        QCOMPARE(s.date, QDate::currentDate().toString(Qt::ISODate).toStdString());

        // The tick is data beside the entry; its text stays the index name as stored.
        QTRY_VERIFY(list->item(0)->data(ResultRole::Logged).toBool());
        QVERIFY(!list->item(1)->data(ResultRole::Logged).toBool());
        QCOMPARE(list->item(0)->text(),
                 QString::fromLatin1(speciesName(appState(), speciesNumber).c_str()));
    }

    void aListMarkedBeforeTheLogExistedTicksTheFirstSighting() {
        // A first run: no log yet when the list is filled and marked.
        const QString path = home_.filePath(QStringLiteral("data/featherly/sightings.db"));
        LogSession::instance().setDatabasePath({});
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        search_->Form_Load();
        auto* list = child<QListWidget>(search_.get(), "lstMain");
        QVERIFY(list->count() > 100);
        QVERIFY(!QFile::exists(path));  // marking created no log
        const QString robin = QString::fromLatin1(
            speciesName(appState(), findSpecies(appState(), "Robin, American")).c_str());
        const QList<QListWidgetItem*> found = list->findItems(robin, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QVERIFY(!found[0]->data(ResultRole::Logged).toBool());

        log().add(sightingOf("AMRO", "2024-04-01", "CA-ON"), nullptr);
        LogSession::instance().notifyChanged();
        QTRY_VERIFY(found[0]->data(ResultRole::Logged).toBool());
        // A list filled afresh is marked from the log as it now is, the added entry too.
        const SpeciesId robinSpecies = speciesByName(appState(), "Robin, American");
        search_->setEntries({robinSpecies, speciesByName(appState(), "Jay, Blue")});
        QVERIFY(list->item(0)->data(ResultRole::Logged).toBool());
        QVERIFY(!list->item(1)->data(ResultRole::Logged).toBool());
        search_->addEntry(robinSpecies);
        QVERIFY(list->item(2)->data(ResultRole::Logged).toBool());

        // Deleting the only sighting takes the ticks off again.
        const Sighting s = log().list({}, nullptr)->front();
        QVERIFY(log().remove(s.id, nullptr));
        LogSession::instance().notifyChanged();
        QTRY_VERIFY(!list->item(0)->data(ResultRole::Logged).toBool());
        QVERIFY(!list->item(2)->data(ResultRole::Logged).toBool());
    }

    void theMenuHoldsTheFiveCommands() {
        QMainWindow frame;
        QMenu* menu = addSightingsMenu(&frame);
        QCOMPARE(menu->title(), QStringLiteral("&Sightings"));
        QStringList captions;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) captions << a->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("&Log sighting\u2026"),
                                        QStringLiteral("Log a &checklist\u2026"),
                                        QStringLiteral("&Sightings window"),
                                        QStringLiteral("&Import eBird CSV\u2026"),
                                        QStringLiteral("&Export eBird CSV\u2026")}));
        QCOMPARE(menu->actions().first()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    }

    void sightingsWindowEditsDeletesAndUndoes() {
        log().add(sightingOf("AMRO", "2023-04-01", "CA-ON"), nullptr);
        log().add(sightingOf("AMRO", "2024-04-01", "US-NY"), nullptr);
        log().add(sightingOf("BLJA", "2024-05-01", "CA-ON"), nullptr);
        LogSession::instance().notifyChanged();
        SightingsWindow* window = SightingsWindow::showWindow();
        QCOMPARE(child<QLabel>(window, "lblShown")->text(), QStringLiteral("3 sightings"));
        QCOMPARE(child<QLabel>(window, "lbllifeCount")->text(),
                 QStringLiteral("2 species on the life list"));
        auto* life = child<QTreeWidget>(window, "lstlife");
        QCOMPARE(life->topLevelItem(0)->text(1), QStringLiteral("Blue Jay"));  // taxonomic order
        QCOMPARE(life->topLevelItem(1)->text(2), QStringLiteral("2023-04-01"));
        QCOMPARE(child<QComboBox>(window, "cmbyear")->currentText(), QStringLiteral("2024"));
        QCOMPARE(child<QLabel>(window, "lblyearCount")->text(),
                 QStringLiteral("2 species on the year list"));
        auto* regions = child<QComboBox>(window, "cmbregion");
        regions->setCurrentIndex(regions->findText(QStringLiteral("New York")));
        QCOMPARE(child<QLabel>(window, "lblregionCount")->text(),
                 QStringLiteral("1 species on the region list"));

        // Filters: year, then species text.
        auto* year = child<QComboBox>(window, "cmbFilterYear");
        year->setCurrentIndex(year->findText(QStringLiteral("2024")));
        QCOMPARE(child<QLabel>(window, "lblShown")->text(), QStringLiteral("2 of 3 sightings"));
        child<QLineEdit>(window, "txtFilterSpecies")->setText(QStringLiteral("jay"));
        QCOMPARE(window->table()->model()->rowCount(), 1);
        child<QLineEdit>(window, "txtFilterSpecies")->clear();
        year->setCurrentIndex(0);

        // Edit the oldest robin: sort by date ascending and take the first row.
        window->table()->sortByColumn(SightingTableModel::Date, Qt::AscendingOrder);
        window->table()->selectRow(0);
        testing::whenModal<QWidget>([](QWidget* dialog) {
            child<QLineEdit>(dialog, "txtPlace")->setText(QStringLiteral("Humber Bay"));
            child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
        });
        child<QPushButton>(window, "cmdEdit")->click();
        QCOMPARE(log().list({}, nullptr)->front().place, std::string("Humber Bay"));

        window->table()->selectRow(0);
        child<QPushButton>(window, "cmdDelete")->click();
        QCOMPARE(count(), 2);
        QVERIFY(child<QPushButton>(window, "cmdUndo")->isEnabled());
        QCOMPARE(child<QLabel>(window, "lblShown")->text(), QStringLiteral("2 sightings"));
        child<QPushButton>(window, "cmdUndo")->click();
        QCOMPARE(count(), 3);
        QCOMPARE(log().list({}, nullptr)->front().place, std::string("Humber Bay"));
        QVERIFY(!child<QPushButton>(window, "cmdUndo")->isEnabled());

        // A double-click on a species of the life list shows it in Search and Display.
        emit life->itemDoubleClicked(life->topLevelItem(0), 1);
        QCOMPARE(child<QGroupBox>(search_.get(), "fraData")->title(), QStringLiteral("Blue Jay"));
        (window->parentWidget() ? window->parentWidget() : window)->close();
    }

    void checklistTakesNamesCodesAndFormerNamesWithTypeAhead() {
        const Taxonomy taxonomy = testing::smallTaxonomy();
        ChecklistDialog dialog(taxonomy);
        dialog.show();
        auto* species = child<SpeciesLineEdit>(&dialog, "txtSpecies");
        QTest::keyClicks(species, QStringLiteral("gray j"));
        auto* offered = qobject_cast<QStringListModel*>(species->speciesCompleter()->model());
        QVERIFY(offered);
        QCOMPARE(offered->stringList(), QStringList{QStringLiteral("Canada Jay (CAJA)")});
        // Choosing the offer puts the species in the field.
        QAbstractItemView* popup = species->speciesCompleter()->popup();
        QTRY_VERIFY(popup->isVisible());
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(species->text(), QStringLiteral("Canada Jay (CAJA)"));
        QVERIFY(dialog.addEntered());
        species->setText(QStringLiteral("amro"));
        child<QLineEdit>(&dialog, "txtCount")->setText(QStringLiteral("X"));
        QVERIFY(dialog.addEntered());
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

    void aDamagedLogIsNamedAndLeftAsItIs() {
        const QString path = home_.filePath(QStringLiteral("data/featherly/sightings.db"));
        LogSession::instance().setDatabasePath({});
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        {
            QFile junk(path);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write("a birder's notes, not a database\n");
        }
        // Marking a list says nothing and marks nothing.
        QVERIFY(!LogSession::instance().isLogged(1));
        QString message;
        testing::whenModal<QWidget>([&](QWidget* box) {
            message = static_cast<QMessageBox*>(box)->text();
            box->close();
        });
        QVERIFY(!logChecklist(search_.get()));
        QVERIFY2(message.contains(path + QStringLiteral(": is not a Featherly sightings log")),
                 qPrintable(message));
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
        ImportReport report = importEbirdFile(nullptr, path);
        QVERIFY(report.written);
        QVERIFY2(report.summary.endsWith(QStringLiteral(
                     "(My eBird Data): 3 sightings added, 0 already in the log, 4 lines skipped.")),
                 qPrintable(report.summary));
        QVERIFY(report.details.contains(QStringLiteral("line 4: Apapane: not in Featherly")));
        QVERIFY(report.details.contains(QStringLiteral("the count \"many\"")));
        report = importEbirdFile(nullptr, path);
        QVERIFY(!report.written);
        QVERIFY(report.summary.contains(QStringLiteral("0 sightings added, 3 already")));

        const QString out = dir.filePath(QStringLiteral("out.csv"));
        QString message;
        QVERIFY(exportEbirdFile(out, &message));
        QVERIFY(message.startsWith(QStringLiteral("3 sightings exported to ")));
    }
};

}  // namespace featherly

QTEST_MAIN(featherly::LogWindowsTest)
#include "log_qtest.moc"
