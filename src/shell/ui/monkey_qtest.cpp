// A monkey: the whole program offscreen (frame, Search and Display window, chooser, the
// thirteen field-mark windows, the region and option dialogs, Compare, the sightings log)
// driven by a long seeded random sequence of list choices, clicks, key presses, region and
// option changes, comparisons, logged sightings and window closings, with the shared state
// and every window's species checked after every step.
//
// The seed is printed first. A run uses a fixed seed, so that CI runs the same sequence each
// time; FEATHERLY_MONKEY_SEED=N replays run N, FEATHERLY_MONKEY_SEED=random asks for a new one,
// and FEATHERLY_MONKEY_EVENTS=N sets its length (20,000 by default).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "compare/ui/comparewindow.h"
#include "core/state.h"
#include "core/ui/windows.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"
#include "log/ui/logsession.h"
#include "regions/ui/regioncommands.h"
#include "search/catalogue.h"
#include "search/ui/resultdelegate.h"
#include "search/ui/searchwindow.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/startup.h"

using namespace featherly;

namespace {

// Whatever modal window a step opens (a chooser's alphabetical dialog, the options, a region
// dialog, a message box) gets a few random clicks and is then closed by OK or Cancel.
class ModalMonkey {
public:
    // A modal dialog run from a step holds that step up in its own event loop, but timers still
    // fire there, so this one can answer the dialog and let the step return. The generator is the
    // test's own, held by reference, and must outlive this object.
    explicit ModalMonkey(QRandomGenerator& random) : random_(random) {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }
    // Counts message boxes only, not other dialogs; the run prints it at the end.
    int boxes = 0;

private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        // A message box is accepted at once without a random draw. The clicks below are for
        // dialogs that have controls to play with.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            ++boxes;
            box->accept();
            return;
        }
        const auto buttons = modal->findChildren<QAbstractButton*>();
        QList<QAbstractButton*> choices, closers;
        for (QAbstractButton* b : buttons) {
            // Hidden and disabled buttons are left out, since a user could not press them either.
            if (!b->isVisible() || !b->isEnabled()) continue;
            const QString text = b->text();
            // The text is searched, not compared, because it may hold an access key mark: "&OK"
            // still counts as OK. A button that is neither a closer, a check box nor a radio
            // button is left alone.
            if (text.contains(QStringLiteral("OK")) || text.contains(QStringLiteral("Cancel")))
                closers << b;
            else if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
                choices << b;
        }
        // Draws 0 to 3 clicks. The same choice may be drawn twice, which switches a check box on
        // and off again. The draw is made even when there is nothing to click.
        for (int i = 0, n = random_.bounded(4); i < n && !choices.isEmpty(); ++i)
            choices.at(random_.bounded(static_cast<int>(choices.size())))->click();
        // Pressed once this tick is over: the press may open a further modal box (a warning
        // that asks for a note), which the next ticks must be free to answer.
        if (!closers.isEmpty())
            QTimer::singleShot(0, closers.at(random_.bounded(static_cast<int>(closers.size()))),
                               &QAbstractButton::click);
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QRandomGenerator& random_;
    QTimer timer_;
};

// Gives the fallback when the variable is unset or not a whole number. Zero and negative numbers
// are returned as they are, so a length of 0 makes a run without steps.
int envNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The run's seed: FEATHERLY_MONKEY_SEED, a new one for "random", else the fixed one.
quint32 monkeySeed() {
    constexpr quint32 Fixed = 20270103;
    const QByteArray asked = qgetenv("FEATHERLY_MONKEY_SEED");
    // The shift keeps the seed within 31 bits, because a replay reads it back through envNumber()
    // as an int, whose maximum is 2147483647. A raw 4000000000, which would not fit, becomes
    // 2000000000.
    if (asked == "random") return QRandomGenerator::system()->generate() >> 1;
    return static_cast<quint32>(envNumber("FEATHERLY_MONKEY_SEED", static_cast<int>(Fixed)));
}

}  // namespace

// Each round calls step(), which makes one random move, and then invariantsHold(), which compares
// what the windows show with the shared state. The moves, their details and ModalMonkey's answers
// draw on the one generator, so an added or removed draw changes everything a given seed does
// after it.
class MonkeyTest : public QObject {
    Q_OBJECT

