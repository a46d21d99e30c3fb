// The window context: what the frame opens goes with the frame, what a context's owners open
// goes with them, two frames share nothing, and a service nobody provided says so.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>

#include "compare/ui/comparewindow.h"
#include "core/state.h"
#include "core/ui/windows.h"
#include "fieldmarks/ui/fieldmarkwindow.h"
#include "fieldmarks/ui/groupwindows.h"
#include "learn/ui/targetswindow.h"
#include "log/ui/logsession.h"
#include "log/ui/sightingswindow.h"
#include "search/ui/searchwindow.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/startup.h"

using namespace featherly;

namespace {

QStringList topLevelNames() {
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets())
        names << w->objectName() + QStringLiteral(" (") +
                     QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(')');
    return names;
}

}  // namespace

class ContextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const QByteArray dir = qgetenv("FEATHERLY_PROGRAM_DIR");
        QVERIFY2(!dir.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        appState().programDirectory = dir.toStdString();
    }

    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Every kind of window the frame opens, the help viewer and the F1 key included, is gone
    // once the frame is: nothing is left for the end of the program to find unowned.
    void everyWindowGoesWithTheFrame() {
        LogSession log;
        QList<QPointer<QWidget>> opened;
        {
            MainWindow frame(log);
            frame.resize(1200, 900);
            frame.show();
            openWorkWindows(frame);
            WindowContext& context = frame.context();
            QVERIFY(context.search);
            opened << context.search->widget();
            for (int type : {3, 12}) {
                context.groupWindows().showGroupWindow(type);
                QWidget* group = context.groupWindows().groupWindow(type);
                QVERIFY2(group, qPrintable(QString::number(type)));
                opened << group;
            }
            context.comparisons().compareSpecies({SpeciesId(1), SpeciesId(2)});
            QVERIFY(frame.comparisons().latest());
            opened << frame.comparisons().latest();
            opened << SightingsWindow::showWindow(context, log);
            opened << TargetsWindow::showWindow(context, log);
            context.commands().showTypeChooser();
            QVERIFY(context.openWindow("frmType"));
            opened << context.openWindow("frmType");
            HelpViewer* viewer = frame.help().viewer();
            viewer->showTopic(0);
            QVERIFY(viewer->isVisible());
            opened << viewer;
            for (const QPointer<QWidget>& w : opened) QVERIFY(w);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget>& w : opened) QVERIFY(!w);
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), qPrintable(topLevelNames().join(u',')));

        // The frame's F1 key went with it: no viewer opens for a window after it.
        QWidget plain;
        plain.show();
        QTest::keyClick(&plain, Qt::Key_F1);
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<HelpViewer*>(w));
    }

    // Without a frame (the windows top-level, as a test opens them) the windows go with the
    // service that opened them.
    void windowsGoWithTheServiceThatOpenedThem() {
        QPointer<QWidget> group, compare, viewer;
        {
            WindowContext context;
            GroupWindowTable groups(context);
            CompareWindows comparisons(context);
            ProgramHelp help(context);
            context.provide(&groups);
            groups.showGroupWindow(3);
            group = groups.groupWindow(3);
            compare = comparisons.open({SpeciesId(1), SpeciesId(2)});
            viewer = help.viewer();
            QVERIFY(group && compare && viewer);
            QVERIFY(group->isWindow() && compare->isWindow() && viewer->isWindow());
        }
        QVERIFY(!group);
        QVERIFY(!compare);
        QVERIFY(!viewer);
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), qPrintable(topLevelNames().join(u',')));
    }

    // Two frames in one program: each has its own work window, field-mark windows and latest
    // comparison; nothing one opens is found through the other.
    void twoFramesShareNothing() {
        LogSession log;
        MainWindow first(log), second(log);
        for (MainWindow* frame : {&first, &second}) {
            frame->show();
            openWorkWindows(*frame);
        }
        QVERIFY(first.context().search && second.context().search);
        QVERIFY(first.context().search != second.context().search);
        QCOMPARE(first.context().search->widget()->window(), static_cast<QWidget*>(&first));
        first.context().groupWindows().showGroupWindow(3);
        QWidget* group = first.context().groupWindows().groupWindow(3);
        QVERIFY(group);
        QCOMPARE(group->window(), static_cast<QWidget*>(&first));
        QVERIFY(!second.context().groupWindows().groupWindow(3));
        first.context().comparisons().compareSpecies({SpeciesId(1), SpeciesId(2)});
        QVERIFY(first.comparisons().latest());
        QVERIFY(!second.comparisons().latest());
        second.context().comparisons().addToComparison({SpeciesId(3)});
        QCOMPARE(first.comparisons().latest()->species().size(), size_t{2});
        QCOMPARE(second.comparisons().latest()->window(), static_cast<QWidget*>(&second));
    }

    // A service nobody provided answers every request with a warning that names it, where a
    // forgotten one once did nothing without a word; a window asking for it gets the same.
    void aMissingServiceSaysSo_data() {
        QTest::addColumn<QString>("service");
        QTest::addColumn<int>("request");
        QTest::newRow("field-mark window: open") << QStringLiteral("a field-mark window") << 0;
        QTest::newRow("field-mark window: raise") << QStringLiteral("a field-mark window") << 1;
        QTest::newRow("sightings log: log") << QStringLiteral("the sightings log") << 2;
        QTest::newRow("sightings log: look up") << QStringLiteral("the sightings log") << 3;
        QTest::newRow("comparison: open") << QStringLiteral("a comparison") << 4;
        QTest::newRow("comparison: add") << QStringLiteral("a comparison") << 5;
        QTest::newRow("help") << QStringLiteral("the help") << 6;
        QTest::newRow("search-type chooser") << QStringLiteral("the search-type chooser") << 7;
        QTest::newRow("options") << QStringLiteral("the options") << 8;
        QTest::newRow("Marks button") << QStringLiteral("a field-mark window") << 9;
    }
    void aMissingServiceSaysSo() {
        QFETCH(QString, service);
        QFETCH(int, request);
        WindowContext context;
        SearchWindow search(context);
        context.search = &search;
        const std::function<void()> requests[] = {
            [&] { context.groupWindows().showGroupWindow(3); },
            [&] { context.groupWindows().activateGroupWindow(3); },
            [&] { context.sightings().logSighting(); },
            [&] { QVERIFY(!context.sightings().isLogged(SpeciesId(1))); },
            [&] {
                context.comparisons().compareSpecies({SpeciesId(1), SpeciesId(2)});
            },
            [&] { context.comparisons().addToComparison({SpeciesId(1)}); },
            [&] { context.help().showHelp(0); },
            [&] { context.commands().showTypeChooser(); },
            [&] { context.commands().showOptions(); },
            [&] {
                appState().currentSearchType = 3;
                search.cmdMarks_Click();
                appState().currentSearchType = -1;
            },
        };
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("Featherly: %1 asked for, but this window context has none")
                           .arg(service)));
        requests[request]();
        QVERIFY(QApplication::topLevelWidgets().size() == 1);  // the search window alone
    }
};

QTEST_MAIN(ContextTest)
#include "context_qtest.moc"
