/*
 * Each fixed step turns the pedals, axes and steering scheme into an engine force, a brake force
 * and a steering angle, and hands them to the physics module with a freshly built wheel setup.
 * Forces are multiplied by the body's mass, so the tuning fields stay plain accelerations. The
 * steering angle and the held buttons live on between steps, and disabling does not reset them; it
 * only takes the vehicle out of the physics.
 */
#include "platform/vehicles/CarController.h"

#include <algorithm>
#include <cmath>

#include "platform/components/RigidBody.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/vehicles/VehicleControllerSettings.h"
#include "platform/vehicles/VehicleMotion.h"

namespace rr {

namespace {
// Below this a pedal against the way it rolls means "go the other way", not "brake".
constexpr float kStandingSpeed = 0.5f;
// The engine pulls fully up to this share of the top speed, then less and less.
constexpr float kFullPullShare = 0.8f;

// Flips x alone, so a right-hand wheel at (1, 0.6, 2.4) gives its left partner at (-1, 0.6, 2.4).
Vec3 mirrored(const Vec3& v) { return {-v.x, v.y, v.z}; }
}  // namespace

void CarController::reflect(Reflect<CarController>& r) {
    r.field("maxSpeed", &CarController::maxSpeed)
        .field("reverseSpeed", &CarController::reverseSpeed)
        .field("acceleration", &CarController::acceleration)
        .field("brakeDeceleration", &CarController::brakeDeceleration)
        .field("coastDeceleration", &CarController::coastDeceleration)
        .field("turnRate", &CarController::turnRate)
        .field("maxSteerAngle", &CarController::maxSteerAngle)
        .field("topSpeedSteerAngle", &CarController::topSpeedSteerAngle)
        .field("frontWheel", &CarController::frontWheel)
        .field("rearWheel", &CarController::rearWheel)
        .field("wheelRadius", &CarController::wheelRadius)
        .field("suspensionRest", &CarController::suspensionRest)
        .field("suspensionStiffness", &CarController::suspensionStiffness)
        .field("tyreGrip", &CarController::tyreGrip)
        .field("rollInfluence", &CarController::rollInfluence)
        .field("throttleAxis", &CarController::throttleAxis)
        .field("steerAxis", &CarController::steerAxis)
        .field("wheelAxis", &CarController::wheelAxis)
        .field("tiltAxis", &CarController::tiltAxis)
        .op("gasPedal", &CarController::gasPedal)
        .op("brakePedal", &CarController::brakePedal)
        .op("steerLeft", &CarController::steerLeft)
        .op("steerRight", &CarController::steerRight);
}

// Buttons count only in the last scheme; left and right held together cancel out. The clamp
// matters when axis and button add up: 0.6 plus the right button is 1.6, cut to 1.
float CarController::steering() const {
    const VehicleControllerSettings& settings = VehicleControllerSettings::shared();
    const Input& input = engine().input();
    float steer;
    if (settings.useSteeringWheel) steer = input.getAxis(wheelAxis);
    else if (settings.useTiltSteering) steer = input.getAxis(tiltAxis);
    else steer = input.getAxis(steerAxis) + (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
    return std::clamp(steer, -1.0f, 1.0f);
}

// Projects the velocity on the heading, so a sideways slide adds nothing and rolling backwards
// comes out negative. Without a driven body it reads 0.
float CarController::speed() const {
    const RigidBody* body = drivenBody(*this);
    return body ? glm::dot(body->velocity, transform().forward()) : 0.0f;
}

std::vector<WheelState> CarController::wheels() const {
    const RigidBody* body = getComponent<RigidBody>();
    const PhysicsModule* physics = engine().module<PhysicsModule>();
    return body && physics ? physics->vehicleWheels(*body) : std::vector<WheelState>{};
}

// The wheel order here is the one wheels() promises its callers, so keep the two in step. The
// first flag is true for the front pair alone, the second for all four.
VehicleSetup CarController::setup() const {
    VehicleSetup s;
    s.wheels = {{frontWheel, wheelRadius, true, true},
                {mirrored(frontWheel), wheelRadius, true, true},
                {rearWheel, wheelRadius, false, true},
                {mirrored(rearWheel), wheelRadius, false, true}};
    s.suspensionRest = suspensionRest;
    s.stiffness = suspensionStiffness;
    s.grip = tyreGrip;
    s.rollInfluence = rollInfluence;
    return s;
}

// Call this once per fixed step: it moves steerAngle_ on as well as working out the forces, so a
// second call would swing the wheels twice as fast.
VehicleControls CarController::controls(float forwardSpeed, float mass) {
    VehicleControls c;
    const float pedals = (gas_ ? 1.0f : 0.0f) - (brake_ ? 1.0f : 0.0f);
    const float throttle = std::clamp(engine().input().getAxis(throttleAxis) + pedals, -1.0f, 1.0f);
    // The product is negative only when throttle and motion disagree. At 10 m/s with full reverse
    // throttle this brakes with mass * 12; at 0.4 m/s the same throttle falls through to the
    // engine branch, which lets the truck change direction.
    if (throttle * forwardSpeed < 0 && std::abs(forwardSpeed) > kStandingSpeed) {
        c.brakeForce = mass * brakeDeceleration * std::abs(throttle);
    } else if (throttle != 0) {
        const float top = throttle > 0 ? maxSpeed : reverseSpeed;
        const float share = std::abs(forwardSpeed) / std::max(top, 1e-3f);
        // With a top speed of 20, pull is 1 up to 16 m/s, 0.5 at 18 and 0 from 20 on. Above the
        // top speed the engine just stops pulling; it does not brake.
        const float pull = std::clamp((1.0f - share) / (1.0f - kFullPullShare), 0.0f, 1.0f);
        c.engineForce = throttle * mass * acceleration * pull;
    } else {
        c.brakeForce = mass * coastDeceleration;
    }
    // Quick hands at walking pace, a light touch at speed: full lock at the top speed would
    // throw the truck into a slide.
    const float fast = std::clamp(std::abs(forwardSpeed) / std::max(maxSpeed, 1e-3f), 0.0f, 1.0f);
    // Blends linearly with speed: with the default fields, 32 degrees at rest, 21 at 10 m/s and 10
    // from 20 m/s on.
    const float limit = maxSteerAngle + (topSpeedSteerAngle - maxSteerAngle) * fast;
    const float dt = engine().time().fixedDeltaTime();
    steerAngle_ = approach(steerAngle_, steering() * limit, turnRate * dt);
    c.steerDegrees = steerAngle_;
    return c;
}

void CarController::fixedUpdate() {
    const RigidBody* body = getComponent<RigidBody>();
    PhysicsModule* physics = engine().module<PhysicsModule>();
    if (!body || !physics) return;
    // A frozen truck keeps its wheels, to be drawn, but the physics does not drive them.
    const VehicleControls c = body->isKinematic ? VehicleControls{} : controls(speed(), body->mass);
    physics->driveVehicle(*body, setup(), c);
}

void CarController::onDisable() {
    const RigidBody* body = getComponent<RigidBody>();
    PhysicsModule* physics = engine().module<PhysicsModule>();
    if (body && physics) physics->removeVehicle(*body);
}

}  // namespace rr
