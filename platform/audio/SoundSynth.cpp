#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundRecipes.h"
#include "platform/audio/SynthTools.h"

namespace rr::audio {

namespace {

struct Recipe {
    const char* name;
    std::vector<float> (*make)(int sampleRate);
    bool seamless;
    // The clip's peak. Textures sit low, so that several of them and the music under a siren
    // still add up to less than full scale in the mixer.
    float peak;
};

// "click" is the level's button sound and "button_click" the menus'; one sound serves both.
constexpr Recipe kRecipes[] = {
    {"click", makeClick, false, 0.7f},
    {"button_click", makeClick, false, 0.7f},
    {"siren", makeSiren, true, 0.3f},  // a steady tone is loud at any peak
    {"applause", makeApplause, false, 0.6f},
    {"transform", makeTransform, false, 0.7f},
    {"city_ambience", makeCityAmbience, true, 0.3f},
    {"fire_crackle", makeFireCrackle, true, 0.4f},
    {"water", makeWater, true, 0.35f},
    {"menu_theme", makeMenuTheme, true, 0.6f},
    {"gameplay_theme", makeGameplayTheme, true, 0.6f},
};

const Recipe* recipeFor(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& soundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Recipe& r : kRecipes) all.emplace_back(r.name);
        return all;
    }();
    return names;
}

bool isSoundName(std::string_view name) {
    return recipeFor(name) != nullptr;
}

SoundClip synthesise(std::string_view name, int sampleRate) {
    SoundClip clip;
    const Recipe* recipe = recipeFor(name);
    if (!recipe || sampleRate <= 0) return clip;
    clip.sampleRate = sampleRate;
    clip.samples = recipe->make(sampleRate);
    clip.seamless = recipe->seamless;
    normalise(clip.samples, recipe->peak);
    return clip;
}

std::vector<int16_t> toPcm16(const SoundClip& clip, int channels) {
    std::vector<int16_t> pcm;
    pcm.reserve(clip.samples.size() * static_cast<size_t>(std::max(channels, 0)));
    for (float s : clip.samples) {
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        for (int c = 0; c < channels; ++c) pcm.push_back(v);
    }
    return pcm;
}

}  // namespace rr::audio
