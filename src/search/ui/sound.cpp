/*
 * Checks a recording and plays it through a sound module loaded on demand, either blocking the
 * caller or in the background. Both ways first take the length from the wave data, then ask for a
 * module with an audio output, so a bad file is reported even on a machine without sound. The
 * length also sets a time limit, which ends the wait if the effect never reports its end. The
 * module's status and playing callbacks drive the rest: ready starts the sound, an error or the
 * end of playing finishes it.
 */
#include "search/ui/sound.h"

#include <QEventLoop>
#include <QTimer>
#include <optional>

#include "core/paths.h"
#include "core/state.h"
#include "core/ui/filepath.h"
#include "core/ui/modules.h"
#include "search/ui/soundmodule.h"
#include "search/waveheader.h"

namespace featherly {

namespace {

// The recording's length when `path` is a wave file Featherly would play.
std::optional<int> checkedLength(const QString& path, FileError* error) {
    const std::string file = toFilePath(path);
    const std::string& directory = appState().programDirectory;
    // The check comes before the read, so a file outside the folder is never opened. With no
    // program directory set there is nothing to compare against and it is skipped.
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

// One loader, built on the first call and shared by all players, so the module path chosen by
// useSoundModule applies to each of them.
ModuleLoader& soundModuleLoader() {
    // No message box without it: a machine without sound never had one.
    static ModuleLoader loader(sound::ModuleFileName, sound::EntryPoint, sound::InterfaceVersion,
                               "songs are not played");
    return loader;
}

const sound::Module* soundModule() {
    return static_cast<const sound::Module*>(soundModuleLoader().table());
}

// The sound module when the machine can play a recording.
const sound::Module* soundOutput() {
    const sound::Module* module = soundModule();
    return module && module->hasAudioOutput() ? module : nullptr;
}

}  // namespace

void useSoundModule(const QString& path) { soundModuleLoader().use(path); }

bool soundModuleLoaded() { return soundModule() != nullptr; }

bool soundOutputAvailable() { return soundOutput() != nullptr; }

bool playRecordingAndWait(const QString& path, FileError* error) {
    const auto length = checkedLength(path, error);
    if (!length) return false;
    const sound::Module* module = soundOutput();
    if (!module) return false;
    QEventLoop loop;
    bool ended = false;
    sound::Effect* effect = nullptr;
    // The callbacks capture this function's locals by reference, which holds because the effect is
    // owned here and destroyed before them on return.
    const std::unique_ptr<sound::Effect> owned(module->createEffect({
        .statusChanged =
            [&] {
                if (effect->status() == sound::Status::Ready && !effect->isPlaying())
                    effect->play();
                if (effect->status() == sound::Status::Error) loop.quit();
            },
        .playingChanged =
            [&] {
                if (!effect->isPlaying()) {
                    ended = true;
                    loop.quit();
                }
            },
    }));
    effect = owned.get();
    effect->setSource(path);
    // The length is at most MaxRecordingMilliseconds, so the margin cannot overflow.
    QTimer::singleShot(*length + 3000, &loop, &QEventLoop::quit);
    // Covers a source that is already ready when setSource returns, without relying on a later
    // status change.
    if (effect->status() == sound::Status::Ready) effect->play();
    // The window waits for the recording as it always has, but keeps repainting meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Still false when the time limit or an error ended the loop.
    return ended;
}

}  // namespace featherly

namespace featherly {

RecordingPlayer::RecordingPlayer(QObject* parent) : QObject(parent) {}

// Defined here because the header only forward-declares sound::Effect, and unique_ptr needs the
// complete type to delete it.
RecordingPlayer::~RecordingPlayer() = default;

bool RecordingPlayer::play(const QString& path, FileError* error) {
    // Comes before the file check, so a failed play also silences the previous recording.
    stop();
    const auto length = checkedLength(path, error);
    if (!length) return false;
    const sound::Module* module = soundOutput();
    if (!module) return false;
    // The effect and its timer are made once and reused; later calls only change the source.
    if (!effect_) {
        effect_.reset(module->createEffect({
            .statusChanged =
                [this] {
                    if (!active_) return;
                    if (effect_->status() == sound::Status::Ready && !effect_->isPlaying() &&
                        !started_)
                        effect_->play();
                    if (effect_->status() == sound::Status::Error) end(false);
                },
            .playingChanged =
                [this] {
                    // A "not playing" report counts as the end only after playing was seen, so one
                    // that arrives while the source loads is ignored.
                    if (effect_->isPlaying())
                        started_ = true;
                    else if (started_)
                        end(true);
                },
        }));
        limit_ = new QTimer(this);
        limit_->setSingleShot(true);
        connect(limit_, &QTimer::timeout, this, [this] {
            effect_->stop();
            end(false);
        });
    }
    // Set before setSource, since the status callback ignores changes while inactive. A 5000 ms
    // recording gets a limit of 8000 ms.
    active_ = true;
    started_ = false;
    effect_->setSource(path);
    // The length is at most MaxRecordingMilliseconds, so the margin cannot overflow.
    limit_->start(*length + 3000);
    if (effect_->status() == sound::Status::Ready) effect_->play();
    return true;
}

void RecordingPlayer::stop() {
    if (!active_) return;
    // Cleared before the effect stops, so a callback from that stop finds the player inactive and
    // end sends no finished.
    active_ = false;
    started_ = false;
    limit_->stop();
    effect_->stop();
}

bool RecordingPlayer::isPlaying() const { return active_; }

void RecordingPlayer::end(bool playedToEnd) {
    // Lets through one finished per play, whichever of the callbacks or the timer comes first. The
    // state is reset before the signal, so a connected slot may call play again.
    if (!active_) return;
    active_ = false;
    started_ = false;
    limit_->stop();
    emit finished(playedToEnd);
}

}  // namespace featherly
