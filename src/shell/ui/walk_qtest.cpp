// A walk through every window of the frame on the shipped data set: each window's access keys
// are its own (the frame's menus included, for the windows inside it), Alt+S and Enter search
// from a field-mark window, Ctrl+F reaches the Find box from every window, and new windows
// open wholly in sight and beside the Search and Display window where there is room.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>

#include "browse/ui/alphadialog.h"
#include "browse/ui/bookdialogs.h"
#include "core/state.h"
#include "core/ui/twips.h"
#include "core/ui/windows.h"
#include "fieldmarks/ui/fieldmarkwindow.h"
#include "log/ui/logsession.h"
#include "log/ui/sightingswindow.h"
#include "regions/ui/optionsdialog.h"
#include "regions/ui/regionchoicedialog.h"
#include "search/catalogue.h"
#include "shell/ui/about.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/startup.h"

using namespace featherly;

namespace {

// The access key of a caption ("Cl&ose": 'O'), or none ("&&" is a plain ampersand).
QChar accessKey(const QString& text) {
    // The loop ends one character short, so text[i + 1] is always valid and an "&" at the very end
    // marks no key.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            // Steps over the second ampersand of the pair; without this, "A&&B" would be read
            // again from that ampersand and give 'B'.
            ++i;
            continue;
        }
        // Upper case makes "&s" and "&S" one key, as they are on the keyboard.
        return text[i + 1].toUpper();
    }
    return {};
}

// What each access key of `window` does, for the controls the user can reach now.
QMap<QChar, QStringList> accessKeys(QWidget* window) {
    // Each key maps to the list of what claims it, so a list longer than one is a clash and still
    // names both sides.
    QMap<QChar, QStringList> keys;
    const auto add = [&](const QString& text, const QString& what) {
        if (const QChar key = accessKey(text); !key.isNull()) keys[key].append(what);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the control would show if `window` did. Controls on an
        // unselected tab page drop out, while those of a dialog that was never shown still count.
        if (!w->isVisibleTo(window)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text(), b->objectName());
        // A label's access key moves the focus to its buddy, so a label without one claims no key.
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) add(l->text(), l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) add(g->title(), g->title());
        // The texts of all tabs count, not just the selected one's, because each can be reached by
        // its key at any time.
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) add(t->tabText(i), t->tabText(i));
    }
    return keys;
}

// Gives an empty string when no key is claimed twice. If 'S' holds "cmdA" and "cmdB", the result
// is "Alt+S: cmdA, cmdB"; further clashes follow after "; ".
QString clashes(const QMap<QChar, QStringList>& keys) {
    QStringList out;
    for (auto it = keys.begin(); it != keys.end(); ++it)
        if (it.value().size() > 1)
            out << QStringLiteral("Alt+%1: %2")
                       .arg(it.key())
                       .arg(it.value().join(QStringLiteral(", ")));
    return out.join(QStringLiteral("; "));
}

}  // namespace

// The tests share one frame, made in initTestCase() and kept to the end, so each test closes the
// windows it opens and leaves the frame at its usual size for the next one.
class WalkTest : public QObject {
    Q_OBJECT
    LogSession log_;
    // Declared after log_, which it is built with, so that it is destroyed before it.
    std::unique_ptr<MainWindow> frame_;

