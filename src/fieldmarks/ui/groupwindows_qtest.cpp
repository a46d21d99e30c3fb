// The thirteen field-mark windows, opened through the window registry on a small program
// directory: what opening leaves, what each choice stores, Clear, Close, Search, the family
// text panel, the keyboard order of the duck window and files that cannot be read.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <map>

#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "core/state.h"
#include "core/ui/twips.h"
#include "core/ui/windows.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/ui/familytextpanel.h"
#include "fieldmarks/ui/fieldmarkwindow.h"
#include "fieldmarks/ui/groupwindows.h"
#include "fieldmarks/vocabulary.h"
#include "testsupport/fakesearchdisplay.h"
#include "testsupport/messageboxwatch.h"

using namespace featherly;

namespace {

// Records per group file in the fixture: search type + 1, so every group loads a different
// count and a count left over from another group shows.
int fixtureRecordCount(int searchType) { return searchType + 1; }

// The record number in the text makes a window that loads a neighbouring record fail its
// comparison. The blanks fill the text out to the full record size, so openingStartsAfresh can
// check that the panel keeps them rather than trimming the text.
std::string familyFixtureText(int record) {
    std::string text = "Family text of record " + std::to_string(record) + ".";
    text.resize(FamilyTextRecord::Size, ' ');
    return text;
}

// Builds a complete program directory: one record file per group and one family text file shared
// by the windows that show such a text. Apart from the species numbers 1 to n, the mark records
// keep their default values, because the tests look at how many records were loaded and not at
// what they hold.
void writeFixture(const QString& dir) {
    const std::string d = dir.toStdString();
    for (const GroupInfo& g : groups()) {
        const int n = fixtureRecordCount(g.searchType);
        // The songbird file has a record layout of its own, so the vector's element type has to
        // follow the group's kind. With the wrong type the file would be encoded in the other
        // layout and the record counts the tests expect would no longer be assured.
        if (g.kind == RecordKind::Songbird) {
            std::vector<SongbirdMarkRecord> records(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                records[static_cast<size_t>(i)].speciesNumber = int16_t(i + 1);
            writeFileAtomically(dataPath(d, g.file), encodeAll(records), nullptr);
        } else {
            std::vector<FieldMarkRecord> records(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                records[static_cast<size_t>(i)].speciesNumber = int16_t(i + 1);
            writeFileAtomically(dataPath(d, g.file), encodeAll(records), nullptr);
        }
    }
    // Family records are numbered from 1 while the vector counts from 0, so record 1 goes to index
    // 0 and record 11 to index 10. A group's familyRecord is the 1-based number, and 0 or less
    // means that the group has no family text.
    std::vector<FamilyTextRecord> family(11);
    for (int r = 1; r <= 11; ++r) family[static_cast<size_t>(r - 1)].text = familyFixtureText(r);
    writeFileAtomically(dataPath(d, files::FamilyText), encodeAll(family), nullptr);
}

// Reads the criterion the windows have stored in the shared state. The position k is used as the
// index without any shift or range check, so callers must keep it between 1 and
// criteriaSize(kind); the kind decides which of the two arrays is read.
int criterionOf(RecordKind kind, int k) {
    const AppState& s = appState();
    return kind == RecordKind::Songbird ? s.songbirdCriteria[static_cast<size_t>(k)]
                                        : s.groupCriteria[static_cast<size_t>(k)];
}

// The highest criterion position of a kind. It bounds the loop in setCriteria and is also the
// criteriaCount that opening a window must leave in the state.
int criteriaSize(RecordKind kind) {
    return kind == RecordKind::Songbird ? int(SongbirdMarkRecord::MarkCount)
                                        : int(FieldMarkRecord::MarkCount);
}

// Positions of `kind` that do not hold AnyMark, as "k=value".
QStringList setCriteria(RecordKind kind) {
    // Positions are visited in rising order, so expected lists have to be written that way too,
    // whatever the order of the clicks. A stored 0 counts as set, because AnyMark alone is left
    // out: a songbird "N" box shows up as "21=0". An empty list means that the search is not
    // restricted at all.
    QStringList set;
    for (int k = 1; k <= criteriaSize(kind); ++k)
        if (criterionOf(kind, k) != AnyMark)
            set << QStringLiteral("%1=%2").arg(k).arg(criterionOf(kind, k));
    return set;
}

QString name(const char* text) { return QString::fromLatin1(text); }

// Takes the literals as an initializer list, so that expected values can be written in place as
// names({"a", "b"}). Inside QCOMPARE such a call needs an extra pair of parentheses, since the
// macro would otherwise split its arguments at the commas.
QStringList names(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts) list << name(t);
    return list;
}

}  // namespace

// Qt Test runs each private slot as a test, once per row of the slot of the same name ending in
// _data. The fixture directory is written once, while init gives each row a new AppState and
// cleanup unloads whatever windows the row left open. The helpers above the slots are not run as
// tests because they are not slots.
class GroupWindowsTest : public QObject {
    Q_OBJECT

private:
    // Shared by the tests and written once in initTestCase, so a test must not change the files in
    // it. A test that needs missing or damaged files makes a directory of its own, as
    // unreadableFilesAreReportedOnce does.
    QTemporaryDir dir_;
    // Stands in for the search window and records the calls made to it in order, which lets a test
    // check both that a search was started and that none was. It is declared before context_,
    // which points to it, so it is destroyed after it.
    testing::FakeSearchDisplay search_;
    WindowContext context_;
    // Has to stay below context_: members are initialised in the order of their declaration, and
    // the table is constructed from the context.
    GroupWindowTable groups_{context_};

    // Opens the window through the registry, as the program does, and not by constructing it. The
    // result is null when the registry holds no window under that number or one of another class,
    // so a test that doubts the opening checks the pointer first.
    FieldMarkWindow* openGroup(int t) {
        context_.groupWindows().showGroupWindow(t);
        return qobject_cast<FieldMarkWindow*>(context_.groupWindows().groupWindow(t));
    }

    // Finds a descendant at any depth by type and object name. A missing one, or one of another
    // class, ends the whole test program through qFatal, which is why callers use the result
    // without checking it.
    template <class W>
    static W* child(QWidget* window, const QString& objectName) {
        W* w = window->findChild<W*>(objectName);
        if (!w) qFatal("%s has no %s", qPrintable(window->objectName()), qPrintable(objectName));
        return w;
    }

