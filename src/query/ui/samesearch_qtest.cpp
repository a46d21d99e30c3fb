// The command line and the windows answer the same choices with the same list: one test
// drives a field-mark window and the Search and Display window, then featherly-query.
#include <QAbstractButton>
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

// Data rows feed a single test body, and context_ and groups_ live across all the rows, so
// whatever a row changes in them or in the global state must be undone or reset by the test
// itself.
class SameSearchTest : public QObject {
    Q_OBJECT
    WindowContext context_;
    // Must stay below context_: members are built in declaration order, and this one takes
    // context_ as it is built.
    GroupWindowTable groups_{context_};
    std::string dir_;

private slots:
    // Qt Test runs this once before the rows, and a failure here stops them from running. The
    // directory kept in dir_ goes to both the window and runQuery, so the two read the same data
    // files.
    void initTestCase() {
        const QByteArray dir = qgetenv("FEATHERLY_PROGRAM_DIR");
        QVERIFY2(!dir.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        dir_ = dir.toStdString();
    }

    // The controls and marks of a row must be edited together: one says what to do in the window,
    // the other states the same choices as title=value.
    void windowAndCommandLineAgree_data() {
        QTest::addColumn<int>("group");
        // list=entry as the window shows it, or a tick box or option button to click.
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QStringList>("marks");  // the same choices for featherly-query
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
        // Both lists are empty, so the search button is still clicked with no choice made and the
        // command line gets no --mark at all.
        QTest::newRow("nothing chosen") << 14 << QStringList{} << QStringList{};
        QTest::newRow("large owl with ear tufts")
            << 9 << QStringList{QStringLiteral("lstSize=Large"), QStringLiteral("chkEars")}
            << QStringList{QStringLiteral("Size=Large"), QStringLiteral("Ear Tufts=Y")};
        // The two marks are named in different ways: optMark(1) corresponds to the value 2, while
        // optHab(1) corresponds to its text.
        QTest::newRow("plover on a sandy beach")
            << 11 << QStringList{QStringLiteral("optMark(1)"), QStringLiteral("optHab(1)")}
            << QStringList{QStringLiteral("Shorebird Characteristics=2"),
                           QStringLiteral("Shorebird Habitat=Sandy Beaches")};
        // Two clicks stand against one mark, so the row fails if the first option still counts
        // after the second is clicked.
        QTest::newRow("a habitat chosen twice keeps the last")
            << 11 << QStringList{QStringLiteral("optHab(0)"), QStringLiteral("optHab(7)")}
            << QStringList{QStringLiteral("Shorebird Habitat=Open Ocean, Large Lakes")};
        QTest::newRow("swifts") << 8 << QStringList{QStringLiteral("optFam(1)")}
                                << QStringList{QStringLiteral("Families=Swifts")};
        // A yes/no pair: Y, N, and a box ticked then unticked, which asks nothing.
        QTest::newRow("songbird with wing bars, no eye ring")
            << 12
            << QStringList{QStringLiteral("chkYesMark(11)"), QStringLiteral("chkMark(3)"),
                           QStringLiteral("chkMark(0)"), QStringLiteral("chkMark(0)"),
                           QStringLiteral("cmbFam=Warblers")}
            << QStringList{QStringLiteral("Wing Bars=Y"), QStringLiteral("Eye Ring=N"),
                           QStringLiteral("Family=Warblers")};
    }

    void windowAndCommandLineAgree() {
        QFETCH(int, group);
        QFETCH(QStringList, controls);
        QFETCH(QStringList, marks);
        // appState() is shared by the rows, so it is replaced before the window is built;
        // otherwise a row would start from the choices and results of the one before.
        appState() = AppState{};
        appState().programDirectory = dir_;
        SearchWindow search(context_);
        // Points at a window local to this row, hence the reset to null at the end.
        context_.search = &search;
        search.Form_Load();
        context_.provide(&groups_);
        context_.groupWindows().showGroupWindow(group);
        appState().currentSearchType = group;
        QWidget* window = context_.groupWindows().groupWindow(group);
        QVERIFY(window);
        for (const QString& c : controls) {
            if (!c.contains(QLatin1Char('='))) {
                auto* button = window->findChild<QAbstractButton*>(c);
                QVERIFY2(button, qPrintable(c));
                button->click();
                continue;
            }
            const QString name = c.section(QLatin1Char('='), 0, 0);
            // Takes everything after the first equals sign, so "cmbSize=Large ( > 30 in)" splits
            // into cmbSize and "Large ( > 30 in)", and an entry could itself hold an equals sign.
            const QString entry = c.section(QLatin1Char('='), 1);
            auto* list = window->findChild<QComboBox*>(name);
            QVERIFY2(list, qPrintable(name));
            const int index = list->findText(entry);
            // findText gives -1 for an entry that is not there. Index 0 is refused too, so a row
            // has to name an entry below the first.
            QVERIFY2(index > 0, qPrintable(entry));
            list->setCurrentIndex(index);
        }
        window->findChild<QToolButton*>(QStringLiteral("cmdSearch"))->click();
        QStringList fromWindow;
        auto* lstMain = search.findChild<QListWidget*>(QStringLiteral("lstMain"));
        // The close matches too, written as the command line writes them.
        for (int i = 0; i < lstMain->count(); ++i) {
            const QListWidgetItem* item = lstMain->item(i);
            // An ordinary match has no RowKind, which reads back as an invalid QVariant. Rows of a
            // kind other than Heading or Close are left out of the comparison.
            const QVariant kind = item->data(ResultRole::RowKind);
            if (kind == int(RowKind::Heading))
                fromWindow.append(QStringLiteral("Also consider:"));
            else if (kind == int(RowKind::Close))
                fromWindow.append(item->text().trimmed() + QLatin1Char('\t') +
                                  item->data(ResultRole::CloseReason).toString());
            else if (!kind.isValid())
                fromWindow.append(item->text().trimmed());
        }

        // The list read from the window includes close matches, so --closest is needed for the
        // command line to give them too.
        std::vector<std::string> args = {"search", std::to_string(group), "--closest"};
        for (const QString& m : marks) {
            args.push_back("--mark");
            args.push_back(m.toStdString());
        }
        std::ostringstream out, err;
        QCOMPARE(runQuery(args, dir_, out, err), 0);
        // The line break at the end of the output would otherwise add an empty last entry that the
        // window list lacks.
        const QStringList fromCommandLine =
            QString::fromStdString(out.str()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Compares order as well as text, so the same species in another order is a failure.
        QCOMPARE(fromCommandLine, fromWindow);
        // groups_ outlives the row, and groups 11 and 12 each come up twice, so the window is not
        // left open with its choices made.
        context_.groupWindows().unloadGroupWindow(group);
        context_.search = nullptr;
    }
};

QTEST_MAIN(SameSearchTest)
#include "samesearch_qtest.moc"
