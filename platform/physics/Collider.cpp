/*
 * Joins a collider to the physics module while it is enabled and remembers which rigid body it
 * belongs to.
 */
#include "platform/physics/Collider.h"

#include "platform/components/RigidBody.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsModule.h"

namespace rr {

RigidBody* Collider::attachedRigidBody() const {
    const uint64_t now = engine().structureVersion();
    // A null answer is kept too, so a static collider does not climb its parents again until the
    // version moves.
    if (attachedAt_ != now) {
        attachedBody_ = gameObject().getComponentInParent<RigidBody>();
        attachedAt_ = now;
    }
    return attachedBody_;
}

void Collider::onEnable() {
    if (auto* physics = engine().module<PhysicsModule>()) physics->colliderEnabled(*this);
}

void Collider::onDisable() {
    if (auto* physics = engine().module<PhysicsModule>()) physics->colliderDisabled(*this);
}

}  // namespace rr
