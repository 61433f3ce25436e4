#pragma once
// What the mixer must change after a frame so that what is heard is what the engine's audio
// sources say: the part of the sound that needs no device. A source sounds while it plays, has
// a clip, and is enabled on a shown object that is not being destroyed. Each sounding source
// has a voice of its own, numbered from 0, at its volume times the player's music or effects
// volume (Engine::audioMix); a number is reused only after its source went quiet,
// so one source's sound is never confused with another's.

#include <string>
#include <utility>
#include <vector>

namespace rr {
class AudioSource;
class Engine;
}  // namespace rr

namespace rr::audio {

struct VoiceChange {
    enum class Kind { Start, Stop, Volume };
    Kind kind;
    int voice;
    std::string clip;   // Start: the clip, from its beginning
    bool loop = false;  // Start
    float volume = 0;   // Start and Volume: within [0, 1], 0 while muted
    std::string where;  // Start: the path of the source's object, for the log

    static VoiceChange start(int voice, std::string clip, bool loop, float volume, std::string where = {}) {
        return {Kind::Start, voice, std::move(clip), loop, volume, std::move(where)};
    }
    static VoiceChange stop(int voice) { return {Kind::Stop, voice, {}, false, 0, {}}; }
    static VoiceChange setVolume(int voice, float volume) {
        return {Kind::Volume, voice, {}, false, volume, {}};
    }
    bool operator==(const VoiceChange&) const = default;
};

class SoundVoices {
public:
    SoundVoices();
    ~SoundVoices();

    // The changes since the last call, stops first, then the rest in the order of the objects.
    std::vector<VoiceChange> follow(const Engine& engine);
    // How many voice numbers have been handed out: the mixer needs that many channels.
    int voiceCount() const { return voiceCount_; }

private:
    struct Voice;
    std::vector<Voice> voices_;
    std::vector<int> free_;
    int voiceCount_ = 0;
};

}  // namespace rr::audio
