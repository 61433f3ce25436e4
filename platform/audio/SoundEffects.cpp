// The effects: clicks, the siren, the crowd, the transformation, and the level's textures
// (city, fire, water). Layers are brought to a common peak before they are weighed against
// each other, so a recipe's balance does not hang on how much a filter takes away.

#include <algorithm>

#include "platform/audio/SoundRecipes.h"
#include "platform/audio/SynthTools.h"

namespace rr::audio {

namespace {

void mixInto(std::vector<float>& into, std::vector<float> layer, float weight) {
    normalise(layer, weight);
    for (size_t i = 0; i < into.size() && i < layer.size(); ++i) into[i] += layer[i];
}

// A one-shot ends at silence, however its last sound decays.
void fadeOut(std::vector<float>& samples, size_t length) {
    length = std::min(length, samples.size());
    const size_t from = samples.size() - length;
    for (size_t i = 0; i < length; ++i)
        samples[from + i] *= 1.0f - static_cast<float>(i + 1) / static_cast<float>(length);
}

float smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return static_cast<float>(t * t * (3 - 2 * t));
}

// Noise with its lows taken out: what is left hisses.
class HighPass {
public:
    HighPass(double cutoffHz, int sampleRate) : low_(cutoffHz, sampleRate) {}
    float operator()(float x) { return x - low_(x); }

private:
    LowPass low_;
};

}  // namespace

std::vector<float> makeClick(int sr) {
    std::vector<float> out(samplesFor(0.05, sr));
    Noise noise(0xC11Cu);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        const float attack = static_cast<float>(std::min(1.0, t / 0.0005));
        const float body = static_cast<float>(
            std::exp(-t / 0.006) * (0.7 * std::sin(kTwoPi * 2200 * t) + 0.3 * std::sin(kTwoPi * 3500 * t)));
        const float tick = static_cast<float>(std::exp(-t / 0.0012)) * noise.next() * 0.6f;
        out[i] = attack * (body + tick);
    }
    fadeOut(out, samplesFor(0.005, sr));
    return out;
}

// A wail rising and falling twice. The sweep averages to its centre over each cycle, so over
// the loop the tone turns a whole number of times and the loop joins without a click.
std::vector<float> makeSiren(int sr) {
    constexpr double kCycle = 2.0, kCentre = 900, kSwing = 400;
    std::vector<float> out(samplesFor(2 * kCycle, sr));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        out[i] = harmonics(phase, 5, 0.45f);
        phase += (kCentre + kSwing * std::sin(kTwoPi * t / kCycle - kTwoPi / 4)) / sr;
        phase -= std::floor(phase);
    }
    return out;
}

// Single claps, each a short burst of noise at the clapper's own pitch, thick in the middle and
// thinning out, over the murmur of the crowd.
std::vector<float> makeApplause(int sr) {
    constexpr double kLength = 3.2;
    const size_t n = samplesFor(kLength, sr);
    auto density = [](double t) {
        return std::min(1.0, t / 0.25) * std::clamp(1 - (t - 1.8) / 1.3, 0.0, 1.0);
    };
    Noise noise(0xA991u);
    std::vector<float> claps(n, 0.0f), murmur(n, 0.0f);
    const size_t clapLength = samplesFor(0.02, sr);
    for (int k = 0; k < 700; ++k) {
        const double at = noise.unit() * kLength;
        if (noise.unit() >= density(at)) continue;
        BandPass pitch(noise.between(700, 2200), 1.2, sr);
        const float loudness = noise.between(0.3f, 1.0f);
        const size_t start = samplesFor(at, sr);
        for (size_t j = 0; j < clapLength && start + j < n; ++j) {
            const double tau = static_cast<double>(j) / sr;
            const float env = static_cast<float>(std::min(1.0, tau / 0.0005) * std::exp(-tau / 0.0035));
            claps[start + j] += loudness * env * pitch(noise.next());
        }
    }
    LowPass room(500, sr);
    for (size_t i = 0; i < n; ++i)
        murmur[i] = static_cast<float>(density(static_cast<double>(i) / sr)) * room(noise.next());
    std::vector<float> out(n, 0.0f);
    mixInto(out, claps, 1.0f);
    mixInto(out, murmur, 0.2f);
    fadeOut(out, samplesFor(0.3, sr));
    return out;
}

