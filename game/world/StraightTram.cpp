/*
 * Overwrites the whole local rotation each frame, so no turn can build up.
 */
#include "game/world/StraightTram.h"

#include "platform/engine/Engine.h"

namespace rr {

void StraightTram::reflect(Reflect<StraightTram>&) {}

void StraightTram::update() { transform().setLocalEulerAngles(Vec3(0, 90, 0)); }

}  // namespace rr
