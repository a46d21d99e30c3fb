#include "search/ui/sound.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "core/paths.h"
#include "core/state.h"
#include "core/ui/filepath.h"
#include "search/waveheader.h"

namespace featherly {

namespace {

// The recording's length when `path` is a wave file Featherly would play.
std::optional<int> checkedLength(const QString& path, FileError* error) {
    const std::string file = toFilePath(path);
    const std::string& directory = appState().programDirectory;
    if (!directory.empty() && !liesWithin(directory, file)) {
        if (error)
            *error = FileError{
                file, "this recording lies outside the program folder (a link leads elsewhere)", 0};
        return std::nullopt;
    }
    auto bytes = readWholeFile(file, error);
    if (!bytes) return std::nullopt;
    std::string reason;
    const auto length = waveMilliseconds(bytes->data(), bytes->size(), bytes->size(), &reason);
    if (!length) {
        if (error) *error = FileError{file, reason, 0};
        return std::nullopt;
    }
    return static_cast<int>(*length);
}

}  // namespace

bool playRecordingAndWait(const QString& path, FileError* error) {
    const auto length = checkedLength(path, error);
    if (!length) return false;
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

namespace featherly {

RecordingPlayer::RecordingPlayer(QObject* parent) : QObject(parent) {}

RecordingPlayer::~RecordingPlayer() = default;

bool RecordingPlayer::play(const QString& path, FileError* error) {
    stop();
    const auto length = checkedLength(path, error);
    if (!length || QMediaDevices::audioOutputs().isEmpty()) return false;
    if (!effect_) {
        effect_ = new QSoundEffect(this);
        limit_ = new QTimer(this);
        limit_->setSingleShot(true);
        connect(limit_, &QTimer::timeout, this, [this] {
            effect_->stop();
            end(false);
        });
        connect(effect_, &QSoundEffect::playingChanged, this, [this] {
            if (effect_->isPlaying())
                started_ = true;
            else if (started_)
                end(true);
        });
        connect(effect_, &QSoundEffect::statusChanged, this, [this] {
            if (!active_) return;
            if (effect_->status() == QSoundEffect::Ready && !effect_->isPlaying() && !started_)
                effect_->play();
            if (effect_->status() == QSoundEffect::Error) end(false);
        });
    }
    active_ = true;
    started_ = false;
    effect_->setSource(QUrl::fromLocalFile(path));
    // The length is at most MaxRecordingMilliseconds, so the margin cannot overflow.
    limit_->start(*length + 3000);
    if (effect_->status() == QSoundEffect::Ready) effect_->play();
    return true;
}

void RecordingPlayer::stop() {
    if (!active_) return;
    active_ = false;
    started_ = false;
    limit_->stop();
    effect_->stop();
}

bool RecordingPlayer::isPlaying() const { return active_; }

void RecordingPlayer::end(bool playedToEnd) {
    if (!active_) return;
    active_ = false;
    started_ = false;
    limit_->stop();
    emit finished(playedToEnd);
}

}  // namespace featherly
