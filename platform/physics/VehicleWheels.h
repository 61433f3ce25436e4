#pragma once
// A body on wheels, as plain data: how its wheels are set up, what drives them at each step, and
// where they stand after it. The wheels are rays from their mounts down to the ground with a
// spring and damper each (Bullet's raycast vehicle); the tyres push the body along and sideways.

#include <vector>

#include "platform/engine/Math.h"

namespace rr {

struct WheelSetup {
    Vec3 mount{0, 0, 0};  // where the suspension meets the body, in the body's own frame
    float radius = 0.5f;
    bool steered = false;
    bool driven = true;

    bool operator==(const WheelSetup&) const = default;
};

struct VehicleSetup {
    std::vector<WheelSetup> wheels;
    float suspensionRest = 0.3f;     // metres from the mount to the wheel's centre, unloaded
    float suspensionTravel = 0.3f;   // metres it may compress
    // Per kilogram of the body, so that the same figures suit a light car and a heavy truck:
    // the spring in newtons per metre, the dampers in newtons per metre a second.
    float stiffness = 30.0f;
    float compressionDamping = 3.0f;
    float reboundDamping = 4.5f;
    float grip = 2.5f;            // the tyres' friction coefficient
    // How much of the tyres' side force rolls the body over (0: none, 1: all of it).
    float rollInfluence = 0.1f;

    bool operator==(const VehicleSetup&) const = default;
};

// What drives the wheels during the next step.
struct VehicleControls {
    float engineForce = 0;   // newtons in all, shared by the driven wheels; backwards below 0
    float brakeForce = 0;    // newtons in all, shared by every wheel; unused while the engine pulls
    float steerDegrees = 0;  // the steered wheels' angle, right above 0
};

// A wheel after the last step, for drawing it.
struct WheelState {
    Vec3 position{0, 0, 0};           // its centre, in the world
    Quat rotation{1, 0, 0, 0};        // the body's, turned by the steering, then rolled about its axle (x)
    float spin = 0;                   // degrees rolled forwards, in [0, 360)
    float steer = 0;                  // degrees, right above 0
    bool grounded = false;
};

}  // namespace rr
