// The Targets window over the shipped data set in Ontario, with the log in a temporary folder.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "core/state.h"
#include "core/ui/windows.h"
#include "learn/ui/targetswindow.h"
#include "log/ui/logsession.h"
#include "regions/regionstatus.h"
#include "search/catalogue.h"
#include "testsupport/fakesearchdisplay.h"

namespace featherly {

namespace {

// Records the species a window asks the Search and Display window to show.
class DisplayRecorder : public testing::FakeSearchDisplay {
public:
    void displaySpecies(SpeciesId species) override { displayed = species; }
    SpeciesId displayed;
};

}  // namespace

// The slots share one session and one application state. Qt Test runs initTestCase() before the
// others, and the window is built only after the state is filled.
class TargetsWindowTest : public QObject {
    Q_OBJECT

private:
    // Declared first and so destroyed last: the folder is still there while the session is being
    // torn down.
    QTemporaryDir home_;
    LogSession session_;
    WindowContext context_;
    DisplayRecorder search_;

    // Finds a row by the exact text of its first column; -1 means that the species is not listed,
    // which several checks below expect.
    int rowOf(const TargetsWindow& w, const QString& name) {
        for (int i = 0; i < w.list()->topLevelItemCount(); ++i)
            if (w.list()->topLevelItem(i)->text(0) == name) return i;
        return -1;
    }

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        // Set before anything asks the session for its log, so that the log goes to the temporary
        // folder and not to the user's own.
        qputenv("XDG_DATA_HOME", home_.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toLocal8Bit());
        // The data set lies outside the test. Without the variable the run stops here with a plain
        // message instead of failing later on missing species.
        const QByteArray dir = qgetenv("FEATHERLY_PROGRAM_DIR");
        QVERIFY2(!dir.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        AppState& state = appState();
        state.programDirectory = dir.toStdString();
        QVERIFY(loadSpeciesIndex(state, nullptr));
        // The code, the name and the status loaded for the code have to describe the same region.
        state.regionCode = 6;
        state.regionName = "Ontario";
        QVERIFY(loadRegionStatus(state, 6, nullptr));
        // The window ticks its season boxes from these options when it is built, so it opens with
        // summer alone.
        state.includeSummer = 1;
        state.includeMigrating = 0;
        state.includeWinter = 0;
        context_.search = &search_;
    }

    void listsTheCommonestFirstAndDropsWhatIsLogged() {
        TargetsWindow window(context_, session_);
        window.resize(900, 520);
        window.show();
        QVERIFY(window.list()->topLevelItemCount() > 100);
        const int jay = rowOf(window, QStringLiteral("Blue Jay"));
        QVERIFY(jay >= 0);
        // Abundant and common birds head the list, the rare ones come last.
        QVERIFY(window.targets().front().occurrence.rank >=
                window.targets().back().occurrence.rank);
        QCOMPARE(window.targets().front().occurrence.likelihood, Likelihood::Common);
        // Filling the tree made the first row current, so its map is already drawn.
        QVERIFY(!window.map()->pixmap().isNull());

        Sighting s;
        const Taxon& t = *session_.taxonomy(nullptr)->byCode("BLJA");
        s.code = t.code;
        s.scientificName = t.scientificName;
        s.englishName = t.englishName;
        s.date = "2025-05-01";
        s.region = "CA-ON";
        s.place = "Back yard";
        s.count = 1;
        QVERIFY(session_.log(nullptr)->add(s, nullptr));
        // The window listens to the session and not to the log, so the new sighting drops the jay
        // only once the session gives its signal.
        session_.notifyChanged();
        QCOMPARE(rowOf(window, QStringLiteral("Blue Jay")), -1);

        // Elsewhere than Ontario, the jay is still a target of the region list.
        auto* lists = window.findChild<QComboBox*>(QStringLiteral("cboList"));
        // Index 2 is the region list, by the order in which the window fills the box. The jay was
        // logged in CA-ON, so it is on that list too.
        lists->setCurrentIndex(2);
        QCOMPARE(rowOf(window, QStringLiteral("Blue Jay")), -1);

        // A double-click (or Enter) shows the species in the Search and Display window.
        QTreeWidgetItem* first = window.list()->topLevelItem(0);
        window.list()->setCurrentItem(first);
        // Emitted by hand in place of a real double-click, which would need the row's position on
        // screen.
        emit window.list()->itemActivated(first, 0);
        QCOMPARE(search_.displayed, window.targets().front().species);
        QVERIFY(search_.calls.contains(QStringLiteral("activate")));

        // Winter only: no summer breeder that leaves is listed.
        window.findChild<QCheckBox*>(QStringLiteral("chkSummer"))->setChecked(false);
        // Between the two toggles no season is ticked. The window reloads in that state as well,
        // but only the list after the second toggle is checked.
        window.findChild<QCheckBox*>(QStringLiteral("chkWinter"))->setChecked(true);
        QCOMPARE(rowOf(window, QStringLiteral("Chimney Swift")), -1);
        QVERIFY(window.list()->topLevelItemCount() > 20);

        const QString pdf = home_.filePath(QStringLiteral("ontario.pdf"));
        QVERIFY(window.exportPdf(pdf));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file starts with these four characters, which shows that the export wrote more
        // than an empty file.
        QVERIFY(file.read(4) == "%PDF");
        // Only when the variable names a file is a picture saved. The choices go back to summer
        // and the life list first, and pending events are run so that the window is painted as it
        // should look.
        const QString shot = qEnvironmentVariable("FEATHERLY_TARGETS_SHOT");
        if (!shot.isEmpty()) {
            window.findChild<QCheckBox*>(QStringLiteral("chkSummer"))->setChecked(true);
            window.findChild<QCheckBox*>(QStringLiteral("chkWinter"))->setChecked(false);
            lists->setCurrentIndex(0);
            QApplication::processEvents();
            window.grab().save(shot);
        }
        session_.setDatabasePath({});
    }
};

}  // namespace featherly

QTEST_MAIN(featherly::TargetsWindowTest)
#include "targetswindow_qtest.moc"
