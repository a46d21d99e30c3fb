// The sound module: found where the build and the installed copy put it, loaded from this
// build, and a missing or unusable one taken for a machine without sound.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "core/state.h"
#include "core/ui/modules.h"
#include "search/ui/sound.h"
#include "search/ui/soundmodule.h"

using namespace featherly;

namespace {

// A plain PCM wave file: `milliseconds` of silence, 8 kHz mono, 16 bits.
QByteArray silentWave(int milliseconds) {
    const quint32 dataBytes = 8000u * 2u * static_cast<quint32>(milliseconds) / 1000u;
    QByteArray bytes;
    const auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    };
    const auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    };
    bytes.append("RIFF");
    u32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    u32(16);
    u16(1);         // PCM
    u16(1);         // mono
    u32(8000);      // samples a second
    u32(8000 * 2);  // bytes a second
    u16(2);         // bytes a frame
    u16(16);        // bits a sample
    bytes.append("data");
    u32(dataBytes);
    bytes.append(QByteArray(static_cast<qsizetype>(dataBytes), '\0'));
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

class SoundTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString wave_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        wave_ = dir_.filePath(QStringLiteral("program/song.wav"));
        QVERIFY(writeFile(wave_, silentWave(200)));
    }

    void init() {
        appState() = AppState{};
        appState().programDirectory = dir_.filePath(QStringLiteral("program")).toStdString();
    }

    void moduleIsFoundBesideOrInTheInstalledFolder_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        const QString beside = QStringLiteral("bin/featherly-sound.so");
        const QString modules = QStringLiteral("lib/featherly/featherly-sound.so");
        QTest::newRow("portable copy") << QStringList{beside} << beside;
        QTest::newRow("installed or built") << QStringList{modules} << modules;
        QTest::newRow("both: the one beside") << QStringList{beside, modules} << beside;
        // Named in the message that says why nothing plays.
        QTest::newRow("neither: the modules' folder") << QStringList{} << modules;
    }
    void moduleIsFoundBesideOrInTheInstalledFolder() {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
        for (const QString& f : files) QVERIFY(writeFile(root.filePath(f), "not a library"));
        QCOMPARE(moduleFor(root.filePath(QStringLiteral("bin")), sound::ModuleFileName),
                 root.filePath(expected));
    }

    // The module this build made, found as the program finds it, plays a recording wherever
    // the machine has an audio output, and only there; a damaged file is reported whether or
    // not the machine has sound.
    void theBuiltModuleLoadsAndPlays() {
        useSoundModule(QString());
        QVERIFY(soundModuleLoaded());
        const bool sound = soundOutputAvailable();
        QCOMPARE(playRecordingAndWait(wave_), sound);

        RecordingPlayer player;
        QSignalSpy finished(&player, &RecordingPlayer::finished);
        QCOMPARE(player.play(wave_), sound);
        QCOMPARE(player.isPlaying(), sound);
        if (sound) {
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
            QCOMPARE(finished.first().first().toBool(), true);
            QVERIFY(!player.isPlaying());
        }

        FileError error;
        QVERIFY(!player.play(dir_.filePath(QStringLiteral("program/none.wav")), &error));
        QVERIFY(error.path.find("none.wav") != std::string::npos);
    }

    void aMissingOrUnusableModuleIsNoSound_data() {
        QTest::addColumn<QString>("module");
        QTest::newRow("missing") << dir_.filePath(QStringLiteral("nowhere/featherly-sound.so"));
        const QString text = dir_.filePath(QStringLiteral("text/featherly-sound.so"));
        writeFile(text, "this is not a library");
        QTest::newRow("not a library") << text;
        QTest::newRow("a folder") << dir_.path();
        // Loading would wait for a writer that never comes.
        const QString fifo = dir_.filePath(QStringLiteral("fifo/featherly-sound.so"));
        QDir().mkpath(QFileInfo(fifo).path());
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QTest::newRow("a FIFO") << fifo;
        // A real module of the program's, but not the sound module: it has no such entry.
        QTest::newRow("another module") << programModule("featherly-print.so");
    }
    void aMissingOrUnusableModuleIsNoSound() {
        QFETCH(QString, module);
        useSoundModule(module);
        QVERIFY(!soundModuleLoaded());
        QVERIFY(!soundOutputAvailable());
        // No error: a machine without sound is no fault of the file's.
        FileError error;
        QVERIFY(!playRecordingAndWait(wave_, &error));
        QVERIFY(error.path.empty());
        RecordingPlayer player;
        QVERIFY(!player.play(wave_, &error));
        QVERIFY(error.path.empty());
        QVERIFY(!player.isPlaying());
        player.stop();
        // A damaged file is still reported as such.
        QVERIFY(!playRecordingAndWait(dir_.filePath(QStringLiteral("program/none.wav")), &error));
        QVERIFY(error.path.find("none.wav") != std::string::npos);
    }
};

QTEST_MAIN(SoundTest)
#include "sound_qtest.moc"
