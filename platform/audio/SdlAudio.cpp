#include "platform/audio/SdlAudio.h"

#include "platform/engine/Engine.h"

#if RR_HAS_SOUND

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/SoundSynth.h"
#include "platform/audio/SoundVoices.h"

namespace rr::audio {

namespace {

constexpr int kRate = 44100;
constexpr int kSpeakers = 2;
constexpr int kFadeMs = 30;  // a stopped sound fades this fast instead of cutting off with a pop

// A clip as the mixer holds it. The chunk reads `pcm` in place and does not own it.
struct Sample {
    std::vector<int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
    Sample() = default;
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;
    ~Sample() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlAudio::Mixer {
    Engine& engine;
    bool open = false;
    bool paused = false;
    int rate = 0, speakers = 0;
    // Every clip asked for so far; an empty chunk for a name with no sound, asked about once.
    std::map<std::string, std::unique_ptr<Sample>, std::less<>> samples;
    SoundVoices voices;
    int channels = 0;

    explicit Mixer(Engine& e) : engine(e) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            engine.log().info(fmt::format("No sound: the audio device did not open ({})", SDL_GetError()));
            return;
        }
        // The device's format is fixed, not negotiated: SDL converts for the hardware, and the
        // chunks can be made in exactly this format.
        if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kSpeakers, 1024, nullptr, 0) != 0) {
            engine.log().info(fmt::format("No sound: the audio device did not open ({})", Mix_GetError()));
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &speakers);
        open = true;
        channels = Mix_AllocateChannels(16);
        engine.log().info(fmt::format("Sound: {} Hz, {} channels, through {}", rate, speakers,
                                      SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "SDL"));
    }

    ~Mixer() {
        if (!open) return;
        Mix_HaltChannel(-1);
        samples.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Mix_Chunk* chunkFor(const std::string& clip, const std::string& where) {
        auto found = samples.find(clip);
        if (found != samples.end()) return found->second->chunk;
        auto sample = std::make_unique<Sample>();
        const SoundClip made = synthesise(clip, rate);
        if (made.samples.empty()) {
            engine.log().warning(
                fmt::format("No sound named \"{}\" (object \"{}\"): it plays silent", clip, where));
        } else {
            sample->pcm = toPcm16(made, speakers);
            sample->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sample->pcm.data()),
                                              static_cast<Uint32>(sample->pcm.size() * sizeof(int16_t)));
        }
        return samples.emplace(clip, std::move(sample)).first->second->chunk;
    }

    void follow() {
        if (!open) return;
        const std::vector<VoiceChange> changes = voices.follow(engine);
        if (voices.voiceCount() > channels)
            channels = Mix_AllocateChannels(std::max(voices.voiceCount(), 2 * channels));
        for (const VoiceChange& c : changes) {
            switch (c.kind) {
                case VoiceChange::Kind::Stop:
                    Mix_FadeOutChannel(c.voice, kFadeMs);
                    break;
                case VoiceChange::Kind::Volume:
                    Mix_Volume(c.voice, mixerVolume(c.volume));
                    break;
                case VoiceChange::Kind::Start:
                    // Whatever the channel still fades out ends, and the volume is set before
                    // the clip starts, so a muted source never starts with a burst of sound.
                    Mix_HaltChannel(c.voice);
                    Mix_Volume(c.voice, mixerVolume(c.volume));
                    if (Mix_Chunk* chunk = chunkFor(c.clip, c.where)) {
                        Mix_PlayChannel(c.voice, chunk, c.loop ? -1 : 0);
                        if (paused) Mix_Pause(c.voice);
                    }
                    break;
            }
        }
    }
};

SdlAudio::SdlAudio(Engine& engine) : mixer_(std::make_unique<Mixer>(engine)) {}
SdlAudio::~SdlAudio() = default;
bool SdlAudio::isOpen() const {
    return mixer_->open;
}
void SdlAudio::follow() {
    mixer_->follow();
}

void SdlAudio::setPaused(bool paused) {
    if (!mixer_->open || mixer_->paused == paused) return;
    mixer_->paused = paused;
    paused ? Mix_Pause(-1) : Mix_Resume(-1);
}

}  // namespace rr::audio

#else  // built without SDL2_mixer

namespace rr::audio {

struct SdlAudio::Mixer {};

SdlAudio::SdlAudio(Engine& engine) {
    engine.log().info("No sound: the game was built without SDL2_mixer");
}
SdlAudio::~SdlAudio() = default;
bool SdlAudio::isOpen() const {
    return false;
}
void SdlAudio::follow() {}
void SdlAudio::setPaused(bool) {}

}  // namespace rr::audio

#endif
