#pragma once
// Plays a wave file and returns when it has ended, the way the Search and Display window's
// sound button waits for the recording. A file that cannot be played (missing, damaged, no
// audio device on the machine) returns at once. The playing itself is the sound module's
// (search/ui/soundmodule.h), loaded on the first play; without it the machine has no sound.
#include <QObject>
#include <QString>
#include <memory>

#include "core/recordfile.h"

class QTimer;

namespace featherly {

namespace sound {
class Effect;
}

// The sound module to load on the first play, instead of the one the program finds beside
// itself or in its installed library folder (an empty path); a module already loaded is left
// loaded but no longer used. For tests, which build and run away from the program.
void useSoundModule(const QString& path);

// Whether the sound module is loaded, loading it now if nothing has played yet. A module that
// is missing, cannot be loaded or is of another build is no module: then nothing plays, as on
// a machine without sound.
bool soundModuleLoaded();

// Whether a recording can be heard: the module is loaded and the machine has an audio output.
bool soundOutputAvailable();

// Returns true when the recording was played to its end. A file that is missing, not a
// regular file or not a plausible wave file returns false with `error`; a machine without
// sound returns false and leaves `error` alone.
bool playRecordingAndWait(const QString& path, FileError* error = nullptr);

// Plays one recording at a time without waiting for it: play returns at once and finished
// follows when the recording ends. For windows that go on working while a song plays (and
// can stop it); the Search and Display window keeps its waiting button.
class RecordingPlayer : public QObject {
    Q_OBJECT
public:
    explicit RecordingPlayer(QObject* parent = nullptr);
    ~RecordingPlayer() override;

    // Starts `path`, stopping what was playing. False when it cannot start: a file that is
    // missing, not a regular file or not a plausible wave file (with `error`), or a machine
    // without sound (`error` left alone).
    virtual bool play(const QString& path, FileError* error = nullptr);
    // Stops at once; finished is not sent for a stopped recording.
    virtual void stop();
    virtual bool isPlaying() const;

signals:
    // The recording ended by itself: played to its end, or given up (a device fault, or not
    // done well after its length).
    void finished(bool playedToEnd);

private:
    void end(bool playedToEnd);
    std::unique_ptr<sound::Effect> effect_;
    QTimer* limit_ = nullptr;
    bool started_ = false;
    bool active_ = false;
};

}  // namespace featherly
