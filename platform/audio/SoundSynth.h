#pragma once
// The game's sounds, made from nothing: every clip an audio source names is synthesised from a
// short recipe, the same samples on every run and machine. Plain arithmetic with no device in
// sight; the window's mixer plays what comes out.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rr::audio {

struct SoundClip {
    int sampleRate = 0;
    std::vector<float> samples;  // one channel, within [-1, 1]
    bool seamless = false;       // made to loop: the last sample leads into the first
    double seconds() const { return sampleRate ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

// The clip names the game can make, in a fixed order.
const std::vector<std::string>& soundNames();
bool isSoundName(std::string_view name);

// The clip `name` at `sampleRate` samples a second; an empty clip for a name it does not make.
SoundClip synthesise(std::string_view name, int sampleRate);

// Signed 16-bit samples, the one channel repeated `channels` times per frame.
std::vector<int16_t> toPcm16(const SoundClip& clip, int channels);

}  // namespace rr::audio
