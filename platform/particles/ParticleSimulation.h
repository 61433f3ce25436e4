#pragma once
// One system's particles through one step: ageing, flight, collisions, then emission.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/Collision.h"

namespace rr {
class ParticleSystem;
}

namespace rr::particles {

// What the particles' flights are tested against. Told once a step the box that all of the
// system's flights lie in, so it can gather what is there, then asked about each flight.
class FlightTest {
public:
    virtual ~FlightTest() = default;
    virtual void prepare(const Vec3& lo, const Vec3& hi) = 0;
    // The nearest collider on the segment `from`-`to` that a particle can hit.
    virtual bool test(const Vec3& from, const Vec3& to, RaycastHit& hit) = 0;
};

// Steps `system` by `dt`, its flights tested by `test` (none without one); the colliders its
// particles ended on are added to `hits`, once each.
void step(ParticleSystem& system, float dt, const Vec3& gravity, FlightTest* test, std::vector<Collider*>& hits);
void emit(ParticleSystem& system, int count);
uint64_t seedFor(int seed, const std::string& path);

}  // namespace rr::particles
