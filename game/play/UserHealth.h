#pragma once
// The row of health icons of the flying player: one icon goes for each hit taken.

#include "platform/engine/Component.h"

namespace rr {

class GamePlayManager;

class UserHealth : public Component {
public:
    static void reflect(Reflect<UserHealth>& r);

    Ref<GamePlayManager> gpm;
    Ref<GameObject> health1, health2, health3, health4, health5;

    // Hides the icon of the current hit count; icons do not come back within the level.
    void changeHealth();
};

}  // namespace rr
