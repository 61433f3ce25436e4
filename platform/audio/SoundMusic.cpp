// The two themes, written as note tables and played by a handful of simple voices. Each theme
// is eight bars that repeat; a note still sounding at the end rings on at the start, so the
// loop has no seam.

#include <algorithm>
#include <span>

#include "platform/audio/SoundRecipes.h"
#include "platform/audio/SynthTools.h"

namespace rr::audio {

namespace {

enum class Voice { Pluck, Lead, Bass, Pad };

struct Note {
    float beat;   // from the start of the loop
    float beats;  // how long the key is held
    int pitch;    // MIDI note number: 60 is middle C
};

struct Chord {
    int bass;
    int tones[3];
};

// How a voice speaks: its envelope (attack, then a decay towards the sustained level, then a
// release once the key is up) and its tone.
struct Sound {
    double attack, decay, sustain, release;
    int harmonics;
    float bright;
    double vibrato;  // depth, after the note has settled
};

Sound soundOf(Voice voice) {
    switch (voice) {
        case Voice::Pluck:
            return {0.003, 0.18, 0.0, 0.1, 6, 0.5f, 0};
        case Voice::Lead:
            return {0.015, 0.1, 0.7, 0.08, 6, 0.55f, 0.004};
        case Voice::Bass:
            return {0.005, 0.12, 0.6, 0.08, 3, 0.35f, 0};
        case Voice::Pad:
            return {0.2, 1.0, 1.0, 0.3, 6, 0.4f, 0};
    }
    return {};
}

double hz(int pitch) {
    return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

class Score {
public:
    Score(int sampleRate, double bpm, int bars)
        : sr_(sampleRate), beat_(60.0 / bpm), loop_(samplesFor(bars * 4 * 60.0 / bpm, sampleRate), 0.0f) {}

    void play(Voice voice, const Note& note, float gain) {
        const Sound k = soundOf(voice);
        const double f = hz(note.pitch);
        const double held = note.beats * beat_;
        // No harmonic above what the sample rate can carry.
        const int count = std::max(1, std::min(k.harmonics, static_cast<int>(0.45 * sr_ / f)));
        const size_t start = samplesFor(note.beat * beat_, sr_), length = samplesFor(held + k.release, sr_);
        const auto decayStep = static_cast<float>(std::exp(-1.0 / (k.decay * sr_)));
        float decay = 1;
        Rotor tone;
        tone.setFrequency(f, sr_);
        for (size_t j = 0; j < length; ++j) {
            const double t = static_cast<double>(j) / sr_;
            const double gate = t < held ? 1.0 : std::max(0.0, 1 - (t - held) / k.release);
            const double env = std::min(1.0, t / k.attack) * (k.sustain + (1 - k.sustain) * decay) * gate;
            addWrapped(loop_, start + j,
                       gain * static_cast<float>(env) * harmonics(tone.sin(), tone.cos(), count, k.bright));
            decay *= decayStep;
            // The vibrato is slow: its pitch is set anew every few milliseconds, not every sample.
            if (k.vibrato && t > 0.15 && j % 64 == 0)
                tone.setFrequency(f * (1 + k.vibrato * std::sin(kTwoPi * 5.5 * t)), sr_);
            tone.advance();
        }
    }

    void kick(float beat, float gain) {
        const size_t start = at(beat);
        double phase = 0;
        for (size_t j = 0; j < samplesFor(0.35, sr_); ++j) {
            const double t = static_cast<double>(j) / sr_;
            addWrapped(loop_, start + j,
                       gain * static_cast<float>(std::exp(-t / 0.15) * std::sin(kTwoPi * phase)));
            phase += (45 + 90 * std::exp(-t / 0.03)) / sr_;
        }
    }

    void snare(float beat, float gain) {
        const size_t start = at(beat);
        LowPass dull(1500, sr_);
        for (size_t j = 0; j < samplesFor(0.2, sr_); ++j) {
            const double t = static_cast<double>(j) / sr_;
            const float rattle = noise_.next();
            const float crack = static_cast<float>(std::exp(-t / 0.06)) * (rattle - dull(rattle)) * 0.8f;
            const float skin = static_cast<float>(std::exp(-t / 0.04) * std::sin(kTwoPi * 185 * t)) * 0.5f;
            addWrapped(loop_, start + j, gain * (crack + skin));
        }
    }

    void hat(float beat, float gain) {
        const size_t start = at(beat);
        LowPass dull(6000, sr_);
        for (size_t j = 0; j < samplesFor(0.05, sr_); ++j) {
            const float x = noise_.next();
            addWrapped(
                loop_, start + j,
                gain * static_cast<float>(std::exp(-static_cast<double>(j) / sr_ / 0.015)) * (x - dull(x)));
        }
    }

    std::vector<float> take() { return std::move(loop_); }

private:
    size_t at(float beat) const { return samplesFor(beat * beat_, sr_); }
    int sr_;
    double beat_;
    std::vector<float> loop_;
    Noise noise_{0xD2D2u};
};

void playMelody(Score& score, std::span<const Note> notes, float gain) {
    for (const Note& n : notes) score.play(Voice::Lead, n, gain);
}

// C major, I V vi IV then I V IV V, which leads back to the top: bright and unhurried.
constexpr Chord kMenuChords[8] = {{36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}},
                                  {41, {60, 65, 69}}, {36, {60, 64, 67}}, {43, {59, 62, 67}},
                                  {41, {60, 65, 69}}, {43, {59, 62, 67}}};
constexpr Note kMenuMelody[] = {
    {0, 1, 76},  {1, 1, 79},  {2, 1.5, 76},  {3.5, 0.5, 74},  {4, 1, 74},    {5, 1, 71},      {6, 2, 74},
    {8, 1, 72},  {9, 1, 76},  {10, 1.5, 81}, {11.5, 0.5, 79}, {12, 1, 77},   {13, 1, 76},     {14, 2, 72},
    {16, 1, 76}, {17, 1, 79}, {18, 1, 84},   {19, 1, 83},     {20, 1, 81},   {21, 1, 79},     {22, 2, 74},
    {24, 1, 77}, {25, 1, 81}, {26, 1, 79},   {27, 1, 77},     {28, 1.5, 76}, {29.5, 0.5, 74}, {30, 2, 71}};

// A minor, i VI III VII then i VI VII V, whose raised seventh pulls back to the top: driving.
constexpr Chord kPlayChords[8] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}},
                                  {43, {55, 59, 62}}, {45, {57, 60, 64}}, {41, {57, 60, 65}},
                                  {43, {55, 59, 62}}, {40, {56, 59, 64}}};
