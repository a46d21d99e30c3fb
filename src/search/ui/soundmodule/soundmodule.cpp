// The sound module: the wave player of the Search and Display, Compare and Quiz windows, kept
// out of the program so that the multimedia libraries load only when a song first plays.
#include "search/ui/soundmodule.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

namespace {

using featherly::sound::Events;
using featherly::sound::Status;

class SoundEffect : public featherly::sound::Effect {
public:
    explicit SoundEffect(Events events) : events_(std::move(events)) {
        QObject::connect(&effect_, &QSoundEffect::statusChanged, [this] {
            if (events_.statusChanged) events_.statusChanged();
        });
        QObject::connect(&effect_, &QSoundEffect::playingChanged, [this] {
            if (events_.playingChanged) events_.playingChanged();
        });
    }

    // The effect may report a stop while it goes, when nobody is there to hear it.
    ~SoundEffect() override { effect_.disconnect(); }

    void setSource(const QString& path) override { effect_.setSource(QUrl::fromLocalFile(path)); }
    void play() override { effect_.play(); }
    void stop() override { effect_.stop(); }
    bool isPlaying() const override { return effect_.isPlaying(); }
    Status status() const override {
        switch (effect_.status()) {
            case QSoundEffect::Ready:
                return Status::Ready;
            case QSoundEffect::Error:
                return Status::Error;
            case QSoundEffect::Null:
            case QSoundEffect::Loading:
                break;
        }
        return Status::Loading;
    }

private:
    Events events_;
    QSoundEffect effect_;
};

bool hasAudioOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

featherly::sound::Effect* createEffect(Events events) { return new SoundEffect(std::move(events)); }

const featherly::sound::Module module{featherly::sound::InterfaceVersion, &hasAudioOutput,
                                      &createEffect};

}  // namespace

extern "C" Q_DECL_EXPORT const void* featherlySoundModule() { return &module; }
