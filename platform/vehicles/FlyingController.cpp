/*
 * Flies a body by writing its velocity anew each fixed step: eased forward speed along the
 * heading, plus a climb rate limited by the altitude range. Gravity is switched off on enable and
 * again in every driven step. Only the forward speed is carried over between steps; climb and turn
 * follow the input at once.
 */
#include "platform/vehicles/FlyingController.h"

#include <algorithm>

#include "platform/components/RigidBody.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/vehicles/VehicleMotion.h"

namespace rr {

namespace {
// Serves as both the ray's length and the answer for a miss, so a real hit never reads higher than
// a miss.
constexpr float kNothingBelow = 1000.0f;
}

void FlyingController::reflect(Reflect<FlyingController>& r) {
    r.field("maxSpeed", &FlyingController::maxSpeed)
        .field("acceleration", &FlyingController::acceleration)
        .field("climbSpeed", &FlyingController::climbSpeed)
        .field("turnRate", &FlyingController::turnRate)
        .field("minAltitude", &FlyingController::minAltitude)
        .field("maxAltitude", &FlyingController::maxAltitude)
        .field("groundClearance", &FlyingController::groundClearance)
        .field("liftAxis", &FlyingController::liftAxis)
        .field("throttleAxis", &FlyingController::throttleAxis)
        .field("turnAxis", &FlyingController::turnAxis)
        .op("liftUp", &FlyingController::liftUp)
        .op("liftDown", &FlyingController::liftDown);
}

// The ray starts at the object's position and skips the object itself, which would otherwise be
// found first. Without a physics module the result is the same as for a miss.
float FlyingController::heightAboveGround() const {
    const PhysicsModule* physics = engine().module<PhysicsModule>();
    RaycastOptions options;
    options.ignore = &gameObject();
    RaycastHit hit;
    if (!physics || !physics->raycast(transform().position(), {0, -1, 0}, kNothingBelow, hit, options))
        return kNothingBelow;
    return hit.distance;
}

void FlyingController::onEnable() {
    if (RigidBody* body = drivenBody(*this)) body->useGravity = false;
}

void FlyingController::fixedUpdate() {
    RigidBody* body = drivenBody(*this);
    if (!body) {
        // Forgets the eased speed, so flight builds up from rest when the body can be driven
        // again.
        speed_ = 0;
        return;
    }
    body->useGravity = false;
    const Input& input = engine().input();
    const float dt = engine().time().fixedDeltaTime();
    const float throttle = std::clamp(input.getAxis(throttleAxis), -1.0f, 1.0f);
    speed_ = approach(speed_, throttle * maxSpeed, acceleration * dt);
    const float lift = std::clamp(input.getAxis(liftAxis) + (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f), -1.0f, 1.0f);
    // Near a limit the climb slows so that one step lands on it, never beyond.
    const float y = transform().position().y;
    // At y = 59.95 with a ceiling of 60 and a step of 0.02 s, the climb is capped at 0.05 / 0.02 =
    // 2.5. Outside the range the clamp overrides the input and brings the body back in one step.
    // It needs minAltitude <= maxAltitude and a step above zero.
    const float climb = std::clamp(lift * climbSpeed, (minAltitude - y) / dt, (maxAltitude - y) / dt);
    const Vec3 ahead = steerBody(*body, std::clamp(input.getAxis(turnAxis), -1.0f, 1.0f) * turnRate * dt);
    // Replaces the whole velocity, so a push from a collision does not last into the next step.
    body->velocity = ahead * speed_ + Vec3(0, climb, 0);
}

}  // namespace rr
