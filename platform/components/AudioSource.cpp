#include "platform/components/AudioSource.h"

#include "platform/engine/Reflection.h"

namespace rr {

void AudioSource::reflect(Reflect<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("volume", &AudioSource::volume)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

}  // namespace rr
