/*
 * Collects what the game asks of a body between physics steps and hands it over once per step.
 * Forces and move targets wait in private fields until takePending, while impulses change the
 * public velocity directly. Enabling and disabling tell the physics module which bodies take part.
 */
#include "platform/components/RigidBody.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/physics/PhysicsModule.h"

namespace rr {

void RigidBody::reflect(Reflect<RigidBody>& r) {
    r.field("isKinematic", &RigidBody::isKinematic)
        .field("freezeRotation", &RigidBody::freezeRotation)
        .field("useGravity", &RigidBody::useGravity)
        .field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("velocity", &RigidBody::velocity)
        .field("angularVelocity", &RigidBody::angularVelocity);
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
    // A mass of zero or less counts as 1, so the division below stays finite. With mass 2, an
    // impulse of 6 adds 3 to the velocity, and an acceleration of 6 adds a force of 12.
    const float m = mass > 0 ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: force_ += force * m; break;
        case ForceMode::Impulse: velocity += force / m; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

// A pending move or rotation target is kept.
void RigidBody::stop() {
    velocity = Vec3(0);
    angularVelocity = Vec3(0);
    force_ = Vec3(0);
}

RigidBody::Pending RigidBody::takePending() {
    // Copied before clearing, so each request is handed out once.
    Pending p{force_, targetPosition_, targetRotation_};
    force_ = Vec3(0);
    targetPosition_.reset();
    targetRotation_.reset();
    return p;
}

void RigidBody::onEnable() {
    if (auto* physics = engine().module<PhysicsModule>()) physics->bodyEnabled(*this);
}

void RigidBody::onDisable() {
    if (auto* physics = engine().module<PhysicsModule>()) physics->bodyDisabled(*this);
}

}  // namespace rr