    QRandomGenerator random_;
    QString step_;  // the last step, for a failure's message
    // Points at the frame that lives on the stack of randomUseKeepsTheStateSound(); not owned, and
    // set before the first step.
    MainWindow* frame_ = nullptr;

    // A null parent gives an empty list, so callers can pass a search or field-mark window that
    // may not be open. Children are found at every depth, not just directly below.
    template <class T>
    QList<T*> visible(QWidget* in) {
        QList<T*> out;
        if (!in) return out;
        for (T* w : in->findChildren<T*>())
            if (w->isVisible() && w->isEnabled()) out << w;
        return out;
    }
    // An empty list gives null and uses up no random number; the steps test the result and then
    // simply do nothing.
    template <class T>
    T* any(const QList<T*>& list) {
        return list.isEmpty() ? nullptr : list.at(random_.bounded(static_cast<int>(list.size())));
    }
    QWidget* searchWindow() {
        return frame_->context().search ? frame_->context().search->widget() : nullptr;
    }
    QWidget* groupWindow() {
        // Search types 2 to 14 are the thirteen field-mark windows. Any other value, such as the
        // -1 that invariantsHold() also accepts, gives null.
        const int t = appState().currentSearchType;
        return t >= 2 && t <= 14 ? frame_->context().groupWindows().groupWindow(t) : nullptr;
    }

    // The name must match the object name set where the action is made, as buildMenus() does for
    // miProv; without a match nothing is triggered.
    void trigger(const char* action) {
        if (auto* a = frame_->findChild<QAction*>(QString::fromLatin1(action))) a->trigger();
    }
    // Sub-windows are listed in order of creation, so the front one is the oldest. The compare
    // step relies on this when it closes one to keep the number down.
    QList<CompareWindow*> compareWindows() {
        QList<CompareWindow*> out;
        for (QMdiSubWindow* sub : frame_->mdiArea()->subWindowList())
            if (auto* w = qobject_cast<CompareWindow*>(sub->widget())) out << w;
        return out;
    }
    // A sub-window other than the Search and Display window, which stays for the whole run.
    QMdiSubWindow* closableWindow() {
        QList<QMdiSubWindow*> subs;
        for (QMdiSubWindow* sub : frame_->mdiArea()->subWindowList())
            if (sub->widget() != searchWindow()) subs << sub;
        return any(subs);
    }

