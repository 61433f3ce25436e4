/*
 * Eases heading and height separately, then builds the position from them and aims at the target.
 * The current values are read back from the transform each frame, so no easing state is stored and
 * anything else that moves the camera changes where the easing starts.
 */
#include "game/cameras/SmoothFollowCSharp.h"

#include "game/cameras/CameraMath.h"
#include "platform/engine/Engine.h"

namespace rr {

void SmoothFollowCSharp::reflect(Reflect<SmoothFollowCSharp>& r) {
    r.field("target", &SmoothFollowCSharp::target)
        .field("distance", &SmoothFollowCSharp::distance)
        .field("height", &SmoothFollowCSharp::height)
        .field("heightDamping", &SmoothFollowCSharp::heightDamping)
        .field("rotationDamping", &SmoothFollowCSharp::rotationDamping);
}

void SmoothFollowCSharp::lateUpdate() {
    if (!target) return;
    const float dt = engine().time().deltaTime();
    const Vec3 targetPosition = target->position();
    const float wantedHeading = target->eulerAngles().y;
    const float wantedHeight = targetPosition.y + height;

    // A long frame pushes both factors to 1, so the camera lands exactly where it wants to be.
    const float heading = lerpAngleClamped(transform().eulerAngles().y, wantedHeading, rotationDamping * dt);
    // With damping 2 and a frame of 0.05 s the factor is 0.1, a tenth of the gap.
    const float currentHeight = lerpClamped(transform().position().y, wantedHeight, heightDamping * dt);

    Vec3 position = targetPosition - quatFromEuler(Vec3(0, heading, 0)) * Vec3(0, 0, distance);
    // The offset above is level, so without this the camera would sit at the target's own height.
    position.y = currentHeight;
    transform().setPosition(position);
    transform().lookAt(targetPosition);
}

}  // namespace rr
