#include "platform/characters/CharacterInput.h"

#include "platform/characters/ThirdPersonCharacter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace rr {

void CharacterInput::reflect(Reflect<CharacterInput>& r) {
    r.field("horizontalAxis", &CharacterInput::horizontalAxis)
        .field("verticalAxis", &CharacterInput::verticalAxis)
        .field("view", &CharacterInput::view);
}

void CharacterInput::update() {
    ThirdPersonCharacter* character = getComponent<ThirdPersonCharacter>();
    if (!character) return;
    const Input& input = engine().input();
    const float x = input.getAxis(horizontalAxis);
    const float y = input.getAxis(verticalAxis);
    Vec3 right(1, 0, 0), forward(0, 0, 1);
    if (view) {
        // The view's heading only: looking down at the robot must not slow it.
        const Vec3 f = view->forward();
        if (glm::length(Vec3(f.x, 0, f.z)) > 1e-4f) forward = glm::normalize(Vec3(f.x, 0, f.z));
        right = Vec3(forward.z, 0, -forward.x);
    }
    character->move(right * x + forward * y);
}

}  // namespace rr
