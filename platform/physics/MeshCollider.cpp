/*
 * Describes a triangle mesh to reflection and to the physics, and checks its indexes.
 */
#include "platform/physics/MeshCollider.h"

#include <fmt/format.h>

#include "platform/engine/Reflection.h"

namespace rr {

void MeshCollider::reflect(Reflect<MeshCollider>& r) {
    reflectCommon(r);
    r.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);
}

// The shape points into this component's own vectors, so it must not outlive them.
ColliderShape MeshCollider::shape() const { return ColliderShape::mesh(vertices, triangles); }

std::string MeshCollider::validate() const {
    if (isTrigger) return "isTrigger: a mesh collider cannot be a trigger; use a box, sphere or capsule";
    // Zero passes the remainder test, so an empty list is checked apart; 7 indexes fail because 7
    // % 3 is 1.
    if (triangles.empty() || triangles.size() % 3 != 0)
        return fmt::format("triangles: needs three indexes a triangle, got {}", triangles.size());
    for (int i : triangles)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size())
            return fmt::format("triangles: index {} is outside the {} vertices", i, vertices.size());
    return {};
}

}  // namespace rr
