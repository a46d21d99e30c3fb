// What the Search and Display window shows stays true for the region, options and list on
// screen: on the shipped data set, with the real field-mark windows and region commands.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include "core/state.h"
#include "core/text.h"
#include "core/ui/windows.h"
#include "fieldmarks/ui/fieldmarkwindow.h"
#include "fieldmarks/ui/groupwindows.h"
#include "regions/regionstatus.h"
#include "regions/regiontable.h"
#include "regions/ui/regioncommands.h"
#include "search/catalogue.h"
#include "search/engine.h"
#include "search/ui/searchwindow.h"
#include "search/ui/testing/shippedsearch.h"
#include "testsupport/messageboxwatch.h"
#include "testsupport/modal.h"
#include "testsupport/programdirectory.h"

using namespace featherly;

class RedisplayTest : public QObject, testing::ShippedSearch {
    Q_OBJECT

    template <class T>
    T* child(const char* name) const {
        T* w = search_->findChild<T*>(QString::fromLatin1(name));
        if (!w) qFatal("no child %s", name);
        return w;
    }
    QListWidget* list() const { return child<QListWidget>("lstMain"); }
    QString text(const char* name) const { return child<QLabel>(name)->text(); }
    QStringList entries() const {
        QStringList out;
        for (int row = 0; row < list()->count(); ++row) out << list()->item(row)->text();
        return out;
    }
    // The species of the rows, as the list holds them.
    std::vector<SpeciesId> rowSpecies() const {
        std::vector<SpeciesId> out;
        for (int row = 0; row < list()->count(); ++row)
            out.push_back(SpeciesId(list()->item(row)->data(Qt::UserRole).toInt()));
        return out;
    }
    QString statusLines() const {
        return text("lblStat1") + QLatin1Char('|') + text("lblStat2") + QLatin1Char('|') +
               text("lblStat3");
    }

    static int regionCode(const char* name) {
        const RegionInfo* r = findRegionByName(name);
        if (!r) qFatal("no region %s", name);
        return r->code;
    }
    void chooseRegion(const char* name) {
        selectFixedRegion(context_, appState(), regionCode(name), nullptr);
    }

    // Puts the species into the list when it is not there, then selects it as a click would.
    void select(const char* indexName) {
        const QString name = QString::fromLatin1(indexName).leftJustified(30);
        QList<QListWidgetItem*> found = list()->findItems(name, Qt::MatchExactly);
        if (found.isEmpty()) {
            search_->setEntries({speciesByName(appState(), indexName)});
            found = list()->findItems(name, Qt::MatchExactly);
        }
        QVERIFY(!found.isEmpty());
        list()->clearSelection();
        list()->setCurrentItem(found.first());
    }

    // The ducks window with two marks chosen, searched; the window stays open.
    FieldMarkWindow* searchDucks() {
        context_.groupWindows().showGroupWindow(3);
        appState().currentSearchType = 3;
        auto* w = qobject_cast<FieldMarkWindow*>(context_.groupWindows().groupWindow(3));
        if (!w) return nullptr;
        auto* head = w->findChild<QComboBox*>(QStringLiteral("cmbHead"));
        if (!head) return nullptr;
        head->setCurrentIndex(head->findText(QStringLiteral("Black")));
        w->findChild<QToolButton*>(QStringLiteral("cmdSearch"))->click();
        return w;
    }

    // What a fresh search of the ducks window lists in the region and options now.
    QStringList freshDuckSearch() {
        context_.groupWindows().unloadGroupWindow(3);
        searchDucks();
        return entries();
    }

private slots:
    void initTestCase() { findShippedData(); }

    void init() { openSearchWindow(); }

    void cleanup() { closeSearchWindow(); }

