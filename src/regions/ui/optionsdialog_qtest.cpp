// The options dialog offscreen: what it shows for the current options, what OK stores and
// Cancel keeps, its layout and tab order.
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLocale>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

#include "app/settings.h"
#include "core/state.h"
#include "core/ui/twips.h"
#include "core/ui/windows.h"
#include "regions/ui/optionsdialog.h"
#include "regions/ui/regioncommands.h"
#include "testsupport/modal.h"

using namespace featherly;
using namespace featherly::testing;

namespace {

// The options as settings.cfg holds them, so that a case can give the numbers an edited file
// may hold.
struct Options {
    // Plain integers rather than flags, because a file may hold 5 or -1. Braced lists in the cases
    // below follow this order: summer, migrating, winter, vagrants, very rare, inches.
    int16_t summer, migrating, winter, vagrants, veryRare, inches;
    bool operator==(const Options&) const = default;
};

// What a save would store.
Options optionsOf(const AppState& s) {
    // Reading through the settings record shows the numbers a save would write, so a unit of 5 can
    // be told from a plain 0, which the state's enum comparison in the dialog cannot do.
    const SettingsRecord r = settingsToSave(s);
    return {r.integerAt(settings::Summer),   r.integerAt(settings::Migrating),
            r.integerAt(settings::Winter),   r.integerAt(settings::Vagrants),
            r.integerAt(settings::VeryRare), r.integerAt(settings::UseInches)};
}

// The options as read from a settings file holding them.
void setOptions(AppState& s, const Options& o) {
    // Starts from the state's own record, so the six options change and the other settings are
    // applied again with the values they had.
    SettingsRecord r = settingsToSave(s);
    r.setIntegerAt(settings::Summer, o.summer);
    r.setIntegerAt(settings::Migrating, o.migrating);
    r.setIntegerAt(settings::Winter, o.winter);
    r.setIntegerAt(settings::Vagrants, o.vagrants);
    r.setIntegerAt(settings::VeryRare, o.veryRare);
    r.setIntegerAt(settings::UseInches, o.inches);
    applySettings(s, r);
}

// The dialog has no accessor for its command buttons, so they are found by object name; findChild
// gives null when there is no such button.
QToolButton* button(QWidget* dialog, const char* name) {
    return dialog->findChild<QToolButton*>(QString::fromLatin1(name));
}

}  // namespace

// Lets QTest carry Options in a data column and QFETCH read it back. The macro specialises a
// template of Qt's, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Options)

class OptionsDialogTest : public QObject {
    Q_OBJECT
    WindowContext context_;

private slots:
    // Fixes the default locale, so that results do not depend on the machine's language settings.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // QTest runs this after each test function and each data row. A dialog left open would block
    // the next case, and the shared application state is put back because the command test changes
    // it.
    void cleanup() {
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        setOptions(appState(), {1, 1, 1, 0, 0, 1});
    }

    // The second column is given by hand rather than computed, since the unit has two buttons and
    // a number other than 1 must show Centimetres.
    void showsTheCurrentOptions_data() {
        QTest::addColumn<Options>("options");
        QTest::addColumn<bool>("inchesShown");
        QTest::newRow("defaults") << Options{1, 1, 1, 0, 0, 1} << true;
        QTest::newRow("all off, centimetres") << Options{0, 0, 0, 0, 0, 0} << false;
        QTest::newRow("mixed") << Options{0, 1, 0, 1, 1, 1} << true;
        // Values an edited settings file may hold: on means exactly 1.
        QTest::newRow("units 5") << Options{1, 1, 1, 0, 0, 5} << false;
        // Here summer 2, migrating -1 and vagrants 2 show as off, winter 1 and very rare 1 as on,
        // and the unit -1 as Centimetres.
        QTest::newRow("flags 2 and -1") << Options{2, -1, 1, 2, 1, -1} << false;
    }
    void showsTheCurrentOptions() {
        QFETCH(Options, options);
        QFETCH(bool, inchesShown);
        // A local state keeps this case apart from the shared one that the commands use.
        AppState state;
        setOptions(state, options);
        OptionsDialog d(state);
        QCOMPARE(d.chkSeason(1)->isChecked(), options.summer == 1);
        QCOMPARE(d.chkSeason(2)->isChecked(), options.migrating == 1);
        QCOMPARE(d.chkSeason(3)->isChecked(), options.winter == 1);
        QCOMPARE(d.chkrare(0)->isChecked(), options.vagrants == 1);
        QCOMPARE(d.chkrare(1)->isChecked(), options.veryRare == 1);
        QCOMPARE(d.optUnits(0)->isChecked(), inchesShown);
        QCOMPARE(d.optUnits(1)->isChecked(), !inchesShown);
        QVERIFY(optionsOf(state) == options);  // opening changes nothing
    }

