// The Map view of the Search and Display window on the fixture program directory with the
// shipped map file: choosing it, clicking regions, going back, tooltips, a missing map.
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/paths.h"
#include "core/recordfile.h"
#include "core/state.h"
#include "core/ui/windows.h"
#include "map/regionmap.h"
#include "map/ui/mapview.h"
#include "regions/regiontable.h"
#include "regions/ui/regioncommands.h"
#include "search/texts.h"
#include "search/ui/searchwindow.h"
#include "testsupport/searchfixture.h"

using namespace featherly;

namespace {
constexpr int Ontario = 6, RhodeIsland = 50, Texas = 54;
const testing::FixtureSpecies& Shown = testing::OnePictureWithSong;
}  // namespace

// Each test gets its own window and map from init, while the fixture directory is written once and
// shared, so tests may change AppState and widgets but should leave those files alone. window_ is
// declared after context_ and dir_, so it is destroyed before them.
class MapViewTest : public QObject {
    Q_OBJECT
    WindowContext context_;

private:
    QTemporaryDir dir_;
    std::unique_ptr<SearchWindow> window_;
    MapView* map_ = nullptr;

    QString text(const char* name) {
        return window_->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    QRadioButton* option(int i) {
        return window_->findChild<QRadioButton*>(QStringLiteral("optData%1").arg(i));
    }
    // Adds the name padded to 30 characters and selects the first exact match, so an entry already
    // in the list with that text would be the one chosen. Changing the current item is what puts
    // the species on display.
    void selectShown() {
        auto* list = window_->findChild<QListWidget*>(QStringLiteral("lstMain"));
        const QString name =
            QString::fromStdString(testing::fixtureName(Shown.speciesNumber)).leftJustified(30);
        list->addItem(name);
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).first());
    }
    // Overwrites nine bytes of one region's status inside the shown species' record and leaves the
    // rest of the file as it was. The status must hold at least nine characters, hence the padding
    // with spaces.
    void writeStatus(int code, const char* status) {
        const std::string path = dataPath(dir_.path().toStdString(), files::RegionStatus);
        auto bytes = *readWholeFile(path, nullptr);
        // Records count from 1: data record 3 starts at 2 * Size, and the region's own offset is
        // added to that.
        const size_t at =
            (Shown.dataRecord - 1) * RegionStatusRecord::Size + findRegion(code)->offset();
        std::copy(status, status + 9, bytes.begin() + static_cast<long>(at));
        writeFileAtomically(path, bytes, nullptr);
    }