    // Common Loon in Minnesota, then Texas: the statuses are Texas's, as a fresh selection
    // in Texas shows them.
    void statusFollowsEveryRegionChange() {
        chooseRegion("Minnesota");
        select("Loon, Common");
        QCOMPARE(text("lblStat1").trimmed(), QStringLiteral("Common Summer Breeder"));
        const QString minnesota = statusLines();
        chooseRegion("Texas");
        const QString shown = statusLines();
        QVERIFY(shown != minnesota);
        select("Loon, Common");
        QCOMPARE(shown, statusLines());
        // The large areas from the menu's commands too.
        miCanada_Click(context_);
        const QString canada = statusLines();
        select("Loon, Common");
        QCOMPARE(canada, statusLines());
    }

    void statusFollowsACustomList() {
        chooseRegion("Texas");
        select("Loon, Common");
        const QString texas = statusLines();
        const QString path =
            QString::fromStdString(dir_) + QStringLiteral("/lists/Yellowstone National Park.lst");
        QVERIFY(openCustomListFile(context_, appState(), path, nullptr));
        QVERIFY(statusLines() != texas);
        const QString shown = statusLines();
        select("Loon, Common");
        QCOMPARE(shown, statusLines());
    }

    // Options OK with centimetres: the size is given again in the new units.
    void sizeFollowsOptionsOk() {
        select("Mallard");
        QVERIFY(text("lblSize1").contains(QStringLiteral("Inches")));
        bool answered = false;
        testing::whenModal<QDialog>(
            [](QDialog* d) {
                d->findChild<QRadioButton*>(QStringLiteral("optUnits1"))->click();
                d->findChild<QToolButton*>(QStringLiteral("cmdOptOK"))->click();
            },
            &answered);
        showOptionsDialog(context_, nullptr);
        QVERIFY(answered);
        QVERIFY2(text("lblSize1").contains(QStringLiteral("Centimetres")),
                 qPrintable(text("lblSize1")));
    }

    // A field-mark list is asked again for the new region and options, with its window open
    // or closed, and holds what a fresh search there would list.
    void fieldMarkListIsAskedAgain() {
        chooseRegion("Texas");
        const QStringList texas = freshDuckSearch();
        chooseRegion("Ontario");
        const QStringList ontario = freshDuckSearch();
        QVERIFY(texas != ontario);
        // Window open.
        chooseRegion("Texas");
        QCOMPARE(entries(), texas);
        QCOMPARE(text("lblmatchNum").toInt(), static_cast<int>(texas.size()));
        // Window closed with its own Close; then another group loaded in its place.
        chooseRegion("Ontario");
        QCOMPARE(entries(), ontario);
        context_.groupWindows().unloadGroupWindow(3);
        context_.groupWindows().showGroupWindow(12);
        chooseRegion("Texas");
        QCOMPARE(entries(), texas);
        context_.groupWindows().unloadGroupWindow(12);
        // Options OK with winter left out: the list is a fresh search without winter.
        appState().includeWinter = 0;
        const QStringList noWinter = freshDuckSearch();
        appState().includeWinter = 1;
        search_->fillResultList();
        context_.groupWindows().unloadGroupWindow(3);
        testing::whenModal<QDialog>([](QDialog* d) {
            d->findChild<QAbstractButton*>(QStringLiteral("chkSeason3"))->click();
            d->findChild<QToolButton*>(QStringLiteral("cmdOptOK"))->click();
        });
        QVERIFY(appState().includeWinter == 1);
        showOptionsDialog(context_, nullptr);
        QCOMPARE(appState().includeWinter, false);
        QCOMPARE(entries(), noWinter);
    }

    // Alphabetical, "By Song" and "Show all Pictures" test no region: they stay as they are.
    void listsWithoutARegionTestStay() {
        const QStringList before = entries();
        QVERIFY(!before.isEmpty());
        chooseRegion("Texas");
        QCOMPARE(entries(), before);
    }

