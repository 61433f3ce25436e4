/*
 * Exposes a sphere's radius as a reflected field beside the common collider ones, turns it into a
 * shape and rejects negative values.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/engine/Reflection.h"

namespace rr {

void SphereCollider::reflect(Reflect<SphereCollider>& r) {
    reflectCommon(r);
    r.field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const { return ColliderShape::sphere(radius); }

std::string SphereCollider::validate() const { return radius < 0 ? "radius: must be 0 or more" : ""; }

}  // namespace rr