    // One random step of the user's.
    void step() {
        // Looked up afresh in each step instead of being kept, and both may be null, so the cases
        // that use them test first.
        QWidget* search = searchWindow();
        auto* list = search ? search->findChild<QListWidget*>(QStringLiteral("lstMain")) : nullptr;
        // The eighteen numbers are equally likely, but 0 and 1 share a case, as do 6 and 7.
        // Selecting an entry and setting a field-mark list thus each come up 2 times in 18, the
        // others once. A new case needs a higher bound here, which changes what existing seeds
        // replay.
        const int kind = random_.bounded(18);
        switch (kind) {
            case 0:
            case 1:
                if (list && list->count() > 0) {
                    step_ = QStringLiteral("select entry");
                    list->setCurrentRow(random_.bounded(list->count()));
                }
                break;
            case 2: {
                step_ = QStringLiteral("key in the list");
                // The bound of the draw below must equal the number of keys listed here.
                const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up,       Qt::Key_Home,
                                        Qt::Key_End,  Qt::Key_PageDown, Qt::Key_Return};
                if (list) QTest::keyClick(list, keys[random_.bounded(6)]);
                break;
            }
            case 3: {
                step_ = QStringLiteral("search window button");
                if (QToolButton* b = any(visible<QToolButton>(search))) {
                    // The song button waits for its recording; the others answer at once.
                    if (b->objectName() != QStringLiteral("cmdSong")) b->click();
                }
                break;
            }
            case 4:
                step_ = QStringLiteral("view option");
                if (QRadioButton* r = any(visible<QRadioButton>(search))) r->click();
                break;
            case 5: {
                step_ = QStringLiteral("search type chooser");
                frame_->context().commands().showTypeChooser();
                QWidget* chooser = nullptr;
                // The call hands back no pointer to the chooser, so it is searched for by object
                // name among the application's widgets. Only a visible one counts, as a hidden one
                // may linger from an earlier step.
                for (QWidget* w : QApplication::allWidgets())
                    if (w->objectName() == QStringLiteral("frmType") && w->isVisible()) chooser = w;
                if (auto* types = chooser ? chooser->findChild<QListWidget*>() : nullptr) {
                    types->setCurrentRow(random_.bounded(types->count()));
                    // Cancel is pressed about one time in five, so that most visits really change
                    // the search type.
                    const QString button = random_.bounded(5) == 0 ? QStringLiteral("cmdCancel")
                                                                   : QStringLiteral("cmdOK");
                    if (auto* b = chooser->findChild<QAbstractButton*>(button)) b->click();
                }
                break;
            }
            case 6:
            case 7: {
                step_ = QStringLiteral("field-mark list");
                // A missing field-mark window, or one without a usable list, ends in null here and
                // the step does nothing.
                if (QComboBox* c = any(visible<QComboBox>(groupWindow())))
                    if (c->count() > 0) c->setCurrentIndex(random_.bounded(c->count()));
                break;
            }
            case 8: {
                step_ = QStringLiteral("field-mark box or option");
                QList<QAbstractButton*> marks;
                // Both kinds go into one list before the draw, so each control has the same
                // chance, not each kind: with 3 boxes and 7 options, a box is clicked 3 times in
                // 10.
                for (QCheckBox* c : visible<QCheckBox>(groupWindow())) marks << c;
                for (QRadioButton* r : visible<QRadioButton>(groupWindow())) marks << r;
                if (QAbstractButton* b = any(marks)) b->click();
                break;
            }
            case 9: {
                step_ = QStringLiteral("field-mark window button");
                if (QToolButton* b = any(visible<QToolButton>(groupWindow()))) b->click();
                break;
            }
            case 10:
                step_ = QStringLiteral("region");
                selectFixedRegion(frame_->context(), appState(), random_.bounded(65), nullptr);
                break;
            case 11:
                step_ = QStringLiteral("options dialog");
                frame_->context().commands().showOptions();
                break;
            case 12: {
                step_ = QStringLiteral("close a window");
                // Gives 2 to 14, the range of the field-mark windows. The window drawn need not be
                // open.
                const int t = 2 + random_.bounded(13);
                frame_->context().groupWindows().unloadGroupWindow(t);
                // One time in three a sub-window of any kind but Search and Display is closed as
                // well, so Compare and other windows also go away in mid-run.
                if (random_.bounded(3) == 0)
                    if (QMdiSubWindow* sub = closableWindow()) sub->close();
                break;
            }
            case 13:
                step_ = QStringLiteral("region dialog");
                trigger(random_.bounded(2) ? "miProv" : "miState");
                break;
            case 14: {
                // Several entries picked as Ctrl+click picks them, then Compare or Ctrl+K, or
                // added to the comparison open.
                step_ = QStringLiteral("compare from the list");
                // Leaves before the draws below, which need at least one row to choose from.
                if (!list || list->count() == 0) break;
                // A user keeps a few comparisons open, not hundreds.
                if (const auto open = compareWindows(); open.size() > 2)
                    open.front()->parentWidget()->close();
                // Starts from nothing, so the selection is this step's alone. One to three rows
                // are then drawn, but a row drawn twice or one that cannot be selected adds
                // nothing, so the selection may end up smaller, even empty.
                list->clearSelection();
                for (int i = 0, n = 1 + random_.bounded(3); i < n; ++i)
                    if (QListWidgetItem* item = list->item(random_.bounded(list->count())))
                        if (item->flags() & Qt::ItemIsSelectable) item->setSelected(true);
                // The three ways are equally likely: the button, the window's own method, and
                // adding the selected species through the context's comparisons service.
                const int how = random_.bounded(3);
                if (how == 0) {
                    if (auto* b = search->findChild<QToolButton*>(QStringLiteral("cmdCompare")))
                        b->click();
                } else if (how == 1) {
                    if (auto* w = qobject_cast<SearchWindow*>(search)) w->compareSelected();
                } else {
                    frame_->context().comparisons().addToComparison(
                        frame_->context().search->selectedSpecies());
                }
                break;
            }
            case 15: {
                // The Compare window's own buttons; the songs, printing and PDF wait on the
                // sound device, the printer and a file dialog, which a run does not test.
                step_ = QStringLiteral("compare window button");
                // The buttons of every open Compare window are pooled, so a window with more
                // usable buttons is hit more often.
                QList<QAbstractButton*> buttons;
                for (CompareWindow* w : compareWindows())
                    for (QAbstractButton* b : visible<QAbstractButton>(w)) {
                        const QString name = b->objectName();
                        if (!name.contains(QStringLiteral("Song")) &&
                            !name.contains(QStringLiteral("Play")) &&
                            name != QStringLiteral("cmdPrint") && name != QStringLiteral("cmdPdf"))
                            buttons << b;
                    }
                if (QAbstractButton* b = any(buttons)) b->click();
                break;
            }
            case 16:
                step_ = QStringLiteral("log a sighting");
                trigger("miLogSighting");
                break;
            case 17:
                step_ = QStringLiteral("sightings window");
                trigger("miSightingsWindow");
                break;
        }
        // Lets queued signals, zero-delay timers and repaints run before the check, so that it
        // sees the state the step leads to and not one halfway there.
        QApplication::processEvents();
    }

    // What must hold after every step.
    bool invariantsHold(QString& why) {
        const AppState& s = appState();
        // Used below without a null test: the window must be registered before the first check,
        // and closableWindow() leaves it out so that no step closes its sub-window.
        QWidget* search = searchWindow();
        auto* list = search->findChild<QListWidget*>(QStringLiteral("lstMain"));
        auto* count = search->findChild<QLabel*>(QStringLiteral("lblmatchNum"));
        // The list's exact entries: not the close-match rows and their heading below them.
        int exact = 0;
        // A row that carries a RowKind is not an exact match. With 12 exact entries, a heading and
        // 3 close matches, the list has 16 rows and the label must read 12.
        for (int i = 0; i < list->count(); ++i)
            if (!list->item(i)->data(ResultRole::RowKind).isValid()) ++exact;
        if (count->text() != QString::number(exact)) {
            why = QStringLiteral("the count says %1, the list holds %2 exact entries")
                      .arg(count->text())
                      .arg(exact);
            return false;
        }
        // The value also tells which records are loaded: 34 goes with songbirdRecords, 9 with
        // groupRecords, and 0 with neither, in which case recordCount is not checked.
        if (s.criteriaCount != 0 && s.criteriaCount != 9 && s.criteriaCount != 34) {
            why = QStringLiteral("criteriaCount is %1").arg(s.criteriaCount);
            return false;
        }
        const size_t loaded = s.criteriaCount == 34  ? s.songbirdRecords.size()
                              : s.criteriaCount == 9 ? s.groupRecords.size()
                                                     : 0;
        if (s.criteriaCount != 0 && static_cast<size_t>(s.recordCount) != loaded) {
            why = QStringLiteral("recordCount %1 but %2 records of the kind criteriaCount %3 says")
                      .arg(s.recordCount)
                      .arg(loaded)
                      .arg(s.criteriaCount);
            return false;
        }
        // The species on display is one the list holds, its entry selected, under its name.
        const SpeciesId shown = frame_->context().search->displayedSpecies();
        const QString title = search->findChild<QGroupBox*>(QStringLiteral("fraData"))->title();
        if (shown) {
            bool held = false;
            // Stops at the first entry that holds the species; where it stands in the list does
            // not matter.
            for (int i = 0; i < list->count() && !held; ++i)
                held = speciesOf(list->item(i)) == shown;
            if (!held) {
                why = QStringLiteral("%1 is on display but not in the list")
                          .arg(QString::fromLatin1(englishName(s, shown)));
                return false;
            }
            // Being current is not enough, the entry must be selected too. The compare step clears
            // the selection and picks other rows, which can leave a current entry that is not
            // selected, and that is allowed.
            const QListWidgetItem* current = list->currentItem();
            if (current && current->isSelected() && speciesOf(current) != shown) {
                why = QStringLiteral("%1 is on display but %2 is the entry selected")
                          .arg(QString::fromLatin1(englishName(s, shown)), current->text());
                return false;
            }
            if (title != QString::fromLatin1(englishName(s, shown))) {
                why = QStringLiteral("%1 is on display under the caption %2")
                          .arg(QString::fromLatin1(englishName(s, shown)), title);
                return false;
            }
        } else if (!title.isEmpty()) {
            why = QStringLiteral("no species is on display, but the caption says %1").arg(title);
            return false;
        }
        // Each Compare window shows its species, and only those, in their order.
        for (CompareWindow* w : compareWindows()) {
            const auto& columns = w->comparison().columns;
            const auto& compared = w->species().species();
            // The sizes are compared first and the loop runs only while the two agree, so the
            // index stays within both lists. The same species in another order counts as a
            // difference.
            bool same = columns.size() == compared.size();
            for (size_t i = 0; same && i < columns.size(); ++i)
                same = columns[i].view.species == compared[i];
            if (!same) {
                why = QStringLiteral("a Compare window shows %1 columns for %2 species")
                          .arg(columns.size())
                          .arg(compared.size());
                return false;
            }
        }
        const int t = s.currentSearchType;
        // The value -1 is accepted as no search type. The range test must come before the lookups
        // below, whose results are used without a null test.
        if (t != -1 && (t < 2 || t > 14)) {
            why = QStringLiteral("currentSearchType is %1").arg(t);
            return false;
        }
        if (t != -1) {
            const GroupInfo* g = groupBySearchType(t);
            const int expected = g->kind == RecordKind::Songbird ? 34 : 9;
            // The kind of records is held against the search type only while that type's window is
            // open; without the window a difference is let pass.
            if (frame_->context().groupWindows().groupWindow(t) && s.criteriaCount != expected) {
                why = QStringLiteral("window %1 is open with criteriaCount %2")
                          .arg(t)
                          .arg(s.criteriaCount);
                return false;
            }
            // Every criterion is AnyMark or a value its mark can take.
            for (const Mark& m : vocabulary(t)->marks) {
                const int c = criterion(s, g->kind, m.criterion);
                if (c == AnyMark) continue;
                // Flags and yes/no marks accept 0 or 1. Other kinds start out refused and are
                // accepted by the code of one of their entries: with codes 3 and 5, a criterion of
                // 5 passes and 4 fails. Marks of the OneOfFlags kind also accept 0 and 1.
                bool allowed = m.kind == MarkKind::Flag || m.kind == MarkKind::YesNo
                                   ? c == 0 || c == 1
                                   : false;
                for (const MarkEntry& e : m.entries) allowed = allowed || e.code == c;
                if (m.kind == MarkKind::OneOfFlags) allowed = allowed || c == 1 || c == 0;
                if (!allowed) {
                    why = QStringLiteral("criterion %1 (%2) holds %3")
                              .arg(m.criterion)
                              .arg(QString::fromStdString(m.label))
                              .arg(c);
                    return false;
                }
            }
        }
        return true;
    }

