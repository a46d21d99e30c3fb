// The Region menu offscreen: what the province and state dialogs preselect and show, what OK
// and Cancel do to the region, the large areas, custom lists from the menu and at start-up.
#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "core/state.h"
#include "core/ui/twips.h"
#include "core/ui/windows.h"
#include "regions/regionstatus.h"
#include "regions/regiontable.h"
#include "regions/ui/regionchoicedialog.h"
#include "regions/ui/regioncommands.h"
#include "testsupport/fakesearchdisplay.h"
#include "testsupport/messageboxwatch.h"
#include "testsupport/modal.h"
#include "testsupport/regionfiles.h"

using namespace featherly;
using namespace featherly::testing;

namespace {

int checkedIndex(const RegionChoiceDialog& dialog) {
    int found = -1;
    for (int i = 0; i < dialog.optionCount(); ++i)
        if (dialog.option(i)->isChecked()) {
            // -2 and -1 (none checked) are not option indexes, so either one fails a comparison
            // with an expected index.
            if (found != -1) return -2;  // more than one
            found = i;
        }
    return found;
}

void clickOption(QRadioButton* option) {
    // The click lands near the left edge, on the round indicator. The middle of a wide option may
    // lie beyond its text, where a radio button does not react.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

void clickButton(QWidget* dialog, const char* name) {
    // The lookup is by exact object name, and the two dialogs spell theirs differently: cmdprovOK
    // and cmdProvCancel for provinces, cmdOK and cmdprovCancel for states.
    auto* button = dialog->findChild<QToolButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The region as every part of the program sees it.
struct RegionSnapshot {
    int code;
    std::string name;
    QString caption;
    std::string listPath;
    std::vector<std::string> statuses;

    // The defaulted comparison covers every member, so a field added here counts at once in the
    // tests that compare before and after.
    bool operator==(const RegionSnapshot&) const = default;
};

}  // namespace

// Qt Test calls the private slots by name: initTestCase once, init and cleanup around every test
// function and data row, and each _data slot to supply the rows of the test it is named after.
class RegionDialogsTest : public QObject {
    Q_OBJECT
    WindowContext context_;

    QTemporaryDir dir_;
    // context_.search points at this object from initTestCase on, so captions set by the commands
    // can be read back here.
    FakeSearchDisplay search_;

    // The values are copied, so a snapshot taken before a command stays as it was while the
    // command changes appState(). Their order here must follow the member order of RegionSnapshot.
    RegionSnapshot snapshot() const {
        const AppState& s = appState();
        return {s.regionCode, s.regionName, search_.regionCaption, s.customListPath,
                s.regionStatus};
    }
    // Only builds the path; nothing is created until a test writes the file.
    std::string file(const char* name) const {
        return dir_.filePath(QLatin1String(name)).toStdString();
    }

private slots:
    void initTestCase() {
        // A fixed locale keeps number formatting the same on every machine.
        QLocale::setDefault(QLocale::c());
        // A native file dialog is not a Qt widget that a test can find and reject, so Qt's own
        // dialogs are used.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QVERIFY(dir_.isValid());
        QVERIFY(writeWinstat(dir_.path().toStdString()));
        context_.search = &search_;
    }

    void init() {
        AppState& s = appState();
        s.programDirectory = dir_.path().toStdString();
        // Written again each time because one test deletes the file. It must be in place, and
        // programDirectory set, before loadRegionStatus below reads it.
        QVERIFY(writeWinstat(s.programDirectory));
        s.regionCode = NorthAmericaCode;
        s.regionName = "North America";
        s.customListPath.clear();
        QVERIFY(loadRegionStatus(s, NorthAmericaCode, nullptr));
        // loadRegionStatus is given no window context, so the caption is put back by hand.
        search_.regionCaption = QStringLiteral("North America");
    }

    void cleanup() {
        QCOMPARE(QApplication::overrideCursor(), nullptr);  // the hourglass is always taken down
        // A dialog left open is reported against the test that opened it instead of disturbing the
        // next one.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void preselection_data() {
        QTest::addColumn<bool>("states");
        QTest::addColumn<int>("currentCode");
        // The index is the code itself for provinces (0..11) and the code less 12 for states
        // (12..61), so Wyoming is 61 - 12 = 49. Any code outside the dialog's own range gives the
        // first option, 0.
        QTest::addColumn<int>("checked");
        QTest::newRow("province dialog, Northwest Territories") << false << 0 << 0;
        QTest::newRow("province dialog, Newfoundland") << false << 11 << 11;
        // Codes 11 and 12 lie on either side of the border between the dialogs; each is tried in
        // both.
        QTest::newRow("province dialog, a state") << false << 12 << 0;
        QTest::newRow("province dialog, an area") << false << 63 << 0;
        QTest::newRow("province dialog, a custom list") << false << 100 << 0;
        QTest::newRow("province dialog, negative code") << false << -1 << 0;
        QTest::newRow("state dialog, Alabama") << true << 12 << 0;
        QTest::newRow("state dialog, Dist. of Columbia") << true << 20 << 8;
        QTest::newRow("state dialog, Wyoming") << true << 61 << 49;
        QTest::newRow("state dialog, a province") << true << 11 << 0;
        QTest::newRow("state dialog, an area") << true << 62 << 0;
        QTest::newRow("state dialog, a custom list") << true << 100 << 0;
    }
    void preselection() {
        QFETCH(bool, states);
        QFETCH(int, currentCode);
        QFETCH(int, checked);
        // Only the code is set, without loading statuses, since the preselection is all that is
        // tested. This also allows -1, which belongs to no region.
        appState().regionCode = currentCode;
        bool seen = false;
        // Neither an index nor a result of checkedIndex, so a dialog that never appeared cannot
        // pass for one with nothing checked.
        int found = -3;
        // Armed before the command, which does not return until the dialog is closed from in here.
        whenModal<RegionChoiceDialog>(
            [&](RegionChoiceDialog* d) {
                found = checkedIndex(*d);
                clickButton(d, states ? "cmdprovCancel" : "cmdProvCancel");
            },
            &seen);
        if (states)
            miState_Click(context_, nullptr);
        else
            miProv_Click(context_, nullptr);
        QVERIFY(seen);
        QCOMPARE(found, checked);
        QCOMPARE(appState().regionCode, currentCode);
    }

    void provinceDialogLayout() {
        // The dialog is never shown in this test, so title, size, position and options must all be
        // in place when the constructor returns.
        ProvinceDialog d(context_, appState());
        QCOMPARE(d.windowTitle(), QStringLiteral("Canadian Provinces & Territories"));
        QCOMPARE(d.optionCount(), 12);
        QCOMPARE(d.size(), QSize(px(6630), px(4260)));
        // The dialog is centred on the available area, which leaves out space taken by task bars
        // and the like.
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QCOMPARE(d.pos(),
                 QPoint((screen.width() - px(6630)) / 2, (screen.height() - px(4260)) / 2));
        QCOMPARE(d.option(0)->text(), QStringLiteral("Northwest Territories"));
        QCOMPARE(d.option(11)->text(), QStringLiteral("Newfoundland and Labrador"));
        // Indexes 0..5 down the left column, 6..11 down the right.
        QCOMPARE(d.option(0)->x(), px(200));
        // Option positions are relative to the panel that holds them, not to the dialog.
        QCOMPARE(d.option(5)->x(), px(200));
        QCOMPARE(d.option(6)->x(), px(3255));
        QCOMPARE(d.option(6)->y(), d.option(0)->y());
        QVERIFY(d.option(5)->y() > d.option(4)->y());
        QCOMPARE(d.option(0)->parentWidget()->geometry(), pxRect(210, 105, 6285, 3060));
        // Every name, "Newfoundland and Labrador" the longest, shows whole inside the panel.
        for (int i = 0; i < d.optionCount(); ++i) {
            QRadioButton* o = d.option(i);
            // QRect::right() is x + width - 1, so an option that ends on the panel's last pixel
            // still passes.
            QVERIFY2(o->geometry().right() < o->parentWidget()->width(), qPrintable(o->text()));
            // sizeHint follows the font really in use, so this catches a name that would be cut
            // off even when the option itself lies inside the panel.
            QVERIFY2(o->sizeHint().width() <= o->width(), qPrintable(o->text()));
        }
        auto* ok = d.findChild<QToolButton*>(QStringLiteral("cmdprovOK"));
        auto* cancel = d.findChild<QToolButton*>(QStringLiteral("cmdProvCancel"));
        QVERIFY(ok && cancel);
        // The ampersand marks the letter that works as the keyboard shortcut.
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));
        QCOMPARE(ok->geometry(), pxRect(1875, 3465, 960, 645));
        QCOMPARE(cancel->geometry(), pxRect(3870, 3465, 960, 645));
    }

