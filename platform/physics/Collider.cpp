#include "platform/physics/Collider.h"

#include "platform/components/RigidBody.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsModule.h"

namespace rr {

ColliderShape ColliderShape::box(const Vec3& size) { return {.kind = Kind::Box, .size = size}; }
ColliderShape ColliderShape::sphere(float radius) { return {.kind = Kind::Sphere, .radius = radius}; }
ColliderShape ColliderShape::capsule(float radius, float height, int direction) {
    return {.kind = Kind::Capsule, .radius = radius, .height = height, .direction = direction};
}
ColliderShape ColliderShape::mesh(const std::vector<Vec3>& vertices, const std::vector<int>& triangles) {
    return {.kind = Kind::Mesh, .vertices = &vertices, .triangles = &triangles};
}

RigidBody* Collider::attachedRigidBody() const { return gameObject().getComponentInParent<RigidBody>(); }

void Collider::onEnable() {
    if (auto* physics = engine().module<PhysicsModule>()) physics->colliderEnabled(*this);
}

void Collider::onDisable() {
    if (auto* physics = engine().module<PhysicsModule>()) physics->colliderDisabled(*this);
}

}  // namespace rr
