// The search-type chooser and the alphabetical search, on the shipped species index.
#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "browse/ui/alphadialog.h"
#include "browse/ui/typechooser.h"
#include "core/state.h"
#include "core/ui/windows.h"
#include "search/catalogue.h"
#include "testsupport/fakesearchdisplay.h"
#include "testsupport/recordingservices.h"

using namespace featherly;

// Drives the chooser through its own widgets and slots, then checks what reached the recording
// doubles and the global application state. The fake display receives the list, the captions and
// the enabled flags, while the group recorder notes which field-mark windows were shown or
// unloaded. The species index is loaded once for the whole run, and the doubles and state are put
// back before each test and each data row. Tests that choose an entry mostly go through one
// helper, which can also answer the modal alphabetical dialog.
class TypeChooserTest : public QObject {
    Q_OBJECT

    testing::FakeSearchDisplay search_;
    // Must stay declared above the two references below, which bind to its lists when the test
    // object is constructed.
    testing::RecordingGroupWindows groups_;
    WindowContext context_;
    QList<int>& shown_ = groups_.shown;
    QList<int>& unloaded_ = groups_.unloaded;

    // Runs OK on entry t; a modal alphabetical dialog is answered by `answer`.
    void choose(int t, std::function<void(AlphaDialog*)> answer = {}) {
        // The chooser lives for this one call, so consecutive calls share nothing except the
        // doubles and the application state.
        TypeChooser chooser(context_);
        chooser.list()->setCurrentRow(t);
        if (answer) {
            // Queued before OK is pressed because the modal dialog holds that call until it
            // closes; its event loop then runs this timer. The answer must therefore close the
            // dialog, or the call below does not return.
            QTimer::singleShot(0, [answer] {
                // The cast gives null when the active modal widget is missing or of another type,
                // which fails the check on the next line.
                auto* dialog = qobject_cast<AlphaDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                answer(dialog);
            });
        }
        chooser.cmdOK_Click();
    }

private slots:
    void initTestCase() {
        const QByteArray dir = qgetenv("FEATHERLY_PROGRAM_DIR");
        QVERIFY2(!dir.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        appState().programDirectory = dir.toStdString();
        // The index goes into the global state that the chooser and the dialog read. If this or
        // the folder check fails, Qt Test runs none of the tests.
        QVERIFY(loadSpeciesIndex(appState(), nullptr));
    }

    void init() {
        // Leaves a single entry, "before", in the list; tests that expect an untouched list
        // compare against it.
        search_.reset();
        shown_.clear();
        unloaded_.clear();
        context_.search = &search_;
        context_.provide(&groups_);
        // -1 stands for no open field-mark window, so a test that wants one closed first sets a
        // group number itself.
        appState().currentSearchType = -1;
        appState().alphaRange = 0;
    }

    void opensOnAlphabeticalWithSixteenEntries() {
        TypeChooser chooser(context_);
        QCOMPARE(chooser.list()->count(), 16);
        QCOMPARE(chooser.list()->currentRow(), 0);
        QCOMPARE(chooser.list()->item(0)->text(), QStringLiteral("Alphabetical"));
        QCOMPARE(chooser.list()->item(12)->text(), QStringLiteral("Songbirds"));
        QCOMPARE(chooser.list()->item(15)->text(), QStringLiteral("Show all Pictures"));
    }

    void okEnablesSearchAndMarksByType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("search");
        QTest::addColumn<bool>("marks");
        QTest::addColumn<int>("searchType");
        QTest::newRow("by song") << 1 << false << false << -1;
        // Entries 2 to 14 are the bird groups, and the entry's row doubles as its search type: row
        // 12 must leave 12 as the current type.
        for (int t = 2; t <= 14; ++t)
            QTest::newRow(qPrintable(QStringLiteral("group %1").arg(t))) << t << true << true << t;
        QTest::newRow("all pictures") << 15 << false << false << -1;
    }