    void stateDialogLayout() {
        StateDialog d(context_, appState());
        QCOMPARE(d.windowTitle(), QStringLiteral("American Regions"));
        QCOMPARE(d.optionCount(), 50);
        QCOMPARE(d.size(), QSize(px(9300), px(5790)));
        QCOMPARE(d.option(0)->parentWidget()->geometry(), pxRect(105, 210, 9045, 4530));
        for (int i = 0; i < 50; ++i) {
            // The name is passed with its length, so it need not end in a null character.
            // findRegion must know every code from 12 to 61, as its result is used directly.
            QCOMPARE(d.option(i)->text(), QString::fromLatin1(findRegion(12 + i)->name.data(),
                                                              findRegion(12 + i)->name.size()));
            // Column by column: ten down each column before the next begins.
            const int columns[] = {210, 1995, 3780, 5565, 7350};
            // Index 23, for example, is column 2 and row 3: x is 3780 and y is 315 + 420 * 3 =
            // 1575 before conversion by px.
            QCOMPARE(d.option(i)->pos(), QPoint(px(columns[i / 10]), px(315 + 420 * (i % 10))));
        }
        // The loop above takes its expected names from the region table itself; these two literals
        // also pin the order of that table.
        QCOMPARE(d.option(8)->text(), QStringLiteral("Dist. of Columbia"));
        QCOMPARE(d.option(10)->text(), QStringLiteral("Georgia"));
        QCOMPARE(d.findChild<QToolButton*>(QStringLiteral("cmdOK"))->geometry(),
                 pxRect(3150, 4935, 960, 645));
        QCOMPARE(d.findChild<QToolButton*>(QStringLiteral("cmdprovCancel"))->geometry(),
                 pxRect(5250, 4935, 960, 645));
    }