    // Chooses `entry` in the list `control`, or clicks the box or option `control`.
    static void choose(QWidget* window, const QString& control, const QString& entry) {
        // A list is tried first; anything else is taken to be a button, for which the entry is
        // ignored and may be empty. setCurrentIndex sends currentIndexChanged but not activated,
        // so a choice made here reaches the window through the former signal.
        if (auto* box = window->findChild<QComboBox*>(control)) {
            const int index = box->findText(entry, Qt::MatchExactly);
            // An index of -1 means that the entry was not found and 0 is the blank entry, so a
            // real entry is above 0. The macro returns from this helper alone: the failure is
            // recorded, but the calling test goes on to its next line.
            QVERIFY2(index > 0, qPrintable(entry));
            box->setCurrentIndex(index);
        } else {
            auto* button = child<QAbstractButton>(window, control);
            // On the round or square box itself, which every option and tick box has at its left.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        }
    }

    // Gives a test one row per group, named after the window so that a failure tells which window
    // it was. The row carries the search type and not the group itself, and each test looks up the
    // rest from that number.
    static void addGroupRows() {
        QTest::addColumn<int>("searchType");
        for (const GroupInfo& g : groups()) QTest::newRow(g.windowName) << g.searchType;
    }

    // QApplication::focusWidget() is null unless a window of the program is active, so the tests
    // that follow the keyboard focus call this before they set or read it. As in choose, a failure
    // here does not stop the calling test.
    static void activate(QWidget* window) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

private slots:
    void initTestCase() {
        // The default locale is fixed before anything is formatted or shown, so that results do
        // not depend on the settings of the machine that runs the tests.
        QLocale::setDefault(QLocale::c());
        QVERIFY(dir_.isValid());
        writeFixture(dir_.path());
    }

    void init() {
        // The state is shared by the whole program, so criteria from the row before would
        // otherwise leak into this one. The directory has to be set after the reset, which would
        // wipe it, and before a test opens a window, because opening reads the files from there.
        appState() = AppState{};
        appState().programDirectory = dir_.path().toStdString();
        context_.provide(&groups_);
        search_.calls.clear();
        context_.search = &search_;
    }

    void cleanup() {
        // Unloads each group without asking which windows the test opened; for a group with no
        // open window the call has nothing to do. Qt runs cleanup after a failed row as well, so
        // windows left over by a failure do not disturb the next one.
        for (const GroupInfo& g : groups()) context_.groupWindows().unloadGroupWindow(g.searchType);
        // Deferred deletions are normally carried out by a running event loop, and none is running
        // here. Without this line the unloaded windows would still be among the top-level widgets
        // and the check below would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<FieldMarkWindow*>(w), qPrintable(w->objectName()));
    }

    void openingStartsAfresh_data() { addGroupRows(); }
    void openingStartsAfresh() {
        QFETCH(int, searchType);
        // Both lookups return pointers and are followed without a check, which holds because the
        // row's number comes from groups() itself.
        const GroupInfo& g = *groupBySearchType(searchType);
        const GroupVocabulary& v = *vocabulary(searchType);
        // Leftovers of an earlier group of each kind.
        appState().groupCriteria.fill(3);
        appState().songbirdCriteria.fill(3);
        // Set the wrong way round on purpose: 34 is a position in the songbird criteria and 9 one
        // in the group criteria. A window that left the count alone would keep a number that
        // belongs to the other kind.
        appState().criteriaCount = g.kind == RecordKind::Songbird ? 9 : 34;

        FieldMarkWindow* w = openGroup(searchType);
        QVERIFY(w);
        QCOMPARE(w->objectName(), name(g.windowName));
        QCOMPARE(w->windowTitle(), name(g.title));
        // The designed size, with the live count line's strip along the foot.
        QCOMPARE(w->frameGeometry().size(),
                 QSize(px(g.widthTwips), px(g.heightTwips + LiveCountStrip)));
        // QCOMPARE needs the same type on both sides, hence the int casts around the state's
        // fields here and in other tests.
        QCOMPARE(int(appState().recordCount), fixtureRecordCount(searchType));
        QCOMPARE(int(appState().criteriaCount), criteriaSize(g.kind));
        // Both arrays were filled with 3 above, so an empty list shows that opening put each
        // position back to AnyMark. Only the array of the window's own kind is looked at.
        QCOMPARE(setCriteria(g.kind), QStringList());
        QCOMPARE(int(appState().currentSearchType), -1);  // the chooser sets it, not the window

        // Every list: the blank entry, then the entries in their code order; nothing chosen.
        int lists = 0;
        for (const Mark& m : v.marks) {
            if (m.kind != MarkKind::List) continue;
            ++lists;
            auto* box = child<QComboBox>(w, QString::fromStdString(m.control));
            QVERIFY(!box->isEditable());
            // An index of -1 is not the same as the blank entry at 0: the list is untouched,
            // though both stand for AnyMark. Because of the blank entry, vocabulary entry i sits
            // at list index i + 1, so a mark with 4 entries gives a list of 5.
            QCOMPARE(box->currentIndex(), -1);
            QCOMPARE(box->count(), int(m.entries.size()) + 1);
            QCOMPARE(box->itemText(0), QString());
            for (size_t i = 0; i < m.entries.size(); ++i)
                QCOMPARE(box->itemText(int(i) + 1), QString::fromStdString(m.entries[i].text));
        }
        // The loop above looks at the lists that the vocabulary names. This total catches a list
        // in the window that no mark describes, which would have no criterion to write to.
        QCOMPARE(int(w->findChildren<QComboBox*>().size()), lists);
        for (auto* box : w->findChildren<QAbstractButton*>())
            if (box->isCheckable()) QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));

        // The family text as stored, trailing blanks included.
        if (g.familyRecord > 0) {
            auto* text = child<QPlainTextEdit>(w, name(g.familyPanel));
            QVERIFY(text->isReadOnly());
            QCOMPARE(text->toPlainText(),
                     QString::fromStdString(familyFixtureText(g.familyRecord)));
            QCOMPARE(text->verticalScrollBarPolicy(),
                     g.familyScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        } else {
            QVERIFY(w->findChildren<QPlainTextEdit*>().isEmpty());
        }

        // Buttons and help numbers.
        const int help = searchType == searchtype::Songbird ? 230 : 225;
        QCOMPARE(w->property("helpContext").toInt(), help);
        // Clear and Close each have a key of their own.
        const QStringList captions = {QStringLiteral("&Search"), QStringLiteral("&Clear"),
                                      QStringLiteral("Cl&ose")};
        // This local list hides the helper function names() for the rest of the test, so an
        // expected list cannot be built with that helper below this line.
        const QStringList names = {QStringLiteral("cmdSearch"), name(g.clearButton),
                                   QStringLiteral("cmdClose")};
        for (int i = 0; i < 3; ++i) {
            auto* b = child<QToolButton>(w, names[i]);
            QCOMPARE(b->text(), captions[i]);
            QCOMPARE(b->property("helpContext").toInt(), help);
            // Checks that Search, Clear and Close stand from left to right. x() is measured from
            // the parent widget, so the comparison means something as long as the three buttons
            // share one parent.
            if (i > 0) QVERIFY(b->x() > child<QToolButton>(w, names[i - 1])->x());
        }
    }

