/*
 * Circles a target by adding to an angle each frame and rebuilding the pose from it. onEnable
 * resets the angle, so each showing starts from the same side, and both it and lateUpdate go
 * through place.
 */
#include "game/cameras/ShowcaseCam.h"

#include "platform/engine/Engine.h"

namespace rr {

void ShowcaseCam::reflect(Reflect<ShowcaseCam>& r) {
    r.field("target", &ShowcaseCam::target)
        .field("distance", &ShowcaseCam::distance)
        .field("height", &ShowcaseCam::height)
        .field("lookHeight", &ShowcaseCam::lookHeight)
        .field("startAngle", &ShowcaseCam::startAngle)
        .field("speed", &ShowcaseCam::speed)
        .field("angle", &ShowcaseCam::angle);
}

std::string ShowcaseCam::validate() const { return distance > 0 ? "" : "distance: must be above 0"; }

const Transform* ShowcaseCam::centre() const { return target ? &*target : transform().parent(); }

void ShowcaseCam::onEnable() {
    angle = startAngle;
    // Placed at once, so its first picture already frames the target.
    place();
}

void ShowcaseCam::lateUpdate() {
    angle += speed * engine().time().deltaTime();
    place();
}

void ShowcaseCam::place() {
    const Transform* t = centre();
    if (!t) return;
    // Measured from the target's heading, so a turning target carries the camera round: heading 90
    // with angle 150 gives 240.
    const float heading = t->eulerAngles().y + angle;
    const Vec3 around = quatFromEuler(Vec3(0, heading, 0)) * Vec3(0, 0, distance);
    transform().setPosition(t->position() + around + Vec3(0, height, 0));
    // Aimed last, since the direction depends on the position just set.
    transform().lookAt(t->position() + Vec3(0, lookHeight, 0));
}

}  // namespace rr
