#pragma once
// Moves and turns its object at a constant rate every frame: wheels, rotors, signs. Each rate is
// per second, in the object's own axes or the world's; `ignoreTimeScale` keeps it going while
// the game is paused.

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace rr {

class MoveAndRotate : public Component {
public:
    static void reflect(Reflect<MoveAndRotate>& r);

    Vec3 moveUnitsPerSecond{0, 0, 0};
    Space moveSpace = Space::Self;
    Vec3 rotateDegreesPerSecond{0, 0, 0};
    Space rotateSpace = Space::Self;
    bool ignoreTimeScale = false;

    void update() override;
};

}  // namespace rr
