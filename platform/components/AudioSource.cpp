/*
 * Checks the clip name against the sounds the synthesiser knows and starts playback on enabling;
 * the playing state itself is only a flag and a counter.
 */
#include "platform/components/AudioSource.h"

#include <fmt/format.h>

#include "platform/audio/SoundSynth.h"
#include "platform/engine/Reflection.h"

namespace rr {

void AudioSource::reflect(Reflect<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("volume", &AudioSource::volume)
        .field("music", &AudioSource::music)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

std::string AudioSource::validate() const {
    if (clip.empty() || audio::isSoundName(clip)) return {};
    return fmt::format("clip \"{}\" is not a sound the game makes (it makes: {})", clip,
                       fmt::join(audio::soundNames(), ", "));
}

void AudioSource::onEnable() {
    // Runs at each enabling, so a source that was hidden and shown again plays anew and counts
    // another play.
    if (playOnAwake) play();
}

}  // namespace rr
