#include "search/ui/sound.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include "search/waveheader.h"

namespace featherly {

bool playRecordingAndWait(const QString& path, FileError* error) {
    const QByteArray encoded = QFile::encodeName(path);
    const std::string file(encoded.constData(), static_cast<size_t>(encoded.size()));
    auto bytes = readWholeFile(file, error);
    if (!bytes) return false;
    std::string reason;
    const auto length = waveMilliseconds(bytes->data(), bytes->size(), bytes->size(), &reason);
    if (!length) {
        if (error) *error = FileError{file, reason, 0};
        return false;
    }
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
    // The length is at most MaxRecordingMilliseconds, so the margin cannot overflow.
    QTimer::singleShot(*length + 3000, &loop, &QEventLoop::quit);
    if (effect.status() == QSoundEffect::Ready) effect.play();
    // The window waits for the recording as it always has, but keeps repainting meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return ended;
}

}  // namespace featherly
