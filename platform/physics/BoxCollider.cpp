/*
 * Exposes the box's size to reflection, makes its shape from it, and reports a negative extent; an
 * extent of 0 passes.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/engine/Reflection.h"

namespace rr {

void BoxCollider::reflect(Reflect<BoxCollider>& r) {
    reflectCommon(r);
    r.field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const { return ColliderShape::box(size); }

std::string BoxCollider::validate() const {
    if (size.x < 0 || size.y < 0 || size.z < 0) return "size: every extent must be 0 or more";
    return {};
}

}  // namespace rr