    // An open list leaves room for each entry's count beside it, whichever way it was opened.
    void openListsHaveRoomForCounts_data() { addGroupRows(); }
    void openListsHaveRoomForCounts() {
        QFETCH(int, searchType);
        FieldMarkWindow* w = openGroup(searchType);
        QVERIFY(w);
        // An unchanged delegate serves as the yardstick: the list's own delegate must ask for
        // exactly its width plus the room for a count. Comparing the two avoids fixed pixel
        // numbers, which would depend on font and style.
        const QStyledItemDelegate plain;
        for (auto* box : w->findChildren<QComboBox*>()) {
            box->showPopup();
            QAbstractItemView* view = box->view();
            QVERIFY2(view->isVisible(), qPrintable(box->objectName()));
            QStyleOptionViewItem option;
            option.initFrom(view);
            // Row 0 is the blank entry, so row 1 is the first one with text. The room asked for is
            // that of two blanks and four digits in the view's own font, which initFrom has put
            // into the option.
            const QModelIndex entry = view->model()->index(1, 0);
            const int room = option.fontMetrics.horizontalAdvance(QStringLiteral("  0000"));
            QCOMPARE(view->itemDelegate()->sizeHint(option, entry).width(),
                     plain.sizeHint(option, entry).width() + room);
            box->hidePopup();
            // Opened again, it is the same list.
            box->showPopup();
            // The widening must neither be lost nor added a second time. If each opening put on
            // more room, the width here would be the plain width plus twice the room.
            QCOMPARE(box->view()->itemDelegate()->sizeHint(option, entry).width(),
                     plain.sizeHint(option, entry).width() + room);
            box->hidePopup();
        }
    }

    void songbirdHelpNumbersAndPlacement() {
        FieldMarkWindow* w = openGroup(searchtype::Songbird);
        // The window has fifteen marks, numbered 0 to 14, each with a colour list, a "Yes" box
        // without a caption and a "No" box that carries the mark's name.
        for (int i = 0; i < 15; ++i) {
            QCOMPARE(child<QComboBox>(w, QStringLiteral("cmbMark(%1)").arg(i))
                         ->property("helpContext")
                         .toInt(),
                     235);
            QCOMPARE(child<QCheckBox>(w, QStringLiteral("chkYesMark(%1)").arg(i))
                         ->property("helpContext")
                         .toInt(),
                     240);
            QCOMPARE(child<QCheckBox>(w, QStringLiteral("chkMark(%1)").arg(i))
                         ->property("helpContext")
                         .toInt(),
                     240);
            QCOMPARE(child<QCheckBox>(w, QStringLiteral("chkYesMark(%1)").arg(i))->text(),
                     QString());
        }
        QCOMPARE(child<QCheckBox>(w, QStringLiteral("chkMark(5)"))->text(),
                 QStringLiteral("Crest"));
        for (const char* list : {"cmbSize", "cmbFam"})
            QCOMPARE(child<QComboBox>(w, name(list))->property("helpContext").toInt(), 240);
        // The family list stands above the size list.
        QVERIFY(child<QComboBox>(w, QStringLiteral("cmbFam"))->y() <
                child<QComboBox>(w, QStringLiteral("cmbSize"))->y());
        // 200 twips above the centred position; the duck window sits at the centre.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The lower bound of 0 keeps the top of the window on a small screen. With 1000 pixels
        // available, a window 500 high and a shift of 13, y is 250 - 13 = 237; with 400 available
        // the sum is -63 and y becomes 0.
        QCOMPARE(w->y(), std::max(0, (area.height() - px(6100 + LiveCountStrip)) / 2 - px(200)));
        // Opened while the songbird window is still there, so the registry holds both at once;
        // cleanup unloads the two.
        FieldMarkWindow* duck = openGroup(searchtype::Duck);
        QCOMPARE(duck->y(), std::max(0, (area.height() - px(4410 + LiveCountStrip)) / 2));
        QCOMPARE(duck->x(), std::max(0, (area.width() - px(9300)) / 2));
    }

    // Each row names a control, the entry to choose and the whole list of criteria expected
    // afterwards. The entry stays empty for options and tick boxes, which choose() clicks instead.
    void aChoiceStoresItsCode_data() {
        QTest::addColumn<int>("searchType");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("criteria");
        using namespace searchtype;
        auto row = [](const char* n, int t, const char* control, const char* entry,
                      std::initializer_list<const char*> criteria) {
            QTest::newRow(n) << t << name(control) << name(entry) << names(criteria);
        };
        row("prey size Medium", Prey, "cmbSize", "Medium (15-30 in)", {"1=2"});
        // The object names do not tell which criterion a control writes. In the duck window
        // cmbHeadCol stores at position 3 and cmbHead at position 2, so the rows are written by
        // what is stored.
        row("duck head marks Black Crown", Duck, "cmbHeadCol", "Black Crown", {"3=8"});
        row("duck head colour Black", Duck, "cmbHead", "Black", {"2=7"});
        row("goose family Swans", Goose, "cmbFam", "Swans", {"4=2"});
        row("ground special drumming", Ground, "CmbSpecial", "Loud Drumming Sound", {"7=6"});
        row("gull foot colour Bluish", Gull, "cmbFeet", "Bluish", {"7=5"});
        row("gull bill colour Pale/Grey", Gull, "cmbBill", "Pale/Grey", {"4=9"});
        row("hummingbird Purple Crown", Hummingbird, "lstSpecial", "Purple Crown", {"4=7"});
        row("other birds Pigeons", Other, "optFam(2)", "", {"1=3"});
        row("owl Black Nape Spot", Owl, "lstSpecial", "Black Nape Spot", {"5=8"});
        row("owl Ear Tufts ticked", Owl, "chkEars", "", {"3=1"});
        row("owl Yellow Eyes ticked", Owl, "chkEyes", "", {"4=1"});
        row("perching body outside the frame", Perching, "cmbBody", "Dark Upper, White Lower",
            {"1=2"});
        row("perching size Large", Perching, "cmbSize", "Large ( > 14 in.)", {"5=2"});
        // Options for the kind of bird share criterion 1 and store their number plus 1, so
        // optMark(3) gives "1=4". Habitats work differently: each has a criterion of its own, at
        // its number plus 2, and stores 1 there. So optHab(1) gives "3=1" and optHab(7) gives
        // "9=1".
        row("shorebird Phalaropes", Shorebird, "optMark(3)", "", {"1=4"});
        row("shorebird Sandy Beaches", Shorebird, "optHab(1)", "", {"3=1"});
        row("shorebird Open Ocean", Shorebird, "optHab(7)", "", {"9=1"});
        // The songbird colour list i writes criterion i + 1, so cmbMark(2) writes 3 and
        // cmbMark(14) writes 15. The Yes and No boxes i share criterion i + 16, which makes 21 of
        // number 5; Yes stores 1 there and No stores 0.
        row("songbird Olive back", Songbird, "cmbMark(2)", "Olive", {"3=7"});
        row("songbird Yellow throat", Songbird, "cmbMark(14)", "Yellow", {"15=13"});
        row("songbird Warblers", Songbird, "cmbFam", "Warblers", {"34=11"});
        row("songbird Flycatchers", Songbird, "cmbFam", "Flycatchers", {"34=46"});
        row("songbird Crow-sized", Songbird, "cmbSize", "Crow-sized", {"33=5"});
        row("songbird crest Y", Songbird, "chkYesMark(5)", "", {"21=1"});
        row("songbird crest N", Songbird, "chkMark(5)", "", {"21=0"});
        row("tree family Woodpeckers", Tree, "lstFam", "Woodpeckers", {"6=3"});
        row("tree head", Tree, "lsthead", "Brown Crown & white Face", {"2=8"});
        row("wader family", Wader, "cmbFam", "Ibeses, SpoonBills", {"8=4"});
        row("wader other marks", Wader, "cmbMisc", "Black Flight Feathers", {"7=5"});
    }
    void aChoiceStoresItsCode() {
        QFETCH(int, searchType);
        QFETCH(QString, control);
        QFETCH(QString, entry);
        QFETCH(QStringList, criteria);
        FieldMarkWindow* w = openGroup(searchType);
        // The full list is compared and not just one position, so a control that also wrote to a
        // neighbouring criterion would fail here.
        choose(w, control, entry);
        // Exactly that criterion changed; nothing was searched.
        QCOMPARE(setCriteria(w->group().kind), criteria);
        QCOMPARE(search_.calls, QStringList());
    }

