// The Compare window on the shipped data set, and the result list's ways into it.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "compare/ui/comparewindow.h"
#include "compare/ui/comparisonpage.h"
#include "core/state.h"
#include "core/ui/printing.h"
#include "core/ui/windows.h"
#include "regions/regionstatus.h"
#include "search/catalogue.h"
#include "search/formernames.h"
#include "search/ui/resultdelegate.h"
#include "search/ui/searchwindow.h"
#include "search/ui/sound.h"
#include "testsupport/messageboxwatch.h"
#include "testsupport/recordingservices.h"

using namespace featherly;

namespace {

// Plays nothing: a song "plays" until the test ends it.
class FakePlayer : public RecordingPlayer {
public:
    // Reports success at once and sends no signal, so the window stays in its playing state until
    // the test calls end() or something stops it. The path is only recorded; the file is never
    // opened.
    bool play(const QString& path, FileError*) override {
        played.append(path);
        playing = true;
        return true;
    }
    // Emits no finished signal, so after a Stop the window has to clear its own playing column and
    // buttons. Only a stop that interrupts a song is counted.
    void stop() override {
        if (playing) ++stops;
        playing = false;
    }
    bool isPlaying() const override { return playing; }
    // The song ending by itself. The flag is cleared before the signal goes out: a slot that
    // called play() straight away would otherwise have its new song marked as over.
    void end() {
        playing = false;
        emit finished(true);
    }
    // Never cleared during a test, so the sizes compared against it are running totals of the
    // songs started.
    QStringList played;
    bool playing = false;
    int stops = 0;
};

// Looks the name up in the shared application state, so it can be used only after initTestCase has
// loaded the species index.
SpeciesId number(const char* name) { return speciesByName(appState(), name); }

// The species names of the window's columns, left to right.
QStringList columnNames(const CompareWindow& w) {
    QStringList names;
    // Counts up until an index has no panel, so it relies on the panels being named column0,
    // column1 and so on without a gap.
    for (int c = 0;; ++c) {
        auto* panel = w.findChild<QWidget*>(QStringLiteral("column%1").arg(c));
        if (!panel) break;
        names.append(panel->findChild<QLabel*>(QStringLiteral("lblName"))->text());
    }
    return names;
}

// Finds a button inside one column's panel, since every panel uses the same button names. Null
// when the column has no panel or the panel no such button.
QToolButton* columnButton(const CompareWindow& w, int column, const char* name) {
    auto* panel = w.findChild<QWidget*>(QStringLiteral("column%1").arg(column));
    return panel ? panel->findChild<QToolButton*>(QString::fromLatin1(name)) : nullptr;
}

}  // namespace

// Each test builds its own window on the one context_, which as a member outlives them all, and
// reads the data that initTestCase loaded once into appState(). A test that changes something
// shared, such as the print module or the context's Comparisons, puts it back at its end.
class CompareWindowTest : public QObject {
    Q_OBJECT

