// A species a field-mark search found through one plumage's record is first shown in that
// plumage; reached any other way it shows its first picture. On the shipped data set.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "core/state.h"
#include "core/text.h"
#include "core/ui/windows.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/markchoice.h"
#include "fieldmarks/ui/groupwindows.h"
#include "regions/regiontable.h"
#include "regions/ui/regioncommands.h"
#include "search/catalogue.h"
#include "search/ui/searchwindow.h"
#include "search/ui/testing/shippedsearch.h"

using namespace featherly;

// Runs field-mark searches through the real search window and checks which picture of the chosen
// species comes up. A data row gives the marks as text; searchFor turns them into criteria in the
// shared AppState and presses Search, and the test then picks the species in the result list and
// reads the title, picture number and caption back. The window is opened and Ontario chosen before
// each data row and the window closed after it, so the region is in place before a search runs.
class PlumageTest : public QObject, testing::ShippedSearch {
    Q_OBJECT

    QListWidget* list() const {
        // The widgets are found by object name, so a name changed in the window has to change here
        // too.
        return search_->findChild<QListWidget*>(QStringLiteral("lstMain"));
    }
    QString caption() const {
        return search_->findChild<QLabel*>(QStringLiteral("lblCode"))->text();
    }
    QString shownName() const {
        return search_->findChild<QGroupBox*>(QStringLiteral("fraData"))->title();
    }

    // Opens the group's window, sets its marks from "LABEL=ENTRY; ..." as the window would and
    // presses Search.
    bool searchFor(int searchType, const char* marks) {
        context_.groupWindows().showGroupWindow(searchType);
        AppState& state = appState();
        state.currentSearchType = searchType;
        const GroupInfo* group = groupBySearchType(searchType);
        const GroupVocabulary* words = vocabulary(searchType);
        if (!group || !words) return false;
        // The reset comes before the loop, because each mark is added to the criteria in turn and
        // a later reset would drop them.
        resetCriteria(state, group->kind);
        // "Head Color=Brown; Other Marks=White Collar" splits into two pieces; the second starts
        // with a space, which trimmed() takes off before the label is read.
        for (const QString& mark : QString::fromLatin1(marks).split(QLatin1Char(';'))) {
            const MarkChoice choice = readSearchChoice(*words, mark.trimmed().toStdString());
            // A mark the vocabulary does not take ends the helper before Search is pressed, so a
            // misspelt row fails the test instead of searching with fewer marks.
            if (!choice.ok()) {
                qWarning("%s", choice.error.c_str());
                return false;
            }
            applyMarkChoice(state, group->kind, choice);
        }
        search_->pressSearch();
        return true;
    }

private slots:
    void initTestCase() { findShippedData(); }

    void init() {
        openSearchWindow();
        selectFixedRegion(context_, appState(), findRegionByName("Ontario")->code, nullptr);
    }

    void cleanup() { closeSearchWindow(); }

    // Pictures count from 1. The goldeneye has two rows, brown head for picture 2 and green head
    // for picture 1, so the marks must decide the picture and not the species alone.
    void theSearchedPlumageIsShownFirst_data() {
        QTest::addColumn<int>("searchType");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("species");
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("shownCaption");
        QTest::newRow("female blackbird")
            << 12
            << "Upperpart Colours/Dominant=Brown; Underpart Colours/Dominant=White; "
               "Throat=White; Eyebrow=Y; Streaked Lower=Y"
            << "Blackbird, Red-winged" << 2 << "Adult Female";
        QTest::newRow("winter loon") << 3 << "Head marks=White Throat; Family=Loons"
                                     << "Loon, Common" << 2 << "Winter Adult";
        QTest::newRow("female goldeneye") << 3 << "Head Color=Brown; Other Marks=White Collar"
                                          << "Goldeneye, Common" << 2 << "Adult Female";
        QTest::newRow("breeding loon") << 3 << "Body Color=Checkered Back; Family=Loons"
                                       << "Loon, Common" << 1 << "Breeding Adult";
        QTest::newRow("male goldeneye") << 3 << "Head Color=Green; Head marks=White Spot Below Eye"
                                        << "Goldeneye, Common" << 1 << "Adult Male";
    }
    void theSearchedPlumageIsShownFirst() {
        QFETCH(int, searchType);
        QFETCH(QString, marks);
        QFETCH(QString, species);
        QFETCH(int, picture);
        QFETCH(QString, shownCaption);
        QVERIFY(searchFor(searchType, marks.toLatin1().constData()));
        // List entries are padded to 30 characters and the match is exact: "Loon, Common" has 12,
        // so it needs 18 spaces after it.
        const QList<QListWidgetItem*> found =
            list()->findItems(species.leftJustified(30), Qt::MatchExactly);
        // Checked before first(), which must not be called on an empty list.
        QVERIFY2(!found.isEmpty(), qPrintable(species));
        list()->setCurrentItem(found.first());
        QCOMPARE(shownName(), QString::fromStdString(naturalName(species.toStdString())));
        QCOMPARE(search_->displayedPicture(), picture);
        QCOMPARE(caption(), shownCaption);
        QVERIFY(!search_->findChild<QLabel*>(QStringLiteral("picMain"))->pixmap().isNull());
    }

    // Find, and a species chosen after the search's list was replaced, show the first picture.
    void otherWaysInShowTheFirstPicture() {
        // The same marks as the "female goldeneye" row, which leads to picture 2; getting picture
        // 1 below shows that Find does not keep the plumage of the search before it.
        QVERIFY(searchFor(3, "Head Color=Brown; Other Marks=White Collar"));
        search_->findChild<QLineEdit*>(QStringLiteral("txtFind"))
            ->setText(QStringLiteral("Common Goldeneye"));
        search_->findByName_Click();
        QCOMPARE(shownName(), QStringLiteral("Common Goldeneye"));
        QCOMPARE(search_->displayedPicture(), 1);
        QCOMPARE(caption(), QStringLiteral("Adult Male"));
    }
};

QTEST_MAIN(PlumageTest)
#include "plumage_qtest.moc"