    // Every list of every window: its last entry stores that entry's code at the list's
    // criterion, the blank entry and "no choice" store AnyMark.
    void everyListWritesItsOwnCriterion_data() { addGroupRows(); }
    void everyListWritesItsOwnCriterion() {
        QFETCH(int, searchType);
        FieldMarkWindow* w = openGroup(searchType);
        const RecordKind kind = w->group().kind;
        for (const Mark& m : w->marks().marks) {
            if (m.kind != MarkKind::List) continue;
            const QString control = QString::fromStdString(m.control);
            auto* box = child<QComboBox>(w, control);
            // The last list index belongs to the last vocabulary entry: with 3 entries the list
            // counts 4, index 3 is chosen and entries.back() is what it shows. The comparison
            // covers all criteria, so it relies on the list before having been put back to "no
            // choice".
            box->setCurrentIndex(box->count() - 1);
            QCOMPARE(
                setCriteria(kind),
                QStringList{QStringLiteral("%1=%2").arg(m.criterion).arg(m.entries.back().code)});
            box->setCurrentIndex(0);
            QVERIFY2(setCriteria(kind).isEmpty(), qPrintable(control));
            // A real entry is chosen first so that going to -1 has something to withdraw. Straight
            // from the blank entry the criteria would be empty already and the check would prove
            // nothing.
            box->setCurrentIndex(1);
            box->setCurrentIndex(-1);
            QVERIFY2(setCriteria(kind).isEmpty(), qPrintable(control));
        }
    }

    void keyboardChoiceStoresAtOnce() {
        FieldMarkWindow* w = openGroup(searchtype::Duck);
        activate(w);
        auto* body = child<QComboBox>(w, QStringLiteral("cmbBody"));
        body->setFocus();
        // In a closed list the Down key moves the choice itself, one entry at a time. From -1 the
        // first press reaches the blank entry at 0, and the next two reach index 2, whose code 2
        // must be in the state without Enter or a change of focus.
        QTest::keyClick(body, Qt::Key_Down);  // the blank entry
        QCOMPARE(setCriteria(RecordKind::Group), QStringList());
        QTest::keyClick(body, Qt::Key_Down);
        QTest::keyClick(body, Qt::Key_Down);
        QCOMPARE(body->currentText(), QStringLiteral("Dark Back, Whitish Sides"));
        QCOMPARE(setCriteria(RecordKind::Group), QStringList{QStringLiteral("1=2")});
        // Home goes to the first entry, which is the blank one, and so takes the criterion back to
        // AnyMark.
        QTest::keyClick(body, Qt::Key_Home);
        QCOMPARE(setCriteria(RecordKind::Group), QStringList());
    }

    void songbirdYesNoHasThreeStates() {
        FieldMarkWindow* w = openGroup(searchtype::Songbird);
        auto* yes = child<QCheckBox>(w, QStringLiteral("chkYesMark(5)"));
        auto* no = child<QCheckBox>(w, QStringLiteral("chkMark(5)"));
        // Criterion 21 runs through 1 (Yes), 0 (No) and AnyMark (neither). Ticking one box must
        // untick the other, and clicking a ticked box must leave both empty. The Yes box has no
        // caption and is clicked in its middle; the No box has one and is clicked at its left end,
        // where the square is.
        QTest::mouseClick(yes, Qt::LeftButton, {}, yes->rect().center());
        QCOMPARE(criterionOf(RecordKind::Songbird, 21), 1);
        QTest::mouseClick(no, Qt::LeftButton, {}, QPoint(8, no->height() / 2));
        QCOMPARE(criterionOf(RecordKind::Songbird, 21), 0);
        QVERIFY(!yes->isChecked());
        QTest::mouseClick(no, Qt::LeftButton, {}, QPoint(8, no->height() / 2));
        QCOMPARE(criterionOf(RecordKind::Songbird, 21), int(AnyMark));
        QTest::mouseClick(yes, Qt::LeftButton, {}, yes->rect().center());
        QTest::mouseClick(yes, Qt::LeftButton, {}, yes->rect().center());
        QCOMPARE(setCriteria(RecordKind::Songbird), QStringList());
        // Each pair keeps to its own criterion.
        choose(w, QStringLiteral("chkYesMark(0)"), QString());
        // The first and the last pair, where a shifted index would show: 0 + 16 = 16 and 14 + 16 =
        // 30.
        choose(w, QStringLiteral("chkYesMark(14)"), QString());
        QCOMPARE(setCriteria(RecordKind::Songbird),
                 (QStringList{QStringLiteral("16=1"), QStringLiteral("30=1")}));
    }

    void songbirdColourChoiceKeepsTheOtherColours() {
        FieldMarkWindow* w = openGroup(searchtype::Songbird);
        choose(w, QStringLiteral("cmbMark(0)"), QStringLiteral("Black"));
        choose(w, QStringLiteral("cmbMark(2)"), QStringLiteral("Olive"));
        choose(w, QStringLiteral("cmbMark(11)"), QStringLiteral("Red"));
        QCOMPARE(
            setCriteria(RecordKind::Songbird),
            (QStringList{QStringLiteral("1=1"), QStringLiteral("3=7"), QStringLiteral("12=10")}));
        // Going back to the blank entry must withdraw the colour of this mark and leave criteria 1
        // and 12 as they were.
        child<QComboBox>(w, QStringLiteral("cmbMark(2)"))->setCurrentIndex(0);
        QCOMPARE(setCriteria(RecordKind::Songbird),
                 (QStringList{QStringLiteral("1=1"), QStringLiteral("12=10")}));
    }

