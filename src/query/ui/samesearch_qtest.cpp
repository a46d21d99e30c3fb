// The command line and the windows answer the same choices with the same list: one test
// drives a field-mark window and the Search and Display window, then featherly-query.
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <sstream>

#include "core/state.h"
#include "core/ui/windows.h"
#include "fieldmarks/ui/groupwindows.h"
#include "query/query.h"
#include "search/ui/resultdelegate.h"
#include "search/ui/searchwindow.h"

using namespace featherly;

// Each row of choices goes down two paths in one process. First the named combo boxes of a group
// window are set and its search button clicked, and the rows of lstMain are read back as text;
// then runQuery gets the same choices as --mark arguments. The two lists of lines must match in
// content and in order.
class SameSearchTest : public QObject {
    Q_OBJECT
    std::string dir_;

private slots:
    // A skip in initTestCase skips the whole class, so without the data directory no row runs and
    // none fails.
    void initTestCase() {
        const QByteArray dir = qgetenv("FEATHERLY_PROGRAM_DIR");
        if (dir.isEmpty()) QSKIP("FEATHERLY_PROGRAM_DIR is not set");
        dir_ = dir.toStdString();
    }

    void windowAndCommandLineAgree_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("controls");  // control=entry, as the window shows it
        QTest::addColumn<QStringList>("marks");     // the same choices for featherly-query
        QTest::newRow("loon-like duck") << 3
                                        << QStringList{QStringLiteral("cmbBody=Checkered Back"),
                                                       QStringLiteral("cmbHead=Black")}
                                        << QStringList{QStringLiteral("Body Color=Checkered Back"),
                                                       QStringLiteral("Head Color=Black")};
        QTest::newRow("red songbird")
            << 12 << QStringList{QStringLiteral("cmbMark(0)=Red"), QStringLiteral("cmbFam=Finches")}
            << QStringList{QStringLiteral("Upperpart Colours/Dominant=Red"),
                           QStringLiteral("Family=Finches")};
        QTest::newRow("large hawk") << 2 << QStringList{QStringLiteral("cmbSize=Large ( > 30 in)")}
                                    << QStringList{QStringLiteral("Size=Large ( > 30 in)")};
        // With both lists empty neither loop runs, so this row compares the two answers when no
        // mark narrows the search.
        QTest::newRow("nothing chosen") << 14 << QStringList{} << QStringList{};
    }

    void windowAndCommandLineAgree() {
        QFETCH(int, group);
        QFETCH(QStringList, controls);
        QFETCH(QStringList, marks);
        // The application state is global, so each row starts from a fresh one and no choice or
        // result of the row before leaks in.
        appState() = AppState{};
        appState().programDirectory = dir_;
        SearchWindow search;
        windows().search = &search;
        search.Form_Load();
        installGroupWindows();
        windows().showGroupWindow(group);
        appState().currentSearchType = static_cast<int16_t>(group);
        QWidget* window = windows().groupWindow(group);
        QVERIFY(window);
        for (const QString& c : controls) {
            const QString name = c.section(QLatin1Char('='), 0, 0);
            // Everything after the first "=" is the entry, so "cmbSize=Large ( > 30 in)" gives
            // cmbSize and "Large ( > 30 in)", and an entry could itself hold "=".
            const QString entry = c.section(QLatin1Char('='), 1);
            auto* list = window->findChild<QComboBox*>(name);
            QVERIFY2(list, qPrintable(name));
            const int index = list->findText(entry);
            // findText gives -1 for an entry that is not there. Index 0 is refused as well, so a
            // row must name an entry below the first.
            QVERIFY2(index > 0, qPrintable(entry));
            list->setCurrentIndex(index);
        }
        window->findChild<QToolButton*>(QStringLiteral("cmdSearch"))->click();
        QStringList fromWindow;
        auto* lstMain = search.findChild<QListWidget*>(QStringLiteral("lstMain"));
        // The close matches too, written as the command line writes them.
        for (int i = 0; i < lstMain->count(); ++i) {
            const QListWidgetItem* item = lstMain->item(i);
            const QVariant kind = item->data(ResultRole::RowKind);
            if (kind == int(RowKind::Heading))
                fromWindow.append(QStringLiteral("Also consider:"));
            else if (kind == int(RowKind::Close))
                fromWindow.append(item->text().trimmed() + QLatin1Char('\t') +
                                  item->data(ResultRole::CloseReason).toString());
            else if (!kind.isValid())
                fromWindow.append(item->text().trimmed());
        }

        std::vector<std::string> args = {"search", std::to_string(group), "--closest"};
        for (const QString& m : marks) {
            args.push_back("--mark");
            args.push_back(m.toStdString());
        }
        std::ostringstream out, err;
        QCOMPARE(runQuery(args, dir_, out, err), 0);
        // Skipping empty parts drops the empty piece after the last line break, which has no row
        // in the window.
        const QStringList fromCommandLine =
            QString::fromStdString(out.str()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(fromCommandLine, fromWindow);
        // The unload goes through the registry, so it comes before the registry is replaced.
        // Replacing it then drops the pointer to the local search window before that window is
        // destroyed.
        windows().unloadGroupWindow(group);
        windows() = Windows{};
    }
};

QTEST_MAIN(SameSearchTest)
#include "samesearch_qtest.moc"
