/*
 * Compares the engine's audio sources with the voices remembered from the last call and returns
 * the difference as changes for the mixer. follow() first drops voices whose source is gone or
 * quiet, which frees their numbers, then walks the active objects and starts, restarts or
 * re-levels a voice for each sounding source. The remembered voices stand for what the mixer was
 * last told, so each returned list has to be applied, in order.
 */
#include "platform/audio/SoundVoices.h"

#include <algorithm>

#include "platform/components/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

namespace rr::audio {

struct SoundVoices::Voice {
    Ref<AudioSource> source;
    int number = 0;
    int playCount = 0;
    std::string clip;
    float volume = 0;
};

namespace {

bool sounds(const AudioSource& s) {
    return s.isPlaying() && !s.clip.empty() && s.isActiveAndEnabled() && !s.gameObject().isDestroyed();
}

// A muted source keeps its voice at volume 0, so unmuting is a volume change and not a restart.
// Example: volume 0.5 under a music level of 0.8 is heard at 0.4.
float heardVolume(const AudioSource& s, const AudioMix& mix) {
    const float kind = std::clamp(s.music ? mix.music : mix.effects, 0.0f, 1.0f);
    return s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * kind;
}

}  // namespace

SoundVoices::SoundVoices() = default;
// Defined here because destroying the vector needs the complete Voice, which the header only
// declares.
SoundVoices::~SoundVoices() = default;

std::vector<VoiceChange> SoundVoices::follow(const Engine& engine) {
    std::vector<VoiceChange> changes;
    for (auto it = voices_.begin(); it != voices_.end();) {
        const AudioSource* s = it->source.get();
        if (s && sounds(*s)) {
            ++it;
            continue;
        }
        // A number freed here may be handed out again below, in the same call; its stop then
        // stands before the new start in the list.
        changes.push_back(VoiceChange::stop(it->number));
        free_.push_back(it->number);
        it = voices_.erase(it);
    }
    // The lowest free number first, so the numbers in use stay few.
    std::sort(free_.begin(), free_.end(), std::greater<>());
    for (const auto& object : engine.objects()) {
        if (!object->activeInHierarchy() || object->isDestroyed()) continue;
        for (const auto& component : object->components()) {
            auto* s = dynamic_cast<AudioSource*>(component.get());
            if (!s || !sounds(*s)) continue;
            auto v =
                std::find_if(voices_.begin(), voices_.end(), [&](const Voice& x) { return x.source == s; });
            const float volume = heardVolume(*s, engine.audioMix());
            // Playing again starts the clip over, as a second press of a button clicks twice.
            if (v == voices_.end() || v->playCount != s->playCount() || v->clip != s->clip) {
                if (v == voices_.end()) {
                    v = voices_.insert(voices_.end(), Voice{});
                    v->source = s;
                    if (free_.empty()) {
                        v->number = voiceCount_++;
                    } else {
                        // The list is sorted downwards, so the back is the lowest: with 0 and 2
                        // free, 0 goes first.
                        v->number = free_.back();
                        free_.pop_back();
                    }
                }
                // A restart keeps its number and sends no stop, so a start has to replace whatever
                // that number was playing.
                v->playCount = s->playCount();
                v->clip = s->clip;
                v->volume = volume;
                changes.push_back(VoiceChange::start(v->number, s->clip, s->loop, volume, object->path()));
            } else if (v->volume != volume) {
                v->volume = volume;
                changes.push_back(VoiceChange::setVolume(v->number, volume));
            }
        }
    }
    return changes;
}

}  // namespace rr::audio
