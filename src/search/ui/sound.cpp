#include "search/ui/sound.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace featherly {

namespace {

// Length of a PCM wave file in milliseconds from its header, or -1. Bounds the wait, so a
// sound service that never reports the end cannot hang the window.
int waveMilliseconds(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray header = file.read(44);
    if (header.size() < 44 || !header.startsWith("RIFF") || header.mid(8, 4) != "WAVE") return -1;
    auto u32 = [&](int at) {
        return static_cast<quint32>(static_cast<unsigned char>(header[at])) |
               static_cast<quint32>(static_cast<unsigned char>(header[at + 1])) << 8 |
               static_cast<quint32>(static_cast<unsigned char>(header[at + 2])) << 16 |
               static_cast<quint32>(static_cast<unsigned char>(header[at + 3])) << 24;
    };
    const quint32 byteRate = u32(28);
    if (byteRate == 0) return -1;
    return static_cast<int>(1000.0 * static_cast<double>(file.size() - 44) / byteRate);
}

}  // namespace

bool playRecordingAndWait(const QString& path) {
    const int length = waveMilliseconds(path);
    if (length < 0) return false;
    if (QMediaDevices::audioOutputs().isEmpty()) return false;
    QSoundEffect effect;
    effect.setSource(QUrl::fromLocalFile(path));
    QEventLoop loop;
    bool ended = false;
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect.isPlaying()) {
            ended = true;
            loop.quit();
        }
    });
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Ready && !effect.isPlaying()) effect.play();
        if (effect.status() == QSoundEffect::Error) loop.quit();
    });
    QTimer::singleShot(length + 3000, &loop, &QEventLoop::quit);
    if (effect.status() == QSoundEffect::Ready) effect.play();
    // The window waits for the recording as it always has, but keeps repainting meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return ended;
}

}  // namespace featherly