    // A species the new list does not hold leaves the display; one it holds stays selected.
    void oldSpeciesLeavesWithItsList() {
        chooseRegion("Ontario");
        searchDucks();
        QVERIFY(list()->count() > 1);
        const QString kept = list()->item(0)->text();
        list()->setCurrentRow(0);
        QVERIFY(!child<QGroupBox>("fraData")->title().isEmpty());
        // A list that still holds it: selected, the display unchanged.
        std::vector<SpeciesId> names = rowSpecies();
        std::reverse(names.begin(), names.end());
        list()->scrollToBottom();
        search_->setEntries(names);
        QCOMPARE(list()->selectedItems().size(), 1);
        QCOMPARE(list()->selectedItems().first()->text(), kept);
        QCOMPARE(list()->verticalScrollBar()->value(), 0);
        // A list without it: cleared, with the hint.
        select("Cardinal, Northern");
        QVERIFY(!child<QLabel>("picMain")->pixmap().isNull());
        QVERIFY(child<QToolButton>("cmdLog")->isEnabled());
        context_.groupWindows().unloadGroupWindow(3);
        searchDucks();  // no cardinal among the duck-like birds
        QCOMPARE(child<QGroupBox>("fraData")->title(), QString());
        QVERIFY(child<QLabel>("picMain")->pixmap().isNull());
        QCOMPARE(text("picMain"), SearchWindow::selectHint());
        QCOMPARE(text("lblStat1"), QString());
        QCOMPARE(text("lblFam1"), QString());
        QVERIFY(!child<QToolButton>("cmdSong")->isVisibleTo(search_));
        QVERIFY(!child<QToolButton>("picArrow")->isVisibleTo(search_));
        QVERIFY(!child<QToolButton>("cmdLog")->isEnabled());
        QCOMPARE(search_->displayedSpecies(), SpeciesId());
        QVERIFY(list()->selectedItems().isEmpty());
    }

    // The start-up list is "Show all Pictures": every species with a picture, so the birds
    // with two and three are in it too.
    void startUpListHoldsEveryPicturedSpecies() {
        QCOMPARE(list()->count(), SpeciesCount);
        for (const char* name : {"Mallard", "Cardinal, Northern", "Loon, Common"})
            QVERIFY2(!list()
                          ->findItems(QString::fromLatin1(name).leftJustified(30), Qt::MatchExactly)
                          .isEmpty(),
                     name);
        QCOMPARE(text("lblmatchNum"), QString::number(SpeciesCount));
    }

