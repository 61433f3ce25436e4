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
    transform().translate(moveUnitsPerSecond * dt, moveSpace);
    transform().rotate(rotateDegreesPerSecond * dt, rotateSpace);
}

}  // namespace rr
