/*
 * Keeps the enabled particle systems under rising ids and steps them in that order. In a fixed
 * step, each system's particles move through particles::step, which asks FlightRays about their
 * flights and hands back the colliders they ended on. Those become pairs of system and object hit,
 * and a second loop makes the callbacks from the pairs.
 */
#include "platform/particles/ParticleModule.h"

#include <algorithm>

#include "platform/components/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/physics/Collider.h"
#include "platform/engine/ComponentCalls.h"
#include "platform/physics/PhysicsModule.h"

namespace rr {

namespace {

// A system's flights as rays through the physics: the colliders in the box they sweep are
// gathered once a step, each flight then tested among them.
class FlightRays : public particles::FlightTest {
public:
    // Holds references only, so the options and the batch must outlive it.
    FlightRays(const PhysicsModule& physics, const RaycastOptions& options, RayBatch& batch)
        : physics_(physics), options_(options), batch_(batch) {}
    void prepare(const Vec3& lo, const Vec3& hi) override { physics_.gatherRays(lo, hi, options_, batch_); }
    bool test(const Vec3& from, const Vec3& to, RaycastHit& hit) override {
        const Vec3 d = to - from;
        return physics_.raycast(batch_, from, d, glm::length(d), hit);
    }

private:
    const PhysicsModule& physics_;
    const RaycastOptions& options_;
    RayBatch& batch_;
};

}  // namespace

ParticleModule::ParticleModule(Engine& engine) : engine_(engine), rays_(std::make_unique<RayBatch>()) {}
// Defined here because the header only declares RayBatch, and deleting one needs its full type.
ParticleModule::~ParticleModule() = default;

// Enabling twice keeps the first id; a system disabled and enabled again gets a new one and moves
// to the end.
void ParticleModule::systemEnabled(ParticleSystem& system) {
    if (ids_.count(&system)) return;
    ids_[&system] = nextId_;
    systems_[nextId_++] = &system;
}

void ParticleModule::systemDisabled(ParticleSystem& system) {
    auto it = ids_.find(&system);
    if (it == ids_.end()) return;
    systems_.erase(it->second);
    ids_.erase(it);
}

size_t ParticleModule::liveParticles() const {
    size_t n = 0;
    for (const auto& [id, s] : systems_) n += s->particles().size();
    return n;
}

void ParticleModule::fixedStep(float dt) {
    const PhysicsModule* physics = engine_.module<PhysicsModule>();
    const Vec3 gravity = physics ? physics->gravity() : Vec3(0, -9.81f, 0);
    struct Hit {
        Ref<GameObject> system, other;
    };
    std::vector<Hit> hits;
    std::vector<Collider*> ended;
    for (const auto& [id, system] : systems_) {
        RaycastOptions options;
        options.hitTriggers = system->collideWithTriggers;
        options.ignore = &system->gameObject();
        // step() adds to this list, so the last system's colliders must go first.
        ended.clear();
        if (physics) {
            FlightRays rays(*physics, options, *rays_);
            particles::step(*system, dt, gravity, &rays, ended);
        } else {
            particles::step(*system, dt, gravity, nullptr, ended);
        }
        // Duplicates are looked for from here on, within this system's own hits: two systems
        // hitting one object make two pairs.
        const size_t first = hits.size();
        for (Collider* c : ended) {
            // Two colliders of one object make one contact with it.
            GameObject* other = &c->gameObject();
            const bool seen = std::any_of(hits.begin() + first, hits.end(), [&](const Hit& h) { return h.other == other; });
            if (!seen) hits.push_back({&system->gameObject(), other});
        }
    }
    // Callbacks come after every system has moved: they may stop, hide or add systems.
    for (const Hit& h : hits) {
        // Callbacks for an earlier pair may have destroyed either object.
        if (!h.system || !h.other) continue;
        GameObject& system = *h.system.get();
        GameObject& other = *h.other.get();
        callComponents(engine_, system, "onParticleCollision", [&](Component& c) { c.onParticleCollision(other); });
        // Asked again, as the first callback may have destroyed one of the two.
        if (h.system && h.other)
            callComponents(engine_, other, "onParticleCollision", [&](Component& c) { c.onParticleCollision(system); });
    }
}

}  // namespace rr