    // Found by object name at each call: if the widget is renamed, this gives null and the tests
    // that use it break.
    QLineEdit* findBox() const {
        return frame_->context().search->widget()->findChild<QLineEdit*>(QStringLiteral("txtFind"));
    }
    QLabel* matchCount() const {
        return frame_->context().search->widget()->findChild<QLabel*>(
            QStringLiteral("lblmatchNum"));
    }
    // A window inside the frame with the menu bar's keys added.
    QMap<QChar, QStringList> keysInFrame(QWidget* window) const {
        QMap<QChar, QStringList> keys = accessKeys(window);
        // Only the titles on the menu bar count, since the keys inside a menu act only while it is
        // open. The "menu " prefix shows in a clash report which side is the frame's.
        for (QAction* a : frame_->menuBar()->actions())
            if (const QChar key = accessKey(a->text()); !key.isNull())
                keys[key].append(QStringLiteral("menu ") + a->text());
        return keys;
    }
    // Opens the window of one search type and makes that type the current one in the program's
    // state. Gives null if there is no such field-mark window, so callers verify the result before
    // using it.
    FieldMarkWindow* openGroup(int type) {
        frame_->context().groupWindows().showGroupWindow(type);
        appState().currentSearchType = type;
        auto* w =
            qobject_cast<FieldMarkWindow*>(frame_->context().groupWindows().groupWindow(type));
        if (w) w->bringToFront();
        return w;
    }

private slots:
    void initTestCase() {
        const QByteArray dir = qgetenv("FEATHERLY_PROGRAM_DIR");
        // QVERIFY2 returns from the slot, so without the variable no frame is built, and QTest
        // runs none of the tests after a failed initTestCase().
        QVERIFY2(!dir.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        appState().programDirectory = dir.toStdString();
        frame_ = std::make_unique<MainWindow>(log_);
        frame_->resize(1400, 1000);
        frame_->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
        openWorkWindows(*frame_);
        // Keyboard focus belongs to the active window; without this the hasFocus() checks in the
        // tests could stay false.
        QApplication::setActiveWindow(frame_.get());
    }

    void cleanupTestCase() {
        // A failed check returns from its test before the unload there, so a window may still be
        // open. All types are unloaded while the frame still exists.
        for (int t = 2; t <= 14; ++t) frame_->context().groupWindows().unloadGroupWindow(t);
        frame_.reset();
    }

    void everyWindowsAccessKeysAreItsOwn() {
        // Clashes are gathered from all the windows and judged once at the end, so a single run
        // names every one of them.
        QString found;
        const auto check = [&](const QString& name, const QMap<QChar, QStringList>& keys) {
            const QString c = clashes(keys);
            if (!c.isEmpty()) found += name + QStringLiteral(" (") + c + QStringLiteral(")\n");
        };
        check(QStringLiteral("Search and Display"),
              keysInFrame(frame_->context().search->widget()));
        for (int type = 2; type <= 14; ++type) {
            FieldMarkWindow* w = openGroup(type);
            QVERIFY(w);
            check(w->windowTitle(), keysInFrame(w));
            frame_->context().groupWindows().unloadGroupWindow(type);
        }
        frame_->context().comparisons().compareSpecies({SpeciesId(1), SpeciesId(2)});
        // compareSpecies() returns nothing, so the new window is picked up as the active one; it
        // must be fetched before anything else is activated.
        auto* compare = qobject_cast<QMdiSubWindow*>(frame_->mdiArea()->activeSubWindow());
        QVERIFY(compare);
        check(compare->widget()->windowTitle(), keysInFrame(compare->widget()));
        compare->close();
        SightingsWindow::showWindow(frame_->context(), log_);
        auto* sightings = frame_->mdiArea()->activeSubWindow();
        QVERIFY(sightings);
        auto* tabs = sightings->widget()->findChild<QTabBar*>();
        for (int i = 0; tabs && i < tabs->count(); ++i) {
            // accessKeys() sees only the selected page, so each page is brought forward and
            // checked by itself, with its tab named in the report.
            tabs->setCurrentIndex(i);
            check(sightings->widget()->windowTitle() + QStringLiteral(", ") + tabs->tabText(i),
                  keysInFrame(sightings->widget()));
        }
        sightings->close();
        // Modal dialogs block the frame's menus: their own keys only.
        const auto dialog = [&](QDialog* d) {
            // The dialogs are neither shown nor run, so nothing here waits for an answer; the
            // lambda owns each one and deletes it.
            check(d->windowTitle(), accessKeys(d));
            delete d;
        };
        dialog(new OptionsDialog(appState()));
        dialog(new AlphaDialog(frame_->context()));
        dialog(new BookDialog(appState()));
        dialog(new ProvinceDialog(frame_->context(), appState()));
        dialog(createAboutDialog(nullptr));
        dialog(createCreditsDialog(nullptr));
        if (!found.isEmpty()) qWarning("%s", qPrintable(found));  // the message box is short
        QVERIFY(found.isEmpty());
    }

    // Alt+S is the field-mark window's Search (the frame's menus have other letters), and Enter
    // on a list runs the search too.
    void altSAndEnterSearchFromAFieldMarkWindow() {
        for (const bool enter : {false, true}) {
            FieldMarkWindow* w = openGroup(3);
            QVERIFY(w);
            auto* body = w->findChild<QComboBox*>(QStringLiteral("cmbBody"));
            QVERIFY(body);
            body->setCurrentIndex(body->findText(QStringLiteral("Checkered Back")));
            body->setFocus();
            QTRY_VERIFY(body->hasFocus());
            // Emptied before the key press, so that the text awaited below comes from this pass
            // and not from the search of the pass before.
            matchCount()->setText(QString());
            if (enter)
                QTest::keyClick(body, Qt::Key_Return);
            else
                QTest::keyClick(body, Qt::Key_S, Qt::AltModifier);
            // An access key presses its button the way a click looks: a moment later.
            QTRY_VERIFY2(!matchCount()->text().isEmpty(), enter ? "Enter" : "Alt+S");
            QVERIFY(matchCount()->text().toInt() > 0);
            frame_->context().groupWindows().unloadGroupWindow(3);
        }
    }

    // In a large frame each new window stands beside the work window; in a small one it is
    // still wholly in sight.
    void newWindowsOpenInSightAndBesideTheWorkWindow_data() {
        // "room" tells whether the frame is large enough to demand that windows do not overlap;
        // without it only being in sight is checked.
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<bool>("room");
        QTest::newRow("large") << QSize(2400, 1500) << true;
        QTest::newRow("small") << QSize(900, 640) << false;
    }
    void newWindowsOpenInSightAndBesideTheWorkWindow() {
        QFETCH(QSize, frame);
        QFETCH(bool, room);
        frame_->resize(frame);
        // A window system may apply a new size later, so the positions below are read only once
        // the frame has it.
        QTRY_COMPARE(frame_->size(), frame);
        QMdiArea* mdi = frame_->mdiArea();
        // The Search and Display widget sits inside an MDI subwindow; that outer window, border
        // and title included, is what has a place in the area.
        QWidget* work = frame_->context().search->widget()->parentWidget();
        // Centred anew for this frame size, with the same figures as openWorkWindows(), since the
        // other windows are measured against it.
        centreWindow(work, 8750, 6255, 350);
        const QRect visible = mdi->viewport()->rect();
        const auto check = [&](QWidget* outer, const char* what) {
            // QVERIFY2 returns only from the lambda: a failure is recorded, but the test goes on
            // and still closes the window. Rectangles that merely touch do not intersect: with a
            // work window 600 wide at x 0, a window at x 600 passes.
            QVERIFY2(visible.contains(outer->geometry()), what);
            if (room) QVERIFY2(!outer->geometry().intersects(work->geometry()), what);
        };
        for (const int type : {3, 12, 11}) {
            FieldMarkWindow* w = openGroup(type);
            QVERIFY(w);
            check(w->parentWidget(), "a field-mark window");
            // Pictures are an extra and decide nothing: they are taken only when the variable is
            // set and only in the large frame, as frame-beside-3.png and so on.
            if (const QByteArray out = qgetenv("FEATHERLY_SCREENSHOT_DIR"); !out.isEmpty() && room)
                frame_->grab().save(QString::fromLocal8Bit(out) +
                                    QStringLiteral("/frame-beside-%1.png").arg(type));
            frame_->context().groupWindows().unloadGroupWindow(type);
        }
        frame_->context().comparisons().compareSpecies({SpeciesId(1), SpeciesId(2)});
        QMdiSubWindow* compare = mdi->activeSubWindow();
        check(compare, "compare");
        compare->close();
        SightingsWindow::showWindow(frame_->context(), log_);
        QMdiSubWindow* sightings = mdi->activeSubWindow();
        check(sightings, "sightings");
        sightings->close();
        // Back to the size initTestCase() gave, for the test that follows.
        frame_->resize(1400, 1000);
    }

    // Ctrl+F goes to the Find box from every window of the frame, Compare's included.
    void ctrlFReachesTheFindBoxFromEveryWindow() {
        const auto fromHere = [&](QWidget* focus, const char* where) {
            // The Find box gives up the focus first, so that finding it there afterwards proves
            // the key press moved it.
            findBox()->clearFocus();
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_F, Qt::ControlModifier);
            QVERIFY2(findBox()->hasFocus(), where);
        };
        FieldMarkWindow* w = openGroup(9);
        QVERIFY(w);
        fromHere(w->findChild<QComboBox*>(), "owls");
        frame_->context().groupWindows().unloadGroupWindow(9);
        frame_->context().comparisons().compareSpecies({SpeciesId(1), SpeciesId(2)});
        QMdiSubWindow* compare = frame_->mdiArea()->activeSubWindow();
        QVERIFY(compare);
        // The focus must start on a control inside the Compare window, or the key would not be
        // tried from there.
        QWidget* inside = compare->widget()->findChild<QAbstractButton*>();
        QVERIFY(inside);
        fromHere(inside, "compare");
        compare->close();
        SightingsWindow::showWindow(frame_->context(), log_);
        QMdiSubWindow* sightings = frame_->mdiArea()->activeSubWindow();
        QVERIFY(sightings);
        fromHere(sightings->widget()->findChild<QAbstractButton*>(), "sightings");
        sightings->close();
    }
};

// Supplies main() with a QApplication; the moc output is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(WalkTest)
#include "walk_qtest.moc"