constexpr Note kPlayMelody[] = {
    {0, 0.5, 69},   {0.5, 0.5, 72},  {1, 1, 76},   {2, 0.5, 74},   {2.5, 0.5, 72},  {3, 1, 74},  {4, 1.5, 72},
    {5.5, 0.5, 69}, {6, 2, 65},      {8, 0.5, 67}, {8.5, 0.5, 72}, {9, 1, 76},      {10, 1, 79}, {11, 1, 76},
    {12, 1.5, 74},  {13.5, 0.5, 71}, {14, 2, 67},  {16, 0.5, 69},  {16.5, 0.5, 72}, {17, 1, 76}, {18, 1, 81},
    {19, 1, 79},    {20, 1, 77},     {21, 1, 76},  {22, 2, 72},    {24, 1, 74},     {25, 1, 71}, {26, 1, 74},
    {27, 1, 79},    {28, 2, 80},     {30, 1, 76},  {31, 1, 71}};

}  // namespace

std::vector<float> makeMenuTheme(int sr) {
    Score score(sr, 104, 8);
    constexpr int kArpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = kMenuChords[bar];
        const float b = static_cast<float>(bar * 4);
        for (float at : {0.0f, 1.5f, 2.0f, 3.0f}) score.play(Voice::Bass, {b + at, 0.45f, c.bass}, 0.5f);
        for (int e = 0; e < 8; ++e)
            score.play(Voice::Pluck, {b + e * 0.5f, 0.5f, c.tones[kArpeggio[e]] + (e == 2 ? 12 : 0)}, 0.22f);
        for (int tone : c.tones) score.play(Voice::Pad, {b, 3.8f, tone}, 0.06f);
        score.kick(b, 0.35f);
        score.kick(b + 2, 0.25f);
        for (int e = 0; e < 4; ++e) score.hat(b + e + 0.5f, 0.07f);
    }
    playMelody(score, kMenuMelody, 0.3f);
    return score.take();
}

std::vector<float> makeGameplayTheme(int sr) {
    Score score(sr, 138, 8);
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = kPlayChords[bar];
        const float b = static_cast<float>(bar * 4);
        for (int e = 0; e < 8; ++e)
            score.play(Voice::Bass, {b + e * 0.5f, 0.4f, c.bass + (e % 2 ? 12 : 0)}, 0.45f);
        for (float at : {0.0f, 1.5f, 2.5f})
            for (int tone : c.tones) score.play(Voice::Pluck, {b + at, 0.4f, tone}, 0.12f);
        for (float at : {0.0f, 2.0f, 2.5f}) score.kick(b + at, 0.5f);
        for (float at : {1.0f, 3.0f}) score.snare(b + at, 0.35f);
        for (int e = 0; e < 8; ++e) score.hat(b + e * 0.5f, e % 2 ? 0.06f : 0.1f);
    }
    playMelody(score, kPlayMelody, 0.28f);
    return score.take();
}

}  // namespace rr::audio
