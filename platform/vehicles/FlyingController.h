#pragma once
// The flying fire truck's controls, on the RigidBody of its object, run in the fixed step: it
// climbs and sinks with the axis `liftAxis` ("Altitude") and the up and down buttons at
// `climbSpeed`, flies forward and back with `throttleAxis` ("Vertical") at up to `maxSpeed`
// (easing at `acceleration`), turns with `turnAxis` ("Horizontal") at `turnRate` degrees a
// second, and keeps its height between `minAltitude` and `maxAltitude` (world y). Its body
// does not fall while the controller runs. A kinematic body is left alone.

#include <string>

#include "platform/engine/Component.h"

namespace rr {

class FlyingController : public Component {
public:
    static void reflect(Reflect<FlyingController>& r);

    void liftUp(bool down) { up_ = down; }
    void liftDown(bool down) { down_ = down; }
    float speed() const { return speed_; }
    // Height above whatever lies below (1000 when nothing does), by a ray down.
    float heightAboveGround() const;
    bool isAirborne() const { return heightAboveGround() > groundClearance; }

    float maxSpeed = 15.0f;
    float acceleration = 6.0f;
    float climbSpeed = 5.0f;
    float turnRate = 90.0f;
    float minAltitude = 0.0f;
    float maxAltitude = 60.0f;
    float groundClearance = 0.5f;
    std::string liftAxis = "Altitude";
    std::string throttleAxis = "Vertical";
    std::string turnAxis = "Horizontal";

    void fixedUpdate() override;

protected:
    // Gravity goes off as soon as it is shown: its first fixed update comes only after start.
    void onEnable() override;

private:
    float speed_ = 0;
    bool up_ = false, down_ = false;
};

}  // namespace rr