    // Only a whole list of status strings is a custom list: anything else is refused with a
    // message naming the file (and the first bad record), and the region stays as it was.
    void otherFilesAreRefusedAsCustomLists_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("named");
        QByteArray whole;
        for (int i = 0; i < SpeciesCount; ++i) whole += i % 2 ? "FS-      " : "         ";
        QByteArray picture = "BM" + QByteArray(54, '\0') + QByteArray(SpeciesCount * 9 - 56, 'x');
        QTest::newRow("a picture renamed .lst") << picture << QStringLiteral("record 1");
        QTest::newRow("an empty file") << QByteArray() << QString();
        QTest::newRow("a text file") << QByteArray("Yard birds\nRobin\nBlue Jay\n") << QString();
        QTest::newRow("one record short") << whole.left(whole.size() - 9) << QString();
        QByteArray bad = whole;
        bad.replace(9 * 41, 9, "(blank)  ");
        QTest::newRow("record 42 not a status") << bad << QStringLiteral("record 42");
    }
    void otherFilesAreRefusedAsCustomLists() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Yard.lst"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        chooseRegion("Texas");
        select("Loon, Common");
        const QString status = statusLines();
        testing::MessageBoxWatch watch;
        QVERIFY(!openCustomListFile(context_, appState(), path, search_));
        QTRY_COMPARE(watch.texts.size(), 1);
        QVERIFY2(watch.texts.first().contains(path), qPrintable(watch.texts.first()));
        if (!named.isEmpty())
            QVERIFY2(watch.texts.first().contains(named), qPrintable(watch.texts.first()));
        QCOMPARE(appState().regionCode, regionCode("Texas"));
        QCOMPARE(text("lblRegion"), QStringLiteral("Texas"));
        QCOMPARE(statusLines(), status);
    }

    // The lists the data build writes pass the check; the label names a list by its title,
    // shortened in the middle when long, with the whole path in its tooltip.
    void exampleListsAreTakenAndNamedByTitle() {
        const QString lists = QString::fromStdString(dir_) + QStringLiteral("/lists");
        const QStringList files = QDir(lists).entryList({QStringLiteral("*.lst")}, QDir::Files);
        QCOMPARE(files.size(), 2);
        for (const QString& file : files) {
            const QString path = lists + QLatin1Char('/') + file;
            QVERIFY2(openCustomListFile(context_, appState(), path, search_), qPrintable(file));
            QCOMPARE(text("lblRegion"), QFileInfo(file).completeBaseName());
            QCOMPARE(child<QLabel>("lblRegion")->toolTip(), QDir::toNativeSeparators(path));
            QCOMPARE(appState().regionName, file.toStdString());  // stored as before
        }
        QTemporaryDir dir;
        const QString longName =
            dir.filePath(QStringLiteral("Birds of the back garden and the creek behind it.lst"));
        QVERIFY(QFile::copy(lists + QLatin1Char('/') + files.first(), longName));
        QVERIFY(openCustomListFile(context_, appState(), longName, search_));
        const QString shown = text("lblRegion");
        QVERIFY2(shown.startsWith(QStringLiteral("Birds")) &&
                     shown.endsWith(QStringLiteral("it")) && shown.contains(QChar(0x2026)),
                 qPrintable(shown));
        // A fixed region has no tooltip.
        chooseRegion("Yukon");
        QCOMPARE(text("lblRegion"), QStringLiteral("Yukon"));
        QVERIFY(child<QLabel>("lblRegion")->toolTip().isEmpty());
    }

    // Ctrl+F, then part of a name, a code or a former name, and Enter: the list holds the
    // species found; a single one is shown at once.
    void findListsTheSpeciesANameFinds_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<bool>("shown");
        QTest::newRow("part of a name") << "great blue"
                                        << "Heron, Great Blue" << true;
        QTest::newRow("a word of many") << "heron"
                                        << "Heron, Great Blue" << false;
        QTest::newRow("a code") << "MALL"
                                << "Mallard" << true;
        QTest::newRow("a former name") << "Pacific-slope"
                                       << "Flycatcher, Western" << true;
    }
    void findListsTheSpeciesANameFinds() {
        QFETCH(QString, typed);
        QFETCH(QString, listed);
        QFETCH(bool, shown);
        QVERIFY(QTest::qWaitForWindowExposed(search_));
        search_->activateWindow();
        QTest::keyClick(list(), Qt::Key_F, Qt::ControlModifier);
        auto* box = child<QLineEdit>("txtFind");
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY2(!list()->findItems(listed.leftJustified(30), Qt::MatchExactly).isEmpty(),
                 qPrintable(entries().join(QLatin1Char('|'))));
        QCOMPARE(text("lblmatchNum").toInt(), list()->count());
        QCOMPARE(text("lblSearchType"), QStringLiteral("Find by Name"));
        if (shown) {
            QCOMPARE(list()->count(), 1);
            QCOMPARE(child<QGroupBox>("fraData")->title(),
                     QString::fromStdString(naturalName(listed.toStdString())));
        } else {
            QVERIFY(list()->count() > 1);
            // Down goes on into the list and shows its first species.
            QTest::keyClick(box, Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), list());
            QVERIFY(!child<QGroupBox>("fraData")->title().isEmpty());
        }
    }

    // A larger window shares its room: the picture and the list grow with the left half of
    // the extra width (the picture in proportion), the texts with the right half; at its
    // designed size it is as designed; it never goes smaller.
    void thePictureTheListAndTheTextsGrowWithTheWindow() {
        search_->resize(search_->minimumSize());
        list()->setCurrentRow(0);  // a species with its picture
        auto* picture = child<QLabel>("picMain");
        QVERIFY(picture->pixmap().width() > 0);
        auto* texts = child<QTextEdit>("txtColor");
        auto* controls = child<QGroupBox>("Frame3D2");
        auto* area = child<QFrame>("frm1");
        const QRect listAt = list()->geometry(), textsAt = texts->geometry(),
                    controlsAt = controls->geometry(), pictureAt = picture->geometry();
        search_->resize(search_->minimumWidth() + 300, search_->minimumHeight() + 200);
        QCOMPARE(list()->width(), listAt.width() + 150);
        QCOMPARE(list()->height(), listAt.height() + 100);
        QCOMPARE(texts->size(), textsAt.size() + QSize(150, 200));
        QCOMPARE(controls->geometry(), controlsAt.translated(150, 200));
        QVERIFY(controls->geometry().right() < search_->width());
        QVERIFY(controls->geometry().bottom() < search_->height());
        QVERIFY2(picture->width() > pictureAt.width() && picture->height() > pictureAt.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(picture->width()).arg(picture->height())));
        QVERIFY(area->rect().contains(picture->geometry()));
        QVERIFY(std::abs(picture->geometry().center().x() - area->width() / 2) <= 2);
        if (const QByteArray out = qgetenv("FEATHERLY_SCREENSHOT_DIR"); !out.isEmpty())
            search_->grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/search-grown.png"));
        search_->resize(search_->minimumSize());
        QCOMPARE(list()->geometry(), listAt);
        QCOMPARE(texts->geometry(), textsAt);
        QCOMPARE(picture->geometry(), pictureAt);
    }

    // Tab goes round every control of the Owl window and comes back to where it began (the
    // family text, which never keeps the focus, is passed over).
    void tabGoesRoundTheOwlWindow() {
        context_.groupWindows().showGroupWindow(9);
        QWidget* owl = context_.groupWindows().groupWindow(9);
        QVERIFY(owl);
        owl->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(owl));
        QSet<QWidget*> controls;
        for (QWidget* w : owl->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(owl) && w->isEnabled() &&
                !qobject_cast<QScrollBar*>(w) && !w->inherits("featherly::FamilyTextPanel"))
                controls.insert(w);
        QVERIFY(controls.size() > 3);
        QWidget* start = QApplication::focusWidget();
        QVERIFY(start && owl->isAncestorOf(start));
        QSet<QWidget*> reached;
        for (int i = 0; i < 3 * controls.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY2(now && owl->isAncestorOf(now), "Tab left the window");
            reached.insert(now);
            if (now == start) break;
        }
        QCOMPARE(QApplication::focusWidget(), start);
        for (QWidget* w : controls) QVERIFY2(reached.contains(w), qPrintable(w->objectName()));
    }

    // Every control of every field-mark window has a name a screen reader can say.
    void everyFieldMarkControlHasAnAccessibleName_data() {
        QTest::addColumn<int>("group");
        for (int t = 2; t <= 14; ++t) QTest::newRow(qPrintable(QString::number(t))) << t;
    }
    void everyFieldMarkControlHasAnAccessibleName() {
        QFETCH(int, group);
        context_.groupWindows().showGroupWindow(group);
        QWidget* w = context_.groupWindows().groupWindow(group);
        QVERIFY(w);
        QStringList unnamed;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c->focusPolicy() == Qt::NoFocus || !c->isVisibleTo(w)) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
            if (!a || a->text(QAccessible::Name).trimmed().isEmpty()) unnamed << c->objectName();
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
    }

    // Closing a field-mark window with its title bar's button is its Close: Marks opens it.
    void marksReopensAWindowClosedFromItsTitleBar_data() {
        QTest::addColumn<int>("group");
        for (int t = 2; t <= 14; ++t) QTest::newRow(qPrintable(QString::number(t))) << t;
    }
    void marksReopensAWindowClosedFromItsTitleBar() {
        QFETCH(int, group);
        context_.groupWindows().showGroupWindow(group);
        appState().currentSearchType = group;
        search_->setMarksEnabled(true);
        QWidget* w = context_.groupWindows().groupWindow(group);
        QVERIFY(w);
        w->close();  // what the title bar's button does
        QTRY_VERIFY(!context_.groupWindows().groupWindow(group));
        child<QToolButton>("cmdMarks")->click();
        QVERIFY(context_.groupWindows().groupWindow(group));
        QVERIFY(context_.groupWindows().groupWindow(group)->isVisible());
    }
};

QTEST_MAIN(RedisplayTest)
#include "redisplay_qtest.moc"