    void okMakesTheChosenRegionCurrent_data() {
        QTest::addColumn<bool>("states");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        // Byte offset of the region's nine-character field within a winstat.dat record. It does
        // not follow from the code: Quebec has code 7 but offset 99, which is field 11, and Alaska
        // has code 13 but offset 27, field 3.
        QTest::addColumn<int>("offset");
        QTest::newRow("Quebec") << false << 7 << 7 << QStringLiteral("Quebec") << 99;
        QTest::newRow("Newfoundland and Labrador")
            << false << 11 << 11 << QStringLiteral("Newfoundland and Labrador") << 108;
        QTest::newRow("Dist. of Columbia")
            << true << 8 << 20 << QStringLiteral("Dist. of Columbia") << 531;
        QTest::newRow("Alaska") << true << 1 << 13 << QStringLiteral("Alaska") << 27;
        QTest::newRow("Wyoming") << true << 49 << 61 << QStringLiteral("Wyoming") << 198;
    }
    void okMakesTheChosenRegionCurrent() {
        QFETCH(bool, states);
        QFETCH(int, index);
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(int, offset);
        bool seen = false;
        whenModal<RegionChoiceDialog>(
            [&](RegionChoiceDialog* d) {
                // A click only checks the option; the region changes when OK is pressed.
                clickOption(d->option(index));
                clickButton(d, states ? "cmdOK" : "cmdprovOK");
            },
            &seen);
        if (states)
            miState_Click(context_, nullptr);
        else
            miProv_Click(context_, nullptr);
        QVERIFY(seen);
        const AppState& s = appState();
        QCOMPARE(s.regionCode, code);
        QCOMPARE(QString::fromStdString(s.regionName), name);
        QCOMPARE(search_.regionCaption, name);
        // regionStatus is indexed by record number, starting at 1. Two records far apart are
        // compared, so a wrong field or a drift from record to record shows up.
        QCOMPARE(s.regionStatus[1], winstatField(static_cast<size_t>(offset), 1));
        QCOMPARE(s.regionStatus[727], winstatField(static_cast<size_t>(offset), 727));
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<bool>("states");
        QTest::newRow("province dialog") << false;
        QTest::newRow("state dialog") << true;
    }
    void cancelChangesNothing() {
        QFETCH(bool, states);
        // Gives both dialogs something to lose: Maine is not the region that init() set, and its
        // statuses are loaded too.
        selectFixedRegion(context_, appState(), 30, nullptr);  // Maine
        const RegionSnapshot before = snapshot();
        bool seen = false;
        whenModal<RegionChoiceDialog>(
            [&](RegionChoiceDialog* d) {
                // Option 5 is preselected in neither dialog (Maine gives 18 among the states and 0
                // among the provinces), so there is a real choice for Cancel to throw away.
                clickOption(d->option(5));
                clickButton(d, states ? "cmdprovCancel" : "cmdProvCancel");
            },
            &seen);
        if (states)
            miState_Click(context_, nullptr);
        else
            miProv_Click(context_, nullptr);
        QVERIFY(seen);
        QVERIFY(snapshot() == before);
    }