    void shorebirdHabitatsAreOneAtATime() {
        FieldMarkWindow* w = openGroup(searchtype::Shorebird);
        // Shown top to bottom in their own order, not by option number.
        QStringList shown;
        std::vector<QRadioButton*> habitats;
        for (int i = 0; i < 8; ++i)
            habitats.push_back(child<QRadioButton>(w, QStringLiteral("optHab(%1)").arg(i)));
        // Sorts by height on screen, so that the captions can be compared from top to bottom. The
        // option numbers follow another order: optHab(2), Rocky Shores, stands below optHab(1),
        // Sandy Beaches.
        std::sort(habitats.begin(), habitats.end(),
                  [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        for (QRadioButton* b : habitats) shown << b->text();
        QCOMPARE(shown, (names({"Sandy Beaches", "Rocky Shores", "Coastal Marshes, Mudflats",
                                "Freshwater Marshes, Wet Fields", "Shores of Rivers, Lakes, Ponds",
                                "Grasslands, Fields, Open Areas", "Moist Woodlands",
                                "Open Ocean, Large Lakes"})));

        choose(w, QStringLiteral("optMark(1)"), QString());
        // Each habitat has its own criterion, so moving from one to another takes two writes:
        // position 4 goes back to AnyMark and position 3 becomes 1. The kind chosen with
        // optMark(1) has to survive both, because the two sets of options are independent.
        choose(w, QStringLiteral("optHab(2)"), QString());  // Rocky Shores
        choose(w, QStringLiteral("optHab(1)"), QString());  // Sandy Beaches
        QCOMPARE(setCriteria(RecordKind::Group),
                 (QStringList{QStringLiteral("1=2"), QStringLiteral("3=1")}));
        QVERIFY(!child<QRadioButton>(w, QStringLiteral("optHab(2)"))->isChecked());
        // A click on a description chooses its kind of shorebird.
        auto* description = child<QLabel>(w, QStringLiteral("lblMark(6)"));
        QTest::mouseClick(description, Qt::LeftButton);
        QVERIFY(child<QRadioButton>(w, QStringLiteral("optMark(6)"))->isChecked());
        QCOMPARE(setCriteria(RecordKind::Group),
                 (QStringList{QStringLiteral("1=7"), QStringLiteral("3=1")}));
    }

    void owlTickBoxesNeverLookForAbsence() {
        FieldMarkWindow* w = openGroup(searchtype::Owl);
        auto* ears = child<QCheckBox>(w, QStringLiteral("chkEars"));
        QCOMPARE(ears->text(), QStringLiteral("Ear Tufts"));
        QCOMPARE(child<QCheckBox>(w, QStringLiteral("chkEyes"))->text(),
                 QStringLiteral("Yellow Eyes"));
        // Ticked stores 1, and unticked goes back to AnyMark and not to 0. This differs from the
        // songbird boxes, where a 0 can be stored through the No box.
        QTest::mouseClick(ears, Qt::LeftButton, {}, QPoint(8, ears->height() / 2));
        QCOMPARE(criterionOf(RecordKind::Group, 3), 1);
        QTest::mouseClick(ears, Qt::LeftButton, {}, QPoint(8, ears->height() / 2));
        QCOMPARE(criterionOf(RecordKind::Group, 3), int(AnyMark));
    }

    void otherBirdsPigeonsCaption() {
        FieldMarkWindow* w = openGroup(searchtype::Other);
        auto* pigeons = child<QRadioButton>(w, QStringLiteral("optFam(2)"));
        // The caption is split in two: the option itself says "Pigeons," and a separate label
        // below it carries "Doves".
        QCOMPARE(pigeons->text(), QStringLiteral("Pigeons,"));
        auto* doves = child<QLabel>(w, QStringLiteral("lblFam(2)"));
        QCOMPARE(doves->text(), QStringLiteral("Doves"));
        QVERIFY(doves->y() > pigeons->y());
        QVERIFY(child<QLabel>(w, QStringLiteral("lblDescription(0)"))
                    ->text()
                    .startsWith(QStringLiteral("Birds with long pointed wings")));
    }

    // Clear after a choice in every control of the window.
    void clearResetsEverything_data() { addGroupRows(); }
    void clearResetsEverything() {
        QFETCH(int, searchType);
        FieldMarkWindow* w = openGroup(searchType);
        const RecordKind kind = w->group().kind;
        // Puts a choice into each list, including lists whose last entry is also their only one
        // besides the blank.
        for (auto* box : w->findChildren<QComboBox*>()) box->setCurrentIndex(box->count() - 1);
        for (auto* button : w->findChildren<QAbstractButton*>()) {
            if (!button->isCheckable()) continue;
            // One of each pair or frame ends ticked; the songbird "N" boxes store 0.
            button->click();
        }
        // Makes sure that there is something to clear; without it the test would pass in a window
        // whose controls store nothing.
        QVERIFY(!setCriteria(kind).isEmpty());
        const QString textBefore = w->familyPanel() ? w->familyPanel()->toPlainText() : QString();

        // The Clear button's object name differs between windows, so it is taken from the group;
        // in the duck window it is cmdReset.
        auto* clear = child<QToolButton>(w, name(w->group().clearButton));
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(setCriteria(kind), QStringList());
        // Clear must take the lists back to -1, as after opening, and not to the blank entry at 0.
        // The state could not tell the two apart, since both store AnyMark.
        for (auto* box : w->findChildren<QComboBox*>()) QCOMPARE(box->currentIndex(), -1);
        for (auto* button : w->findChildren<QAbstractButton*>())
            if (button->isCheckable())
                QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
        if (w->familyPanel()) QCOMPARE(w->familyPanel()->toPlainText(), textBefore);
        QCOMPARE(search_.calls, QStringList());
    }

    void searchHandsOverToTheSearchWindow_data() { addGroupRows(); }
    void searchHandsOverToTheSearchWindow() {
        QFETCH(int, searchType);
        FieldMarkWindow* w = openGroup(searchType);
        // Null in the shorebird and other-bird windows, which have no lists. There the search
        // starts with no criterion set, which must work just the same.
        auto* box = w->findChild<QComboBox*>();
        if (box) box->setCurrentIndex(1);
        const QStringList before = setCriteria(w->group().kind);
        QTest::mouseClick(child<QToolButton>(w, QStringLiteral("cmdSearch")), Qt::LeftButton);
        // The order counts as well: the search is pressed first and the search window is brought
        // to the front afterwards.
        QCOMPARE(search_.calls, names({"pressSearch", "activate"}));
        // The window stays with its choices.
        QCOMPARE(context_.groupWindows().groupWindow(searchType), static_cast<QWidget*>(w));
        QCOMPARE(setCriteria(w->group().kind), before);
        if (box) QCOMPARE(box->currentIndex(), 1);
    }

    void closingAndSearchType_data() { addGroupRows(); }
    // Goes through the three ways a window can go away and what each leaves in currentSearchType.
    // The groups differ in their closing rule, which decides the outcome for the Close button and
    // for the chooser.
    void closingAndSearchType() {
        QFETCH(int, searchType);
        const GroupInfo& g = *groupBySearchType(searchType);
        const bool resets = g.closing == Closing::ResetsSearchType;
        const int16_t other = 1;  // a number the window did not set

        // The Close button.
        QPointer<FieldMarkWindow> w = openGroup(searchType);
        auto* box = w->findChild<QComboBox*>();
        if (box) box->setCurrentIndex(1);
        const QStringList chosen = setCriteria(g.kind);
        appState().currentSearchType = other;
        QTest::mouseClick(child<QToolButton>(w, QStringLiteral("cmdClose")), Qt::LeftButton);
        // A window whose rule is ResetsSearchType puts its own number back when closed by its
        // button, replacing the 1 set above; the others leave that 1 alone.
        QCOMPARE(int(appState().currentSearchType), resets ? searchType : other);
        // The registry lets go of the window at once, while the object itself lives on until the
        // deferred deletion is carried out on the next line.
        QVERIFY(!context_.groupWindows().groupWindow(searchType));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        // Records and criteria stay for the next search.
        QCOMPARE(setCriteria(g.kind), chosen);
        QCOMPARE(int(appState().recordCount), fixtureRecordCount(searchType));

        // Unloaded by the chooser.
        w = openGroup(searchType);
        appState().currentSearchType = static_cast<int16_t>(searchType);
        context_.groupWindows().unloadGroupWindow(searchType);
        // The same rule gives another result when the chooser unloads the window: the number
        // becomes -1 with ResetsSearchType and stays as it was without it. Compare the Close
        // button above, after which such a window's own number remains.
        QCOMPARE(int(appState().currentSearchType), resets ? -1 : searchType);
        QVERIFY(!context_.groupWindows().groupWindow(searchType));

        // Closed by the window's own frame button: the same as its Close, so that Marks
        // brings it back.
        w = openGroup(searchType);
        appState().currentSearchType = static_cast<int16_t>(searchType);
        w->close();
        QCOMPARE(int(appState().currentSearchType), searchType);
        QVERIFY(!context_.groupWindows().groupWindow(searchType));
    }

    void registryKeepsToItsNumbers() {
        FieldMarkWindow* duck = openGroup(searchtype::Duck);
        // None of these is the duck window's number, and -1 and 99 lie outside the groups
        // altogether. Unloading them must be accepted quietly and leave the open window in place.
        for (int t : {-1, 0, 1, 5, 12, 15, 99}) context_.groupWindows().unloadGroupWindow(t);
        QCOMPARE(context_.groupWindows().groupWindow(searchtype::Duck),
                 static_cast<QWidget*>(duck));
        // Showing or activating a number that has no group must open nothing, and must not put an
        // entry into the registry either.
        context_.groupWindows().showGroupWindow(15);
        context_.groupWindows().activateGroupWindow(0);
        QVERIFY(!context_.groupWindows().groupWindow(15));
        QVERIFY(!context_.groupWindows().groupWindow(0));

        // Activating an open window keeps it and its choices.
        choose(duck, QStringLiteral("cmbFam"), QStringLiteral("Loons"));
        context_.groupWindows().activateGroupWindow(searchtype::Duck);
        QCOMPARE(context_.groupWindows().groupWindow(searchtype::Duck),
                 static_cast<QWidget*>(duck));
        QCOMPARE(setCriteria(RecordKind::Group), QStringList{QStringLiteral("7=3")});

        // Activating a closed one opens it afresh.
        context_.groupWindows().unloadGroupWindow(searchtype::Duck);
        // Activating behaves in two ways: an open window is kept with its choices, as checked
        // above, while a closed one is created anew. Without the unload just before, the checks
        // below would meet the old window and its "7=3".
        context_.groupWindows().activateGroupWindow(searchtype::Duck);
        auto* again =
            qobject_cast<FieldMarkWindow*>(context_.groupWindows().groupWindow(searchtype::Duck));
        QVERIFY(again);
        QCOMPARE(child<QComboBox>(again, QStringLiteral("cmbFam"))->currentIndex(), -1);
        QCOMPARE(setCriteria(RecordKind::Group), QStringList());
    }

    void familyTextPassesTheFocusToSearch_data() {
        QTest::addColumn<int>("searchType");
        for (const GroupInfo& g : groups())
            if (g.familyRecord > 0) QTest::newRow(g.windowName) << g.searchType;
    }
    void familyTextPassesTheFocusToSearch() {
        QFETCH(int, searchType);
        FieldMarkWindow* w = openGroup(searchType);
        activate(w);
        QPlainTextEdit* text = w->familyPanel();
        const QString before = text->toPlainText();
        // Tab goes on past the text (to Close), Backtab back past it (to Clear): the round of
        // the window never turns back at the text.
        text->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), w->closeButton());
        text->setFocus(Qt::BacktabFocusReason);
        QCOMPARE(QApplication::focusWidget(), w->clearButton());
        w->clearButton()->setFocus();
        // The click goes to the viewport because that is the widget which receives mouse events in
        // a scrolling text. A click hands the focus to Search, unlike either direction of Tab.
        QTest::mouseClick(text->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w->searchButton());
        // The keys are sent to the text directly, although it no longer has the focus, to show
        // that it takes no typing.
        QTest::keyClicks(text, QStringLiteral("typed"));
        QCOMPARE(text->toPlainText(), before);
    }

