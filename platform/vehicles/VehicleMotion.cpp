/*
 * Helpers for a vehicle's motion: find the body to drive, ease a speed, turn the body.
 */
#include "platform/vehicles/VehicleMotion.h"

#include <algorithm>

#include "platform/components/RigidBody.h"
#include "platform/engine/GameObject.h"

namespace rr {

RigidBody* drivenBody(const Component& controller) {
    RigidBody* body = controller.getComponent<RigidBody>();
    return body && !body->isKinematic ? body : nullptr;
}

float approach(float value, float target, float step) { return value + std::clamp(target - value, -step, step); }

Vec3 steerBody(RigidBody& body, float degrees) {
    const Quat turned = glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)) * body.transform().rotation();
    if (degrees != 0) body.moveRotation(turned);
    // The heading comes from the turned rotation, which the body itself has not taken yet.
    const Vec3 ahead = turned * Vec3(0, 0, 1);
    const Vec3 flat(ahead.x, 0, ahead.z);
    // Facing straight up or down leaves no flat direction to normalise.
    return glm::length(flat) > 1e-4f ? glm::normalize(flat) : Vec3(0, 0, 1);
}

}  // namespace rr