// Hydraulics, a servo winding up with a ratchet under it, and the clank of the parts locking.
std::vector<float> makeTransform(int sr) {
    const size_t n = samplesFor(2.4, sr);
    Noise noise(0x7A45u);
    std::vector<float> hiss(n, 0.0f), whine(n, 0.0f), ratchet(n, 0.0f), clank(n, 0.0f);

    HighPass air(1500, sr);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sr;
        hiss[i] = static_cast<float>(std::min(1.0, t / 0.02) * std::exp(-t / 0.15)) * air(noise.next());
    }

    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sr;
        if (t > 1.5) break;
        const double f =
            140 * std::pow(900.0 / 140, std::min(t, 1.4) / 1.4) * (1 + 0.01 * std::sin(kTwoPi * 7 * t));
        whine[i] = smoothstep(0.0, 0.15, t) * (1 - smoothstep(1.2, 1.45, t)) * harmonics(phase, 6, 0.6f);
        phase += f / sr;
        phase -= std::floor(phase);
    }

    for (double at = 0.1; at < 1.35; at += 0.07) {
        LowPass tone(2500, sr);
        const size_t start = samplesFor(at, sr);
        for (size_t j = 0; j < samplesFor(0.006, sr) && start + j < n; ++j)
            ratchet[start + j] +=
                static_cast<float>(std::exp(-static_cast<double>(j) / sr / 0.0015)) * tone(noise.next());
    }

    // A struck plate rings at partials that are not multiples of one another.
    constexpr double kPartials[][3] = {
        {220, 1.0, 0.45}, {587, 0.6, 0.3}, {1043, 0.45, 0.22}, {1660, 0.3, 0.15}, {2390, 0.2, 0.1}};
    const size_t hit = samplesFor(1.42, sr);
    for (size_t i = hit; i < n; ++i) {
        const double tau = static_cast<double>(i - hit) / sr;
        double ring = 0;
        for (const auto& [hz, gain, decay] : kPartials)
            ring += gain * std::exp(-tau / decay) * std::sin(kTwoPi * hz * tau);
        clank[i] = static_cast<float>(std::min(1.0, tau / 0.001) * ring) +
                   static_cast<float>(std::exp(-tau / 0.01)) * noise.next() * 0.5f;
    }

    std::vector<float> out(n, 0.0f);
    mixInto(out, hiss, 0.3f);
    mixInto(out, whine, 0.5f);
    mixInto(out, ratchet, 0.35f);
    mixInto(out, clank, 1.0f);
    fadeOut(out, samplesFor(0.2, sr));
    return out;
}

