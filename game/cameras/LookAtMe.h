#pragma once
// Marks an object that the direction arrows may be pointed at; it holds the scene's gameplay
// manager and does nothing of its own.

#include "platform/engine/Component.h"

namespace rr {

class GamePlayManager;

class LookAtMe : public Component {
public:
    static void reflect(Reflect<LookAtMe>& r);

    Ref<GamePlayManager> gpm;
};

}  // namespace rr
