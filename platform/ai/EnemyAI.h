#pragma once
// A simple enemy for a ThirdPersonCharacter on the same object. While its target is within
// `sightRange` and farther than `attackRange` it walks towards it; within `attackRange` it
// stands, faces it and strikes every `attackInterval` seconds of game time, taking
// `attackDamage` off the ThirdPersonCharacter on the target or its parents (a target without
// one, such as the fire truck, is only faced). With no target set it takes the shown object
// tagged "Player", and looks again each frame while it has none. Its animator's "isAttacking"
// says whether it is striking.

#include "platform/engine/Component.h"

namespace rr {

class EnemyAI : public Component {
public:
    static void reflect(Reflect<EnemyAI>& r);

    int strikes() const { return strikes_; }

    Ref<Transform> target;
    float sightRange = 20.0f;
    float attackRange = 2.0f;
    float attackDamage = 10.0f;
    float attackInterval = 1.5f;

    void update() override;

private:
    double nextStrike_ = 0;
    int strikes_ = 0;
};

}  // namespace rr
