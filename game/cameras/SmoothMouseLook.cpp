/*
 * Adds drag input to two accumulated angles and rebuilds the local rotation from them each frame,
 * always starting from the rotation saved in start. Because nothing is accumulated in the
 * transform itself, rounding errors do not build up there and other changes to the local rotation
 * are overwritten. The axes setting picks which angles are advanced and applied.
 */
#include "game/cameras/SmoothMouseLook.h"

#include <fmt/format.h>

#include "game/cameras/CameraMath.h"
#include "platform/components/RigidBody.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {
Quat turn(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }
}  // namespace

void SmoothMouseLook::reflect(Reflect<SmoothMouseLook>& r) {
    r.field("axes", &SmoothMouseLook::axes)
        .field("sensitivityX", &SmoothMouseLook::sensitivityX)
        .field("sensitivityY", &SmoothMouseLook::sensitivityY)
        .field("minimumX", &SmoothMouseLook::minimumX)
        .field("maximumX", &SmoothMouseLook::maximumX)
        .field("minimumY", &SmoothMouseLook::minimumY)
        .field("maximumY", &SmoothMouseLook::maximumY)
        .field("rotationX", &SmoothMouseLook::rotationX)
        .field("rotationY", &SmoothMouseLook::rotationY);
}

void SmoothMouseLook::start() {
    // Keeps physics from turning the body against the rotation written in update.
    if (auto* body = getComponent<RigidBody>()) body->freezeRotation = true;
    originalRotation = transform().localRotation();
}

void SmoothMouseLook::turnX() {
    // With limits of -360 and 360 the turn is endless: 355 plus 10 gives 365, which wraps to 5.
    // Narrower limits stop it instead.
    rotationX = ClampAngle(rotationX + engine().input().getAxis("Mouse X") * sensitivityX, minimumX, maximumX);
}

void SmoothMouseLook::turnY() {
    rotationY = ClampAngle(rotationY + engine().input().getAxis("Mouse Y") * sensitivityY, minimumY, maximumY);
}

void SmoothMouseLook::update() {
    const Vec3 up(0, 1, 0), right(1, 0, 0);
    switch (axes) {
        case RotationAxes::MouseXAndY:
            turnX();
            turnY();
            // The order matters: the tilt is about the right axis as already turned by the yaw, so
            // looking up and down brings in no roll.
            transform().setLocalRotation(originalRotation * turn(rotationX, up) * turn(rotationY, -right));
            break;
        case RotationAxes::MouseX:
            turnX();
            transform().setLocalRotation(originalRotation * turn(rotationX, up));
            break;
        case RotationAxes::MouseY:
            turnY();
            // A negative angle about right equals a positive one about -right, so the tilt has the
            // same sense as in the combined case.
            transform().setLocalRotation(originalRotation * turn(-rotationY, right));
            break;
    }
}

std::string SmoothMouseLook::validate() const {
    const int a = static_cast<int>(axes);
    // The enum can hold any int; a value outside these three would match no case in update and
    // leave the object unturned.
    if (a < 0 || a > 2) return fmt::format("axes must be 0 (MouseXAndY), 1 (MouseX) or 2 (MouseY), not {}", a);
    std::string error = checkLimits("minimumX", minimumX, "maximumX", maximumX);
    return error.empty() ? checkLimits("minimumY", minimumY, "maximumY", maximumY) : error;
}

}  // namespace rr
