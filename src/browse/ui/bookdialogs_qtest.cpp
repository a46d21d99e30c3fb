// The Reference menu's dialogs, offscreen: what they show, what a click on a book does at
// once, and how the commands cope with missing files.
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "browse/ui/bookcommands.h"
#include "browse/ui/bookdialogs.h"
#include "core/filereports.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "testsupport/modal.h"

using namespace featherly;
using featherly::testing::whenModal;

namespace {

// Gives "Guide 1", "Guide 2" and so on, each padded with spaces to BookTitleRecord::Size. Because
// of the padding the tests compare trimmed texts or a prefix.
std::array<std::string, ReferenceBookCount> sampleTitles() {
    std::array<std::string, ReferenceBookCount> t;
    for (int i = 0; i < ReferenceBookCount; ++i) {
        t[static_cast<size_t>(i)] = "Guide " + std::to_string(i + 1);
        t[static_cast<size_t>(i)].resize(BookTitleRecord::Size, ' ');
    }
    return t;
}

// Returns the index of the checked button, -1 for none and -2 for several, so a group that has
// lost its exclusiveness cannot pass for a single selection.
int checkedOption(const BookDialog& dialog) {
    int found = -1;
    for (int i = 0; i < ReferenceBookCount; ++i)
        if (dialog.option(i)->isChecked()) {
            if (found != -1) return -2;  // more than one
            found = i;
        }
    return found;
}

void clickOption(QRadioButton* option) {
    // Clicks 6 pixels from the left edge, on the round indicator. The button is much wider than
    // its text, and a click at its centre could land on blank space that does not count as the
    // button.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

}  // namespace

// Drives the dialogs directly and through the menu commands, with a temporary directory as program
// directory. The directory is shared by the tests, so init() removes the data files before each
// one, and a test writes those it needs.
class BookDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Fixes the default locale, so results do not depend on the settings of the machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init() {
        // Clears what is remembered about reported files, so a test that waits for a message box
        // does not depend on what earlier tests reported.
        forgetFileReports();
        QVERIFY(dir_.isValid());
        // The commands take their directory from the shared appState(), so it must point here
        // before a command runs.
        appState().programDirectory = dir_.path().toStdString();
        QFile::remove(dir_.filePath(QStringLiteral("book.dat")));
        QFile::remove(dir_.filePath(QStringLiteral("page.dat")));
    }

