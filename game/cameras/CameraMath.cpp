/*
 * Stateless helpers that wrap, ease and check angles and limits; wrap360 carries both the
 * shorter-way easing and the signed form.
 */
#include "game/cameras/CameraMath.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace rr {

namespace {
// In [0, 360).
float wrap360(float degrees) {
    // fmod keeps the sign of its input: -10 stays -10 here and becomes 350 below.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    return d;
}
}  // namespace

float ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    // Not std::clamp: limits that cross are refused by validation, but must not be undefined here.
    return std::min(std::max(angle, min), max);
}

float lerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float lerpAngleClamped(float a, float b, float t) {
    // From 350 to 10 the difference of -340 wraps to 20, so the full step ends at 370: the result
    // is not wrapped.
    float delta = wrap360(b - a);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * std::clamp(t, 0.0f, 1.0f);
}

float signedAngle(float degrees) {
    const float d = wrap360(degrees);
    return d > 180.0f ? d - 360.0f : d;
}

std::string checkLimits(const char* minName, float min, const char* maxName, float max) {
    if (min <= max) return {};
    return fmt::format("{} ({}) is above {} ({})", minName, min, maxName, max);
}

}  // namespace rr
