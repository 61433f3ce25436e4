#pragma once
// The robot's health on the HUD: a row of hearts, one gone for each share of its health the
// enemies take, so the player sees a fight going badly before the robot falls.

#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class ThirdPersonCharacter;

class RobotHearts : public Component {
public:
    static void reflect(Reflect<RobotHearts>& r);

    Ref<ThirdPersonCharacter> robot;
    std::vector<Ref<GameObject>> hearts;  // left to right; the rightmost goes first

    void update() override;
};

// How many of `hearts` stay shown at this health: a heart goes only once its whole share is
// lost, so any health left keeps at least one and full health shows them all.
int heartsShown(float health, float maxHealth, int hearts);

}  // namespace rr
