/*
 * Levels a vehicle each frame by writing back only the y part of its local Euler angles.
 */
#include "game/world/StraightTraffic.h"

#include "platform/engine/Engine.h"

namespace rr {

void StraightTraffic::reflect(Reflect<StraightTraffic>&) {}

void StraightTraffic::update() {
    const Vec3 euler = transform().localEulerAngles();
    transform().setLocalEulerAngles(Vec3(0, euler.y, 0));
}

}  // namespace rr
