#pragma once
// Turns its object in place by drag input ("Mouse X" turns about the up axis, "Mouse Y" tilts),
// within angle limits, relative to the local rotation it had when the scene started.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rr {

enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class SmoothMouseLook : public Component {
public:
    static void reflect(Reflect<SmoothMouseLook>& r);

    void start() override;
    void update() override;
    std::string validate() const override;

    RotationAxes axes = RotationAxes::MouseXAndY;
    // Degrees per unit of axis input, applied as they come: no frame time, no easing.
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;

    float rotationX = 0.0f;
    float rotationY = 0.0f;
    Quat originalRotation = glm::identity<Quat>();

private:
    void turnX();
    void turnY();
};

}  // namespace rr