    // Enter presses the focused button, whichever it is, and runs the search from a list.
    void enterPressesTheFocusedButton_data() { addGroupRows(); }
    void enterPressesTheFocusedButton() {
        QFETCH(int, searchType);
        FieldMarkWindow* w = openGroup(searchType);
        activate(w);
        const RecordKind kind = w->group().kind;
        for (auto* box : w->findChildren<QComboBox*>()) box->setCurrentIndex(1);
        // A ticked button is skipped, since a second click could take back what the first one
        // chose. Within a pair or a set of options a later click can still replace an earlier one;
        // the next line only asks that something is set.
        for (auto* button : w->findChildren<QAbstractButton*>())
            if (button->isCheckable() && !button->isChecked()) button->click();
        QVERIFY(!setCriteria(kind).isEmpty());

        w->clearButton()->setFocus();
        // Return on Clear must clear and must not start a search. The Search button is tried with
        // the keypad's Enter, so between them the two checks cover both key codes.
        QTest::keyClick(w->clearButton(), Qt::Key_Return);
        QCOMPARE(setCriteria(kind), QStringList());
        QCOMPARE(search_.calls, QStringList());

        w->searchButton()->setFocus();
        QTest::keyClick(w->searchButton(), Qt::Key_Enter);
        QCOMPARE(search_.calls, names({"pressSearch", "activate"}));

        // On a list or a box Enter runs the search, as the Search button would.
        search_.calls.clear();
        if (auto* box = w->findChild<QComboBox*>()) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(search_.calls, names({"pressSearch", "activate"}));
            QVERIFY(!w->isUnloaded());
        }
    }

