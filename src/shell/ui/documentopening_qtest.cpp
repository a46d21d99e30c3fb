// A file given at start-up: a custom list becomes the region, a damaged one is refused with
// its message and leaves the region as it was, an eBird file is imported into the log.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "core/state.h"
#include "core/ui/windows.h"
#include "fieldmarks/ui/groupwindows.h"
#include "log/ui/logsession.h"
#include "search/ui/searchwindow.h"
#include "search/ui/testing/shippedsearch.h"
#include "shell/ui/documentopening.h"
#include "testsupport/messageboxwatch.h"

using namespace featherly;

class DocumentOpeningTest : public QObject, testing::ShippedSearch {
    Q_OBJECT
    QTemporaryDir home_;
    LogSession log_{home_.filePath(QStringLiteral("unused.db")).toStdString()};

    QString region() const {
        return search_->findChild<QLabel*>(QStringLiteral("lblRegion"))->text();
    }

private slots:
    void initTestCase() {
        findShippedData();
        // The test's own log from an earlier run would hold the sighting already.
        QDir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/featherly"))
            .removeRecursively();
    }
    void init() { openSearchWindow(); }
    void cleanup() { closeSearchWindow(); }

    void aListBecomesTheRegionWhateverItsName() {
        const QString lists = QString::fromStdString(dir_) + QStringLiteral("/lists/");
        const QString file = QDir(lists).entryList({QStringLiteral("*.lst")}, QDir::Files).first();
        openDocument(context_, log_, search_, lists + file);
        QCOMPARE(appState().regionCode, CustomRegionCode);
        QCOMPARE(region(), QFileInfo(file).completeBaseName());
        // A list saved without the extension is still told from an eBird file by its records.
        QTemporaryDir tmp;
        const QString bare = tmp.filePath(QStringLiteral("Marsh"));
        QVERIFY(QFile::copy(lists + file, bare));
        openDocument(context_, log_, search_, bare);
        QCOMPARE(region(), QStringLiteral("Marsh"));
    }

    void aDamagedListIsRefusedAndTheRegionStays() {
        const QString before = region();
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("yard.lst"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a list");
        f.close();
        testing::MessageBoxWatch watch;
        openDocument(context_, log_, search_, path);
        QTRY_COMPARE(watch.texts.size(), 1);
        QVERIFY2(watch.texts.first().contains(path), qPrintable(watch.texts.first()));
        QCOMPARE(region(), before);
        QVERIFY(appState().regionCode != CustomRegionCode);
    }

    void anEbirdFileIsImported() {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("trip.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            "Blue Jay,Cyanocitta,cristata,2,,Backyard,,,05/12/2024,07:30,ON,CA,"
            "incidental,1,,N,,,\r\n");
        f.close();
        LogSession log(home_.filePath(QStringLiteral("sightings.db")).toStdString());
        testing::MessageBoxWatch watch;
        openDocument(context_, log, search_, path);
        QTRY_COMPARE(watch.texts.size(), 1);
        QVERIFY2(watch.texts.first().contains(QStringLiteral("1 sightings added")),
                 qPrintable(watch.texts.first()));
    }
};

QTEST_MAIN(DocumentOpeningTest)
#include "documentopening_qtest.moc"