private slots:
    // The order matters: writeStatus reads and rewrites a file that writeFixture has to create
    // first. The map file is copied from the directory named by FEATHERLY_PROGRAM_DIR, and if that
    // copy fails Qt Test runs none of the tests.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        testing::writeFixture(dir_.path());
        const QString shipped = QString::fromLocal8Bit(qgetenv("FEATHERLY_PROGRAM_DIR")) +
                                QStringLiteral("/regions.map");
        QVERIFY2(QFile::copy(shipped, dir_.filePath(QStringLiteral("regions.map"))),
                 qPrintable(shipped));
        writeStatus(Ontario, "FW-      ");
        writeStatus(Texas, "CP-UT-   ");
    }

    void init() {
        // A fresh state keeps the region chosen by one test out of the next. The program directory
        // is set before the window loads, as the files are looked up under it.
        appState() = AppState{};
        appState().programDirectory = dir_.path().toStdString();
        window_ = std::make_unique<SearchWindow>(context_);
        context_.search = window_.get();
        map_ = new MapView(context_);
        window_->setSideView(map_);
        window_->Form_Load();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup() {
        // The window goes first, then the pointer to it is cleared, so context_ holds no stale
        // address when the next test begins.
        window_.reset();
        context_.search = nullptr;
    }

    void mapIsAThirdViewThatWidensTheWindow() {
        QVERIFY(option(2)->isVisible());
        QVERIFY(!option(2)->isEnabled());  // like the other two, until the first selection
        selectShown();
        const int narrow = window_->width();
        QVERIFY(map_->isHidden());
        option(2)->click();
        QCOMPARE(window_->viewMode(), 2);
        QVERIFY(map_->isVisible());
        // Resizing may take effect only after events are processed, so the width is polled. Half
        // the map's width is a loose bound that does not depend on exact margins.
        QTRY_VERIFY(window_->width() > narrow + map_->width() / 2);
        QVERIFY(map_->message().isEmpty());
        // Beside the map the status lines stay in sight.
        QCOMPARE(text("lblStat1"), QStringLiteral("Abundant Summer Breeder "));
        option(1)->click();
        QVERIFY(map_->isHidden());
        QTRY_COMPARE(window_->width(), narrow);
    }

    void clickingARegionMakesItCurrentAndBackReturns() {
        selectShown();
        option(2)->click();
        // A simulated click at pointOf also tests that pointOf and regionAt agree, as a miss would
        // leave the region unchanged.
        QTest::mouseClick(map_, Qt::LeftButton, {}, map_->pointOf(Ontario));
        QCOMPARE(appState().regionCode, Ontario);
        QCOMPARE(appState().regionName, std::string("Ontario"));
        QCOMPARE(text("lblRegion"), QStringLiteral("Ontario"));
        // The record holds nine padded characters, yet the expected line comes from the bare code:
        // trailing spaces must not change it.
        QCOMPARE(text("lblStat1"), QString::fromStdString(statusLines("FW-")[0]));
        auto* back = map_->findChild<QLabel*>(QStringLiteral("lblBack"));
        QVERIFY(back->isVisible());
        QVERIFY(back->text().contains(QStringLiteral("Back to North America")));

        QTest::mouseClick(map_, Qt::LeftButton, {}, map_->pointOf(Texas));
        QCOMPARE(appState().regionCode, Texas);
        QCOMPARE(text("lblStat1"), QString::fromStdString(statusLines("CP-UT-")[0]));
        QCOMPARE(text("lblStat2"), QString::fromStdString(statusLines("CP-UT-")[1]));
        QVERIFY(back->text().contains(QStringLiteral("Back to Ontario")));

        // The link holds one step, not a history: leaving Texas for Ontario makes Texas the new
        // target.
        map_->goBack();
        QCOMPARE(appState().regionCode, Ontario);
        QCOMPARE(text("lblRegion"), QStringLiteral("Ontario"));
        QVERIFY(back->text().contains(QStringLiteral("Back to Texas")));
        // The statuses of the whole table follow, as after the Region menu.
        QCOMPARE(appState().regionStatus[static_cast<size_t>(Shown.dataRecord)],
                 std::string("FW-      "));
    }

    // The link goes back to the region before the current one, whichever command changed it.
    void theBackLinkFollowsARegionChosenElsewhere() {
        selectShown();
        option(2)->click();
        QTest::mouseClick(map_, Qt::LeftButton, {}, map_->pointOf(Texas));
        auto* back = map_->findChild<QLabel*>(QStringLiteral("lblBack"));
        QVERIFY(back->text().contains(QStringLiteral("Back to North America")));
        // This change does not pass through chooseRegion. The map learns of it by regionChanged,
        // where known_ is still Texas and so becomes the back target.
        selectFixedRegion(context_, appState(), Ontario, window_.get());  // as the Region menu does
        QVERIFY2(back->text().contains(QStringLiteral("Back to Texas")), qPrintable(back->text()));
        map_->goBack();
        QCOMPARE(appState().regionCode, Texas);
        QVERIFY(back->text().contains(QStringLiteral("Back to Ontario")));
    }

    // A list with no species chosen (a Find with several answers) leaves the map without a
    // species, never with a message about the data.
    void noSpeciesOnDisplayShowsTheOutlinesWithoutAnError() {
        selectShown();
        option(2)->click();
        QVERIFY(map_->message().isEmpty());
        window_->setEntries({});
        QCOMPARE(window_->findChild<QGroupBox*>(QStringLiteral("fraData"))->title(), QString());
        QVERIFY2(map_->message().isEmpty(), qPrintable(map_->message()));
        QCOMPARE(map_->regionAt(map_->pointOf(Texas)), Texas);
        if (const QByteArray out = qgetenv("FEATHERLY_SCREENSHOT_DIR"); !out.isEmpty())
            window_->grab().save(QString::fromLocal8Bit(out) +
                                 QStringLiteral("/map-nothing-chosen.png"));
    }

    void tinyRegionsAreReachedThroughTheirMarkers() {
        selectShown();
        option(2)->click();
        // For a region with a marker pointOf gives the marker's centre, so looking that point up
        // must find this region and not a neighbour's shape.
        const QPoint marker = map_->pointOf(RhodeIsland);
        QCOMPARE(map_->regionAt(marker), RhodeIsland);
        QTest::mouseClick(map_, Qt::LeftButton, {}, marker);
        QCOMPARE(appState().regionCode, RhodeIsland);
        QCOMPARE(text("lblRegion"), QStringLiteral("Rhode Island"));
    }

    void tooltipNamesTheRegionAndTheStatus() {
        selectShown();
        option(2)->click();
        const QString tip = map_->toolTipAt(map_->pointOf(Texas));
        QVERIFY2(tip.contains(QStringLiteral("<b>Texas</b>")), qPrintable(tip));
        QVERIFY(tip.contains(QString::fromStdString(statusLines("CP-UT-")[0])));
        QVERIFY(tip.contains(QString::fromStdString(statusLines("CP-UT-")[1])));
        // An x of 3 lies just inside the two-pixel margin of the map area, over no region, so the
        // tooltip text is empty.
        QVERIFY(map_->toolTipAt(QPoint(3, map_->height() / 2)).isEmpty());  // the Pacific
    }

    void theArrowsMoveFromRegionToRegionAndEnterChoosesOne() {
        selectShown();
        option(2)->click();
        map_->setFocus();
        // The keys go to the map's own handler, and losing the focus would reset the key region,
        // so the test waits for it.
        QTRY_VERIFY(map_->hasFocus());
        // North America is current: the first arrow starts in the middle of the map.
        QTest::keyClick(map_, Qt::Key_Down);
        QCOMPARE(map_->keyRegion(), int(findRegionByName("Kansas")->code));
        QCOMPARE(appState().regionCode, NorthAmericaCode);  // only Enter chooses
        QTest::keyClick(map_, Qt::Key_Down);
        QCOMPARE(map_->keyRegion(), int(findRegionByName("Oklahoma")->code));
        QTest::keyClick(map_, Qt::Key_Down);
        QCOMPARE(map_->keyRegion(), Texas);
        QVERIFY(map_->accessibleDescription().startsWith(QStringLiteral("Texas")));
        QVERIFY(map_->accessibleDescription().contains(
            QString::fromStdString(statusLines("CP-UT-")[0])));
        QTest::keyClick(map_, Qt::Key_Right);
        QCOMPARE(map_->keyRegion(), int(findRegionByName("Louisiana")->code));
        QTest::keyClick(map_, Qt::Key_Left);
        QCOMPARE(map_->keyRegion(), Texas);
        QTest::keyClick(map_, Qt::Key_Return);
        QCOMPARE(appState().regionCode, Texas);
        QCOMPARE(text("lblRegion"), QStringLiteral("Texas"));
        QCOMPARE(text("lblStat1"), QString::fromStdString(statusLines("CP-UT-")[0]));
        // Backspace is the "Back to" link.
        QTest::keyClick(map_, Qt::Key_Backspace);
        QCOMPARE(appState().regionCode, NorthAmericaCode);
        // No arrow leads off the map: west of the westernmost region the choice stays.
        QTest::keyClick(map_, Qt::Key_Escape);
        QCOMPARE(map_->keyRegion(), -1);
        // Chosen directly while the key region is -1, so the first Left only lands on the current
        // region, Alaska; the next two try to move west and find nothing.
        map_->chooseRegion(findRegionByName("Alaska")->code);
        QTest::keyClick(map_, Qt::Key_Left);
        const int west = map_->keyRegion();
        QTest::keyClick(map_, Qt::Key_Left);
        QTest::keyClick(map_, Qt::Key_Left);
        QVERIFY(west >= 0);
        QCOMPARE(map_->keyRegion(), west);
    }

    // Uses a window and map of its own, since the directory without a map file must be in AppState
    // before the map is first loaded. The next init undoes the change of program directory.
    void aMissingMapFileIsNamedInPlaceOfTheMap() {
        QTemporaryDir empty;
        testing::writeFixture(empty.path());
        appState().programDirectory = empty.path().toStdString();
        auto* map = new MapView(context_);
        SearchWindow window(context_);
        window.setSideView(map);
        window.Form_Load();
        window.show();
        auto* list = window.findChild<QListWidget*>(QStringLiteral("lstMain"));
        list->setCurrentRow(0);
        window.findChild<QRadioButton*>(QStringLiteral("optData2"))->click();
        QVERIFY(map->message().contains(QStringLiteral("regions.map")));
        // Without a loaded map there is no painter, so even a point within the widget belongs to
        // no region.
        QCOMPARE(map->regionAt(QPoint(100, 100)), -1);
        QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(100, 100));  // nothing to hit
        QCOMPARE(appState().regionCode, NorthAmericaCode);
    }
};

// The macro writes a main that creates the application and runs the private slots. The moc output
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(MapViewTest)
#include "mapview_qtest.moc"