    // A window left open by one test could take the focus or the modal state from the next. Hidden
    // top-level widgets are accepted.
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().size() == 0 || allHidden()); }

    // Pairs a book number with the button index expected for it: 1 gives 0, 5 gives 4, and numbers
    // outside 1 to 5 give -1.
    void selectsTheCurrentBookOrNone_data() {
        QTest::addColumn<int>("referenceBook");
        QTest::addColumn<int>("checked");
        QTest::newRow("book 1") << 1 << 0;
        QTest::newRow("book 5") << 5 << 4;
        QTest::newRow("zero") << 0 << -1;
        QTest::newRow("six") << 6 << -1;
        QTest::newRow("negative") << -3 << -1;
    }
    void selectsTheCurrentBookOrNone() {
        QFETCH(int, referenceBook);
        QFETCH(int, checked);
        AppState state;
        state.referenceBook = referenceBook;
        BookDialog dialog(state);
        dialog.setTitles(sampleTitles());
        dialog.selectBook(3);  // an earlier selection must not survive
        dialog.selectBook(referenceBook);
        QCOMPARE(checkedOption(dialog), checked);
        // selectBook() must not write back: a number out of range, such as 6, stays in the state
        // as it was.
        QCOMPARE(state.referenceBook, referenceBook);
        // Option 1 is the second button; left(7) cuts the padding off "Guide 2".
        QCOMPARE(dialog.option(1)->text().left(7), QStringLiteral("Guide 2"));
    }

    void aClickMakesTheBookCurrentAtOnceAndOkCloses() {
        AppState state;
        state.referenceBook = 1;
        BookDialog dialog(state);
        dialog.setTitles(sampleTitles());
        dialog.selectBook(1);
        dialog.show();
        clickOption(dialog.option(3));
        // Option 3 is book 4, and the state must hold it while the dialog is still open.
        QCOMPARE(state.referenceBook, 4);
        QVERIFY(dialog.isVisible());
        clickOption(dialog.option(1));
        QCOMPARE(state.referenceBook, 2);
        // The second click must also clear option 3, or checkedOption() would return -2.
        QCOMPARE(checkedOption(dialog), 1);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(state.referenceBook, 2);
    }

    // Both dialogs close on Enter (their OK) and on Escape; the book dialog opens with the
    // focus on the current book, so the arrow keys move on from it.
    void keysCloseBothDialogs_data() {
        QTest::addColumn<bool>("pages");
        QTest::addColumn<int>("key");
        QTest::newRow("books, Enter") << false << int(Qt::Key_Return);
        QTest::newRow("books, Escape") << false << int(Qt::Key_Escape);
        QTest::newRow("pages, Enter") << true << int(Qt::Key_Return);
        QTest::newRow("pages, keypad Enter") << true << int(Qt::Key_Enter);
    }
    void keysCloseBothDialogs() {
        QFETCH(bool, pages);
        QFETCH(int, key);
        AppState state;
        state.referenceBook = 3;
        BookDialog books(state);
        PageDialog pagesDialog;
        // Both dialogs are built for each row, but just the one under test is shown and gets the
        // key.
        QDialog* d = pages ? static_cast<QDialog*>(&pagesDialog) : &books;
        books.setTitles(sampleTitles());
        books.selectBook(3);
        d->show();
        // QApplication::focusWidget() is null until a window of the application is active, so the
        // check and the key press below have to wait for that.
        QVERIFY(QTest::qWaitForWindowActive(d));
        if (!pages) QCOMPARE(QApplication::focusWidget(), books.option(2));
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : d;
        QTest::keyClick(focus, Qt::Key(key));
        QVERIFY(!d->isVisible());
        // Closing by key, Escape included, leaves book 3 current.
        QCOMPARE(state.referenceBook, 3);
    }

    // Expected values are written in twips and converted by px() and pxRect(), so they can be
    // compared number by number with those in the constructors.
    void layoutInTwipsCentred() {
        AppState state;
        BookDialog books(state);
        QCOMPARE(books.size(), QSize(px(5500), px(3700)));
        // The third button, at OptionTops[2], which is 945.
        QCOMPARE(books.option(2)->geometry(), pxRect(210, 945, 4635, 330));
        QCOMPARE(books.okButton()->geometry(), pxRect(2415, 2625, 960, 645));
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        // Half of the space left over goes on each side: a dialog 400 pixels wide on a screen of
        // 1000 starts at x = 300.
        QCOMPARE(books.pos(),
                 QPoint((screen.width() - px(5500)) / 2, (screen.height() - px(3700)) / 2));
        QCOMPARE(books.windowTitle(), QStringLiteral("Current Reference Book"));

        PageDialog pages;
        QCOMPARE(pages.size(), QSize(px(6700), px(3700)));
        // Rows 4 and 0 check both ends of RowTops, 1785 and 525.
        QCOMPARE(pages.bookLabel(4)->geometry(), pxRect(315, 1785, 4005, 225));
        QCOMPARE(pages.pageLabel(0)->geometry(), pxRect(4515, 525, 1380, 225));
        QCOMPARE(pages.okButton()->geometry(), pxRect(2730, 2520, 960, 645));
        QCOMPARE(pages.windowTitle(), QStringLiteral("Reference Book Page"));
    }

    void pageDialogShowsFiveRowsUnderRedHeadings() {
        PageDialog dialog;
        dialog.setTitles(sampleTitles());
        // Just rows 0 and 3 get a page; row 1, checked below, stands for those left at their
        // default and must read as blank.
        PageRecord page;
        page.pages[0] = "212            ";
        page.pages[3] = "Plate 7        ";
        dialog.setPages(page);
        // The headings have no accessor, so they are found by object name; a renamed label would
        // fail the QVERIFY below.
        for (const char* name : {"Label6", "Label7"}) {
            auto* heading = dialog.findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY(heading);
            QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        }
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label6"))->text(),
                 QStringLiteral("BOOK"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label7"))->text(),
                 QStringLiteral("PAGE"));
        for (int i = 0; i < ReferenceBookCount; ++i)
            QCOMPARE(dialog.bookLabel(i)->text().trimmed(), QStringLiteral("Guide %1").arg(i + 1));
        QCOMPARE(dialog.pageLabel(0)->text().trimmed(), QStringLiteral("212"));
        QCOMPARE(dialog.pageLabel(1)->text().trimmed(), QString());
        QCOMPARE(dialog.pageLabel(3)->text().trimmed(), QStringLiteral("Plate 7"));
        dialog.show();
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }

    void currentCommandReadsTheTitlesAndKeepsTheClick() {
        writeTitles(5);
        appState().referenceBook = 3;
        bool seen = false;
        // checkedOption() cannot return -9, so this value at the end would mean that the handler
        // did not run.
        int checked = -9;
        QString title;
        // Must be set up before mnuChange_Click(), which blocks in exec() until this handler
        // clicks OK.
        whenModal<BookDialog>(
            [&](BookDialog* d) {
                checked = checkedOption(*d);
                title = d->option(4)->text().trimmed();
                clickOption(d->option(0));
                QTest::mouseClick(d->okButton(), Qt::LeftButton);
            },
            &seen);
        mnuChange_Click(nullptr);
        QVERIFY(seen);
        // Book 3 was current on opening, hence index 2; the click on option 0 then makes book 1
        // current.
        QCOMPARE(checked, 2);
        QCOMPARE(title, QStringLiteral("Guide 5"));
        QCOMPARE(appState().referenceBook, 1);
    }

    void showAllShowsThePagesOfTheSpeciesOnDisplay() {
        writeTitles(5);
        // One record for each species. The record of SpeciesId(2) is at index 1, and its entry 2,
        // the third book, gets page 88, which must come out in the third row.
        std::vector<PageRecord> pages(SpeciesCount);
        pages[1].pages[2] = "88             ";
        QVERIFY(writeFileAtomically(dataPath(appState().programDirectory, files::Pages),
                                    encodeAll(pages), nullptr));
        const SpeciesId shown2(2);
        bool seen = false;
        QStringList shown;
        whenModal<PageDialog>(
            [&](PageDialog* d) {
                for (int i = 0; i < ReferenceBookCount; ++i)
                    shown << d->pageLabel(i)->text().trimmed();
                QTest::mouseClick(d->okButton(), Qt::LeftButton);
            },
            &seen);
        mnuShow_Click(nullptr, shown2);
        QVERIFY(seen);
        QCOMPARE(shown,
                 (QStringList{QString(), QString(), QStringLiteral("88"), QString(), QString()}));
    }

    // Missing files: each is named once in a message box, then the dialog opens blank.
    void missingFilesAreNamedAndTheDialogStillOpens() {
        const SpeciesId shown5(5);
        QStringList messages;
        bool firstBox = false, secondBox = false, dialogSeen = false;
        QStringList titles;
        // The handlers are nested because the windows follow one another within a single call of
        // mnuShow_Click(). Each one registers the next before it closes its own window;
        // registering later would be too late, as the next window blocks in turn.
        whenModal<QMessageBox>(
            [&](QMessageBox* box) {
                messages << box->text();
                whenModal<QMessageBox>(
                    [&](QMessageBox* second) {
                        messages << second->text();
                        whenModal<PageDialog>(
                            [&](PageDialog* d) {
                                for (int i = 0; i < ReferenceBookCount; ++i)
                                    titles << d->bookLabel(i)->text().trimmed();
                                d->cmdOK_Click();
                            },
                            &dialogSeen);
                        second->accept();
                    },
                    &secondBox);
                box->accept();
            },
            &firstBox);
        mnuShow_Click(nullptr, shown5);
        QVERIFY(firstBox && secondBox && dialogSeen);
        // The order is that of mnuShow_Click(): the error for the titles first, then the one for
        // the pages.
        QVERIFY(messages.value(0).contains(QStringLiteral("book.dat")));
        QVERIFY(messages.value(1).contains(QStringLiteral("page.dat")));
        QCOMPARE(titles, QStringList(5, QString()));
    }

    void currentCommandWithADamagedBookNumberSelectsNothing() {
        writeTitles(2);  // short file: a message, then the dialog
        appState().referenceBook = 9;
        bool boxSeen = false, dialogSeen = false;
        int checked = -9;
        // Starts with a text, so an empty string at the end proves that the handler read the
        // option.
        QString thirdTitle = QStringLiteral("unset");
        whenModal<QMessageBox>(
            [&](QMessageBox* box) {
                whenModal<BookDialog>(
                    [&](BookDialog* d) {
                        checked = checkedOption(*d);
                        thirdTitle = d->option(2)->text().trimmed();
                        d->cmdOK_Click();
                    },
                    &dialogSeen);
                box->accept();
            },
            &boxSeen);
        mnuChange_Click(nullptr);
        QVERIFY(boxSeen && dialogSeen);
        // Book 9 has no button, so none is checked; the third title is blank because the file
        // holds just two.
        QCOMPARE(checked, -1);
        QCOMPARE(thirdTitle, QString());
        // Opening the dialog and closing it without a click does not alter the number, even one
        // out of range.
        QCOMPARE(appState().referenceBook, 9);
    }

private:
    // Writes the first count titles; fewer than ReferenceBookCount makes a short file. The count
    // must not exceed ReferenceBookCount, as titles[i] is read without a check. A QVERIFY that
    // fails here marks the test as failed but returns just from this helper.
    void writeTitles(size_t count) {
        std::vector<BookTitleRecord> records(count);
        const auto titles = sampleTitles();
        for (size_t i = 0; i < count; ++i) records[i].title = titles[i];
        QVERIFY(writeFileAtomically(dataPath(appState().programDirectory, files::BookTitles),
                                    encodeAll(records), nullptr));
    }
    // Looks at visibility and not at the number of widgets, since a closed window may still exist.
    static bool allHidden() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) return false;
        return true;
    }

    // Lives as long as the test object and deletes the directory with its files at the end.
    QTemporaryDir dir_;
};

// Supplies a main() that creates the QApplication, without which no widget can be built.
QTEST_MAIN(BookDialogsTest)
#include "bookdialogs_qtest.moc"
