#pragma once
// What the program and its sound module (featherly-sound, beside the program or in
// PREFIX/lib/featherly) share. The module alone links the multimedia libraries, which start-up
// never needs: the program loads it on the first play. Both sides are built together, so the
// interface may be C++; its version guards against a module left over from another build.
// The program calls the module only through these virtual functions and the one C entry, so
// the module needs no symbol of the program.
#include <QString>
#include <functional>

namespace featherly::sound {

inline constexpr int InterfaceVersion = 1;
// The module's one exported function, `extern "C" const void* featherlySoundModule()`, returns
// its Module (see core/ui/modules.h).
inline constexpr const char* EntryPoint = "featherlySoundModule";
inline constexpr const char* ModuleFileName = "featherly-sound.so";

enum class Status { Loading, Ready, Error };

// One wave file at a time, decoded and played by the multimedia libraries. Deleted by its
// owner (the destructor is the module's own); it reports nothing once it is being deleted.
class Effect {
public:
    virtual ~Effect() = default;
    virtual void setSource(const QString& path) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual Status status() const = 0;
};

// Called on the thread that made the effect, from its event loop.
struct Events {
    std::function<void()> statusChanged;
    std::function<void()> playingChanged;
};

struct Module {
    int version;
    bool (*hasAudioOutput)();
    Effect* (*createEffect)(Events events);
};

}  // namespace featherly::sound