    void okEnablesSearchAndMarksByType() {
        QFETCH(int, type);
        QFETCH(bool, search);
        QFETCH(bool, marks);
        QFETCH(int, searchType);
        appState().currentSearchType = 6;  // a field-mark window is open: it is closed first
        choose(type);
        QCOMPARE(search_.searchEnabled, search);
        QCOMPARE(search_.marksEnabled, marks);
        QCOMPARE(int(appState().currentSearchType), searchType);
        // Holds for type 6 too: the open window is unloaded once and then shown again, giving 6 in
        // both lists.
        QCOMPARE(unloaded_, QList<int>{6});
        if (type >= 2 && type <= 14) {
            QCOMPARE(shown_, QList<int>{type});
            // A second chooser serves just to read the entry's text, which the display must have
            // received as its caption.
            TypeChooser names(context_);
            QCOMPARE(search_.searchType, names.list()->item(type)->text());
        }
    }

    void readyMadeListsComeOutInIndexOrder() {
        choose(15);
        QCOMPARE(search_.searchType, QStringLiteral("Show all Pictures"));
        QCOMPARE(search_.matchCount, int(search_.entries.size()));
        choose(1);
        QCOMPARE(search_.searchType, QStringLiteral("By Song"));
        QCOMPARE(search_.matchCount, int(search_.entries.size()));
        // Sorting a copy and comparing it with the original proves the order; this is the list
        // from the "By Song" choice, the later of the two.
        QStringList sorted = search_.entries;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(search_.entries, sorted);
    }

