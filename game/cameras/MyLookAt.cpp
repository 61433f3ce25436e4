#include "game/cameras/MyLookAt.h"

#include "platform/engine/Engine.h"

namespace rr {

void MyLookAt::reflect(Reflect<MyLookAt>& r) { r.field("target", &MyLookAt::target); }

void MyLookAt::update() {
    // The arrows wait unset until the first destination claims them.
    if (target) transform().lookAt(*target);
}

}  // namespace rr