    // A family text without a scroll bar cannot be scrolled, so the whole of it must show;
    // a text with a scroll bar keeps the window's font.
    void familyTextWithoutScrollBarShowsAllOfIt_data() {
        QTest::addColumn<bool>("scrollBar");
        QTest::newRow("no scroll bar") << false;
        QTest::newRow("scroll bar") << true;
    }
    void familyTextWithoutScrollBarShowsAllOfIt() {
        QFETCH(bool, scrollBar);
        QWidget window;
        FamilyTextPanel panel(&window);
        panel.setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
        placeTwips(&panel, 0, 0, 3585, 2220);
        // Read before a text is set, because setting a text is what may make the font smaller.
        const double designed = panel.font().pointSizeF();
        // Just longer than the panel holds at the designed font.
        FamilyTextPanel probe(&window);
        // The bar makes the probe keep its font, so that its text really overflows. Without the
        // bar it would shrink the font to go on fitting, and the loop below, which ends at the
        // first text that does not fit, would not measure the designed size.
        probe.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        placeTwips(&probe, 0, 0, 3585, 2220);
        QString text;
        // Adds one sentence at a time, so the text handed to the panel is at most one sentence too
        // long and needs only a modest reduction of the font.
        while (probe.textFits()) {
            text += QStringLiteral("Geese and swans are large, long-necked waterfowl. ");
            probe.setFamilyText(text);
        }
        panel.setFamilyText(text);
        QCOMPARE(panel.toPlainText(), text);
        if (scrollBar) {
            QCOMPARE(panel.font().pointSizeF(), designed);
            QVERIFY(!panel.textFits());
        } else {
            // Both halves are needed: the font really became smaller, and that was enough for the
            // whole text to show.
            QVERIFY(panel.font().pointSizeF() < designed);
            QVERIFY(panel.textFits());
        }
    }

    // The same for the texts the program ships, in the windows that show them.
    void shippedFamilyTextsFitTheirPanels_data() {
        QTest::addColumn<int>("searchType");
        for (const GroupInfo& g : groups())
            if (g.familyRecord > 0 && !g.familyScrollBar)
                QTest::newRow(g.windowName) << g.searchType;
    }
    void shippedFamilyTextsFitTheirPanels() {
        QFETCH(int, searchType);
        // The built program directory comes from the environment. If it is not set the test fails
        // and is not skipped, so that an unchecked text does not go unnoticed.
        const QByteArray programDir = qgetenv("FEATHERLY_PROGRAM_DIR");
        QVERIFY2(!programDir.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        // Has to come before the window is opened, since that is when the text is read. init puts
        // the fixture directory back for the next row.
        appState().programDirectory = programDir.toStdString();
        QVERIFY2(QFile::exists(QString::fromStdString(
                     dataPath(appState().programDirectory, files::FamilyText))),
                 "family.dat has not been built");
        FieldMarkWindow* w = openGroup(searchType);
        // An empty or blank text would fit any panel, so the check below counts only after this
        // one.
        QVERIFY(!w->familyPanel()->toPlainText().trimmed().isEmpty());
        QVERIFY(w->familyPanel()->textFits());
    }

    void duckTabOrder() {
        FieldMarkWindow* w = openGroup(searchtype::Duck);
        activate(w);
        // The focus chain as laid out.
        const QStringList chain =
            names({"cmbBody", "cmbHeadCol", "cmbBill", "cmbMisc", "cmbHead", "cmbType", "cmbFam",
                   "cmdSearch", "cmdReset", "txtFam", "cmdClose"});
        QStringList found;
        QWidget* first = child<QWidget>(w, QStringLiteral("cmbBody"));
        QWidget* next = first;
        // The chain is a ring that also runs through the window, frames and labels, hence the
        // filter on the focus policy. It normally ends on coming back to cmbBody; the limit on
        // found stops it if that never happens, after 12 names where 11 are expected.
        do {
            if (next->focusPolicy() & Qt::TabFocus) found << next->objectName();
            next = next->nextInFocusChain();
        } while (next != first && found.size() <= chain.size());
        QCOMPARE(found, chain);

        // Tab from Clear passes over the family text and lands on Close, so that the round
        // reaches every control; Close is also reached with Shift+Tab from the first list.
        first->setFocus(Qt::TabFocusReason);
        QStringList visited;
        // Nine presses are enough for one round: of the 11 names in the chain, cmbBody is the
        // starting point and txtFam passes the focus on. Each key goes to the widget that has the
        // focus at that moment, as real typing would.
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (names({"cmbHeadCol", "cmbBill", "cmbMisc", "cmbHead", "cmbType",
                                  "cmbFam", "cmdSearch", "cmdReset", "cmdClose"})));
        first->setFocus(Qt::TabFocusReason);
        // Backwards from the first list the ring wraps to its last control.
        QTest::keyClick(first, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdClose"));
    }

    // The rectangles are left, top, width and height in twips, counted from each control's parent
    // as geometry() does. That is why the buttons can stand at 210, 210 although Frame3D1 covers
    // that place in the window.
    void duckLayout_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("twips");
        auto row = [](const char* control, int l, int t, int w, int h) {
            QTest::newRow(control) << name(control) << QRect(l, t, w, h);
        };
        row("Frame3D1", 105, 105, 5265, 3800);
        row("cmbBody", 105, 735, 2745, 300);
        row("cmbHeadCol", 105, 1470, 2745, 300);
        row("cmbBill", 105, 2205, 2745, 300);
        row("cmbMisc", 105, 2940, 2745, 300);
        row("cmbHead", 2940, 735, 2220, 300);
        row("cmbType", 2940, 1470, 2220, 300);
        row("cmbFam", 2940, 2205, 2220, 300);
        row("txtFam", 5565, 210, 3585, 2430);
        row("Panel3D2", 5565, 2730, 3585, 1170);
        row("cmdSearch", 210, 210, 855, 855);
        row("cmdReset", 1365, 210, 855, 855);
        row("cmdClose", 2520, 210, 855, 855);
    }
    void duckLayout() {
        QFETCH(QString, control);
        QFETCH(QRect, twips);
        FieldMarkWindow* w = openGroup(searchtype::Duck);
        QCOMPARE(child<QWidget>(w, control)->geometry(),
                 pxRect(twips.x(), twips.y(), twips.width(), twips.height()));
    }