private slots:
    void initTestCase() {
        const QByteArray dir = qgetenv("FEATHERLY_PROGRAM_DIR");
        // A failure in initTestCase() makes Qt Test skip the test functions, so the run does not
        // go on without its data.
        QVERIFY2(!dir.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        appState().programDirectory = dir.toStdString();
    }

    void randomUseKeepsTheStateSound() {
        const quint32 seed = monkeySeed();
        const int events = envNumber("FEATHERLY_MONKEY_EVENTS", 20000);
        std::printf("monkey: seed %u, %d events (FEATHERLY_MONKEY_SEED=%u replays it)\n", seed,
                    events, seed);
        // Flushed at once, so that the seed is already out if the program crashes during the run;
        // otherwise it could be lost in the buffer.
        std::fflush(stdout);
        random_.seed(seed);

        // Declared before the frame, which keeps a reference to it: locals are destroyed in
        // reverse order, so the log outlives the frame.
        LogSession log;

        MainWindow frame(log);
        frame_ = &frame;
        frame.show();
        openWorkWindows(frame);
        // Created before the first step, which may already open a dialog, and still alive when the
        // sub-windows are closed at the end, so a dialog raised by closing one is answered too.
        ModalMonkey modal(random_);
        for (int i = 0; i < events; ++i) {
            step();
            // A failed check returns from the test at once. Its message names the seed, the
            // event's number and the last step recorded, which is what a replay needs.
            QString why;
            QVERIFY2(
                invariantsHold(why),
                qPrintable(
                    QStringLiteral("seed %1, event %2 (%3): %4").arg(seed).arg(i).arg(step_, why)));
        }
        std::printf("monkey: %d events done, %d message boxes answered\n", events, modal.boxes);
        for (QMdiSubWindow* sub : frame.mdiArea()->subWindowList()) sub->close();
    }
};

// Supplies main() with a QApplication and runs the private slots. The class is declared in a
// source file, so the moc output has to be included below it.
QTEST_MAIN(MonkeyTest)
#include "monkey_qtest.moc"
