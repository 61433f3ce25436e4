/*
 * Turns the robot's health into a number of hearts each frame and switches only the heart objects
 * whose state differs from it.
 */
#include "game/play/RobotHearts.h"

#include <algorithm>
#include <cmath>

#include "platform/characters/ThirdPersonCharacter.h"
#include "platform/engine/Engine.h"

namespace rr {

void RobotHearts::reflect(Reflect<RobotHearts>& r) {
    r.field("robot", &RobotHearts::robot).field("hearts", &RobotHearts::hearts);
}

int heartsShown(float health, float maxHealth, int hearts) {
    // Written as negated comparisons so that a NaN also gives 0 hearts; it also keeps the division
    // below from dividing by zero.
    if (!(maxHealth > 0) || !(health > 0)) return 0;
    const float share = std::min(health / maxHealth, 1.0f);
    // Rounds up, so a heart goes only when its share is used up: with 3 hearts, 67 of 100 health
    // gives 2.01 and shows 3, while 66 gives 1.98 and shows 2. The small amount taken off keeps a
    // float error just above a whole number from showing one heart more.
    return std::clamp(static_cast<int>(std::ceil(share * static_cast<float>(hearts) - 1e-4f)), 1, hearts);
}

void RobotHearts::update() {
    const int shown = heartsShown(robot->health, robot->maxHealth, static_cast<int>(hearts.size()));
    for (int i = 0; i < static_cast<int>(hearts.size()); ++i)
        if (hearts[i]->activeSelf() != (i < shown)) hearts[i]->setActive(i < shown);
}

}  // namespace rr
