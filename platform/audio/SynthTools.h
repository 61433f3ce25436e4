#pragma once
// The few building blocks the sound recipes share: a seeded noise source, one-pole and band-pass
// filters, and writing into a loop so that what runs past its end comes round to its start.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace rr::audio {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A fixed generator rather than the standard library's distributions, whose results differ
// between library versions: a sound must be the same sample for sample everywhere.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t bits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float unit() { return static_cast<float>(bits() >> 8) / 16777216.0f; }  // [0, 1)
    float next() { return unit() * 2.0f - 1.0f; }                           // [-1, 1)
    float between(float lo, float hi) { return lo + (hi - lo) * unit(); }

private:
    uint32_t state_;
};

class LowPass {
public:
    LowPass(double cutoffHz, int sampleRate)
        : a_(static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate))) {}
    float operator()(float x) { return y_ += a_ * (x - y_); }

private:
    float a_;
    float y_ = 0;
};

// A two-pole band-pass of constant peak gain (the usual biquad), for noise with a pitch.
class BandPass {
public:
    BandPass(double centreHz, double q, int sampleRate) {
        const double w = kTwoPi * centreHz / sampleRate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0_ = static_cast<float>(alpha / a0);
        a1_ = static_cast<float>(-2 * std::cos(w) / a0);
        a2_ = static_cast<float>((1 - alpha) / a0);
    }
    float operator()(float x) {
        const float y = b0_ * (x - x2_) - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_, a1_, a2_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

inline size_t samplesFor(double seconds, int sampleRate) {
    return static_cast<size_t>(std::lround(seconds * sampleRate));
}

// Adds into a loop: a sound that starts near the end carries on from the start.
inline void addWrapped(std::vector<float>& loop, size_t at, float value) {
    loop[at % loop.size()] += value;
}

// Ends a continuous texture seamlessly: `made` runs `fade` samples past the loop's length, and
// that overhang is faded into the loop's start, so the last sample leads into the first. The
// two stretches are unrelated noise, so the fade keeps their power, not their sum, constant.
inline std::vector<float> closeLoop(const std::vector<float>& made, size_t fade) {
    const size_t length = made.size() - fade;
    std::vector<float> loop(made.begin(), made.begin() + static_cast<std::ptrdiff_t>(length));
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        loop[i] = made[i] * std::sqrt(w) + made[length + i] * std::sqrt(1 - w);
    }
    return loop;
}

// Scales to a peak, so each clip sits at its own level whatever its recipe sums to.
inline void normalise(std::vector<float>& samples, float peak) {
    float most = 0;
    for (float s : samples) most = std::max(most, std::abs(s));
    if (most <= 0) return;
    const float k = peak / most;
    for (float& s : samples) s *= k;
}

// A tone with falling harmonics, from one sine and cosine of its phase (the Chebyshev
// recurrence sin((k+1)x) = 2 cos(x) sin(kx) - sin((k-1)x)); `bright` is the ratio between one
// harmonic and the next.
inline float harmonics(float s1, float c1, int count, float bright) {
    float prev = 0, cur = s1, sum = s1, weight = 1;
    for (int k = 2; k <= count; ++k) {
        const float next = 2 * c1 * cur - prev;
        prev = cur;
        cur = next;
        weight *= bright;
        sum += weight * cur;
    }
    return sum;
}

inline float harmonics(double phase, int count, float bright) {
    const float x = static_cast<float>(kTwoPi * phase);
    return harmonics(std::sin(x), std::cos(x), count, bright);
}

// The sine and cosine of a turning phase, advanced by one small rotation a sample: a note's
// worth of samples without asking for either function each time, and exact enough for that.
class Rotor {
public:
    void setFrequency(double hz, int sampleRate) {
        stepCos_ = std::cos(kTwoPi * hz / sampleRate);
        stepSin_ = std::sin(kTwoPi * hz / sampleRate);
    }
    float sin() const { return static_cast<float>(s_); }
    float cos() const { return static_cast<float>(c_); }
    void advance() {
        const double c = c_ * stepCos_ - s_ * stepSin_;
        s_ = s_ * stepCos_ + c_ * stepSin_;
        c_ = c;
    }

private:
    double c_ = 1, s_ = 0, stepCos_ = 1, stepSin_ = 0;
};

}  // namespace rr::audio