    void alphabeticalRangesListTheirRecords_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        // Each row gives the index of the dialog's option, the number of records it must list and
        // the letter the first one starts with.
        QTest::newRow("S") << 11 << 122 << QStringLiteral("S");
        QTest::newRow("W-Z") << 13 << 91 << QStringLiteral("W");
        QTest::newRow("A-B") << 0 << 48 << QStringLiteral("A");
    }

    void alphabeticalRangesListTheirRecords() {
        QFETCH(int, range);
        QFETCH(int, count);
        QFETCH(QString, first);
        // Picks the range as a user would, by its radio button, and then presses the dialog's own
        // OK.
        choose(0, [range](AlphaDialog* d) {
            d->option(range)->setChecked(true);
            d->cmdOK_Click();
        });
        QCOMPARE(int(search_.entries.size()), count);
        QCOMPARE(search_.matchCount, count);
        QVERIFY(search_.entries.first().startsWith(first));
        QCOMPARE(int(appState().alphaRange), range);
        QCOMPARE(search_.searchType, QStringLiteral("Alphabetical"));
        QVERIFY(!search_.searchEnabled);
        QVERIFY(!search_.marksEnabled);
        // The next opening preselects the range chosen last.
        choose(0, [range](AlphaDialog* d) {
            QVERIFY(d->option(range)->isChecked());
            // Cancelling ends the modal loop, so the outer call can return without listing again.
            d->cmdCancel_Click();
        });
    }

    void cancelledAlphabeticalKeepsTheList() {
        appState().alphaRange = 4;
        // Pretends group 3's window is open. It is closed although the dialog is then cancelled,
        // so the type ends at -1 while the list and the remembered range 4 stay.
        appState().currentSearchType = 3;
        choose(0, [](AlphaDialog* d) { d->cmdCancel_Click(); });
        QCOMPARE(search_.entries, QStringList{QStringLiteral("before")});
        QCOMPARE(int(appState().alphaRange), 4);
        QCOMPARE(int(appState().currentSearchType), -1);
        QCOMPARE(search_.searchType, QStringLiteral("Alphabetical"));
    }

    void doubleClickIsOk() {
        TypeChooser chooser(context_);
        // The window is shown so that the list is laid out and the entry has a real rectangle to
        // click.
        chooser.show();
        QSignalSpy finished(&chooser, &TypeChooser::finished);
        chooser.list()->setCurrentRow(4);
        const QRect item = chooser.list()->visualItemRect(chooser.list()->item(4));
        // A real double click: a press and release, then the double-click press.
        QTest::mouseClick(chooser.list()->viewport(), Qt::LeftButton, {}, item.center());
        QTest::mouseDClick(chooser.list()->viewport(), Qt::LeftButton, {}, item.center());
        QCOMPARE(finished.count(), 1);  // once, though the gesture may also activate the entry
        QCOMPARE(shown_, QList<int>{4});
    }

    void enterIsOk() {
        TypeChooser chooser(context_);
        chooser.show();
        QSignalSpy finished(&chooser, &TypeChooser::finished);
        chooser.list()->setCurrentRow(6);
        chooser.list()->setFocus();
        QTest::keyClick(chooser.list(), Qt::Key_Return);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(shown_, QList<int>{6});
    }

    // Escape is Cancel; Enter on the focused Cancel button presses Cancel, not OK.
    void escapeAndEnterOnCancelChangeNothing_data() {
        QTest::addColumn<bool>("onCancel");
        QTest::newRow("Escape in the list") << false;
        QTest::newRow("Enter on Cancel") << true;
    }
    void escapeAndEnterOnCancelChangeNothing() {
        QFETCH(bool, onCancel);
        TypeChooser chooser(context_);
        chooser.show();
        // Qt reports no focus widget until a window of the application is active, so the focus
        // check has to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        QCOMPARE(QApplication::focusWidget(), chooser.list());  // the list takes the keys
        QSignalSpy finished(&chooser, &TypeChooser::finished);
        // Row 7 is a bird group: had the key acted as OK, 7 would appear among the shown windows.
        chooser.list()->setCurrentRow(7);
        if (onCancel) {
            auto* cancel = chooser.findChild<QToolButton*>(QStringLiteral("cmdCancel"));
            cancel->setFocus();
            QTest::keyClick(cancel, Qt::Key_Return);
        } else {
            QTest::keyClick(chooser.list(), Qt::Key_Escape);
        }
        QCOMPARE(finished.count(), 1);
        QVERIFY(shown_.isEmpty());
        QCOMPARE(search_.entries, QStringList{QStringLiteral("before")});
    }

    // The alphabetical dialog opens with the focus on the range chosen last; Enter lists the
    // checked range, Escape lists nothing.
    void alphabeticalKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("listed");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }
    void alphabeticalKeys() {
        QFETCH(int, key);
        QFETCH(bool, listed);
        appState().alphaRange = 11;
        // Filled in by the lambda and checked after the call, because a failed check inside it
        // would leave just the lambda, with the dialog still open.
        bool focused = false, closedByKey = false;
        choose(0, [&](AlphaDialog* d) {
            focused = d->focusWidget() == d->option(11);
            // Option 13 differs from the remembered 11, so the outcome shows which was used: Enter
            // lists the 91 records of W-Z and remembers 13, Escape keeps the one old entry and 11.
            d->option(13)->setChecked(true);
            QTest::keyClick(d->option(13), Qt::Key(key));
            // The key itself closes the dialog; one it left open fails the test.
            closedByKey = !d->isVisible();
            // Closes a dialog the key left open, so that the test can report the failure instead
            // of hanging.
            if (!closedByKey) d->reject();
        });
        QVERIFY(focused);
        QVERIFY(closedByKey);
        QCOMPARE(int(search_.entries.size()), listed ? 91 : 1);
        QCOMPARE(int(appState().alphaRange), listed ? 13 : 11);
    }

    void cancelChangesNothing() {
        TypeChooser chooser(context_);
        QSignalSpy finished(&chooser, &TypeChooser::finished);
        chooser.list()->setCurrentRow(7);
        // Calls the slot directly on a chooser that was never shown, so the result depends on
        // neither focus nor key handling.
        chooser.cmdCancel_Click();
        QCOMPARE(finished.count(), 1);
        QVERIFY(shown_.isEmpty());
        QCOMPARE(search_.entries, QStringList{QStringLiteral("before")});
    }
};

// Supplies a main function that creates the QApplication these widgets need before the test object
// is built.
QTEST_MAIN(TypeChooserTest)
#include "typechooser_qtest.moc"
