#pragma once
// The on-screen steering wheel of the fire truck's wheel scheme. A finger that takes it turns it
// by the angle it sweeps around the wheel's centre, up to `maxAngle` degrees either way, and the
// wheel publishes the turn as the input axis `axis` ("SteeringWheel"): -1 full left, 1 full
// right. Letting go, or hiding the wheel, springs it back to 0. Written only when it turns, like
// the joystick, so other writers of the axis are not overwritten every frame.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

class SteeringWheel : public Component {
public:
    static void reflect(Reflect<SteeringWheel>& r);

    // Screen points in pixels with y up; z is ignored.
    void pointerDown(const Vec3& point, const Vec3& centre);
    void drag(const Vec3& point);
    void pointerUp();
    float value() const { return value_; }
    bool isHeld() const { return held_; }

    std::string axis = "SteeringWheel";
    float maxAngle = 90.0f;

protected:
    void onDisable() override;

private:
    void publish(float value);

    Vec3 centre_{0, 0, 0};
    float lastAngle_ = 0;  // degrees, of the finger around the centre
    float turned_ = 0;     // degrees, clockwise positive
    float value_ = 0;
    bool held_ = false;
};

}  // namespace rr
