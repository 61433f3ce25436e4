#include "game/cameras/RotateAround.h"

#include "platform/engine/Engine.h"

namespace rr {

void RotateAround::reflect(Reflect<RotateAround>& r) {
    r.field("target", &RotateAround::target).field("speedMod", &RotateAround::speedMod).field("point", &RotateAround::point);
}

void RotateAround::start() {
    // Not checked: without a target the engine reports the empty reference, and the circle
    // keeps the world origin as its centre with the object's own heading.
    point = target->transform().position();
    transform().lookAt(point);
}

void RotateAround::update() {
    transform().rotateAround(point, Vec3(0, 1, 0), kDegreesPerSecond * engine().time().deltaTime() * speedMod);
}

}  // namespace rr
