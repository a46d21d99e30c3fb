// The live counts of the field-mark windows, the close matches of the result list and the Best
// matches beside it, on the shipped data set in Ontario.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "core/state.h"
#include "core/text.h"
#include "core/ui/windows.h"
#include "fieldmarks/ui/fieldmarkwindow.h"
#include "fieldmarks/ui/groupwindows.h"
#include "regions/regionstatus.h"
#include "search/catalogue.h"
#include "search/engine.h"
#include "search/ui/livecounts.h"
#include "search/ui/resultdelegate.h"
#include "search/ui/searchwindow.h"
#include "search/ui/testing/shippedsearch.h"

using namespace featherly;

namespace {

// The number a live count line starts with ("12 species match in Ontario").
int leadingNumber(const QString& line) { return line.section(QLatin1Char(' '), 0, 0).toInt(); }

}  // namespace

class NoDeadEndsTest : public QObject, testing::ShippedSearch {
    Q_OBJECT

    FieldMarkWindow* open(int group) {
        context_.groupWindows().showGroupWindow(group);
        appState().currentSearchType = group;
        return qobject_cast<FieldMarkWindow*>(context_.groupWindows().groupWindow(group));
    }

    // Applies "control=entry" (a list) or "control" (a box or option to click).
    static bool apply(QWidget* window, const QString& choice) {
        // The text before the first '=' is the object name and everything after it is the entry,
        // so "cmbSize=Small ( < 14 in)" is split once.
        const QString name = choice.section(QLatin1Char('='), 0, 0);
        if (choice.contains(QLatin1Char('='))) {
            auto* list = window->findChild<QComboBox*>(name);
            if (!list) return false;
            // findText gives -1 for an unknown entry. That and row 0 both return false, so a
            // misspelt choice fails the test instead of leaving it to search with fewer marks.
            const int index = list->findText(choice.section(QLatin1Char('='), 1));
            list->setCurrentIndex(index);
            return index > 0;
        }
        auto* button = window->findChild<QAbstractButton*>(name);
        if (!button) return false;
        button->click();
        return true;
    }

    QListWidget* list() const {
        return search_->findChild<QListWidget*>(QStringLiteral("lstMain"));
    }
    int matchCount() const {
        return search_->findChild<QLabel*>(QStringLiteral("lblmatchNum"))->text().toInt();
    }
    static QStringList namesOf(const QListWidget* list) {
        QStringList out;
        for (int row = 0; row < list->count(); ++row) out << list->item(row)->text().trimmed();
        return out;
    }

private slots:
    void initTestCase() { findShippedData(); }

    void init() {
        openSearchWindow(Visible::Hidden);
        QVERIFY(loadRegionStatus(appState(), 6, nullptr));
        appState().regionCode = 6;
        appState().regionName = "Ontario";
        groups_.setLiveCounter(countLive);
    }

    void cleanup() {
        closeSearchWindow();
        groups_.setLiveCounter({});
    }

