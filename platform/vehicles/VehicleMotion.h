#pragma once
// What the vehicle controllers share: easing a speed and steering a body about the vertical.

#include "platform/engine/Math.h"

namespace rr {

class Component;
class RigidBody;

// The body a controller drives: the one on its object, unless there is none or it is kinematic
// (a vehicle frozen at a destination).
RigidBody* drivenBody(const Component& controller);
// `value` moved towards `target` by at most `step`.
float approach(float value, float target, float step);
// Turns the body about the vertical by `degrees` at the next fixed step, and returns the way it
// will then face, flat on the ground.
Vec3 steerBody(RigidBody& body, float degrees);

}  // namespace rr