    void okStoresWhatTheBoxesShow() {
        AppState state;
        // The unit starts as 5 to show that OK replaces a number that is neither unit, even though
        // the unit buttons are not touched.
        setOptions(state, {1, 1, 1, 0, 0, 5});
        OptionsDialog d(state);
        d.show();
        // The two clicks turn Migrating from 1 to 0 and Very Rare from 0 to 1; the boxes change at
        // once, the state does not.
        QTest::mouseClick(d.chkSeason(2), Qt::LeftButton);
        QTest::mouseClick(d.chkrare(1), Qt::LeftButton);
        QVERIFY(optionsOf(state) == (Options{1, 1, 1, 0, 0, 5}));  // nothing before OK
        QTest::mouseClick(button(&d, "cmdOptOK"), Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QVERIFY(optionsOf(state) == (Options{1, 0, 1, 0, 1, 0}));  // units 5 shown and stored as 0

        // A second dialog on the same state starts from what the first one stored, {1, 0, 1, 0, 1,
        // 0}.
        OptionsDialog again(state);
        again.show();
        // QRadioButton reacts to clicks on its circle and caption alone. The default spot, the
        // middle of the widget, may lie beyond a short caption, so the click goes 6 pixels from
        // the left edge.
        QTest::mouseClick(again.optUnits(0), Qt::LeftButton, {},
                          QPoint(6, again.optUnits(0)->height() / 2));
        QTest::mouseClick(again.chkSeason(1), Qt::LeftButton);
        QTest::mouseClick(again.chkSeason(3), Qt::LeftButton);
        QTest::mouseClick(button(&again, "cmdOptOK"), Qt::LeftButton);
        // Summer and Winter went from 1 to 0 and the unit from 0 to 1; the other three kept their
        // stored values.
        QVERIFY(optionsOf(state) == (Options{0, 0, 0, 0, 1, 1}));
    }

    // Enter is OK wherever the focus is, except on Cancel, which Enter presses; Escape is
    // Cancel. The ticked box shows whether the change was stored.
    void keysOkOrCancel_data() {
        // Key codes travel as int and are cast back to Qt::Key when the key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");  // object name of the focused control
        QTest::addColumn<bool>("stored");
        QTest::newRow("Enter on a box") << int(Qt::Key_Return) << "chkrare1" << true;
        QTest::newRow("keypad Enter on OK") << int(Qt::Key_Enter) << "cmdOptOK" << true;
        QTest::newRow("Enter on Cancel") << int(Qt::Key_Return) << "cmdOptCancel" << false;
        QTest::newRow("Escape on a box") << int(Qt::Key_Escape) << "chkrare1" << false;
    }
    void keysOkOrCancel() {
        QFETCH(int, key);
        QFETCH(QString, focus);
        QFETCH(bool, stored);
        AppState state;
        setOptions(state, {1, 1, 1, 0, 0, 1});
        OptionsDialog d(state);
        d.show();
        // A widget gets the keyboard focus only in an active window, so the focus set below would
        // not take hold before this.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // Ticks Very Rare, which starts at 0, so the stored flag must equal the expected outcome.
        // The click comes before the focus is moved, as clicking may move it too.
        QTest::mouseClick(d.chkrare(1), Qt::LeftButton);
        auto* target = d.findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(!d.isVisible());
        // The result code and the flag are checked separately: closing as accepted does not by
        // itself prove that the option was written.
        QCOMPARE(d.result(), int(stored ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(state.includeVeryRare, stored);
    }

    void cancelKeepsEveryOptionThroughTheCommand() {
        // The command opens its dialog on the shared state, so this case has to use that one and
        // not a local.
        AppState& state = appState();
        setOptions(state, {0, 1, 1, 1, 0, 1});
        bool seen = false;
        // Set up before the command is called, because exec() does not return until the dialog
        // closes; the clicks have to happen inside its event loop.
        whenModal<OptionsDialog>(
            [](OptionsDialog* d) {
                // Flips all three seasons, then Vagrants and the unit, so an option written by
                // mistake would differ from the starting values.
                for (int i = 1; i <= 3; ++i) QTest::mouseClick(d->chkSeason(i), Qt::LeftButton);
                QTest::mouseClick(d->chkrare(0), Qt::LeftButton);
                QTest::mouseClick(d->optUnits(1), Qt::LeftButton, {},
                                  QPoint(6, d->optUnits(1)->height() / 2));
                QVERIFY(d->optUnits(1)->isChecked());
                QTest::mouseClick(button(d, "cmdOptCancel"), Qt::LeftButton);
            },
            &seen);
        showOptionsDialog(context_, nullptr);
        QVERIFY(seen);
        QVERIFY(optionsOf(state) == (Options{0, 1, 1, 1, 0, 1}));

        // Opened again, it shows the old values.
        bool inches = false, summer = true;
        // Both variables start as the opposite of what is expected, so the checks fail if the
        // function never runs. The values are copied out because the dialog is gone once the
        // command returns.
        whenModal<OptionsDialog>(
            [&](OptionsDialog* d) {
                inches = d->optUnits(0)->isChecked();
                summer = d->chkSeason(1)->isChecked();
                QTest::mouseClick(button(d, "cmdOptOK"), Qt::LeftButton);
            },
            &seen);
        showOptionsDialog(context_, nullptr);
        QVERIFY(inches);
        QVERIFY(!summer);
        // OK on an unchanged dialog writes back the same values, so the options still match the
        // start.
        QVERIFY(optionsOf(state) == (Options{0, 1, 1, 1, 0, 1}));
    }

    void layoutCaptionsAndTabOrder() {
        AppState state;
        OptionsDialog d(state);
        QCOMPARE(d.windowTitle(), QStringLiteral("General Options"));
        QCOMPARE(d.size(), QSize(px(8250), px(4100)));
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QCOMPARE(d.pos(),
                 QPoint((screen.width() - px(8250)) / 2, (screen.height() - px(4100)) / 2));
        QCOMPARE(d.property("helpContext").toInt(), 250);

        // Places are relative to the parent: the frame for boxes and unit buttons, the dialog
        // itself for the two command buttons.
        struct Control {
            QWidget* widget;
            const char* caption;
            QRect place;
        };
        const Control controls[] = {
            {d.chkSeason(1), "Summer Birds", pxRect(315, 630, 1695, 225)},
            {d.chkSeason(2), "Migrating Birds", pxRect(315, 1155, 1695, 225)},
            {d.chkSeason(3), "Winter Birds", pxRect(315, 1680, 1695, 225)},
            {d.chkrare(0), "Vagrants", pxRect(420, 630, 1695, 225)},
            {d.chkrare(1), "Very Rare Species", pxRect(420, 1680, 1905, 225)},
            {d.optUnits(0), "Inches", pxRect(315, 630, 1485, 225)},
            {d.optUnits(1), "Centimetres", pxRect(315, 1680, 1485, 225)},
            {button(&d, "cmdOptOK"), "&OK", pxRect(2940, 2835, 960, 645)},
            {button(&d, "cmdOptCancel"), "&Cancel", pxRect(4725, 2835, 960, 645)},
        };
        for (const Control& c : controls) {
            // The button lookup can give null, so this comes before the widget is used and names
            // the missing control by its caption.
            QVERIFY2(c.widget, c.caption);
            // Check boxes, radio buttons and tool buttons share the "text" property, so one loop
            // can read it through a plain QWidget pointer.
            QCOMPARE(c.widget->property("text").toString(), QString::fromLatin1(c.caption));
            QCOMPARE(c.widget->geometry(), c.place);
        }
        // Reaches each frame through a control inside it, which also shows that the control has
        // the right parent.
        const auto frame = [&](QWidget* inside) {
            return qobject_cast<QGroupBox*>(inside->parentWidget());
        };
        QCOMPARE(frame(d.chkSeason(1))->title(), QStringLiteral("Seasons To Search"));
        QCOMPARE(frame(d.chkSeason(1))->geometry(), pxRect(420, 105, 2430, 2325));
        QCOMPARE(frame(d.chkrare(0))->title(), QStringLiteral("Include in Searches"));
        QCOMPARE(frame(d.chkrare(0))->geometry(), pxRect(3045, 105, 2535, 2325));
        QCOMPARE(frame(d.optUnits(0))->title(), QStringLiteral("Units of Measure"));
        QCOMPARE(frame(d.optUnits(0))->geometry(), pxRect(5775, 105, 2220, 2325));

        // OK is the first control the Tab key reaches, and has the focus when the dialog opens.
        QWidget* first = d.nextInFocusChain();
        // The focus chain is a ring that also holds widgets the Tab key skips, such as frames.
        // Coming back to the dialog ends the search when nothing takes the focus.
        while (first != &d && !(first->focusPolicy() & Qt::TabFocus))
            first = first->nextInFocusChain();
        QCOMPARE(first, button(&d, "cmdOptOK"));
        d.show();
        // The focus was requested while the dialog was still hidden, so it can be checked only
        // after the window has become active.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), button(&d, "cmdOptOK"));
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The moc output is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(OptionsDialogTest)
#include "optionsdialog_qtest.moc"