    // The keyboard: the dialog opens with the focus on the preselected option; Enter is OK,
    // also while an option (not a button) has the focus, and Escape is Cancel.
    void keysChooseOrCancel_data() {
        QTest::addColumn<bool>("states");
        QTest::addColumn<int>("key");
        // Enter takes option 5, which is code 5 for a province and 12 + 5 = 17 for a state. Escape
        // keeps Maine, 30.
        QTest::addColumn<int>("code");  // the region afterwards
        QTest::newRow("province, Enter") << false << int(Qt::Key_Return) << 5;
        QTest::newRow("province, keypad Enter") << false << int(Qt::Key_Enter) << 5;
        QTest::newRow("province, Escape") << false << int(Qt::Key_Escape) << 30;
        QTest::newRow("state, Enter") << true << int(Qt::Key_Return) << 17;
        QTest::newRow("state, Escape") << true << int(Qt::Key_Escape) << 30;
    }
    void keysChooseOrCancel() {
        QFETCH(bool, states);
        QFETCH(int, key);
        QFETCH(int, code);
        selectFixedRegion(context_, appState(), 30, nullptr);  // Maine
        bool seen = false;
        bool focusedPreselected = false;
        bool closedByKey = false;
        whenModal<RegionChoiceDialog>(
            [&](RegionChoiceDialog* d) {
                // Maine is option 30 - 12 = 18 in the state dialog. The province dialog has no
                // entry for it and falls back to its first option.
                QRadioButton* preselected = d->option(states ? 30 - 12 : 0);
                // Read before the click below, which may move the focus.
                focusedPreselected = d->focusWidget() == preselected;
                clickOption(d->option(5));
                // The key goes to the widget that has the focus, as it would from a real keyboard,
                // so the dialog must act on keys that start at an option. The dialog itself is the
                // target only if nothing in it has the focus.
                QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key(key));
                // The key itself closes the dialog; one it left open fails the test.
                closedByKey = !d->isVisible();
                // Closes the dialog so that the waiting command returns and the checks below can
                // report the failure instead of hanging.
                if (!closedByKey) d->reject();
            },
            &seen);
        if (states)
            miState_Click(context_, nullptr);
        else
            miProv_Click(context_, nullptr);
        QVERIFY(seen);
        QVERIFY(focusedPreselected);
        QVERIFY(closedByKey);
        QCOMPARE(appState().regionCode, code);
    }

    // The fallback font is wider than the designed one: no region's name may be cut short.
    void everyRegionNameFitsItsOption() {
        ProvinceDialog provinces(context_, appState());
        StateDialog states(context_, appState());
        // The casts give both pointers one type, which the braced list needs for its element type
        // to be deduced.
        for (const RegionChoiceDialog* d : {static_cast<RegionChoiceDialog*>(&provinces),
                                            static_cast<RegionChoiceDialog*>(&states)})
            for (int i = 0; i < d->optionCount(); ++i) {
                const QRadioButton* o = d->option(i);
                QVERIFY2(o->sizeHint().width() <= o->width(), qPrintable(o->text()));
            }
    }

    void largeAreas_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        // The three areas are the first three nine-byte fields of a record: 0, 9 and 18.
        QTest::addColumn<int>("offset");
        QTest::newRow("North America") << 62 << QStringLiteral("North America") << 0;
        QTest::newRow("Canada") << 63 << QStringLiteral("Canada") << 9;
        QTest::newRow("Lower 48 States") << 64 << QStringLiteral("Lower 48 States") << 18;
    }
    void largeAreas() {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(int, offset);
        // Starts from a province, because init() already sets North America and that row would
        // otherwise pass without the command doing anything.
        selectFixedRegion(context_, appState(), 5, nullptr);
        if (code == 62) miNorth_Click(context_);
        if (code == 63) miCanada_Click(context_);
        if (code == 64) miLower_Click(context_);
        QCOMPARE(appState().regionCode, code);
        QCOMPARE(QString::fromStdString(appState().regionName), name);
        QCOMPARE(search_.regionCaption, name);
        QCOMPARE(appState().regionStatus[400], winstatField(static_cast<size_t>(offset), 400));
    }

    void missingWinstatIsShownAndLeavesBlankStatuses() {
        // init() has just written the file and writes it again before the next test.
        QFile::remove(dir_.filePath(QStringLiteral("winstat.dat")));
        // Must exist before the command runs, since it is what answers the message box.
        MessageBoxWatch watch;
        miCanada_Click(context_);
        // Keeps events running until the message has been recorded, so the test does not depend on
        // whether the box appears before or after the command returns.
        QTRY_COMPARE(watch.texts.size(), 1);
        QVERIFY(watch.texts[0].contains(QStringLiteral("winstat.dat")));
        // The region changes even though its statuses could not be read, unlike a custom list that
        // fails to open.
        QCOMPARE(appState().regionCode, 63);
        // A blank status is nine spaces, the full width of a field, not an empty string.
        QCOMPARE(appState().regionStatus[1], std::string(9, ' '));
    }

    // The dialog opens on the folder of the last list chosen, else on the example lists'.
    void customListDialogOpensWhereTheListsAre() {
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("lists")));
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("trips")));
        // Opens the dialog, notes its folder and cancels. If no dialog appears the result stays
        // empty and the comparison fails.
        const auto openedIn = [this] {
            QString where;
            whenModal<QFileDialog>([&](QFileDialog* d) {
                where = d->directory().absolutePath();
                d->reject();
            });
            mnuCustom_Click(context_, nullptr);
            return where;
        };
        appState().customListPath.clear();
        QCOMPARE(openedIn(), QDir(dir_.filePath(QStringLiteral("lists"))).absolutePath());
        // june.lst is never created: the dialog needs only the folder part of the path, and that
        // folder exists.
        appState().customListPath = dir_.filePath(QStringLiteral("trips/june.lst")).toStdString();
        QCOMPARE(openedIn(), QDir(dir_.filePath(QStringLiteral("trips"))).absolutePath());
    }

    void customListChosenFromTheMenu() {
        const std::string path = file("Yard list.lst");
        QVERIFY(writeList(path));
        // The menu command opens the file dialog with the list filter. What the dialog returns
        // is handed to openCustomListFile; choosing a file inside a dialog driven by a test is
        // left out, since the dialog's directory model fills in the background and, on a loaded
        // machine, may not have the file yet when the test presses Open.
        QString filter;
        bool seen = false;
        whenModal<QFileDialog>(
            [&](QFileDialog* d) {
                filter = d->nameFilters().join(QLatin1Char(';'));
                d->reject();
            },
            &seen);
        mnuCustom_Click(context_, nullptr);
        QVERIFY(seen);
        QCOMPARE(filter, QStringLiteral("Custom Lists (*.lst)"));
        MessageBoxWatch watch;
        // Takes the place of the dialog's result, so the rest of the command's work is tested with
        // a path known to exist.
        QVERIFY(openCustomListFile(context_, appState(), QString::fromStdString(path), nullptr));
        QVERIFY(watch.texts.isEmpty());
        const AppState& s = appState();
        QCOMPARE(s.regionCode, 100);
        // The name is the file name with its extension and without the folder.
        QCOMPARE(s.regionName, std::string("Yard list.lst"));
        QCOMPARE(s.customListTitle, std::string("Yard list.lst"));
        QCOMPARE(s.customListPath, path);
        QCOMPARE(search_.regionCaption, QStringLiteral("Yard list.lst"));
        QCOMPARE(s.regionStatus[99], listStatus(99));
    }

    void cancelledFileDialogChangesAndSaysNothing() {
        selectFixedRegion(context_, appState(), 20, nullptr);
        const RegionSnapshot before = snapshot();
        bool seen = false;
        whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); }, &seen);
        // This can run beside the file dialog, because it answers only message boxes and leaves
        // other modal windows alone.
        MessageBoxWatch watch;
        mnuCustom_Click(context_, nullptr);
        QVERIFY(seen);
        // A message would have been shown before the command returned, or be waiting in the
        // event queue: both are looked at, without waiting on the clock.
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        QVERIFY(watch.texts.isEmpty());
        // Catches a box that is already open but that the watch's timer has not yet seen.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(snapshot() == before);
    }

    void unreadableListFromTheMenuKeepsTheRegion_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("gone.lst");
        QTest::newRow("a directory") << QStringLiteral("folder.lst");
        QTest::newRow("in a missing directory") << QStringLiteral("nowhere/a.lst");
    }
    void unreadableListFromTheMenuKeepsTheRegion() {
        QFETCH(QString, name);
        // A directory with a list's name: the path exists but cannot be read as a file. mkpath
        // also succeeds when it is already there from an earlier row.
        QDir(dir_.path()).mkpath(QStringLiteral("folder.lst"));
        selectFixedRegion(context_, appState(), 20, nullptr);
        // An earlier choice that must survive the failure. It is set before the snapshot, so the
        // comparison covers it, and it is never opened.
        appState().customListPath = "/earlier/list.lst";
        const RegionSnapshot before = snapshot();
        MessageBoxWatch watch;
        const QString path = dir_.filePath(name);
        QVERIFY(!openCustomListFile(context_, appState(), path, nullptr));
        // Compared without waiting: the box must have been shown and answered by the time
        // openCustomListFile returns.
        QCOMPARE(watch.texts.size(), 1);
        QVERIFY2(watch.texts[0].contains(path), qPrintable(watch.texts[0]));
        QVERIFY(snapshot() == before);
    }

    void startUpWithAGoodList() {
        const std::string path = file("trip.lst");
        QVERIFY(writeList(path));
        AppState& s = appState();
        // Sets the state as restored settings would leave it, while the statuses and the caption
        // are still North America's from init(). The checks below can pass only if the start-up
        // step replaces both.
        s.regionCode = 100;
        s.regionName = "trip.lst";
        s.customListPath = path;
        MessageBoxWatch watch;
        fillRegionStatusAtStartup(context_, s, nullptr);
        QVERIFY(watch.texts.isEmpty());
        QCOMPARE(s.regionCode, 100);
        QCOMPARE(search_.regionCaption, QStringLiteral("trip.lst"));
        QCOMPARE(s.regionStatus[20], listStatus(20));
        QCOMPARE(s.regionStatus[727], listStatus(727));
    }

    void startUpWithAFailedListFallsBackToNorthAmerica_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // A missing file and a missing directory give different messages, so the rows differ in
        // whether the folder part of the path exists.
        QTest::newRow("missing file")
            << QStringLiteral("gone.lst") << QStringLiteral("Error 53: That file doesn't exist.");
        QTest::newRow("missing directory")
            << QStringLiteral("gone/a.lst") << QStringLiteral("Error 76: That path doesn't exist.");
        QTest::newRow("a directory")
            << QStringLiteral("folder.lst") << QStringLiteral("Error 75 occurred.");
    }
    void startUpWithAFailedListFallsBackToNorthAmerica() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QDir(dir_.path()).mkpath(QStringLiteral("folder.lst"));
        AppState& s = appState();
        s.regionCode = 100;
        // The same name serves for all rows; it matters only that the fallback replaces it.
        s.regionName = "gone.lst";
        s.customListPath = dir_.filePath(name).toStdString();
        MessageBoxWatch watch;
        fillRegionStatusAtStartup(context_, s, nullptr);
        // The numbered text first, then the list's file and what is wrong with it.
        QCOMPARE(watch.texts.size(), 1);
        QVERIFY2(watch.texts.first().startsWith(message), qPrintable(watch.texts.first()));
        QVERIFY2(watch.texts.first().contains(dir_.filePath(name)),
                 qPrintable(watch.texts.first()));
        QCOMPARE(s.regionCode, 62);
        QCOMPARE(s.regionName, std::string("North America"));
        QCOMPARE(search_.regionCaption, QStringLiteral("North America"));
        // Offset 0 is North America's field, so the statuses belong to the fallback region and not
        // to the failed list.
        QCOMPARE(s.regionStatus[3], winstatField(0, 3));
    }

    // A code no region has (an edited or damaged settings file) would show a region's name
    // over statuses of none: it falls back to North America, with a message.
    void startUpWithACodeWithoutAField_data() {
        // The codes in use are 0..64 for fixed regions and 100 for a custom list. The rows try one
        // below that range, one in the gap and one far above.
        QTest::addColumn<int>("code");
        QTest::newRow("-1") << -1;
        QTest::newRow("70") << 70;
        QTest::newRow("9999") << 9999;
    }
    void startUpWithACodeWithoutAField() {
        QFETCH(int, code);
        AppState& s = appState();
        s.regionCode = code;
        s.regionName = "Somewhere";
        MessageBoxWatch watch;
        fillRegionStatusAtStartup(context_, s, nullptr);
        QCOMPARE(watch.texts.size(), 1);
        // The number must appear as plain digits: 9999 written with a thousands separator would
        // not match.
        QVERIFY(watch.texts.first().contains(QString::number(code)));
        QCOMPARE(s.regionCode, 62);
        QCOMPARE(search_.regionCaption, QStringLiteral("North America"));
        QCOMPARE(s.regionStatus[3], winstatField(0, 3));
    }
};

// Supplies main() with an application object and runs the slots above. The .moc file is included
// after it because a class with Q_OBJECT defined in a source file needs its generated code
// compiled in the same place.
QTEST_MAIN(RegionDialogsTest)
#include "regiondialogs_qtest.moc"
