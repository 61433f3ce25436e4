/*
 * Turns the input axes into a walk, a turn and an aim pitch on each update. The walk is only
 * handed to the character as a wish through move(), while the turn is written straight to the
 * transform. The pitch builds up in aimPitch_ from frame to frame and is passed to the gun as a
 * direction.
 */
#include "platform/characters/CharacterInput.h"

#include <algorithm>

#include "platform/characters/PlayerShooter.h"
#include "platform/characters/ThirdPersonCharacter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace rr {

void CharacterInput::reflect(Reflect<CharacterInput>& r) {
    r.field("horizontalAxis", &CharacterInput::horizontalAxis)
        .field("verticalAxis", &CharacterInput::verticalAxis)
        .field("lookXAxis", &CharacterInput::lookXAxis)
        .field("lookYAxis", &CharacterInput::lookYAxis)
        .field("lookSpeed", &CharacterInput::lookSpeed)
        .field("maxAimPitch", &CharacterInput::maxAimPitch)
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
        // A view pointing straight up or down has no heading to normalise, so the world's Z stays
        // in force.
        if (glm::length(Vec3(f.x, 0, f.z)) > 1e-4f) forward = glm::normalize(Vec3(f.x, 0, f.z));
        // A quarter turn of forward about the vertical: (0, 0, 1) gives (1, 0, 0).
        right = Vec3(forward.z, 0, -forward.x);
    }
    character->move(right * x + forward * y);
    // move() ignores a dead character by itself, but the turning and aiming below would not.
    if (character->isDead()) return;

    const float step = lookSpeed * engine().time().deltaTime();
    const float turn = std::clamp(input.getAxis(lookXAxis), -1.0f, 1.0f) * step;
    Transform& t = transform();
    if (turn != 0) t.setRotation(glm::angleAxis(glm::radians(turn), Vec3(0, 1, 0)) * t.rotation());
    // maxAimPitch must not be negative, or the clamp's bounds would cross.
    const float pitched = std::clamp(aimPitch_ + std::clamp(input.getAxis(lookYAxis), -1.0f, 1.0f) * step, -maxAimPitch, maxAimPitch);
    // Tests the old pitch as well as the new one, so the frame that returns to 0 still reaches the
    // gun and clears its tilted aim.
    const bool level = pitched == 0 && aimPitch_ == 0;
    aimPitch_ = pitched;
    // A level aim leaves the gun alone, to whatever else aims it.
    if (PlayerShooter* gun = level ? nullptr : gameObject().getComponentInChildren<PlayerShooter>()) {
        // Level, the gun keeps to its muzzle; tilted, it aims along the robot's heading raised.
        const Vec3 ahead = t.forward();
        const Vec3 flat = glm::length(Vec3(ahead.x, 0, ahead.z)) > 1e-4f ? glm::normalize(Vec3(ahead.x, 0, ahead.z)) : Vec3(0, 0, 1);
        const float p = glm::radians(aimPitch_);
        gun->aim(aimPitch_ == 0 ? Vec3(0) : flat * std::cos(p) + Vec3(0, std::sin(p), 0));
    }
}

}  // namespace rr
