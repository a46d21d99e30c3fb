// The frame's menus, the about and credits dialogs, and context help.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <memory>

#include "browse/ui/alphadialog.h"
#include "browse/ui/bookdialogs.h"
#include "browse/ui/typechooser.h"
#include "core/state.h"
#include "core/ui/filepath.h"
#include "core/ui/helpcontexts.h"
#include "core/ui/windows.h"
#include "log/ui/logsession.h"
#include "regions/ui/regionchoicedialog.h"
#include "search/catalogue.h"
#include "search/engine.h"
#include "search/ui/searchwindow.h"
#include "shell/ui/about.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/splash.h"
#include "testsupport/messageboxwatch.h"
#include "testsupport/modal.h"
#include "testsupport/programdirectory.h"
#include "testsupport/recordingservices.h"
#include "testsupport/searchfixture.h"

using namespace featherly;

// Qt Test runs the private slots below as tests, in the order they are declared. They share the
// temporary program directory, which initTestCase() fills once, and the global appState(), which
// init() resets, so a test may change the state without undoing it. Tests about the real texts and
// help topics read the directory named by FEATHERLY_PROGRAM_DIR instead, because the fixture's
// help page holds only one anchor.
class ShellTest : public QObject {
    Q_OBJECT
    testing::TemporaryProgramDirectory dir_;
    // Shared by the whole run and not rebuilt by init(), so a service that a test provides here
    // stays in place until that test withdraws it.
    WindowContext context_;

private slots:
    // Runs once, before the first test. If a check fails here, Qt Test runs none of the tests.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        testing::writeFixture(dir_.path());
        // Opening a file for writing does not create its folder, so the folder has to exist first.
        QDir(dir_.path()).mkpath(QStringLiteral("help"));
        QFile help(dir_.filePath(QStringLiteral("help/index.html")));
        QVERIFY(help.open(QIODevice::WriteOnly));
        // Topic 200 is the anchor that the viewer test asks for. The text reaches the disk when
        // the QFile goes out of scope at the end of this function.
        help.write("<html><body><a name=\"200\"></a><p>list</p></body></html>");
    }

    // Runs before each test, and before each row of a test that has a _data function. The state is
    // reset first, since the other order would wipe out whatever use() puts into it.
    void init() {
        appState() = AppState{};
        dir_.use();
    }

    void menusHaveTheirCaptionsAndShowAllStartsDisabled() {
        LogSession log;
        MainWindow frame(log);
        QStringList menus;
        for (QAction* a : frame.menuBar()->actions()) menus.append(a->text());
        // Comparing the whole list also fixes the number and order of the menus, and the
        // ampersands fix their shortcut letters.
        QCOMPARE(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Region"),
                                     QStringLiteral("&Window"), QStringLiteral("R&eference"),
                                     QStringLiteral("Sighti&ngs"), QStringLiteral("Learn"),
                                     QStringLiteral("&Help")}));
        // Object name first, caption second. The captions are narrow strings, so the ellipsis
        // arrives as several bytes and fromUtf8() below turns it back into one character.
        const QList<QPair<const char*, const char*>> items = {
            {"miSave", "&Save settings"},
            {"miExit", "E&xit"},
            {"miProv", "&Province"},
            {"miState", "&State"},
            {"miNorth", "&North America"},
            {"miCanada", "&Canada"},
            {"miLower", "&Lower 48 States"},
            {"mnuCustom", "C&ustom"},
            {"mnuChange", "&Current"},
            {"mnuShow", "&Show All"},
            {"miLogSighting", "&Log sighting\u2026"},
            {"miLogChecklist", "Log a &checklist\u2026"},
            {"miSightingsWindow", "&Sightings window"},
            {"miImportEbird", "&Import eBird CSV\u2026"},
            {"miExportEbird", "&Export eBird CSV\u2026"},
            {"mnuContents", "&Contents"},
            {"miGuide", "Printed &Guide"},
            {"miCredits", "C&redits"},
            {"miAbout", "&About"}};
        for (const auto& [name, caption] : items) {
            // The search goes through the frame's whole tree of children, so an entry is found in
            // a submenu too. Which menu it belongs to is not checked here.
            auto* action = frame.findChild<QAction*>(QString::fromLatin1(name));
            QVERIFY2(action, name);
            QCOMPARE(action->text(), QString::fromUtf8(caption));
        }
        QVERIFY(!frame.showAllAction()->isEnabled());
        QVERIFY(!appState().programDirectory.empty());
    }

    // Every notice of both dialogs shows whole in its place at the fallback font.
    void aboutAndCreditsTextsFitTheirPlaces_data() {
        // The one column chooses the dialog, so each dialog is reported as a row of its own.
        QTest::addColumn<bool>("about");
        QTest::newRow("about") << true;
        QTest::newRow("credits") << false;
    }
    void aboutAndCreditsTextsFitTheirPlaces() {
        QFETCH(bool, about);
        std::unique_ptr<QDialog> d(about ? createAboutDialog(nullptr)
                                         : createCreditsDialog(nullptr));
        // The unique_ptr owns the dialog. With this attribute left on, closing it would delete it
        // a second time.
        d->setAttribute(Qt::WA_DeleteOnClose, false);
        for (QLabel* l : d->findChildren<QLabel*>()) {
            // Lays the text out at the label's real width in a rectangle far taller than needed,
            // which yields the height the wrapped text takes. Text that wraps to 45 pixels in a
            // label 40 pixels high fails, and the message is the text itself.
            const QRect needed = l->fontMetrics().boundingRect(
                QRect(0, 0, l->contentsRect().width(), 100000), Qt::TextWordWrap, l->text());
            QVERIFY2(needed.height() <= l->contentsRect().height(), qPrintable(l->text()));
        }
    }

    // F1 opens the topic of what it is pressed on: each entry kind of the type chooser, the
    // alphabetical and book dialogs, the Window and Reference menus; the shipped help file has
    // every topic that F1 can open.
    void f1HasATopicWhereverItIsPressed() {
        TypeChooser chooser(context_);
        auto* types = chooser.findChild<QListWidget*>(QStringLiteral("lstType"));
        QVERIFY(types);
        // Pairs of list row and expected topic. Rows 0, 1 and 15 have topics of their own, while
        // row 5 gives the same topic as the chooser itself does further down.
        const QList<QPair<int, int>> rows = {{0, help::Alphabetical},
                                             {1, help::BySong},
                                             {15, help::ShowAllPictures},
                                             {5, help::SearchType}};
        for (const auto& [row, topic] : rows) {
            // The list is one widget with several topics, so its topic depends on the current row
            // and the row must be set before asking.
            types->setCurrentRow(row);
            QCOMPARE(helpContextFor(types), topic);
        }
        QCOMPARE(helpContextFor(&chooser), int(help::SearchType));
        AlphaDialog alpha(context_);
        QCOMPARE(helpContextFor(&alpha), int(help::Alphabetical));
        BookDialog book(appState());
        QCOMPARE(helpContextFor(&book), int(help::ReferenceBooks));
        PageDialog page;
        QCOMPARE(helpContextFor(&page), int(help::ReferenceBooks));
        LogSession log;
        MainWindow frame(log);
        // A menu carries its topic as a dynamic property. If the property were not set, property()
        // would return an invalid QVariant and the comparison would fail.
        QCOMPARE(frame.findChild<QMenu*>(QStringLiteral("mnuWindow"))->property("helpContext"),
                 QVariant(int(help::WindowMenu)));
        QCOMPARE(frame.findChild<QMenu*>(QStringLiteral("mnuRef"))->property("helpContext"),
                 QVariant(int(help::ReferenceBooks)));

        // From here on the shipped help file is read, not the fixture's, which has no anchor but
        // 200.
        const QByteArray shipped = qgetenv("FEATHERLY_PROGRAM_DIR");
        QVERIFY2(!shipped.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        QFile file(QString::fromLocal8Bit(shipped) + QStringLiteral("/help/index.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray html = file.readAll();
        // The search text includes the closing quote after the number, so an anchor 2001 cannot
        // pass for topic 200. A failure prints the number of the topic that is absent.
        for (int topic :
             {help::SpeciesList, help::SearchType, help::Alphabetical, help::BySong,
              help::ShowAllPictures, help::SearchAndDisplay, help::FieldMarks, help::SearchOptions,
              help::FileMenu, help::RegionMenu, help::ReferenceBooks, help::WindowMenu})
            QVERIFY2(html.contains(
                         QByteArray::fromStdString("<a name=\"" + std::to_string(topic) + "\">")),
                     qPrintable(QString::number(topic)));
    }

    // A dialog opens with the focus on its chosen option, marked so that it shows.
    void dialogsOpenWithAVisibleFocusOnTheirChoice_data() {
        // The number picks the branch in the test that builds the dialog: 0, 1 or 2.
        QTest::addColumn<int>("which");
        QTest::newRow("alphabetical") << 0;
        QTest::newRow("reference book") << 1;
        QTest::newRow("province") << 2;
    }
    void dialogsOpenWithAVisibleFocusOnTheirChoice() {
        QFETCH(int, which);
        // The state is set before the dialogs are built, since two of them receive it in their
        // constructors. The values match the choices made below, book 2 and region 6.
        appState().referenceBook = 2;
        appState().regionCode = 6;
        std::unique_ptr<QDialog> d;
        // Each branch keeps a pointer of the exact type, because the preselecting call is not part
        // of QDialog, and then hands ownership to d.
        if (which == 0) {
            auto* alpha = new AlphaDialog(context_);
            alpha->selectRange(3);
            d.reset(alpha);
        } else if (which == 1) {
            auto* book = new BookDialog(appState());
            book->selectBook(2);  // as the Reference menu's command does
            d.reset(book);
        } else {
            auto* province = new ProvinceDialog(context_, appState());
            province->preselect(6);
            d.reset(province);
        }
        // Both are filled in by the callback while the dialog is open and checked after it has
        // closed. Capturing them by reference works because exec() returns before they go out of
        // scope.
        QWidget* focus = nullptr;
        QStyle::State state;
        // Has to be set up before exec(), which blocks until the dialog closes.
        testing::whenModal<QDialog>([&](QDialog* shown) {
            // The short delay lets the pending show and focus events be handled before the focus
            // is read. With the dialog as its context, the timer is dropped if the dialog goes
            // away first.
            QTimer::singleShot(50, shown, [&, shown] {
                focus = QApplication::focusWidget();
                if (focus) {
                    QStyleOption option;
                    // initFrom() copies the widget's present state, including whether it has the
                    // focus and whether the focus mark is to be drawn. It must run while the
                    // dialog is open, as the focus is lost on closing.
                    option.initFrom(focus);
                    state = option.state;
                }
                // Ends exec(); without it the test would hang.
                shown->reject();
            });
        });
        d->exec();
        QVERIFY(focus);
        // The cast gives null for any other kind of widget, and the message then names the widget
        // that had the focus instead.
        auto* option = qobject_cast<QRadioButton*>(focus);
        QVERIFY2(option && option->isChecked(), qPrintable(focus->objectName()));
        QVERIFY(state & QStyle::State_HasFocus);
        QVERIFY(state & QStyle::State_KeyboardFocusChange);  // the style draws the mark
    }

    // Over the shipped data set: About and Credits carry Featherly's icon and say what is
    // true: the species with pictures and with song sketches as counted, no contact the
    // project does not have, no one "named below" who is not.
    void aboutAndCreditsShowFeatherlysIconAndTrueTexts() {
        const QByteArray shipped = qgetenv("FEATHERLY_PROGRAM_DIR");
        QVERIFY2(!shipped.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        // Replaces the fixture directory for this test only; the next init() resets the state.
        appState().programDirectory = shipped.toStdString();
        FileError error;
        // Loaded before the dialogs are built and the lists are counted, since the species counts
        // are taken from this state.
        QVERIFY(loadSpeciesIndex(appState(), &error));
        LogSession log;
        MainWindow frame(log);
        // Icons and pixmaps have no equality operator, so both sides are turned into images of the
        // same requested size and compared by their pixels.
        const QImage icon =
            QIcon(QString::fromLocal8Bit(shipped) + QStringLiteral("/featherly.png"))
                .pixmap(32)
                .toImage();
        // A file that cannot be read yields a null image, which would make the comparison below
        // meaningless.
        QVERIFY(!icon.isNull());
        const auto texts = [](QDialog* d) {
            QStringList all;
            for (QLabel* l : d->findChildren<QLabel*>()) all << l->text();
            return all.join(QLatin1Char('\n'));
        };
        // The frame is the parent of both dialogs, but the unique_ptrs own them. Declared after
        // the frame, they are destroyed before it and leave its list of children; in the other
        // order the frame would delete them first and they would be deleted twice.
        std::unique_ptr<QDialog> about(createAboutDialog(&frame));
        std::unique_ptr<QDialog> credits(createCreditsDialog(&frame));
        for (QDialog* d : {about.get(), credits.get()}) {
            d->setAttribute(Qt::WA_DeleteOnClose, false);
            QVERIFY(!d->windowIcon().isNull());
            QCOMPARE(d->windowIcon().pixmap(32).toImage(), icon);
        }
        // The expected numbers come from the same state as the dialogs, so the test holds when
        // species are added to the data set.
        const QString pictures = QString::number(pictureList(appState()).species.size());
        const QString songs = QString::number(songList(appState()).species.size());
        QVERIFY2(texts(about.get())
                     .contains(QStringLiteral("Illustrations of %1 species, song "
                                              "sketches of %2")
                                   .arg(pictures, songs)),
                 qPrintable(texts(about.get())));
        QVERIFY(!texts(about.get()).contains(QStringLiteral("issue tracker")));
        QVERIFY(
            texts(credits.get()).contains(QStringLiteral("The songs of %1 species").arg(songs)));
        QVERIFY(!texts(credits.get()).contains(QStringLiteral("individuals and institutions")));
    }

    // The splash and About name the system under the program, not another one.
    void splashAndAboutNameTheRunningSystem() {
        std::unique_ptr<QDialog> about(createAboutDialog(nullptr));
        about->setAttribute(Qt::WA_DeleteOnClose, false);
        QStringList texts;
        for (QLabel* l : about->findChildren<QLabel*>()) texts << l->text();
        // The splash is built but not shown. Its constructor starts a closing timer, which has no
        // effect here because no event loop runs before the splash is destroyed.
        SplashWindow splash;
        for (QLabel* l : splash.findChildren<QLabel*>()) texts << l->text();
        const QString all = texts.join(QLatin1Char('\n'));
#ifdef Q_OS_LINUX
        // The version shown is the one the package and the man pages carry.
        QVERIFY2(all.contains(QStringLiteral("Featherly For Linux Version " FEATHERLY_VERSION)),
                 qPrintable(all));
        // This is the splash's wording, made from "For %1 Ver. %2". About spells out "Version", so
        // the two checks cannot stand in for each other.
        QVERIFY2(all.contains(QStringLiteral("For Linux Ver. " FEATHERLY_VERSION)),
                 qPrintable(all));
        QVERIFY2(!all.contains(QStringLiteral("Windows")), qPrintable(all));
#endif
    }

    // The catalogue leaves Hawaii out; About and the help say so where the user looks.
    void aboutAndHelpSayHawaiiIsNotCovered() {
        std::unique_ptr<QDialog> about(createAboutDialog(nullptr));
        about->setAttribute(Qt::WA_DeleteOnClose, false);
        QStringList texts;
        for (QLabel* l : about->findChildren<QLabel*>()) texts << l->text();
        // The labels are joined with line breaks, so the phrase has to stand within one label and
        // cannot arise from the end of one and the start of the next.
        QVERIFY2(texts.join(QLatin1Char('\n')).contains(QStringLiteral("Hawaii is not covered")),
                 qPrintable(texts.join(QLatin1Char('\n'))));
        const QByteArray shipped = qgetenv("FEATHERLY_PROGRAM_DIR");
        QVERIFY(!shipped.isEmpty());
        QFile help(QString::fromLocal8Bit(shipped) + QStringLiteral("/help/index.html"));
        QVERIFY(help.open(QIODevice::ReadOnly));
        QVERIFY(
            QString::fromUtf8(help.readAll()).contains(QStringLiteral("Hawaii is not covered")));
    }

    // Save settings says in the frame's status bar where it wrote.
    void saveSettingsConfirmsWhereItWrote() {
        LogSession log;
        MainWindow frame(log);
        auto* save = frame.findChild<QAction*>(QStringLiteral("miSave"));
        QVERIFY(save);
        // The slot runs within trigger(), so the message can be read on the next line without
        // waiting.
        save->trigger();
        const QString shown = frame.statusBar()->currentMessage();
        QVERIFY2(shown.startsWith(QStringLiteral("Settings saved to ")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("settings.cfg")), qPrintable(shown));
        // Cuts off the 18 characters of the prefix and takes the rest as the path: "Settings saved
        // to /tmp/a/settings.cfg" leaves "/tmp/a/settings.cfg". The file must really exist there.
        QVERIFY(QFile::exists(shown.mid(int(qstrlen("Settings saved to ")))));
    }

    // Help > Printed Guide names the file when it is missing (the fixture has none).
    void printedGuideNamesAMissingFile() {
        LogSession log;
        MainWindow frame(log);
        // Created before the command is triggered, so that it is already watching when the box
        // opens.
        testing::MessageBoxWatch watch;
        frame.findChild<QAction*>(QStringLiteral("miGuide"))->trigger();
        // Keeps events running until exactly one text is recorded, or fails after the time limit.
        QTRY_COMPARE(watch.texts.size(), 1);
        QVERIFY2(
            watch.texts.first().contains(QStringLiteral("Featherly Field Guide.pdf: no such file")),
            qPrintable(watch.texts.first()));
    }

    // Two dialogs times two ways of closing make four rows.
    void aboutAndCreditsCloseOnOkAndEnter_data() {
        QTest::addColumn<bool>("about");
        QTest::addColumn<bool>("enter");
        QTest::newRow("about, OK") << true << false;
        QTest::newRow("about, Enter") << true << true;
        QTest::newRow("credits, OK") << false << false;
        QTest::newRow("credits, Enter") << false << true;
    }

    void aboutAndCreditsCloseOnOkAndEnter() {
        QFETCH(bool, about);
        QFETCH(bool, enter);
        // No unique_ptr here: the dialog keeps its delete-on-close behaviour, and the QPointer
        // turns null once it is gone.
        QDialog* d = about ? createAboutDialog(nullptr) : createCreditsDialog(nullptr);
        QPointer<QDialog> guard(d);
        QCOMPARE(d->windowTitle(),
                 about ? QStringLiteral("About Featherly") : QStringLiteral("Credits"));
        if (!about) {
            bool intro = false;
            for (QLabel* l : d->findChildren<QLabel*>())
                intro |= l->text().startsWith(QStringLiteral("This program would not be possible"));
            QVERIFY(intro);
        }
        // Queued before exec() and run by the loop that exec() starts. The key goes to the dialog
        // itself, where QDialog answers Return by clicking its default button.
        QTimer::singleShot(0, [d, enter] {
            if (enter)
                QTest::keyClick(d, Qt::Key_Return);
            else
                d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
        // Accepted tells OK and Enter apart from a plain close or Escape, which would give
        // Rejected.
        QCOMPARE(d->exec(), int(QDialog::Accepted));
        QTRY_VERIFY(guard.isNull());  // deleted on close
    }

    // The lookup has three stages: the list has a number of its own, 200; the region label has
    // none and takes its window's, 220; a widget with neither gives 0, which stands for the
    // contents page.
    void helpContextFollowsFocusThenWindowThenContents() {
        SearchWindow search(context_);
        search.show();
        search.activate();  // the list takes the focus
        // Until the window is active, focusWidget() does not return the list, so the test must
        // wait before looking.
        QVERIFY(QTest::qWaitForWindowActive(&search));
        auto* list = search.findChild<QListWidget*>(QStringLiteral("lstMain"));
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(helpContextFor(QApplication::focusWidget()), 200);
        QCOMPARE(helpContextFor(list), 200);
        auto* region = search.findChild<QLabel*>(QStringLiteral("lblRegion"));
        QCOMPARE(helpContextFor(region), 220);  // no number of its own: its window's
        QWidget plain;
        QCOMPARE(helpContextFor(&plain), 0);  // e.g. the alphabetical dialog: contents
    }

    void f1OpensTopic200AndContentsTheContents() {
        testing::RecordingHelp recorder;
        // A reference to the recorder's own list, so topics asked for later show up here and add
        // up over the test.
        QList<int>& asked = recorder.asked;
        context_.provide(&recorder);
        HelpKeyFilter filter(context_);
        SearchWindow search(context_);
        context_.search = &search;
        search.show();
        search.focusList();
        QApplication::setActiveWindow(&search);
        // Installed on the application, the filter sees the key before the list does. It is
        // removed right after the one key press.
        qApp->installEventFilter(&filter);
        QTest::keyClick(search.findChild<QListWidget*>(QStringLiteral("lstMain")), Qt::Key_F1);
        qApp->removeEventFilter(&filter);
        QCOMPARE(asked, QList<int>{200});

        // Contents opens the contents page, whatever has the focus.
        LogSession log;
        // The frame has a context of its own, separate from context_, so the recorder has to be
        // provided to it again.
        MainWindow frame(log);
        frame.context().provide(&recorder);
        frame.mnuContents_Click();
        // The 200 is left over from the F1 press above, and the 0 is the request for the contents.
        QCOMPARE(asked, (QList<int>{200, 0}));
        // The recorder dies with this test while context_ lives on, so its pointer is withdrawn.
        // The cast gives the null the type of the service being withdrawn.
        context_.provide(static_cast<HelpTopics*>(nullptr));
    }

    // F1 on a highlighted menu entry opens that entry's topic where it has one (the eBird
    // import and export), else its menu's (the rest of the Sightings menu).
    void f1OnAMenuEntryOpensItsTopic() {
        testing::RecordingHelp recorder;
        QList<int>& asked = recorder.asked;
        LogSession log;
        MainWindow frame(log);
        frame.context().provide(&recorder);
        frame.show();
        auto* menu = frame.findChild<QMenu*>(QStringLiteral("mnuSightings"));
        QVERIFY(menu);
        // Built on the frame's context, where the recorder was provided, and not on context_.
        HelpKeyFilter filter(frame.context());
        qApp->installEventFilter(&filter);
        // The first two entries have a topic of their own, and the third falls back to the menu's.
        for (const char* entry : {"miImportEbird", "miExportEbird", "miSightingsWindow"}) {
            // popup() returns at once, whereas exec() would block the loop. The next line waits
            // until the menu is really the active popup.
            menu->popup(frame.geometry().center());
            QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(menu));
            // Highlights the entry as the arrow keys would. A wrong name gives a null action,
            // which the check below reports with that name.
            menu->setActiveAction(menu->findChild<QAction*>(QString::fromLatin1(entry)));
            QVERIFY2(menu->activeAction(), entry);
            QTest::keyClick(menu, Qt::Key_F1);
            // Closed again so that the next pass waits for a freshly opened menu.
            menu->hide();
        }
        qApp->removeEventFilter(&filter);
        QCOMPARE(asked, (QList<int>{help::Ebird, help::Ebird, help::Log}));
    }

    // The contents page links every topic of the shipped help.
    void theContentsListEveryTopic() {
        const QByteArray shipped = qgetenv("FEATHERLY_PROGRAM_DIR");
        QVERIFY2(!shipped.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        QFile file(QString::fromLocal8Bit(shipped) + QStringLiteral("/help/index.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // What stands before the first second-level heading counts as the contents page. If there
        // is no such heading, left(-1) returns the whole text, but then no topics are counted and
        // the last check fails.
        const QString contents = html.left(html.indexOf(QStringLiteral("<h2")));
        // One heading may carry several anchors in a row, and the outer group captures the whole
        // run. The second pattern then takes the names out one by one.
        const QRegularExpression heading(QStringLiteral("<h2>((?:<a name=\"[^\"]+\"></a>)+)"));
        const QRegularExpression anchor(QStringLiteral("<a name=\"([^\"]+)\"></a>"));
        int topics = 0;
        for (auto h = heading.globalMatch(html); h.hasNext(); ++topics) {
            const QString anchors = h.next().captured(1);
            // One link per heading is enough: a heading with the anchors 200 and 201 passes when
            // the contents link to either #200 or #201.
            bool linked = false;
            for (auto a = anchor.globalMatch(anchors); a.hasNext();)
                linked |=
                    contents.contains(QStringLiteral("href=\"#%1\"").arg(a.next().captured(1)));
            QVERIFY2(linked, qPrintable(anchors));
        }
        // If the headings were written differently the pattern would match nothing and the loop
        // would pass without checking, so at least 16 topics are required.
        QVERIFY(topics > 15);
    }

    // While a modal dialog is open the program's viewer would be blocked: the dialog's help
    // opens in a viewer of the dialog, one however often F1 is pressed.
    void helpInAModalDialogCanBeRead() {
        ProgramHelp programHelp(context_);
        // With no dialog given, help goes to the program's own viewer.
        QVERIFY(programHelp.viewerFor(nullptr) == programHelp.viewer());
        QDialog dialog;
        HelpViewer* first = programHelp.viewerFor(&dialog);
        // Qt blocks input to windows outside a modal dialog but not to the dialog's children. The
        // viewer is therefore a child of the dialog, yet still a window of its own.
        QCOMPARE(first->parentWidget(), static_cast<QWidget*>(&dialog));
        QVERIFY(first->isWindow());
        QCOMPARE(programHelp.viewerFor(&dialog), first);
        QVERIFY(first != programHelp.viewer());
    }

    void helpViewerOpensTheTopicFromTheProgramDirectory() {
        HelpViewer viewer;
        viewer.showTopic(200);
        QCOMPARE(viewer.currentSource().fragment(), QStringLiteral("200"));
        QVERIFY(viewer.currentSource().toLocalFile().startsWith(dir_.path()));
        // Topic 0 opens the page without a fragment, which is the contents at its top.
        viewer.showTopic(0);
        QVERIFY(viewer.currentSource().fragment().isEmpty());
        // Escape in the page closes the viewer.
        QVERIFY(viewer.isVisible());
        // The key is sent to the text browser inside the viewer, where the focus is while reading,
        // so the viewer has to catch Escape from its child.
        QTest::keyClick(viewer.findChild<QTextBrowser*>(), Qt::Key_Escape);
        QVERIFY(!viewer.isVisible());
    }

    // A program folder named beyond ASCII: before the mend the viewer turned the path into
    // Latin-1 bytes, and help said "/.../V\xf6gel/bin/help/index.html: No such file or directory".
    void helpOpensInAProgramFolderWithANonAsciiName() {
        QTemporaryDir outer;
        QVERIFY(outer.isValid());
        const QString program = outer.filePath(QStringLiteral("V\u00f6gel/bin"));
        QVERIFY(QDir().mkpath(program + QStringLiteral("/help")));
        QFile help(program + QStringLiteral("/help/index.html"));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.write("<html><body><a name=\"200\"></a><p>V\xc3\xb6gel</p></body></html>");
        // Closed by hand so that the text is on disk before the viewer reads it later in this
        // function.
        help.close();
        appState().programDirectory = toFilePath(program);
        QCOMPARE(fromFilePath(appState().programDirectory), program);
        // Checks the bytes themselves: the o with two dots is C3 B6 in UTF-8 but the single byte
        // F6 in Latin-1. The round trip above would not reveal which encoding was used.
        QVERIFY(appState().programDirectory.find("V\xc3\xb6gel/bin") != std::string::npos);
        testing::MessageBoxWatch boxes;
        HelpViewer viewer;
        viewer.showTopic(200);
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(viewer.currentSource().fragment(), QStringLiteral("200"));
        QCOMPARE(viewer.currentSource().toLocalFile(),
                 program + QStringLiteral("/help/index.html"));
        // The address alone does not prove that the page loaded, so its text is checked too.
        QVERIFY(viewer.findChild<QTextBrowser*>()->toPlainText().contains(
            QStringLiteral("V\u00f6gel")));
    }
};

// Creates the QApplication that widgets need and runs the slots. As the class is declared in a
// source file, its moc output has to be included below.
QTEST_MAIN(ShellTest)
#include "shell_qtest.moc"
