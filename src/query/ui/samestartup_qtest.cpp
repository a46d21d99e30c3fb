// The window and featherly-query start the same way: for each settings file of a table, the
// Search and Display window and `show --json` name the same region and show a species with
// the same size and status lines.
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <sstream>

#include "app/settings.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/state.h"
#include "core/ui/windows.h"
#include "query/query.h"
#include "search/catalogue.h"
#include "search/ui/searchwindow.h"
#include "testsupport/messageboxwatch.h"
#include "testsupport/programdirectory.h"

using namespace featherly;
namespace fs = std::filesystem;

class SameStartupTest : public QObject {
    Q_OBJECT
    WindowContext context_;
    testing::TemporaryProgramDirectory dir_;

    // The settings file of a case: none, a record with these changes, or a damaged one.
    enum class Settings { None, Record, Short };

private slots:
    void initTestCase() {
        const QByteArray built = qgetenv("FEATHERLY_PROGRAM_DIR");
        QVERIFY2(!built.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        QVERIFY(dir_.isValid());
        // The shipped data set, every file but settings.cfg, which each case writes.
        for (const auto& entry : fs::directory_iterator(built.toStdString())) {
            if (entry.path().filename() == files::Settings) continue;
            fs::create_symlink(entry.path(), fs::path(dir_.directory()) / entry.path().filename());
        }
    }

    void windowAndCommandLineStartAlike_data() {
        QTest::addColumn<int>("settings");
        QTest::addColumn<int>("regionCode");
        QTest::addColumn<QString>("regionName");
        QTest::addColumn<int>("useInches");
        QTest::addColumn<QString>("region");  // what both must name
        const auto add = [](const char* row, Settings s, int code, const char* name, int inches,
                            const char* region) {
            QTest::newRow(row) << int(s) << code << QString::fromLatin1(name) << inches
                               << QString::fromLatin1(region);
        };
        add("no settings file", Settings::None, 0, "", 1, "North America");
        add("Ontario in centimetres", Settings::Record, 6, "Ontario", 0, "Ontario");
        // A file from before the territory was renamed: the code decides.
        add("Yukon saved as Yukon Territory", Settings::Record, 1, "Yukon Territory", 1, "Yukon");
        add("a region code no region has", Settings::Record, 9999, "Atlantis", 1, "North America");
        add("a name that is not the code's", Settings::Record, 6, "Texas", 1, "Ontario");
        add("a settings file cut short", Settings::Short, 0, "", 1, "North America");
    }

    void windowAndCommandLineStartAlike() {
        QFETCH(int, settings);
        QFETCH(int, regionCode);
        QFETCH(QString, regionName);
        QFETCH(int, useInches);
        QFETCH(QString, region);
        const std::string path = dataPath(dir_.directory(), files::Settings);
        fs::remove(path);
        if (settings != int(Settings::None)) {
            SettingsRecord r = defaultSettings();
            r.setIntegerAt(settings::RegionCode, static_cast<int16_t>(regionCode));
            r.setTextAt(SettingsRecord::RegionNameOffset, SettingsRecord::RegionNameWidth,
                        regionName.toStdString());
            r.setIntegerAt(settings::UseInches, static_cast<int16_t>(useInches));
            std::vector<uint8_t> bytes(r.bytes.begin(), r.bytes.end());
            if (settings == int(Settings::Short)) bytes.resize(100);
            QVERIFY(writeFileAtomically(path, bytes, nullptr));
        }

        appState() = AppState{};
        dir_.use();
        testing::MessageBoxWatch boxes;  // a damaged file is told, then the window goes on
        SearchWindow window(context_);
        context_.search = &window;
        window.Form_Load();
        window.show();
        window.displaySpecies(speciesByName(appState(), "Blue Jay"));
        const auto label = [&](const char* name) {
            return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(label("lblRegion"), region);

        std::ostringstream out, err;
        QCOMPARE(runQuery({"show", "Blue Jay", "--json"}, dir_.directory(), out, err), 0);
        const QJsonObject shown =
            QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
        QCOMPARE(shown[QStringLiteral("region")].toString(), region);
        QCOMPARE(shown[QStringLiteral("size")].toString(), label("lblSize1"));
        const QJsonArray status = shown[QStringLiteral("status")].toArray();
        QCOMPARE(status[0].toString(), label("lblStat1"));
        QCOMPARE(status[1].toString(), label("lblStat2"));
        QCOMPARE(status[2].toString(), label("lblStat3"));
        context_.search = nullptr;
        fs::remove(path);
    }
};

QTEST_MAIN(SameStartupTest)
#include "samestartup_qtest.moc"
