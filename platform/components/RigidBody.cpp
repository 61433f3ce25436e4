#include "platform/components/RigidBody.h"

#include "platform/engine/Reflection.h"

namespace rr {

void RigidBody::reflect(Reflect<RigidBody>& r) {
    r.field("isKinematic", &RigidBody::isKinematic)
        .field("freezeRotation", &RigidBody::freezeRotation)
        .field("useGravity", &RigidBody::useGravity)
        .field("mass", &RigidBody::mass)
        .field("velocity", &RigidBody::velocity);
}

}  // namespace rr
