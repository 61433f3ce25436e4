#pragma once
// The pick-up-and-drop missions, on the vehicle that lifts a load with its hooks: the lift and
// the drop play on its animator, a fade returns control to the player, and the level decides
// what a drop achieves (level 1 completes; levels 4 and above open a second stage, then
// complete; levels 2 and 3 neither). Every bump into an "Enemy" costs 3 s of the countdown, and
// a civilian can be sent walking back along its path. The level's content starts the sequences
// by name.

#include "platform/engine/Component.h"

namespace rr {

class GamePlayManager;

class GarbageTruck : public Component {
public:
    static void reflect(Reflect<GarbageTruck>& r);

    static constexpr float kTimePenalty = 3;

    Ref<GamePlayManager> gpm;
    Ref<GameObject> civilian;         // with an animator and a MyWayPoint walker
    Ref<GameObject> trashCan;         // the load, normally a child of this object
    Ref<GameObject> hooks;            // the load hangs from them during the lift
    Ref<GameObject> garbage;          // hidden with the load after the drop
    Ref<GameObject> nextDestination;  // the second stage, from level 4 on

    void onCollisionEnter(Collision& collision) override;

    void pickUpGarbage();
    void dropGarbage();
    void startFade();
    void returnToGame();
    void hidetimeImg();
    void CivilianReturn();
    void CivilianReturn2();
    void CivilianReturn3();
    void Complete();
    void Fail();
};

}  // namespace rr
