#pragma once
// An on-screen stick. A press takes its point of the screen as the centre; dragging moves the
// handle up to `movementRange` pixels from it and publishes the offset, each axis from -1 to 1,
// as the input axes `horizontalAxis` and `verticalAxis` ("Mouse X" and "Mouse Y" unless the
// scene says otherwise). Letting go, or hiding the stick, publishes 0. The axes are written only
// when the stick moves, so other writers of the same axes (the simulator's `axis`) are not
// overwritten every frame.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

class Joystick : public Component {
public:
    enum class Axes { Both, OnlyHorizontal, OnlyVertical };

    static void reflect(Reflect<Joystick>& r);

    // Screen points in pixels; z is ignored.
    void pointerDown(const Vec3& point);
    void drag(const Vec3& point);
    void pointerUp();
    Vec3 value() const { return value_; }
    bool isHeld() const { return held_; }

    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    float movementRange = 100.0f;
    Axes axesToUse = Axes::Both;
    // The knob, moved by the offset from where it rests; on the screen by its RectTransform.
    Ref<Transform> handle;

protected:
    void onDisable() override;

private:
    void publish(const Vec3& value);
    void moveHandle(const Vec3& offset);

    Vec3 centre_{0, 0, 0};
    Vec3 value_{0, 0, 0};
    Vec3 handleRest_{0, 0, 0};
    Vec3 rectRest_{0, 0, 0};  // the knob's RectTransform offsets at rest
    bool held_ = false;
};

}  // namespace rr
