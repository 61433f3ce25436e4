/*
 * Turns drag input into a momentum and the momentum into a yaw and pitch from which the camera's
 * whole pose is rebuilt each frame. start seeds the angles from the placed rotation; lateUpdate
 * then adds input, turns, places the camera and lets the momentum fade, in that order. Without a
 * target nothing moves and the momentum is left as it was.
 */
#include "game/cameras/OrbitCam.h"

#include "game/cameras/CameraMath.h"
#include "platform/components/RigidBody.h"
#include "platform/engine/Engine.h"

namespace rr {

void OrbitCam::reflect(Reflect<OrbitCam>& r) {
    r.field("target", &OrbitCam::target)
        .field("distance", &OrbitCam::distance)
        .field("xSpeed", &OrbitCam::xSpeed)
        .field("ySpeed", &OrbitCam::ySpeed)
        .field("yMinLimit", &OrbitCam::yMinLimit)
        .field("yMaxLimit", &OrbitCam::yMaxLimit)
        .field("smoothTime", &OrbitCam::smoothTime)
        .field("rotationYAxis", &OrbitCam::rotationYAxis)
        .field("rotationXAxis", &OrbitCam::rotationXAxis)
        .field("velocityX", &OrbitCam::velocityX)
        .field("velocityY", &OrbitCam::velocityY);
}

void OrbitCam::start() {
    const Vec3 angles = transform().eulerAngles();
    rotationYAxis = angles.y;
    // Read signed: a camera placed looking slightly up (pitch -10, read back as 350) must keep
    // its pitch, not be clamped to the upper limit on the first frame.
    rotationXAxis = signedAngle(angles.x);
    if (auto* body = getComponent<RigidBody>()) body->freezeRotation = true;
}

void OrbitCam::lateUpdate() {
    if (!target) return;
    const Input& input = engine().input();
    // With the default speed, an axis value of 1 adds 120 * 0.02 = 2.4 degrees per frame.
    velocityX += xSpeed * input.getAxis("Mouse X") * kDragFactor;
    velocityY += ySpeed * input.getAxis("Mouse Y") * kDragFactor;

    rotationYAxis += velocityX;
    rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);

    const Quat rotation = quatFromEuler(Vec3(rotationXAxis, rotationYAxis, 0));
    transform().setRotation(rotation);
    // Stepping back along the camera's own view direction keeps the target centred without a
    // lookAt.
    transform().setPosition(rotation * Vec3(0, 0, -distance) + target->position());

    // At 60 frames a second the default takes 2/60, about 3%, off the momentum per frame; a larger
    // smoothTime stops it sooner.
    const float decay = engine().time().deltaTime() * smoothTime;
    velocityX = lerpClamped(velocityX, 0, decay);
    velocityY = lerpClamped(velocityY, 0, decay);
}

std::string OrbitCam::validate() const { return checkLimits("yMinLimit", yMinLimit, "yMaxLimit", yMaxLimit); }

}  // namespace rr
