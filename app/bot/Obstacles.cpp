/*
 * Flattens colliders into rectangles on the ground plane and tests points and straight segments
 * against them. standingSolids picks the objects and has footprintOf measure each collider; the
 * resulting Obstacles list then puts its questions to every Footprint in turn. Footprints are
 * copies of where things stood at that moment, so a list has to be gathered again once objects
 * move.
 */
#include "app/bot/Obstacles.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace rr::app {

namespace {

// An object counts as under itself. A null root matches nothing, so a null `except` leaves no
// object out.
bool under(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

// The margin widens both half sizes, so the grown shape keeps square corners: diagonally off a
// corner, a point up to about 1.41 margins away still counts.
bool Footprint::near(Vec2 p, float margin) const {
    const Vec2 d = p - centre;
    const Vec2 side(-axis.y, axis.x);
    return std::fabs(glm::dot(d, axis)) <= half.x + margin && std::fabs(glm::dot(d, side)) <= half.y + margin;
}

bool Footprint::crosses(Vec2 a, Vec2 b, float margin) const {
    // The segment in the rectangle's own frame, clipped against its two slabs.
    const Vec2 side(-axis.y, axis.x);
    const Vec2 from(glm::dot(a - centre, axis), glm::dot(a - centre, side));
    const Vec2 to(glm::dot(b - centre, axis), glm::dot(b - centre, side));
    const Vec2 d = to - from;
    const Vec2 extent = half + Vec2(margin);
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 2; ++i) {
        // Parallel to this pair of sides: dividing by d would blow up, so the segment is either
        // outside for its whole length or not limited by them.
        if (std::fabs(d[i]) < 1e-6f) {
            if (std::fabs(from[i]) > extent[i]) return false;
            continue;
        }
        // Fractions of the segment where it enters and leaves the slab: from -6 to 6 against an
        // extent of 3 gives 0.25 and 0.75.
        float ta = (-extent[i] - from[i]) / d[i], tb = (extent[i] - from[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

Footprint footprintOf(const Collider& collider) {
    const Transform& t = collider.transform();
    const ColliderShape s = collider.shape();
    Vec3 half = s.size * 0.5f;
    if (s.kind == ColliderShape::Kind::Sphere) half = Vec3(s.radius);
    if (s.kind == ColliderShape::Kind::Capsule) {
        half = Vec3(s.radius);
        half[s.direction] = s.height * 0.5f;
    }
    Footprint f;
    f.object = &collider.gameObject();
    const Vec3 centre = t.transformPoint(collider.center);
    f.centre = flat(centre);
    // The box's corners as the object stands: their spread along its own ground axes.
    const Vec3 ax = t.transformDirection(Vec3(1, 0, 0));
    Vec2 axis = flat(ax);
    // An x axis pointing straight up has no direction on the ground, so the world's x stands in.
    axis = glm::length(axis) > 1e-4f ? glm::normalize(axis) : Vec2(1, 0);
    f.axis = axis;
    const Vec2 side(-axis.y, axis.x);
    float hx = 0, hz = 0, low = centre.y, high = centre.y;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        const Vec3 w = t.transformPoint(collider.center + corner);
        // A tilted box gets a rectangle wide enough for all its corners.
        hx = std::max(hx, std::fabs(glm::dot(flat(w) - f.centre, axis)));
        hz = std::max(hz, std::fabs(glm::dot(flat(w) - f.centre, side)));
        low = std::min(low, w.y);
        high = std::max(high, w.y);
    }
    f.half = {hx, hz};
    f.bottom = low;
    f.top = high;
    return f;
}

bool Obstacles::blocked(Vec2 p, float margin) const {
    return std::any_of(all_.begin(), all_.end(), [&](const Footprint& f) { return f.near(p, margin); });
}

bool Obstacles::clear(Vec2 a, Vec2 b, float margin) const {
    return std::none_of(all_.begin(), all_.end(), [&](const Footprint& f) { return f.crosses(a, b, margin); });
}

Obstacles standingSolids(const Engine& engine, float low, float high, const GameObject* except) {
    Obstacles out;
    for (const auto& o : engine.objects()) {
        if (o->isDestroyed() || !o->activeInHierarchy() || under(o.get(), except)) continue;
        for (const Collider* c : o->getComponents<Collider>()) {
            if (!c->enabled() || c->isTrigger || c->shape().kind == ColliderShape::Kind::Mesh) continue;
            if (c->attachedRigidBody()) continue;
            const Footprint f = footprintOf(*c);
            // Both bounds are strict: with a band of 0.3 to 3, a kerb topping out at 0.3 is left
            // out.
            if (f.top > low && f.bottom < high) out.add(f);
        }
    }
    return out;
}

}  // namespace rr::app
