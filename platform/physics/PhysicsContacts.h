#pragma once
// Which colliders touch, step to step, and the enter and exit callbacks that follow from it.
// Internal to platform/physics.
//
// A collider that leaves the world (hidden, disabled, destroyed) ends its pairs at once; the
// colliders it touched hear of it through their exit callbacks at the next flush, which comes
// at the start of the next fixed step or, if the leaver is being destroyed, right then, while
// it still exists. The leaver's own components hear nothing.

#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/physics/PhysicsWorld.h"

namespace rr {
class Engine;
}

namespace rr::physics {

class ContactTracker {
public:
    explicit ContactTracker(Engine& engine) : engine_(engine) {}

    // What touches after a step: exits for pairs that came apart, then enters for new ones.
    void update(const std::vector<Touch>& touches);
    void colliderLeft(const Collider& collider);
    void flush();

    // Whether a collider on `a` (or below it) touches one on `b` (or below it).
    bool touching(const GameObject& a, const GameObject& b) const;
    size_t pairCount() const { return pairs_.size(); }

private:
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
    };
    struct Departure {
        Ref<Collider> survivor, departed;
        bool trigger = false;
    };
    void raiseEnter(const Touch& t);
    void raiseExit(Collider& receiver, Collider& other, bool trigger);

    struct Keyed {
        std::pair<uint64_t, uint64_t> key;  // the colliders' ids, the lower first
        Pair pair;
    };

    Engine& engine_;
    std::vector<Keyed> pairs_;  // in key order, as the world's touches come
    std::vector<Departure> departures_;
};

}  // namespace rr::physics
