#pragma once
// Angle and easing helpers shared by the camera components.

#include <string>

namespace rr {

// Wraps an angle once into [-360, 360] (below -360 gains a turn, then above 360 loses one),
// then clamps it to [min, max].
float ClampAngle(float angle, float min, float max);

// Linear interpolation from a to b with the factor clamped to 0..1.
float lerpClamped(float a, float b, float t);

// Like lerpClamped, for angles in degrees: goes the shorter way around the circle.
float lerpAngleClamped(float a, float b, float t);

// An angle in degrees as the signed value in (-180, 180].
float signedAngle(float degrees);

// The error text of a pair of limits whose lower one lies above the upper one; empty if sound.
std::string checkLimits(const char* minName, float min, const char* maxName, float max);

}  // namespace rr
