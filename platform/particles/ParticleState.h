#pragma once
// The live particles of one system and what the simulation keeps between steps.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace rr {

struct Particle {
    Vec3 position{0, 0, 0};  // world space
    Vec3 velocity{0, 0, 0};
    float age = 0;
};

struct ParticleState {
    std::vector<Particle> particles;
    double emitCarry = 0;  // the part of a particle owed by the emission rate
    uint64_t random = 0;   // the system's own random sequence, seeded at its first particle
    bool seeded = false;
    long emitted = 0;      // since the scene started
    long collisions = 0;   // particles that ended on a collider
    // Where the last particles ended on a collider, and when by the system's own clock (the
    // seconds it has been stepped): the drawing's splashes. Nothing in play reads them.
    struct Landing {
        Vec3 position{0, 0, 0};
        double at = -1;
    };
    static constexpr size_t kLandings = 16;
    std::array<Landing, kLandings> landings{};  // the one of collision n is at n % kLandings
    double clock = 0;
};

}  // namespace rr
