#pragma once
// The player's stick for a ThirdPersonCharacter on the same object: the axes `horizontalAxis`
// and `verticalAxis` ("Horizontal", "Vertical") walk it, relative to the view of `view` (the
// robot's camera) when set, else along the world's X and Z.

#include <string>

#include "platform/engine/Component.h"

namespace rr {

class CharacterInput : public Component {
public:
    static void reflect(Reflect<CharacterInput>& r);

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    Ref<Transform> view;

    void update() override;
};

}  // namespace rr
