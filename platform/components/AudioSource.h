#pragma once
// A sound player. Headless, it keeps the state a sound device would act on.

#include <string>

#include "platform/engine/Component.h"

namespace rr {

class AudioSource : public Component {
public:
    static void reflect(Reflect<AudioSource>& r);

    void play() { playing_ = true; ++playCount_; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    // A clip must be one of the sounds the game makes (audio/SoundSynth.h); none is silence.
    std::string validate() const override;

    std::string clip;
    bool playOnAwake = false;
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;
    bool music = false;  // heard at the player's music volume; every other source at the effects'

protected:
    void onEnable() override;
    void onDisable() override { playing_ = false; }

private:
    bool playing_ = false;
    int playCount_ = 0;
};

}  // namespace rr
