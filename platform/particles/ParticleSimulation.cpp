#include "platform/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/components/ParticleSystem.h"
#include "platform/engine/GameObject.h"

namespace rr::particles {

namespace {

// Bullet's shapes wear a 4 cm margin, and a ray that starts inside it misses the shape; each
// flight is tested from this far behind the particle.
constexpr float kSkin = 0.05f;

uint64_t next(uint64_t& s) {
    // splitmix64: small, fast and the same on every machine.
    uint64_t z = (s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

float unit(uint64_t& s) { return static_cast<float>(next(s) >> 40) / static_cast<float>(1ull << 24); }

Particle spawn(ParticleSystem& ps, uint64_t& random) {
    // A point on the emitting disc, uniform over its area, and a direction that leans out from
    // the axis as far as the point lies from the centre (straight up the axis for a point cone).
    const float around = unit(random) * glm::two_pi<float>();
    const float r = std::sqrt(unit(random));
    const Vec3 radial(std::cos(around), std::sin(around), 0);
    const float lean = glm::radians(ps.coneAngle) * (ps.coneRadius > 0 ? r : std::sqrt(unit(random)));
    const Vec3 local = radial * std::sin(lean) + Vec3(0, 0, std::cos(lean));
    const Transform& t = ps.transform();
    Particle p;
    p.position = t.transformPoint(radial * (r * ps.coneRadius));
    p.velocity = t.transformDirection(local) * ps.startSpeed;
    return p;
}

// A particle's flight through a step, from behind it, so a particle that stopped right on a
// face still meets it.
struct Flight {
    Vec3 from, to;
};
Flight flightOf(const Particle& p, float dt) {
    return {p.position - glm::normalize(p.velocity) * kSkin, p.position + p.velocity * dt};
}

}  // namespace

uint64_t seedFor(int seed, const std::string& path) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the path
    for (unsigned char c : path) h = (h ^ c) * 1099511628211ull;
    return h ^ (static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 32);
}

void emit(ParticleSystem& ps, int count) {
    ParticleState& s = ps.simulationState();
    if (!s.seeded) {
        s.random = seedFor(ps.seed, ps.gameObject().path());
        s.seeded = true;
    }
    const int room = std::max(0, ps.maxParticles - static_cast<int>(s.particles.size()));
    for (int i = 0; i < std::min(count, room); ++i) {
        s.particles.push_back(spawn(ps, s.random));
        ++s.emitted;
    }
}

void step(ParticleSystem& ps, float dt, const Vec3& gravity, FlightTest* test, std::vector<Collider*>& hits) {
    ParticleState& s = ps.simulationState();
    const Vec3 fall = gravity * ps.gravityModifier * dt;
    s.clock += dt;
    // Ages add up float steps; a particle due at 1.5 s must not linger a step for rounding.
    const auto due = [&ps](const Particle& p) { return p.age >= ps.lifetime - 1e-5f; };
    const auto tested = [&ps, test](const Particle& p) { return test && ps.collision && glm::length(p.velocity) > 0; };
    // Each particle ages and falls first; then the flights of those still alive give the box the
    // test gathers its colliders in, before any flight is tested.
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool anyTested = false;
    for (Particle& p : s.particles) {
        p.age += dt;
        if (due(p)) continue;
        p.velocity += fall;
        if (!tested(p)) continue;
        const Flight f = flightOf(p, dt);
        lo = glm::min(lo, glm::min(f.from, f.to));
        hi = glm::max(hi, glm::max(f.from, f.to));
        anyTested = true;
    }
    if (anyTested) {
        // A ray's end is worked out again from its direction and length: a little room for that.
        constexpr float kRoom = 0.05f;
        test->prepare(lo - Vec3(kRoom), hi + Vec3(kRoom));
    }
    for (size_t i = 0; i < s.particles.size();) {
        Particle& p = s.particles[i];
        bool ends = due(p);
        if (!ends) {
            const Flight f = flightOf(p, dt);
            RaycastHit hit;
            if (tested(p) && test->test(f.from, f.to, hit)) {
                ends = true;
                s.landings[static_cast<size_t>(s.collisions) % ParticleState::kLandings] = {hit.point, s.clock};
                ++s.collisions;
                if (std::find(hits.begin(), hits.end(), hit.collider) == hits.end()) hits.push_back(hit.collider);
            }
            p.position = f.to;
        }
        if (!ends) {
            ++i;
            continue;
        }
        // Order does not matter to anyone, so the last one fills the gap.
        p = s.particles.back();
        s.particles.pop_back();
    }
    if (!ps.isPlaying()) return;
    s.emitCarry += std::max(0.0f, ps.rateOverTime) * dt;
    // A rate that adds up to a whole particle on paper must give it, float steps or not.
    const double whole = std::floor(s.emitCarry + 1e-4);
    s.emitCarry = std::max(0.0, s.emitCarry - whole);
    emit(ps, static_cast<int>(whole));
}

}  // namespace rr::particles
