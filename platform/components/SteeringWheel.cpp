#include "platform/components/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace rr {

namespace {
// A finger this close to the centre has no clear angle: it holds the wheel without turning it.
constexpr float kDeadRadius = 4.0f;

float angleOf(const Vec3& offset) { return glm::degrees(std::atan2(offset.y, offset.x)); }
}  // namespace

void SteeringWheel::reflect(Reflect<SteeringWheel>& r) {
    r.field("axis", &SteeringWheel::axis).field("maxAngle", &SteeringWheel::maxAngle).op("pointerUp", &SteeringWheel::pointerUp);
}

void SteeringWheel::pointerDown(const Vec3& point, const Vec3& centre) {
    held_ = true;
    centre_ = Vec3(centre.x, centre.y, 0);
    lastAngle_ = angleOf(Vec3(point.x, point.y, 0) - centre_);
}

void SteeringWheel::drag(const Vec3& point) {
    if (!held_) return;
    const Vec3 offset = Vec3(point.x, point.y, 0) - centre_;
    if (glm::length(offset) < kDeadRadius) return;
    const float angle = angleOf(offset);
    // The sweep since the last move, the short way round, so a turn past the left edge of the
    // wheel does not jump a whole circle; screen angles grow anticlockwise, the wheel's clockwise.
    float sweep = lastAngle_ - angle;
    while (sweep > 180) sweep -= 360;
    while (sweep < -180) sweep += 360;
    lastAngle_ = angle;
    const float range = std::max(maxAngle, 1.0f);
    turned_ = std::clamp(turned_ + sweep, -range, range);
    publish(turned_ / range);
}

void SteeringWheel::pointerUp() {
    if (!held_) return;
    held_ = false;
    turned_ = 0;
    publish(0);
}

void SteeringWheel::onDisable() { pointerUp(); }

void SteeringWheel::publish(float value) {
    value_ = value;
    engine().input().setAxis(axis, value);
}

}  // namespace rr
