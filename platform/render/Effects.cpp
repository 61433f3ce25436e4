#include "platform/render/Effects.h"

#include <algorithm>
#include <cmath>

namespace rr::render {

namespace {

constexpr float kTwoPi = 6.28318531f;

// The style's fire, smoke and water colours.
const Vec3 kFlameRoot(1.0f, 0.84f, 0.31f), kFlameMiddle(1.0f, 0.43f, 0.0f), kFlameTip(0.85f, 0.12f, 0.02f);
const Vec3 kSmoke(0.36f, 0.36f, 0.36f), kSteam(0.92f, 0.94f, 0.96f);
const Vec3 kWaterLight(0.88f, 0.96f, 1.0f), kWaterDeep(0.31f, 0.76f, 0.97f);
const Vec3 kWind(0.5f, 0, 0.25f);  // metres a second the smoke drifts
const Vec3 kSignalYellow(1.0f, 0.77f, 0.24f);

constexpr int kTongues = 9, kSmokePuffs = 10, kSteamPuffs = 5;

// A fixed random number from 0 to 1 for (a, b).
float random01(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca77u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffffff) / 16777215.0f;
}

// Each fire flickers in its own way: a number from where it stands.
uint32_t seedOf(const Vec3& p) {
    return static_cast<uint32_t>(std::lround(p.x * 7.0f)) * 73856093u ^ static_cast<uint32_t>(std::lround(p.z * 7.0f)) * 19349663u;
}

float fraction(double x) { return static_cast<float>(x - std::floor(x)); }

Color rgba(const Vec3& c, float a) { return {c.x, c.y, c.z, a}; }

// Two unit vectors square to `axis` and to each other.
void across(const Vec3& axis, Vec3& a, Vec3& b) {
    a = glm::normalize(glm::cross(axis, std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
    b = glm::cross(axis, a);
}

struct Camera {
    Vec3 right, up;
    EffectQuad facing(const Vec3& centre, float width, float height, Color c, bool additive, QuadShape shape) const {
        return {centre, right * (width / 2), up * (height / 2), c, additive, shape};
    }
};

Vec3 flameColour(float age) {
    return age < 0.5f ? glm::mix(kFlameRoot, kFlameMiddle, age * 2) : glm::mix(kFlameMiddle, kFlameTip, age * 2 - 1);
}

void addFire(const EmitterView& e, double time, const Camera& cam, std::vector<EffectQuad>& out) {
    const float s = e.strength;
    const float radius = std::max(e.coneRadius, 0.5f);
    const Vec3 rise = glm::normalize(e.forward);
    Vec3 sideA, sideB;
    across(rise, sideA, sideB);
    const uint32_t seed = seedOf(e.origin);
    const float height = flameHeight(s, radius);
    if (s > 0) {
        const float flicker = 0.85f + 0.15f * std::sin(static_cast<float>(time) * 17.0f + static_cast<float>(seed % 7));
        // The glow on the ground, and the hot heart of the fire.
        const float glow = radius * (1.6f + 1.2f * s);
        out.push_back({e.origin + rise * 0.05f, sideA * glow, sideB * glow, rgba(kFlameMiddle, 0.3f * flicker * (0.5f + 0.5f * s)),
                       true, QuadShape::Puff});
        out.push_back(cam.facing(e.origin + rise * (height * 0.3f), radius * 2.2f * flicker, height * 0.8f,
                                 rgba(kFlameMiddle, 0.3f), true, QuadShape::Puff));
        // Tongues laid over in their colour, so the flames stay orange over a bright ground,
        // each with a smaller added core that makes it glow.
        for (int i = 0; i < kTongues; ++i) {
            const auto n = static_cast<uint32_t>(i);
            const float period = 0.55f + 0.35f * random01(seed, n * 4);
            const float age = fraction(time / period + random01(seed, n * 4 + 1));
            const float around = kTwoPi * random01(seed, n * 4 + 2);
            const float out_ = radius * 0.6f * std::sqrt(random01(seed, n * 4 + 3)) * (1 - 0.5f * age);
            const Vec3 base = e.origin + (sideA * std::cos(around) + sideB * std::sin(around)) * out_;
            const float width = radius * (1.5f - 0.9f * age) * (0.6f + 0.4f * s);
            const Vec3 centre = base + rise * (height * (0.2f + 0.65f * age));
            const float fade = std::pow(1 - age, 0.6f);
            out.push_back(cam.facing(centre, width, width * 1.9f, rgba(flameColour(0.35f + 0.65f * age), 0.85f * fade), false,
                                     QuadShape::Flame));
            out.push_back(cam.facing(centre - rise * (width * 0.2f), width * 0.55f, width * 1.1f,
                                     rgba(flameColour(age * 0.5f), 0.7f * fade), true, QuadShape::Flame));
        }
        // Sparks where the system's particles fly.
        for (const Particle& p : e.particles) {
            const float age = std::clamp(p.age / std::max(e.lifetime, 0.01f), 0.0f, 1.0f);
            out.push_back(cam.facing(p.position, 0.18f, 0.18f, rgba(kFlameRoot, 0.9f * (1 - age)), true, QuadShape::Puff));
        }
    }
    // Smoke above the flames, drifting with the wind; a fire nearly out still smokes a little.
    const float smoke = s > 0 ? 0.6f + 0.4f * s : 0.0f;
    for (int i = 0; i < kSmokePuffs && smoke > 0; ++i) {
        const auto n = static_cast<uint32_t>(i + 100);
        const float period = 3.5f;
        const float age = fraction(time / period + static_cast<float>(i) / kSmokePuffs + random01(seed, n) * 0.05f);
        const Vec3 centre = e.origin + rise * (height * 0.55f + age * (5 + 6 * s)) + kWind * (age * period) +
                            sideA * (random01(seed, n + 1) - 0.5f) * radius;
        const float size = radius * (1.8f + 3.0f * age) * smoke;
        out.push_back(cam.facing(centre, size, size, rgba(kSmoke * (1 - 0.3f * age) + Vec3(0.2f * age), 0.8f * std::sin(3.14159f * std::sqrt(age)) * smoke),
                                 false, QuadShape::Puff));
    }
}

void addWater(const EmitterView& e, const Vec3& toCamera, const Camera& cam, std::vector<EffectQuad>& out) {
    const float life = std::max(e.lifetime, 0.01f);
    // The jet as a ribbon through its particles in the order they left the nozzle, a white core
    // in a paler blue sheath; a gap (a particle gone into a fire) breaks it.
    std::vector<Particle> byAge = e.particles;
    std::sort(byAge.begin(), byAge.end(), [](const Particle& a, const Particle& b) { return a.age < b.age; });
    for (size_t i = 1; i < byAge.size(); ++i) {
        const Particle &a = byAge[i - 1], &b = byAge[i];
        const Vec3 along = b.position - a.position;
        const float length = glm::length(along);
        if (length < 1e-3f || length > 3 || b.age - a.age > 0.2f) continue;
        Vec3 side = glm::cross(along / length, toCamera);
        side = glm::length(side) > 1e-4f ? glm::normalize(side) : cam.right;
        const float age = std::clamp(b.age / life, 0.0f, 1.0f);
        const float width = 0.22f + 0.9f * age;
        const Vec3 centre = (a.position + b.position) / 2.0f;
        // Overlapping a little, so the segments join without a seam.
        const Vec3 half = along * 0.6f;
        out.push_back({centre, side * width, half, rgba(glm::mix(kWaterLight, kWaterDeep, age), 0.35f), false, QuadShape::Streak});
        out.push_back({centre, side * (width * 0.4f), half, rgba(kWaterLight, 0.85f), false, QuadShape::Streak});
    }
    uint32_t n = 0;
    for (const Particle& p : e.particles) {
        ++n;
        const float age = std::clamp(p.age / life, 0.0f, 1.0f);
        // Spray: droplets beside the jet, further off as it spreads.
        const float spread = 0.2f + 0.9f * age;
        for (uint32_t d = 0; d < 1; ++d) {
            const Vec3 off = cam.right * ((random01(n, d * 2 + 1) - 0.5f) * 2 * spread) + cam.up * ((random01(n, d * 2 + 2) - 0.5f) * spread);
            out.push_back(cam.facing(p.position + off, 0.2f, 0.2f, rgba(kWaterLight, 0.7f), false, QuadShape::Puff));
        }
    }
    // A splash where the water lands: a burst of white with droplets thrown up.
    n = 0;
    for (const Vec3& at : e.splashes) {
        ++n;
        out.push_back(cam.facing(at + Vec3(0, 0.4f, 0), 1.8f, 1.4f, rgba(kWaterLight, 0.5f), false, QuadShape::Puff));
        for (uint32_t d = 0; d < 2; ++d) {
            const Vec3 off((random01(n, d * 3) - 0.5f) * 1.2f, 0.4f + 0.8f * random01(n, d * 3 + 1), (random01(n, d * 3 + 2) - 0.5f) * 1.2f);
            out.push_back(cam.facing(at + off, 0.35f, 0.35f, rgba(kWaterLight, 0.85f), false, QuadShape::Puff));
        }
    }
}

// Steam rising where water lands on a fire that still burns.
void addSteam(const EmitterView& fire, const std::vector<EmitterView>& emitters, double time, const Camera& cam,
              std::vector<EffectQuad>& out) {
    if (fire.strength <= 0) return;
    const float reach = std::max(fire.coneRadius, 0.5f) + 2.0f;
    Vec3 sum(0);
    int hits = 0;
    for (const EmitterView& w : emitters) {
        if (w.look != EmitterLook::Water) continue;
        for (const Vec3& at : w.splashes)
            if (glm::distance(at, fire.origin) < reach) sum += at, ++hits;
    }
    if (hits == 0) return;
    const Vec3 centre = sum / static_cast<float>(hits);
    const uint32_t seed = seedOf(fire.origin);
    for (int i = 0; i < kSteamPuffs; ++i) {
        const float age = fraction(time / 1.4 + static_cast<float>(i) / kSteamPuffs);
        const Vec3 at = centre + Vec3(0, 0.6f + age * 3.5f, 0) + kWind * age +
                        Vec3(random01(seed, static_cast<uint32_t>(i) + 300) - 0.5f, 0, 0);
        const float size = 1.6f + 2.6f * age;
        out.push_back(cam.facing(at, size, size, rgba(kSteam, 0.7f * std::sin(3.14159f * age)), false, QuadShape::Puff));
    }
}

// Points of light that shrink as they fly, white-hot turning signal yellow, round a pulsing
// glow at the emitter.
void addSparks(const EmitterView& e, double time, const Camera& cam, std::vector<EffectQuad>& out) {
    const float life = std::max(e.lifetime, 0.01f);
    for (const Particle& p : e.particles) {
        const float age = std::clamp(p.age / life, 0.0f, 1.0f);
        const float size = 0.5f * (1 - age) + 0.1f;
        out.push_back(cam.facing(p.position, size, size, rgba(glm::mix(Vec3(1.0f, 0.97f, 0.85f), kSignalYellow, age), 1 - age),
                                 true, QuadShape::Puff));
    }
    if (e.strength > 0) {
        const float pulse = 0.75f + 0.25f * std::sin(static_cast<float>(time) * 9.0f);
        out.push_back(cam.facing(e.origin + Vec3(0, 1.5f, 0), 6 * pulse, 6 * pulse, rgba(kSignalYellow, 0.35f), true, QuadShape::Puff));
    }
}

}  // namespace

float flameHeight(float strength, float radius) {
    return std::max(radius, 0.5f) * (1.2f + 4.0f * std::clamp(strength, 0.0f, 1.0f));
}

std::vector<EffectQuad> makeEffects(const RenderScene& scene, const Vec3& right, const Vec3& up) {
    std::vector<EffectQuad> out;
    const Camera cam{right, up};
    const Vec3 toCamera = glm::normalize(glm::cross(right, up));
    for (const EmitterView& e : scene.emitters) {
        switch (e.look) {
            case EmitterLook::Water:
                addWater(e, toCamera, cam, out);
                break;
            case EmitterLook::Fire:
                addFire(e, scene.time, cam, out);
                addSteam(e, scene.emitters, scene.time, cam, out);
                break;
            case EmitterLook::Sparks:
                addSparks(e, scene.time, cam, out);
                break;
        }
    }
    for (const LampGlow& l : scene.lamps)
        out.push_back(cam.facing(l.position, l.size, l.size, {l.color.r, l.color.g, l.color.b, 0.8f}, true, QuadShape::Puff));
    return out;
}

}  // namespace rr::render
