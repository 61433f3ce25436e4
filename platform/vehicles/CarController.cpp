#include "platform/vehicles/CarController.h"

#include <algorithm>
#include <cmath>

#include "platform/components/RigidBody.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/vehicles/VehicleControllerSettings.h"
#include "platform/vehicles/VehicleMotion.h"

namespace rr {

void CarController::reflect(Reflect<CarController>& r) {
    r.field("maxSpeed", &CarController::maxSpeed)
        .field("reverseSpeed", &CarController::reverseSpeed)
        .field("acceleration", &CarController::acceleration)
        .field("brakeDeceleration", &CarController::brakeDeceleration)
        .field("turnRate", &CarController::turnRate)
        .field("throttleAxis", &CarController::throttleAxis)
        .field("steerAxis", &CarController::steerAxis)
        .field("wheelAxis", &CarController::wheelAxis)
        .field("tiltAxis", &CarController::tiltAxis)
        .op("gasPedal", &CarController::gasPedal)
        .op("brakePedal", &CarController::brakePedal)
        .op("steerLeft", &CarController::steerLeft)
        .op("steerRight", &CarController::steerRight);
}

float CarController::steering() const {
    const VehicleControllerSettings& settings = VehicleControllerSettings::shared();
    const Input& input = engine().input();
    float steer;
    if (settings.useSteeringWheel) steer = input.getAxis(wheelAxis);
    else if (settings.useTiltSteering) steer = input.getAxis(tiltAxis);
    else steer = input.getAxis(steerAxis) + (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
    return std::clamp(steer, -1.0f, 1.0f);
}

void CarController::fixedUpdate() {
    RigidBody* body = drivenBody(*this);
    if (!body) {
        speed_ = 0;
        return;
    }
    const float dt = engine().time().fixedDeltaTime();
    const float pedals = (gas_ ? 1.0f : 0.0f) - (brake_ ? 1.0f : 0.0f);
    const float throttle = std::clamp(engine().input().getAxis(throttleAxis) + pedals, -1.0f, 1.0f);
    const float wanted = throttle >= 0 ? throttle * maxSpeed : throttle * reverseSpeed;
    const bool slowing = std::abs(wanted) < std::abs(speed_) || wanted * speed_ < 0;
    speed_ = approach(speed_, wanted, (slowing ? brakeDeceleration : acceleration) * dt);
    // Turning needs rolling: a standing truck does not turn, a slow one turns slowly.
    const float grip = std::clamp(speed_ / std::max(0.5f * maxSpeed, 1e-3f), -1.0f, 1.0f);
    const Vec3 ahead = steerBody(*body, steering() * turnRate * grip * dt);
    body->velocity = ahead * speed_ + Vec3(0, body->velocity.y, 0);
}

}  // namespace rr
