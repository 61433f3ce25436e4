#pragma once
// The fire truck's drive: an arcade car on the RigidBody of its object, run in the fixed step.
//
// Throttle: the axis `throttleAxis` ("Vertical") plus the gas and brake pedal buttons. Steering,
// by the shared VehicleControllerSettings: the on-screen wheel's axis `wheelAxis` when
// useSteeringWheel is on, else the device tilt `tiltAxis` when useTiltSteering is on, else the
// axis `steerAxis` ("Horizontal") plus the left and right buttons. The speed eases towards
// throttle × `maxSpeed` (× `reverseSpeed` backwards) at `acceleration`, or at
// `brakeDeceleration` when slowing or turning round; the truck turns at up to `turnRate` degrees
// a second, in proportion to its speed up to half the top speed. Gravity keeps acting on the
// body. A kinematic body (frozen at a destination) is left alone and its speed drops to 0.

#include <string>

#include "platform/engine/Component.h"

namespace rr {

class CarController : public Component {
public:
    static void reflect(Reflect<CarController>& r);

    // On-screen buttons, held down (true) and let go (false).
    void gasPedal(bool down) { gas_ = down; }
    void brakePedal(bool down) { brake_ = down; }
    void steerLeft(bool down) { left_ = down; }
    void steerRight(bool down) { right_ = down; }
    float speed() const { return speed_; }  // metres per second, backwards below 0
    float steering() const;                 // -1 (left) to 1 (right), from the scheme in use

    float maxSpeed = 20.0f;
    float reverseSpeed = 6.0f;
    float acceleration = 6.0f;
    float brakeDeceleration = 12.0f;
    float turnRate = 60.0f;
    std::string throttleAxis = "Vertical";
    std::string steerAxis = "Horizontal";
    std::string wheelAxis = "SteeringWheel";
    std::string tiltAxis = "Tilt";

    void fixedUpdate() override;

private:
    float speed_ = 0;
    bool gas_ = false, brake_ = false, left_ = false, right_ = false;
};

}  // namespace rr