    // Labels stand 315 twips above their lists in every list-based window, and to the left of
    // them, level with them, in the songbird window; the shorebird and other-bird windows have
    // no lists. The perching birds' body colour list stands outside the frame and the ground
    // birds' text inside it.
    void labelsOfLists_data() {
        QTest::addColumn<int>("searchType");
        QTest::addColumn<QString>("placement");
        for (const GroupInfo& g : groups()) {
            // These two windows offer options instead of lists. Their rows stay in the table so
            // that the test also fails if a list turns up there.
            const bool none =
                g.searchType == searchtype::Shorebird || g.searchType == searchtype::Other;
            QTest::newRow(g.windowName)
                << g.searchType
                << QString::fromLatin1(none                                   ? "no lists"
                                       : g.searchType == searchtype::Songbird ? "beside"
                                                                              : "above");
        }
    }
    void labelsOfLists() {
        QFETCH(int, searchType);
        QFETCH(QString, placement);
        FieldMarkWindow* w = openGroup(searchType);
        int lists = 0;
        for (const Mark& m : w->marks().marks) {
            if (m.kind != MarkKind::List) continue;
            ++lists;
            const QString control = QString::fromStdString(m.control);
            auto* box = child<QComboBox>(w, control);
            auto* label = child<QLabel>(w, control + QStringLiteral("Label"));
            QCOMPARE(label->text(), QString::fromStdString(m.label));
            // Positions are relative to the parent, so the comparisons below are valid only once
            // both widgets are known to share one.
            QCOMPARE(label->parentWidget(), box->parentWidget());
            if (placement == QLatin1String("above")) {
                QCOMPARE(label->x(), box->x());
                QCOMPARE(box->y() - label->y(), px(315));
            } else {
                QCOMPARE(label->y(), box->y());
                QVERIFY(label->geometry().right() < box->x());
            }
            // right() is the last pixel inside the widget, x + width - 1. A list at x 10 with
            // width 90 ends at 99 and just fits a parent 100 wide, so "less than" is the exact
            // test.
            QVERIFY(box->geometry().right() < box->parentWidget()->width());
            QVERIFY(box->geometry().bottom() < box->parentWidget()->height());
        }
        QCOMPARE(lists == 0, placement == QLatin1String("no lists"));
        auto* frame = w->findChild<QGroupBox*>(QStringLiteral("Frame3D1"));
        if (searchType == searchtype::Perching)
            QCOMPARE(child<QWidget>(w, QStringLiteral("cmbBody"))->parentWidget(), w);
        // Comparing two truths checks both directions: the ground birds' text must be in the
        // frame, and the text of each other window must not be.
        if (w->familyPanel())
            QCOMPARE(w->familyPanel()->parentWidget() == frame, searchType == searchtype::Ground);
    }

    // The records column is what recordCount must be after opening: 0 when the group's file is
    // missing, 2 for the damaged one. In the owl row the group file is intact and only the family
    // text is gone, so its full count of 10, search type 9 plus 1, must still be loaded.
    void unreadableFilesAreReportedOnce_data() {
        QTest::addColumn<int>("searchType");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<int>("records");
        QTest::newRow("group file missing")
            << int(searchtype::Duck) << names({"ducks.dat"}) << false << 0;
        QTest::newRow("group file damaged") << int(searchtype::Duck) << QStringList{} << true << 2;
        QTest::newRow("family text missing")
            << int(searchtype::Owl) << names({"family.dat"}) << false << 10;
        QTest::newRow("both missing")
            << int(searchtype::Prey) << names({"prey.dat", "family.dat"}) << false << 0;
        QTest::newRow("songbird file missing")
            << int(searchtype::Songbird) << names({"Song.dat"}) << false << 0;
    }
    void unreadableFilesAreReportedOnce() {
        QFETCH(int, searchType);
        QFETCH(QStringList, missing);
        QFETCH(bool, damaged);
        QFETCH(int, records);
        // A private copy of the fixture, so that removing or overwriting files leaves the shared
        // directory whole for the other tests.
        QTemporaryDir broken;
        writeFixture(broken.path());
        for (const QString& f : missing) QVERIFY(QFile::remove(broken.filePath(f)));
        if (damaged) {
            QFile file(broken.filePath(QStringLiteral("ducks.dat")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Opening for writing has emptied the file, which now gets two whole records and 5
            // bytes over. The loader must report the file and still count the 2 complete records.
            // The file is closed at the end of this block, before the window reads it.
            file.write(QByteArray(2 * int(FieldMarkRecord::Size) + 5, '\0'));
        }
        appState().programDirectory = broken.path().toStdString();

        // Has to exist before the window is opened: the message comes up during opening and would
        // wait for an answer that nobody gives. The watch answers it with Close and keeps its
        // text.
        testing::MessageBoxWatch boxes(testing::MessageBoxWatch::Answer::Close);
        FieldMarkWindow* w = openGroup(searchType);
        QVERIFY(w);
        // One message even when two files are missing. For the prey row the joined string is
        // "prey.dat|family.dat", which the loop splits again to look for both names in that single
        // text.
        QCOMPARE(boxes.texts.size(), 1);
        const QString file = damaged ? QStringLiteral("ducks.dat") : missing.join(QLatin1Char('|'));
        for (const QString& f : file.split(QLatin1Char('|')))
            QVERIFY2(boxes.texts.front().contains(f), qPrintable(boxes.texts.front()));
        QCOMPARE(int(appState().recordCount), records);
        QCOMPARE(setCriteria(w->group().kind), QStringList());
        // The window works as usual.
        auto* box = w->findChild<QComboBox*>();
        // The rows use the duck, owl, prey and songbird windows, which have lists, so a null here
        // is a failure. The lists must be filled although the files could not be read.
        QVERIFY(box && box->count() > 1);
        box->setCurrentIndex(1);
        QCOMPARE(setCriteria(w->group().kind).size(), 1);
        if (w->familyPanel()) {
            const bool familyMissing = missing.contains(QStringLiteral("family.dat"));
            // Checks both directions: the panel is empty when the family file is missing and
            // filled when only the group's own file has failed.
            QCOMPARE(w->familyPanel()->toPlainText().isEmpty(), familyMissing);
        }
        // Counted again at the end, because making a choice must not bring the message back.
        QCOMPARE(boxes.texts.size(), 1);
    }
};

// Supplies main() with a QApplication, which widgets need. The include after it is required
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(GroupWindowsTest)
#include "groupwindows_qtest.moc"