// Traffic's rumble and hiss, two cars going by and a distant horn.
std::vector<float> makeCityAmbience(int sr) {
    constexpr double kLength = 8.0;
    const size_t n = samplesFor(kLength, sr), fade = samplesFor(0.5, sr);
    Noise noise(0xC17Au);
    std::vector<float> rumble(n + fade), hiss(n + fade);
    LowPass low1(100, sr), low2(100, sr);
    HighPass hissLow(300, sr);
    LowPass hissHigh(1500, sr);
    for (size_t i = 0; i < n + fade; ++i) {
        const double t = static_cast<double>(i) / sr;
        rumble[i] = static_cast<float>(1 + 0.3 * std::sin(kTwoPi * t / kLength)) * low2(low1(noise.next()));
        hiss[i] = static_cast<float>(1 + 0.2 * std::sin(kTwoPi * 2 * t / kLength + 1)) *
                  hissHigh(hissLow(noise.next()));
    }
    std::vector<float> bed(n + fade, 0.0f);
    mixInto(bed, rumble, 1.0f);
    mixInto(bed, hiss, 0.25f);
    std::vector<float> out = closeLoop(bed, fade);

    std::vector<float> cars(n, 0.0f);
    for (double at : {1.5, 5.2}) {
        BandPass tyres(600, 0.7, sr);
        const size_t start = samplesFor(at, sr), length = samplesFor(2.5, sr);
        double phase = 0;
        for (size_t j = 0; j < length; ++j) {
            const double u = static_cast<double>(j) / length;
            const float swell = static_cast<float>(std::pow(std::sin(u * kTwoPi / 2), 2));
            const float engine = harmonics(phase, 4, 0.5f) * 0.3f;
            addWrapped(cars, start + j, swell * (tyres(noise.next()) + engine));
            phase += (70 - 12 * u) / sr;  // the engine's note drops as the car passes
            phase -= std::floor(phase);
        }
    }
    std::vector<float> horn(n, 0.0f);
    const size_t hornAt = samplesFor(4.1, sr), hornLength = samplesFor(0.3, sr);
    for (size_t j = 0; j < hornLength; ++j) {
        const double tau = static_cast<double>(j) / sr;
        const float env = smoothstep(0, 0.01, tau) * (1 - smoothstep(0.26, 0.3, tau));
        horn[hornAt + j] = env * (harmonics(415 * tau, 6, 0.7f) + harmonics(523 * tau, 6, 0.7f));
    }
    mixInto(out, cars, 0.5f);
    mixInto(out, horn, 0.15f);
    return out;
}

// A low roar that breathes, and pops of every size, most of them small.
std::vector<float> makeFireCrackle(int sr) {
    constexpr double kLength = 6.0;
    const size_t n = samplesFor(kLength, sr), fade = samplesFor(0.4, sr);
    Noise noise(0xF12Eu);
    std::vector<float> roar(n + fade);
    LowPass low1(300, sr), low2(300, sr);
    for (size_t i = 0; i < n + fade; ++i) {
        const double t = static_cast<double>(i) / sr;
        const double breath =
            0.75 + 0.15 * std::sin(kTwoPi * 3 * t / kLength) + 0.1 * std::sin(kTwoPi * 7 * t / kLength + 2);
        roar[i] = static_cast<float>(breath) * low2(low1(noise.next()));
    }
    normalise(roar, 1.0f);
    std::vector<float> out = closeLoop(roar, fade);

    std::vector<float> pops(n, 0.0f);
    for (int k = 0; k < 30 * static_cast<int>(kLength); ++k) {
        const size_t start = static_cast<size_t>(noise.unit() * static_cast<float>(n));
        const double length = noise.between(0.002f, 0.01f);
        const float size = std::pow(noise.unit(), 3.0f) * 0.9f + 0.1f;
        HighPass snap(2000, sr);
        for (size_t j = 0; j < samplesFor(length, sr); ++j)
            addWrapped(pops, start + j,
                       size * static_cast<float>(std::exp(-static_cast<double>(j) / sr / (length / 3))) *
                           snap(noise.next()));
    }
    for (float& s : out) s *= 0.6f;
    mixInto(out, pops, 0.9f);
    return out;
}

// A hose's spray: a bright hiss with a softer splash under it.
std::vector<float> makeWater(int sr) {
    constexpr double kLength = 4.0;
    const size_t n = samplesFor(kLength, sr), fade = samplesFor(0.3, sr);
    Noise noise(0x3A7Eu);
    std::vector<float> spray(n + fade), splash(n + fade);
    HighPass sprayLow(1000, sr);
    LowPass sprayHigh(6000, sr);
    BandPass body(400, 0.8, sr);
    for (size_t i = 0; i < n + fade; ++i) {
        const double t = static_cast<double>(i) / sr;
        spray[i] = static_cast<float>(1 + 0.06 * std::sin(kTwoPi * 13 * t / kLength)) *
                   sprayHigh(sprayLow(noise.next()));
        splash[i] = static_cast<float>(1 + 0.2 * std::sin(kTwoPi * 3 * t / kLength)) * body(noise.next());
    }
    std::vector<float> both(n + fade, 0.0f);
    mixInto(both, spray, 1.0f);
    mixInto(both, splash, 0.4f);
    return closeLoop(both, fade);
}

}  // namespace rr::audio
