#pragma once
// The windowed game's sound, through SDL2_mixer. It opens the audio device, makes each clip into
// a mixer chunk the first time a source plays it (SoundSynth.h), and after every engine frame
// brings the mixer's channels in line with the engine's audio sources (SoundVoices.h: one
// channel per sounding source). With no audio device, or built without SDL2_mixer, it says so
// once in the log and the game plays silent. Free of SDL types.

#include <memory>

namespace rr {
class Engine;
}

namespace rr::audio {

class SdlAudio {
public:
    explicit SdlAudio(Engine& engine);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool isOpen() const;
    // After each engine frame.
    void follow();
    // The window in the background holds every sound where it is, as a phone app's does.
    void setPaused(bool paused);

private:
    struct Mixer;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace rr::audio
