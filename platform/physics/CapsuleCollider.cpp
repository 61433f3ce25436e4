/*
 * Exposes radius, height and axis to reflection beside the common collider fields, and makes the
 * capsule's shape from them.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/engine/Reflection.h"

namespace rr {

void CapsuleCollider::reflect(Reflect<CapsuleCollider>& r) {
    reflectCommon(r);
    r.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::shape() const { return ColliderShape::capsule(radius, height, direction); }

// An empty string means valid. The axis is checked first, so its message hides a negative radius.
std::string CapsuleCollider::validate() const {
    if (direction < 0 || direction > 2) return "direction: 0 (x), 1 (y) or 2 (z)";
    if (radius < 0 || height < 0) return "radius: radius and height must be 0 or more";
    return {};
}

}  // namespace rr
