#include "platform/components/MoveAndRotate.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace rr {

void MoveAndRotate::reflect(Reflect<MoveAndRotate>& r) {
    r.field("moveUnitsPerSecond", &MoveAndRotate::moveUnitsPerSecond)
        .field("moveSpace", &MoveAndRotate::moveSpace)
        .field("rotateDegreesPerSecond", &MoveAndRotate::rotateDegreesPerSecond)
        .field("rotateSpace", &MoveAndRotate::rotateSpace)
        .field("ignoreTimeScale", &MoveAndRotate::ignoreTimeScale);
}

void MoveAndRotate::update() {
    const Time& time = engine().time();
    const float dt = ignoreTimeScale ? time.unscaledDeltaTime() : time.deltaTime();
    // A component that only turns (a wheel, a rotor) does not move its object by nothing: that
    // would carry its position out into the world and back each frame, and round it a little.
    constexpr Vec3 still{0.0f};
    if (moveUnitsPerSecond != still) transform().translate(moveUnitsPerSecond * dt, moveSpace);
    if (rotateDegreesPerSecond != still) transform().rotate(rotateDegreesPerSecond * dt, rotateSpace);
}

}  // namespace rr
