// The synthesised sounds: each lasts as long as its use needs at any sample rate, is heard,
// never clips, loops without a click where it loops, and is the same on every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundSynth.h"

namespace rr::audio {
namespace {

struct Expected {
    const char* name;
    double shortest, longest;  // seconds
    bool loops;
};

// What each scene's source asks of its clip: a click is over at once, a one-shot lasts a few
// seconds, a loop long enough that its repeat is not the first thing heard.
constexpr Expected kClips[] = {
    {"click", 0.02, 0.15, false},  {"button_click", 0.02, 0.15, false},
    {"applause", 2, 5, false},     {"transform", 1, 4, false},
    {"siren", 2, 8, true},         {"city_ambience", 4, 20, true},
    {"fire_crackle", 3, 20, true}, {"water", 2, 20, true},
    {"menu_theme", 10, 60, true},  {"gameplay_theme", 10, 60, true},
};

float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

TEST(AudioSoundSynthTest, EverySoundIsMadeAndListed) {
    std::vector<std::string> expected;
    for (const Expected& e : kClips) expected.emplace_back(e.name);
    std::vector<std::string> names = soundNames();
    std::sort(expected.begin(), expected.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
}

TEST(AudioSoundSynthTest, LengthsHoldAtEverySampleRate) {
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        const SoundClip low = synthesise(e.name, 22050), high = synthesise(e.name, 48000);
        EXPECT_EQ(low.sampleRate, 22050);
        EXPECT_GE(low.seconds(), e.shortest);
        EXPECT_LE(low.seconds(), e.longest);
        EXPECT_NEAR(high.seconds(), low.seconds(), 2.0 / 22050)
            << "the rate changes the detail, not the length";
        EXPECT_EQ(low.seamless, e.loops);
    }
}

TEST(AudioSoundSynthTest, HeardButNeverClipped) {
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        const SoundClip clip = synthesise(e.name, 44100);
        ASSERT_FALSE(clip.samples.empty());
        float peak = 0;
        for (float s : clip.samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.9f) << "head room for the mixer";
        EXPECT_GT(rms(clip.samples), 0.02f) << "not silent";
        const std::vector<int16_t> pcm = toPcm16(clip, 1);
        EXPECT_EQ(std::count_if(pcm.begin(), pcm.end(), [](int16_t v) { return v == 32767 || v <= -32767; }),
                  0);
    }
}

// A loop's last sample must lead into its first as any two neighbours do; a one-shot starts
// and ends at silence, so starting or stopping it does not pop.
TEST(AudioSoundSynthTest, EdgesDoNotClick) {
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        const std::vector<float> s = synthesise(e.name, 44100).samples;
        if (!e.loops) {
            EXPECT_LT(std::abs(s.front()), 0.02f);
            EXPECT_LT(std::abs(s.back()), 0.001f);
            continue;
        }
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(),
                         steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 995 / 1000), steps.end());
        const float usual = steps[steps.size() * 995 / 1000];
        EXPECT_LE(std::abs(s.front() - s.back()), usual);
    }
}

TEST(AudioSoundSynthTest, SameSamplesEveryTime) {
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(synthesise(e.name, 44100).samples, synthesise(e.name, 44100).samples);
    }
}

TEST(AudioSoundSynthTest, UnknownNamesMakeNothing) {
    EXPECT_FALSE(isSoundName("trumpet"));
    EXPECT_FALSE(isSoundName(""));
    EXPECT_TRUE(synthesise("trumpet", 44100).samples.empty());
    EXPECT_TRUE(synthesise("siren", 0).samples.empty());
}

TEST(AudioSoundSynthTest, PcmRepeatsTheChannelAndStaysInRange) {
    const SoundClip clip{8000, {0.0f, 0.5f, -1.0f, 1.5f}, false};
    EXPECT_EQ(toPcm16(clip, 2), (std::vector<int16_t>{0, 0, 16384, 16384, -32767, -32767, 32767, 32767}));
}

}  // namespace
}  // namespace rr::audio
