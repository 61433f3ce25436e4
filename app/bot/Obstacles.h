#pragma once
// What stands on the ground where the player bot would go, seen from above: each solid's or
// zone's footprint as a rectangle on the ground plane (x, z), with the heights it spans. The bot
// reads them off the colliders of the shown objects; it keeps its distance from them by a
// margin, and asks whether a straight way between two points is clear.

#include <vector>

#include "platform/engine/Math.h"

namespace rr {
class Collider;
class Engine;
class GameObject;
}  // namespace rr

namespace rr::app {

using Vec2 = glm::vec2;

inline Vec2 flat(const Vec3& v) { return {v.x, v.z}; }

struct Footprint {
    Vec2 centre{0};
    Vec2 axis{1, 0};  // the rectangle's own x axis on the ground; its z axis is square to it
    Vec2 half{0};     // half its size along its own x and z
    float bottom = 0, top = 0;
    const GameObject* object = nullptr;

    // Whether `p` lies within `margin` of the rectangle.
    bool near(Vec2 p, float margin) const;
    // Whether the segment from a to b passes within `margin` of it.
    bool crosses(Vec2 a, Vec2 b, float margin) const;
};

// The footprint of a collider where its object stands now.
Footprint footprintOf(const Collider& collider);

class Obstacles {
public:
    void add(const Footprint& f) { all_.push_back(f); }
    void add(const Obstacles& more) { all_.insert(all_.end(), more.all_.begin(), more.all_.end()); }
    bool blocked(Vec2 p, float margin) const;
    bool clear(Vec2 a, Vec2 b, float margin) const;
    const std::vector<Footprint>& all() const { return all_; }

private:
    std::vector<Footprint> all_;
};

// The solids that stand still (colliders of shown objects, not triggers, on no rigid body) and
// reach into the heights from `low` to `high`, leaving out those under `except`.
Obstacles standingSolids(const Engine& engine, float low, float high, const GameObject* except);

}  // namespace rr::app