    WindowContext context_;

private slots:
    // Qt Test runs this before the other slots and skips them all when it fails, so the tests
    // below can take the species index, former names and region status as loaded.
    void initTestCase() {
        const QByteArray dir = qgetenv("FEATHERLY_PROGRAM_DIR");
        QVERIFY2(!dir.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        AppState& state = appState();
        state.programDirectory = dir.toStdString();
        FileError error;
        QVERIFY2(loadSpeciesIndex(state, &error), error.message().c_str());
        QVERIFY2(loadFormerNames(state, &error), error.message().c_str());
        QVERIFY2(loadRegionStatus(state, NorthAmericaCode, &error), error.message().c_str());
    }

    // The window shows compareSpecies' table row for row: the same function as the CLI.
    void showsTheModelsTable() {
        CompareWindow w(context_);
        const std::vector<SpeciesId> hawks{number("Sharp-shinned Hawk"), number("Cooper's Hawk")};
        w.setSpecies(hawks);
        // Same species in the same order, and no search type on either side: the window's stays 0
        // because setSearchType is not called.
        const Comparison model = compareSpecies(appState(), {hawks[0], hawks[1]});
        auto* table = w.findChild<QTreeWidget*>(QStringLiteral("tblMarks"));
        QCOMPARE(table->headerItem()->text(1), QStringLiteral("Sharp-shinned Hawk"));
        QCOMPARE(table->headerItem()->text(2), QStringLiteral("Cooper's Hawk"));
        // Runs on across the headings. The model's rows are one flat list while the table groups
        // them, so the comparison also requires the model to keep its rows sorted by kind.
        size_t row = 0;
        for (int h = 0; h < table->topLevelItemCount(); ++h) {
            QTreeWidgetItem* heading = table->topLevelItem(h);
            const auto kind = static_cast<CompareKind>(heading->data(0, Qt::UserRole).toInt());
            // Only the start is compared, because the heading goes on with its number of rows, as
            // in "Differs (4)".
            QVERIFY(heading->text(0).startsWith(QString::fromLatin1(compareKindCaption(kind))));
            // What all share is folded away.
            QCOMPARE(heading->isExpanded(), kind != CompareKind::Same);
            for (int i = 0; i < heading->childCount(); ++i, ++row) {
                // Leaves the test before the index below could run past the model when the table
                // has a row too many.
                QVERIFY(row < model.rows.size());
                const CompareRow& r = model.rows[row];
                QCOMPARE(r.kind, kind);
                QCOMPARE(heading->child(i)->text(0), QString::fromStdString(r.title));
                for (size_t c = 0; c < r.cells.size(); ++c)
                    QCOMPARE(heading->child(i)->text(static_cast<int>(c) + 1),
                             QString::fromStdString(r.cells[c].text()));
            }
        }
        // The loop alone would pass if the table left out the last rows; this catches them.
        QCOMPARE(row, model.rows.size());
        // Their lengths overlap in the field, so nothing tells them apart, as the foot says.
        QCOMPARE(table->topLevelItem(0)->text(0), QStringLiteral("Differs (4)"));
        QCOMPARE(table->topLevelItem(0)->child(0)->text(0), QStringLiteral("Length"));
        auto* message = w.findChild<QLabel*>(QStringLiteral("lblMessage"));
        QCOMPARE(message->text(), QString::fromLatin1(NoMarkTellsApartText));
        // isHidden() rather than isVisible(): this window is never shown, so no child of it counts
        // as visible, while isHidden() tells whether the label itself was hidden.
        QVERIFY(!message->isHidden());
        QCOMPARE(w.windowTitle(), QStringLiteral("Compare: Sharp-shinned Hawk, Cooper's Hawk"));
    }

    void addsRemovesAndMovesColumns() {
        CompareWindow w(context_);
        w.show();
        const SpeciesId downy = number("Downy Woodpecker"), hairy = number("Hairy Woodpecker"),
                        tern = number("Common Tern");
        w.setSpecies({downy});
        QVERIFY(!w.findChild<QLabel*>(QStringLiteral("lblHint"))->isHidden());
        // Three are offered and two counted, and the duplicate in the middle does not keep the
        // tern after it from being added.
        QCOMPARE(w.addSpecies({hairy, downy, tern}), 2);  // Downy is there already
        QCOMPARE(columnNames(w),
                 (QStringList{QStringLiteral("Downy Woodpecker"),
                              QStringLiteral("Hairy Woodpecker"), QStringLiteral("Common Tern")}));
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("lblHint"))->isHidden());
        // The tern's group tells it apart, so the message goes.
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("lblMessage"))->isHidden());

        QVERIFY(!columnButton(w, 0, "cmdLeft")->isEnabled());
        // Moving column 0 right swaps it with its neighbour: Downy, Hairy, Tern becomes Hairy,
        // Downy, Tern. Panels, table header and species list must all follow.
        QTest::mouseClick(columnButton(w, 0, "cmdRight"), Qt::LeftButton);
        QCOMPARE(columnNames(w).first(), QStringLiteral("Hairy Woodpecker"));
        QCOMPARE(w.findChild<QTreeWidget*>(QStringLiteral("tblMarks"))->headerItem()->text(1),
                 QStringLiteral("Hairy Woodpecker"));
        QCOMPARE(w.species().species(), (std::vector<SpeciesId>{hairy, downy, tern}));

        // The button clicked sits in the panel that is to go, so the number of panels is polled
        // with the event loop running instead of being read straight after the click.
        QTest::mouseClick(columnButton(w, 2, "cmdRemove"), Qt::LeftButton);
        QTRY_COMPARE(columnNames(w).size(), 2);
        QCOMPARE(w.species().species(), (std::vector<SpeciesId>{hairy, downy}));
        // With the tern gone the two woodpeckers are left, and the message is back.
        QVERIFY(!w.findChild<QLabel*>(QStringLiteral("lblMessage"))->isHidden());

        // Two columns are left, so these four bring the window to six.
        for (const char* name : {"Arctic Tern", "Forster's Tern", "Black Tern", "Least Tern"})
            QCOMPARE(w.addSpecies({number(name)}), 1);
        // The tern was removed above, so it is no duplicate now; only the limit can turn it away.
        QCOMPARE(w.addSpecies({tern}), 0);  // six at most
        QVERIFY(!w.findChild<QToolButton*>(QStringLiteral("cmdAdd"))->isEnabled());
        QTest::mouseClick(columnButton(w, 0, "cmdRemove"), Qt::LeftButton);
        QTRY_COMPARE(columnNames(w).size(), 5);
        QVERIFY(w.findChild<QToolButton*>(QStringLiteral("cmdAdd"))->isEnabled());
    }

    void arrowCyclesThePlumages() {
        CompareWindow w(context_);
        w.setSpecies({number("Downy Woodpecker"), number("Hairy Woodpecker")});
        // A reference into the window's own comparison, so the species must not be changed while
        // it is in use.
        const SpeciesView& view = w.comparison().columns[0].view;
        // The shipped data set draws the male and the female.
        QVERIFY2(view.pictures.size() >= 2, "the Downy Woodpecker has fewer than two pictures");
        auto* arrow = columnButton(w, 0, "cmdArrow");
        QVERIFY(!arrow->isHidden());
        auto* caption = w.findChild<QWidget*>(QStringLiteral("column0"))
                            ->findChild<QLabel*>(QStringLiteral("lblPlumage"));
        const QString first = caption->text();
        QTest::mouseClick(arrow, Qt::LeftButton);
        // Pictures shown are counted from 1 but stored from 0, so picture 2 has its caption in
        // pictures[1].
        QCOMPARE(w.pictureShown(0), 2);
        QCOMPARE(caption->text(), QString::fromStdString(view.pictures[1].caption.value_or("")));
        // One click was made above and this adds size - 1, which makes one full round: with two
        // pictures 1, 2, 1; with three 1, 2, 3, 1.
        for (size_t i = 1; i < view.pictures.size(); ++i) QTest::mouseClick(arrow, Qt::LeftButton);
        QCOMPARE(w.pictureShown(0), 1);
        QCOMPARE(caption->text(), first);
    }

    // A copy whose print module is missing or broken says so instead of printing nothing.
    void printWithoutThePrintModuleSaysItCannot() {
        QTemporaryDir dir;
        // The temporary directory is empty, so there is no module at this path.
        usePrintModule(dir.filePath(QStringLiteral("featherly-print.so")));
        CompareWindow w(context_);
        w.setSpecies({number("Downy Woodpecker"), number("Hairy Woodpecker")});
        {
            // Has to exist before the click, as it collects the texts of the boxes that the click
            // brings up. Comparing the whole list also rules out a second box.
            testing::MessageBoxWatch boxes;
            QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("cmdPrint")),
                              Qt::LeftButton);
            QCOMPARE(boxes.texts,
                     QStringList{QStringLiteral("The comparison could not be printed.")});
        }
        // The module path is set by a free function and does not belong to the window, so it is
        // reset here for the tests that follow.
        usePrintModule(QString());
    }

    void playsOneAfterAnotherAndStops() {
        // Declared before the window and so destroyed after it; setPlayer leaves the player with
        // the caller.
        FakePlayer player;
        CompareWindow w(context_);
        w.setPlayer(&player);
        w.setSpecies(
            {number("Downy Woodpecker"), number("Hairy Woodpecker"), number("Common Tern")});
        std::vector<int> withSong;
        for (size_t c = 0; c < w.comparison().columns.size(); ++c)
            if (w.comparison().columns[c].view.hasRecording)
                withSong.push_back(static_cast<int>(c));
        // Each of the three has a song in the shipped data set.
        QCOMPARE(withSong, (std::vector<int>{0, 1, 2}));
        auto* playAll = w.findChild<QToolButton*>(QStringLiteral("cmdPlayAll"));
        auto* stop = w.findChild<QToolButton*>(QStringLiteral("cmdStop"));
        QVERIFY(playAll->isEnabled());
        QVERIFY(!stop->isEnabled());
        QTest::mouseClick(playAll, Qt::LeftButton);
        QCOMPARE(w.playingColumn(), withSong[0]);
        QVERIFY(stop->isEnabled());
        QVERIFY(!playAll->isEnabled());
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("lblPlaying"))
                    ->text()
                    .startsWith(QStringLiteral("Playing: ")));
        player.end();  // the first song ends by itself: the next one follows
        // Polled, because the next song may start only once the event loop runs; the last part of
        // this test depends on that gap.
        QTRY_COMPARE(w.playingColumn(), withSong[1]);
        QCOMPARE(player.played.size(), 2);
        // Stop works while a song plays, and nothing follows.
        QTest::mouseClick(stop, Qt::LeftButton);
        // Stop must reach the player as well as reset the window's own state.
        QVERIFY(!player.playing);
        QCOMPARE(w.playingColumn(), -1);
        QVERIFY(playAll->isEnabled());
        // Still two: the third column was waiting in the queue, and Stop dropped it.
        QCOMPARE(player.played.size(), 2);
        // One column's own song button plays only that one.
        QTest::mouseClick(columnButton(w, withSong[1], "cmdSong"), Qt::LeftButton);
        QCOMPARE(w.playingColumn(), withSong[1]);
        player.end();
        QTRY_COMPARE(w.playingColumn(), -1);
        // Two before and one now. A leftover queue would have started another song when this one
        // ended.
        QCOMPARE(player.played.size(), 3);
        // A Stop between one song's end and the next one's start still stops.
        w.playAll();
        player.end();
        w.stopPlaying();
        // Gives a start that was already pending its chance to run. The total must stay at four,
        // the three before plus the one playAll() began.
        QCoreApplication::processEvents();
        QCOMPARE(player.played.size(), 4);
        QCOMPARE(w.playingColumn(), -1);
    }

    void exportsOnePagePdf() {
        QTemporaryDir dir;
        CompareWindow w(context_);
        std::vector<SpeciesId> six;
        // Six species is the most a window takes, which makes the narrowest columns the single
        // page has to hold.
        for (const char* name : {"Common Tern", "Arctic Tern", "Forster's Tern", "Roseate Tern",
                                 "Black Tern", "Least Tern"})
            six.push_back(number(name));
        w.setSpecies(six);
        const QString path = dir.filePath(QStringLiteral("terns.pdf"));
        QVERIFY(w.exportPdf(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // The character after "Page" must not be an s, so the /Pages node of the page tree is not
        // counted as a page.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        QCOMPARE(QString::fromLatin1(pdf).count(page), 1);

        // A link planted where the page goes is replaced, never written through (before the
        // one writer the PDF went to the link's target).
        const QString outside = dir.filePath(QStringLiteral("outside.txt"));
        {
            // The inner block closes the file, so its text is on disk before the export runs.
            QFile keep(outside);
            QVERIFY(keep.open(QIODevice::WriteOnly));
            keep.write("keep me");
        }
        const QString linked = dir.filePath(QStringLiteral("linked.pdf"));
        QVERIFY(QFile::link(outside, linked));
        QVERIFY(w.exportPdf(linked));
        QFile kept(outside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep me"));
        QVERIFY(!QFileInfo(linked).isSymLink());
        // Far more than the seven bytes of "keep me", so a real document took the link's place.
        QVERIFY(QFileInfo(linked).size() > 1000);
    }

    // A two-species page: filled as far as its shape allows, centred across, each row once;
    // offered in the user's documents folder.
    void thePageIsScaledToThePageCentredAndSaysEachRowOnce() {
        const Comparison c =
            compareSpecies(appState(), {number("Sharp-shinned Hawk"), number("Cooper's Hawk")});
        const QStringList labels = comparisonPageLabels(c);
        // A set drops duplicates, so equal sizes mean that no label occurs twice.
        QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
        QCOMPARE(labels.count(QStringLiteral("Length")), 1);
        QCOMPARE(labels.count(QStringLiteral("Status")), 1);

        QImage page(1100, 850, QImage::Format_RGB32);  // Letter, landscape
        // A new QImage has undefined pixels, and the scan below takes everything that is not white
        // as drawn.
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            paintComparisonPage(painter, QRectF(page.rect()), c, "Ontario");
        }
        // Starts inside out, so the first drawn pixel sets all four edges; the result is the
        // bounding box of the drawing.
        int left = page.width(), right = -1, top = page.height(), bottom = -1;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixel(x, y) != qRgb(255, 255, 255)) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        // The scale is the smaller of the width and height ratios, so in general only one
        // direction fills up. Here that means a drawing over 680 pixels high or over 1045 wide.
        QVERIFY2(bottom - top > page.height() * 0.8 || right - left > page.width() * 0.95,
                 qPrintable(QStringLiteral("%1 x %2").arg(right - left).arg(bottom - top)));
        // The left and right margins may differ by less than 22 pixels (1100 / 50). The row lines
        // span the whole grid, so the drawing's edges are the grid's edges.
        QVERIFY2(std::abs(left - (page.width() - 1 - right)) < page.width() / 50,
                 qPrintable(QStringLiteral("%1 | %2").arg(left).arg(page.width() - 1 - right)));
        if (const QByteArray out = qgetenv("FEATHERLY_SCREENSHOT_DIR"); !out.isEmpty())
            page.save(QString::fromLocal8Bit(out) + QStringLiteral("/compare-page.png"));

        QVERIFY(CompareWindow::suggestedPdfPath().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
            QLatin1Char('/')));
    }

    // The result list: Ctrl+click several, the current one on display, then Compare or
    // Ctrl+K; the context menu of a close match compares it with the exact matches.
    void resultListOpensComparisons() {
        testing::RecordingComparisons comparisons;
        std::vector<std::vector<SpeciesId>>& opened = comparisons.compared;
        // The context now points at a local object, so it is withdrawn at the end of the test.
        context_.provide(&comparisons);
        SearchWindow search(context_);
        search.show();
        search.setEntries(
            {number("Woodpecker, Downy"), number("Woodpecker, Hairy"), number("Tern, Common")});
        auto* list = search.findChild<QListWidget*>(QStringLiteral("lstMain"));
        auto* compare = search.findChild<QToolButton*>(QStringLiteral("cmdCompare"));
        QVERIFY(!compare->isEnabled());
        // The centre of a row in viewport coordinates, which is why the clicks go to
        // list->viewport() and not to the list.
        const auto rect = [&](int row) { return list->visualItemRect(list->item(row)).center(); };
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rect(1));
        QCOMPARE(list->selectedItems().size(), 2);
        QVERIFY(compare->isEnabled());
        // The row clicked last is the one on display, while both stay selected.
        QCOMPARE(search.displayedSpecies(), number("Woodpecker, Hairy"));
        QCOMPARE(search.selectedSpecies(),
                 (std::vector<SpeciesId>{number("Downy Woodpecker"), number("Hairy Woodpecker")}));
        QTest::mouseClick(compare, Qt::LeftButton);
        QCOMPARE(opened.size(), size_t{1});
        QCOMPARE(opened[0], search.selectedSpecies());
        // The key press needs an active window with the focus in the list, so the test waits for
        // activation before sending Ctrl+K.
        search.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&search));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(opened.size(), size_t{2});

        // A close match's menu.
        auto* close = new QListWidgetItem(QStringLiteral("Tern, Arctic"));
        // Built by hand with the roles the list reads, so the test does not depend on a search
        // that yields a close match. The list takes ownership of the item.
        close->setData(ResultRole::RowKind, static_cast<int>(RowKind::Close));
        close->setData(ResultRole::Species, number("Arctic Tern").dataRecord());
        list->addItem(close);
        // Queued before the signal below is emitted, because that call does not return while the
        // menu is open; the timer fires inside the menu's own loop and closes it.
        QTimer::singleShot(0, [&search] {
            auto* menu = search.findChild<QMenu*>(QStringLiteral("mnuCompare"));
            if (!menu) return;
            // Chosen as the keyboard chooses it, which is what ends the menu's own loop.
            if (auto* exact = menu->findChild<QAction*>(QStringLiteral("mnuCompareExact")))
                menu->setActiveAction(exact);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        emit list->customContextMenuRequested(list->visualItemRect(close).center());
        QCOMPARE(opened.size(), size_t{3});
        // All three exact matches come first and the close one last, although only two rows were
        // selected: this menu entry goes by the kind of row, not by the selection.
        QCOMPARE(opened[2],
                 (std::vector<SpeciesId>{number("Downy Woodpecker"), number("Hairy Woodpecker"),
                                         number("Common Tern"), number("Arctic Tern")}));
        // The cast picks the Comparisons overload of provide(), which a bare nullptr would not
        // name.
        context_.provide(static_cast<Comparisons*>(nullptr));
    }
};

// Creates the QApplication that widgets need and runs the slots. The .moc include after it is
// required because the test class, with its Q_OBJECT, is declared in a .cpp file.
QTEST_MAIN(CompareWindowTest)
#include "comparewindow_qtest.moc"