    void liveCountIsTheListsCountAfterSearch_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<bool>("winter");
        QTest::addColumn<QString>("ending");
        const QString ontario = QStringLiteral(" in Ontario");
        QTest::newRow("ducks, nothing chosen") << 3 << QStringList{} << true << ontario;
        QTest::newRow("ducks, two marks") << 3
                                          << QStringList{QStringLiteral("cmbBody=Checkered Back"),
                                                         QStringLiteral("cmbHead=Black")}
                                          << true << ontario;
        QTest::newRow("songbirds, yellow below with wing bars")
            << 12
            << QStringList{QStringLiteral("cmbMark(6)=Yellow"), QStringLiteral("chkYesMark(11)")}
            << true << ontario;
        // With winter off the line has to name the seasons that remain; with all seasons on it
        // ends after the region.
        QTest::newRow("songbirds, brown back, no eye ring, sparrow-sized, not in winter")
            << 12
            << QStringList{QStringLiteral("cmbMark(2)=Brown"), QStringLiteral("chkMark(3)"),
                           QStringLiteral("cmbSize=Sparrow-sized")}
            << false << QStringLiteral(" in Ontario in summer and migration");
        QTest::newRow("owls, large with ear tufts")
            << 9 << QStringList{QStringLiteral("chkEars"), QStringLiteral("lstSize=Large")} << true
            << ontario;
        QTest::newRow("shorebirds, peeps on sandy beaches")
            << 11 << QStringList{QStringLiteral("optMark(4)"), QStringLiteral("optHab(1)")} << true
            << ontario;
        QTest::newRow("other birds, swifts")
            << 8 << QStringList{QStringLiteral("optFam(1)")} << true << ontario;
        QTest::newRow("gulls, nothing this big with that bill")
            << 6
            << QStringList{QStringLiteral("cmbSize=Large ( > 30 in)"),
                           QStringLiteral("cmbBill=Red with Black Tip")}
            << true << ontario;
    }

    // The line is what Search then lists; every entry's number is what the line says once
    // that entry is chosen; the entries drawn grey are exactly those whose number is zero.
    void liveCountIsTheListsCountAfterSearch() {
        QFETCH(int, group);
        QFETCH(QStringList, choices);
        QFETCH(bool, winter);
        QFETCH(QString, ending);
        appState().includeWinter = winter;
        FieldMarkWindow* w = open(group);
        QVERIFY(w);
        for (const QString& c : choices) QVERIFY2(apply(w, c), qPrintable(c));
        const QString line = w->liveCountLabel()->text();
        // Once a mark is chosen the line also names the bird that fits best.
        const QString best = QStringLiteral("; best match: ");
        QVERIFY2(line.section(best, 0, 0).endsWith(ending), qPrintable(line));
        QCOMPARE(line.contains(best), !choices.isEmpty());
        QVERIFY(line.contains(QStringLiteral(" species match")) ||
                line.startsWith(QStringLiteral("1 species matches")));
        w->searchButton()->click();
        QCOMPARE(leadingNumber(line), matchCount());

        for (QComboBox* box : w->findChildren<QComboBox*>()) {
            QList<int> counts;
            for (int row = 0; row < box->count(); ++row) {
                const QVariant n = box->itemData(row, EntryCountRole);
                QVERIFY2(n.isValid(), qPrintable(box->objectName()));
                counts.append(n.toInt());
                // Greyed exactly when nothing would match, and still a choice.
                QCOMPARE(box->itemData(row, Qt::ForegroundRole).isValid(), n.toInt() == 0);
                QVERIFY(box->model()->flags(box->model()->index(row, 0)) & Qt::ItemIsEnabled);
            }
            const int chosen = box->currentIndex();
            for (int row = 0; row < box->count(); ++row) {
                box->setCurrentIndex(row);
                QCOMPARE(leadingNumber(w->liveCountLabel()->text()), counts[row]);
            }
            box->setCurrentIndex(chosen);
        }
        QCOMPARE(leadingNumber(w->liveCountLabel()->text()), leadingNumber(line));

        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            const QVariant n = b->property("entryCount");
            if (!n.isValid()) continue;
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
            QVERIFY(!b->toolTip().isEmpty());
            if (!b->text().isEmpty()) QCOMPARE(b->property("greyed").toBool(), n.toInt() == 0);
        }
        // Ticking a free tick box gives the count it carried.
        for (QCheckBox* b : w->findChildren<QCheckBox*>()) {
            const QVariant n = b->property("entryCount");
            if (!n.isValid() || b->isChecked()) continue;
            const QString name = b->objectName();
            const QString partner =
                name.startsWith(QStringLiteral("chkYesMark"))
                    ? QString(name).replace(QStringLiteral("chkYesMark"), QStringLiteral("chkMark"))
                    : QString(name).replace(QStringLiteral("chkMark"),
                                            QStringLiteral("chkYesMark"));
            if (auto* other = w->findChild<QCheckBox*>(partner); other && other->isChecked())
                continue;
            b->click();
            QCOMPARE(leadingNumber(w->liveCountLabel()->text()), n.toInt());
            b->click();
        }
        QCOMPARE(leadingNumber(w->liveCountLabel()->text()), leadingNumber(line));
    }

    // A choice that would leave no species is drawn greyed with its text still legible, the
    // chosen one too: tick boxes, option buttons and the labels beside the shorebird options.
    void zeroCountCaptionsStayLegible_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("owls, medium and white")
            << 9
            << QStringList{QStringLiteral("lstSize=Medium"), QStringLiteral("lstColour=White")};
        QTest::newRow("shorebirds, oystercatchers")
            << 11 << QStringList{QStringLiteral("optMark(0)")};
        QTest::newRow("songbirds, purple with a yellow head, wing bars")
            << 12
            << QStringList{QStringLiteral("cmbMark(0)=Purple"), QStringLiteral("cmbMark(1)=Yellow"),
                           QStringLiteral("chkYesMark(11)")};
    }

    void zeroCountCaptionsStayLegible() {
        QFETCH(int, group);
        QFETCH(QStringList, choices);
        FieldMarkWindow* w = open(group);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (const QString& c : choices) QVERIFY2(apply(w, c), qPrintable(c));
        int greyed = 0;
        for (QWidget* caption : w->findChildren<QWidget*>()) {
            if (!caption->property("greyed").toBool()) continue;
            auto* button = qobject_cast<QAbstractButton*>(caption);
            auto* label = qobject_cast<QLabel*>(caption);
            if (!(button && !button->text().isEmpty()) && !(label && !label->text().isEmpty()))
                continue;  // a bare box whose mark is named beside its partner
            ++greyed;
            const QColor ink = caption->palette().color(QPalette::Active, QPalette::WindowText);
            const QColor paper = caption->palette().color(QPalette::Active, QPalette::Window);
            // Far enough from the grey panel to read, and still quieter than the black text.
            QVERIFY2(std::abs(ink.lightness() - paper.lightness()) >= 60,
                     qPrintable(caption->objectName()));
            QVERIFY(ink.lightness() > 40);
            // Drawn: some pixels of the caption are as dark as its ink.
            const QImage image = caption->grab().toImage();
            int dark = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (QColor(image.pixel(x, y)).lightness() <= paper.lightness() - 50) ++dark;
            QVERIFY2(dark >= 10, qPrintable(caption->objectName()));
        }
        QVERIFY(greyed > 0);
        if (const QByteArray out = qgetenv("FEATHERLY_SCREENSHOT_DIR"); !out.isEmpty())
            w->grab().save(QString::fromLocal8Bit(out) +
                           QStringLiteral("/greyed-%1.png").arg(group));
    }

    // Options changed elsewhere show as soon as the window comes forward again.
    void activationRecounts() {
        FieldMarkWindow* w = open(3);
        QVERIFY(w);
        QVERIFY(w->liveCountLabel()->text().endsWith(QStringLiteral(" in Ontario")));
        const int all = leadingNumber(w->liveCountLabel()->text());
        appState().includeSummer = appState().includeMigrating = 0;
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w->window(), &activate);
        QVERIFY(w->liveCountLabel()->text().endsWith(QStringLiteral(" in Ontario in winter")));
        QVERIFY(leadingNumber(w->liveCountLabel()->text()) < all);
        context_.groupWindows().unloadGroupWindow(3);

        // In the frame: a dialog over it changed the options, and the frame comes back.
        QMainWindow frame;
        auto* mdi = new QMdiArea(&frame);
        frame.setCentralWidget(mdi);
        frame.resize(1000, 700);
        frame.show();
        context_.frame = &frame;
        context_.mdi = mdi;
        w = open(3);
        QVERIFY(w && w->window() == &frame);
        appState().includeSummer = 1;
        QApplication::sendEvent(&frame, &activate);
        QVERIFY(w->liveCountLabel()->text().endsWith(
            QStringLiteral(" in Ontario in summer and winter")));
        context_.groupWindows().unloadGroupWindow(3);
        context_.frame = nullptr;
        context_.mdi = nullptr;
    }

    // A gull search in Ontario that finds three: the close matches follow a line and a heading
    // that cannot be chosen, are not counted, and are chosen like any species.
    void closeMatchesFollowASeparatorAndHeading() {
        FieldMarkWindow* w = open(6);
        QVERIFY(w);
        QVERIFY(apply(w, QStringLiteral("cmbSize=Small ( < 14 in)")));
        QVERIFY(apply(w, QStringLiteral("cmbBill=Orange-red")));
        w->searchButton()->click();
        QListWidget* l = list();
        const int exact = matchCount();
        // Close matches are listed when there are fewer than five exact ones, and the key test
        // below needs at least one exact row to start from.
        QVERIFY(exact > 0 && exact < 5);
        QCOMPARE(search_->entryCount(), exact);
        // The rows run exact matches, separator, heading, close matches. With 3 exact matches the
        // separator is row 3, the heading row 4 and the first close match row 5; at most five
        // close matches may follow.
        QVERIFY(l->count() > exact + 2);
        for (int row = 0; row < exact; ++row) {
            QVERIFY(!l->item(row)->data(ResultRole::RowKind).isValid());
            QVERIFY(l->item(row)->data(ResultRole::Likelihood).isValid());
            QVERIFY(!l->item(row)->toolTip().isEmpty());
        }
        for (int row : {exact, exact + 1}) {
            QListWidgetItem* item = l->item(row);
            QCOMPARE(item->flags(), Qt::NoItemFlags);
            QCOMPARE(item->text(), QString());  // so no name look-up can land on it
        }
        QCOMPARE(l->item(exact)->data(ResultRole::RowKind).toInt(), int(RowKind::Separator));
        QCOMPARE(l->item(exact + 1)->data(ResultRole::RowKind).toInt(), int(RowKind::Heading));
        QVERIFY(l->count() - exact - 2 <= 5);
        for (int row = exact + 2; row < l->count(); ++row) {
            QListWidgetItem* item = l->item(row);
            QCOMPARE(item->data(ResultRole::RowKind).toInt(), int(RowKind::Close));
            QVERIFY(findSpecies(appState(), item->text().toStdString()) > 0);
            QVERIFY(!item->data(ResultRole::CloseReason).toString().isEmpty());
            QVERIFY(item->toolTip().startsWith(item->data(ResultRole::CloseReason).toString()));
            for (int e = 0; e < exact; ++e) QVERIFY(l->item(e)->text() != item->text());
        }

        // Down from the last exact match skips the line and the heading; Up comes back.
        l->setFocus();
        l->setCurrentRow(exact - 1);
        QTest::keyClick(l, Qt::Key_Down);
        QCOMPARE(l->currentRow(), exact + 2);
        QVERIFY(l->currentItem()->isSelected());
        const QString shown =
            QString::fromStdString(naturalName(l->currentItem()->text().toStdString()));
        // The title shows that the key press also changed the species on display, not just the
        // current row.
        QCOMPARE(search_->findChild<QGroupBox*>(QStringLiteral("fraData"))->title(), shown);
        QTest::keyClick(l, Qt::Key_Up);
        QCOMPARE(l->currentRow(), exact - 1);
        QTest::keyClick(l, Qt::Key_End);
        QCOMPARE(l->currentRow(), l->count() - 1);
        // Typing a letter never lands on the heading or the line.
        for (const char* letters : {"A", "G", "T"}) {
            l->keyboardSearch(QString::fromLatin1(letters));
            // Which species a letter finds doesn't matter here; the separator and the heading
            // aren't selectable, so this flag rules them out.
            QVERIFY(l->currentItem()->flags() & Qt::ItemIsSelectable);
        }

        // Five or more exact matches: the list is the search's alone.
        w->cmdClear_Click();
        w->searchButton()->click();
        // With the marks cleared the gull search must find at least five, so the list is as long
        // as the count, with no separator, heading or close matches.
        QVERIFY(matchCount() >= 5);
        QCOMPARE(l->count(), matchCount());
    }

    // Streaks below and a chest spot, and the family guessed wrong (a sparrow taken for a
    // finch): the exact list and its count are the search's (nothing); the tab beside it ranks
    // the group, ten rows, each naming the marks that do not agree, the first the one the live
    // count line names.
    void theTabRanksBesideTheUnchangedExactList() {
        QCOMPARE(search_->listTabs()->currentIndex(), 0);
        QCOMPARE(search_->listTabs()->tabText(1), QStringLiteral("Best matches"));
        QVERIFY(!search_->bestMatchesList()->isVisibleTo(search_));
        FieldMarkWindow* w = open(12);
        QVERIFY(w);
        for (const char* c : {"chkYesMark(14)", "chkYesMark(9)", "cmbFam=Finches"})
            QVERIFY(apply(w, QString::fromLatin1(c)));
        const QString line = w->liveCountLabel()->text();
        w->searchButton()->click();

        QStringList exact;
        for (const std::string& n : indexNames(appState(), runSearch(appState())))
            exact << QString::fromStdString(trimmed(n));
        // The entries the search made, before any close matches below them.
        QCOMPARE(namesOf(list()).mid(0, search_->entryCount()), exact);
        QCOMPARE(search_->findChild<QLabel*>(QStringLiteral("lblmatchNum"))->text().toInt(),
                 static_cast<int>(exact.size()));
        QCOMPARE(search_->listTabs()->currentIndex(), 0);  // a search leaves the tab alone

        search_->listTabs()->setCurrentIndex(1);
        QListWidget* best = search_->bestMatchesList();
        QVERIFY(best->isVisibleTo(search_));
        QVERIFY(!list()->isVisibleTo(search_));
        QCOMPARE(best->count(), SearchWindow::BestMatchRows);
        QVERIFY2(line.endsWith(QStringLiteral("; best match: ") + best->item(0)->text().trimmed()),
                 qPrintable(line));
        const QStringList ranked = namesOf(best);
        const int song = static_cast<int>(ranked.indexOf(QStringLiteral("Sparrow, Song")));
        QVERIFY2(song >= 0 && song < 5, qPrintable(ranked.join(QStringLiteral("; "))));
        QVERIFY(!exact.contains(QStringLiteral("Sparrow, Song")));
        QVERIFY2(best->item(song)->toolTip().contains(
                     QStringLiteral("Family: Finches (the record: Sparrows)")),
                 qPrintable(best->item(song)->toolTip()));

        // Choosing a row shows the species as the list does.
        best->setCurrentRow(song);
        QCOMPARE(search_->findChild<QGroupBox*>(QStringLiteral("fraData"))->title(),
                 QStringLiteral("Song Sparrow"));

        // A list that no field-mark search made has nothing to rank.
        search_->setEntries({});
        QCOMPARE(best->count(), 1);
        QCOMPARE(best->item(0)->text(), SearchWindow::bestMatchesHint());
        QVERIFY(!speciesOf(best->item(0)));
    }

    // The tab ranks the last search, whether it was in front when the search ran or came
    // forward after; a list that no search made leaves nothing ranked for it to show later.
    void theTabRanksTheLastSearch() {
        FieldMarkWindow* w = open(12);
        QVERIFY(w);
        QListWidget* best = search_->bestMatchesList();
        const auto search = [&](const char* family) {
            QVERIFY(apply(w, QStringLiteral("cmbFam=") + QLatin1String(family)));
            w->searchButton()->click();
        };
        search_->listTabs()->setCurrentIndex(1);
        search("Finches");
        const QStringList finches = namesOf(best);
        QCOMPARE(finches.size(), SearchWindow::BestMatchRows);
        search("Sparrows");
        const QStringList sparrows = namesOf(best);
        QVERIFY2(sparrows != finches, qPrintable(sparrows.join(QStringLiteral("; "))));

        search_->listTabs()->setCurrentIndex(0);
        search("Finches");
        search("Sparrows");
        search_->listTabs()->setCurrentIndex(1);
        QCOMPARE(namesOf(best), sparrows);

        search_->listTabs()->setCurrentIndex(0);
        search("Finches");
        search_->setEntries({});
        search_->listTabs()->setCurrentIndex(1);
        QCOMPARE(best->count(), 1);
        QCOMPARE(best->item(0)->text(), SearchWindow::bestMatchesHint());
    }

    // Every start shows the exact list, whichever tab was last in front.
    void everyStartShowsTheExactList() {
        search_->listTabs()->setCurrentIndex(1);
        delete search_;
        search_ = new SearchWindow(context_);
        context_.search = search_;
        search_->Form_Load();
        QCOMPARE(search_->listTabs()->currentIndex(), 0);
        QVERIFY(list()->isVisibleTo(search_));
    }
};

QTEST_MAIN(NoDeadEndsTest)
#include "nodeadends_qtest.moc"
