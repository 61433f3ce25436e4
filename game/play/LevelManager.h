#pragma once
// Makes the one gameplay scene into the level being played: shows that level's root object and
// puts the player on its start point. Its test mode plays a fixed level and character without
// the menus. It also holds the walker figures of the rescue walks.

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace rr {

class GamePlayManager;

class LevelManager : public Component {
public:
    static void reflect(Reflect<LevelManager>& r);

    bool testMode = false;
    Ref<GamePlayManager> gpm;
    std::vector<Ref<GameObject>> levels;          // entry n - 1 is the root of level n
    std::vector<Ref<GameObject>> startingPoints;  // entry n - 1 is where level n starts
    Ref<GameObject> firstWalker, secWalker;
    Ref<GameObject> firstHeliWalker, secHeliWalker;
    int level = 1;      // played in test mode
    int character = 1;  // played in test mode

    // Test mode takes effect here, before any component of the scene starts.
    void awake() override;
    void start() override;
    std::string validate() const override;

    void loadLevel();
    void startFade();
    void test();
};

}  // namespace rr
