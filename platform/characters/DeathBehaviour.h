#pragma once
// What a character does when it dies, beyond stopping: found on the character's own object and
// run once, when its health reaches 0. AIDeath and PlayerDeath are the two the game builds on: a
// game class derives from one, overrides die(), calls the base first (the controller's own
// death steps) and then adds its report.

#include "platform/engine/Component.h"

namespace rr {

class ThirdPersonCharacter;

class DeathBehaviour : public Component {
public:
    virtual void die(ThirdPersonCharacter& character) = 0;
};

// An enemy's death: its animator goes on animating off screen (so its death plays out and its
// animation events fire) and its EnemyAI stops.
class AIDeath : public DeathBehaviour {
public:
    static void reflect(Reflect<AIDeath>& r);
    void die(ThirdPersonCharacter& character) override;
};

// The player character's death: its animator goes on animating off screen, and its input and
// gun stop.
class PlayerDeath : public DeathBehaviour {
public:
    static void reflect(Reflect<PlayerDeath>& r);
    void die(ThirdPersonCharacter& character) override;
};

}  // namespace rr
