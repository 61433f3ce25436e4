#pragma once
// The fire truck's drive: the RigidBody of its object on four wheels (the physics module's
// raycast vehicle), run in the fixed step.
//
// Throttle: the axis `throttleAxis` ("Vertical") plus the gas and brake pedal buttons. All four
// wheels pull with the force that gives `acceleration`, easing off towards `maxSpeed` (and
// `reverseSpeed` backwards); throttle against the way it rolls brakes at `brakeDeceleration`,
// and with no throttle it rolls out at `coastDeceleration` and then stands. Steering, by the
// shared VehicleControllerSettings: the on-screen wheel's axis `wheelAxis` when useSteeringWheel
// is on, else the device tilt `tiltAxis` when useTiltSteering is on, else the axis `steerAxis`
// ("Horizontal") plus the left and right buttons. The front wheels swing at `turnRate` degrees a
// second up to `maxSteerAngle`, narrowing to `topSpeedSteerAngle` at the top speed. The wheels
// stand at `frontWheel` and `rearWheel` (the right-hand one of each axle; the left mirrors it),
// in the object's own frame. A kinematic body (frozen at a destination) is left alone.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/VehicleWheels.h"

namespace rr {

class CarController : public Component {
public:
    static void reflect(Reflect<CarController>& r);

    // On-screen buttons, held down (true) and let go (false).
    void gasPedal(bool down) { gas_ = down; }
    void brakePedal(bool down) { brake_ = down; }
    void steerLeft(bool down) { left_ = down; }
    void steerRight(bool down) { right_ = down; }
    float speed() const;     // metres per second along its heading, backwards below 0
    float steering() const;  // -1 (left) to 1 (right), from the scheme in use
    // The four wheels after the last step (front right, front left, rear right, rear left);
    // none before the first.
    std::vector<WheelState> wheels() const;
    VehicleSetup setup() const;

    float maxSpeed = 20.0f;
    float reverseSpeed = 6.0f;
    float acceleration = 6.0f;
    float brakeDeceleration = 12.0f;
    float coastDeceleration = 1.5f;
    float turnRate = 120.0f;
    float maxSteerAngle = 32.0f;
    float topSpeedSteerAngle = 10.0f;
    Vec3 frontWheel{1.0f, 0.6f, 2.4f};
    Vec3 rearWheel{1.0f, 0.6f, -2.4f};
    float wheelRadius = 0.5f;
    float suspensionRest = 0.3f;
    float suspensionStiffness = 30.0f;
    float tyreGrip = 2.5f;
    float rollInfluence = 0.1f;
    std::string throttleAxis = "Vertical";
    std::string steerAxis = "Horizontal";
    std::string wheelAxis = "SteeringWheel";
    std::string tiltAxis = "Tilt";

    void fixedUpdate() override;

protected:
    void onDisable() override;

private:
    VehicleControls controls(float forwardSpeed, float mass);

    float steerAngle_ = 0;
    bool gas_ = false, brake_ = false, left_ = false, right_ = false;
};

}  // namespace rr
