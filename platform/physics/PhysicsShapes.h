#pragma once
// Bullet shapes built from a collider's description and its object's world scale.

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/Collider.h"

namespace rr::physics {

struct BuiltShape {
    std::unique_ptr<btTriangleMesh> mesh;  // the triangles a mesh shape reads; outlives it
    std::unique_ptr<btCollisionShape> shape;
};

BuiltShape buildShape(const ColliderShape& shape, const Vec3& scale);

}  // namespace rr::physics
