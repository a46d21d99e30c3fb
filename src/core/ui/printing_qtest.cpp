// Printing through the print module: the dialog comes from the module this build made, with
// the window's settings, and a missing or unusable module fails without a dialog or a crash.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "core/ui/modules.h"
#include "core/ui/printing.h"
#include "testsupport/modal.h"

using namespace featherly;

class PrintingTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

private slots:
    // Qt Test runs this before each data row, so a module path set by one row does not carry into
    // the next, even when that row failed.
    void init() { usePrintModule(QString()); }

    void theBuiltModuleShowsTheDialogWithTheWindowsSettings_data() {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("fullPage");
        QTest::newRow("a comparison: landscape") << true << false;
        QTest::newRow("a checklist: the whole sheet") << false << true;
    }
    void theBuiltModuleShowsTheDialogWithTheWindowsSettings() {
        QFETCH(bool, landscape);
        QFETCH(bool, fullPage);
        QWidget parent;
        bool seen = false;
        QString document;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        // Starts as the opposite of the expected value, so the comparison below fails unless the
        // dialog callback really set it.
        bool full = !fullPage;
        // Registered before printing, because the module's exec() blocks in the dialog until
        // something rejects or accepts it.
        testing::whenModal<QPrintDialog>(
            [&](QPrintDialog* dialog) {
                document = dialog->printer()->docName();
                orientation = dialog->printer()->pageLayout().orientation();
                full = dialog->printer()->fullPage();
                dialog->reject();
            },
            &seen);
        bool painted = false;
        // The paint callback would return true and so give Printed; Cancelled can come only from
        // the rejected dialog.
        const auto outcome =
            printWithDialog(&parent, {QStringLiteral("Compare: Sora"), landscape, fullPage},
                            [&](QPagedPaintDevice&, const QRectF&) { return painted = true; });
        QVERIFY(seen);
        QCOMPARE(outcome, printing::Outcome::Cancelled);
        QVERIFY(!painted);  // a cancelled dialog prints nothing
        QCOMPARE(document, QStringLiteral("Compare: Sora"));
        QCOMPARE(orientation, landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        QCOMPARE(full, fullPage);
    }

    // The files are made here, before the rows run; dir_ is a member so that they still exist when
    // the test body loads them.
    void aMissingOrUnusableModuleFailsWithoutADialog_data() {
        QTest::addColumn<QString>("module");
        QVERIFY(dir_.isValid());
        QTest::newRow("missing") << dir_.filePath(QStringLiteral("featherly-print.so"));
        const QString text = dir_.filePath(QStringLiteral("text.so"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("not a library") > 0);
        // Closing writes out the buffered bytes, so the loader meets the text and not an empty
        // file.
        f.close();
        QTest::newRow("not a library") << text;
        const QString fifo = dir_.filePath(QStringLiteral("fifo.so"));
        // Opening a FIFO for reading blocks while it has no writer, so a loader that skipped the
        // file type check would hang here instead of failing.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QTest::newRow("a FIFO") << fifo;
        // A real module of the program's, but not the print module: it has no such entry.
        QTest::newRow("another module") << programModule("featherly-sound.so");
    }
    void aMissingOrUnusableModuleFailsWithoutADialog() {
        QFETCH(QString, module);
        usePrintModule(module);
        QWidget parent;
        bool painted = false;
        const auto outcome =
            printWithDialog(&parent, {QStringLiteral("Checklist"), false, true},
                            [&](QPagedPaintDevice&, const QRectF&) { return painted = true; });
        // The paint callback returns true, so Failed cannot stem from painting: it comes from the
        // missing table.
        QCOMPARE(outcome, printing::Outcome::Failed);
        QVERIFY(!painted);
    }
};

QTEST_MAIN(PrintingTest)
#include "printing_qtest.moc"
