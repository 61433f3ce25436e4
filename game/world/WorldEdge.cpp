/*
 * Holds listed objects inside a rectangle on the ground: after the frame's updates, each shown one
 * is clamped in x and z and written back only if that moved it.
 */
#include "game/world/WorldEdge.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"

namespace rr {

void WorldEdge::reflect(Reflect<WorldEdge>& r) {
    r.field("min", &WorldEdge::min).field("max", &WorldEdge::max).field("keep", &WorldEdge::keep);
}

void WorldEdge::lateUpdate() {
    for (const Ref<GameObject>& object : keep) {
        if (!object || !object->activeInHierarchy()) continue;
        Transform& t = object->transform();
        const Vec3 at = t.position();
        const Vec3 held = inside(at, min, max);
        if (held != at) t.setPosition(held);
    }
}

std::string WorldEdge::validate() const {
    // std::clamp needs its lower limit not to exceed the upper one, which this check covers.
    if (min.x >= max.x || min.z >= max.z) return "min must lie below max in x and in z";
    return {};
}

Vec3 WorldEdge::inside(const Vec3& at, const Vec3& min, const Vec3& max) {
    return {std::clamp(at.x, min.x, max.x), at.y, std::clamp(at.z, min.z, max.z)};
}

}  // namespace rr
