#pragma once
// One system's particles through one step: ageing, flight, collisions, then emission.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/Collision.h"

namespace rr {
class ParticleSystem;
}

namespace rr::particles {

// The nearest collider on the segment `from`-`to` that a particle can hit.
using SegmentTest = std::function<bool(const Vec3& from, const Vec3& to, RaycastHit& hit)>;

// Steps `system` by `dt`; the colliders its particles ended on are added to `hits`, once each.
void step(ParticleSystem& system, float dt, const Vec3& gravity, const SegmentTest& test, std::vector<Collider*>& hits);
void emit(ParticleSystem& system, int count);
uint64_t seedFor(int seed, const std::string& path);

}  // namespace rr::particles
