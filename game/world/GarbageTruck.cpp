/*
 * Runs the lift-and-drop sequence as a chain of delayed calls: pickUpGarbage, dropGarbage,
 * startFade, then returnToGame, each scheduling the next by name. returnToGame restores the
 * driving view and uses the shared level number and firstObjectiveCleared to decide whether the
 * mission ends. Enemy bumps and the civilian's walk back are separate from that chain.
 */
#include "game/world/GarbageTruck.h"

#include "game/play/GamePlayManager.h"
#include "game/play/Required.h"
#include "game/play/Timer.h"
#include "game/state/GameConstants.h"
#include "game/world/MyWayPoint.h"
#include "platform/components/Animator.h"
#include "platform/components/RigidBody.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collision.h"

namespace rr {

namespace {
using G = GameConstants;

// From pick-up to the return of control takes 7 + 7 + 1.3 = 15.3 s.
constexpr float kAnimationTime = 7;  // the lift, then the drop
constexpr float kFadeTime = 1.3f;
constexpr float kCompleteDelay = 1.5f;
}  // namespace

void GarbageTruck::reflect(Reflect<GarbageTruck>& r) {
    r.field("gpm", &GarbageTruck::gpm)
        .field("civilian", &GarbageTruck::civilian)
        .field("trashCan", &GarbageTruck::trashCan)
        .field("hooks", &GarbageTruck::hooks)
        .field("garbage", &GarbageTruck::garbage)
        .field("nextDestination", &GarbageTruck::nextDestination)
        .op("pickUpGarbage", &GarbageTruck::pickUpGarbage)
        .op("dropGarbage", &GarbageTruck::dropGarbage)
        .op("startFade", &GarbageTruck::startFade)
        .op("returnToGame", &GarbageTruck::returnToGame)
        .op("hidetimeImg", &GarbageTruck::hidetimeImg)
        .op("CivilianReturn", &GarbageTruck::CivilianReturn)
        .op("CivilianReturn2", &GarbageTruck::CivilianReturn2)
        .op("CivilianReturn3", &GarbageTruck::CivilianReturn3)
        .op("Complete", &GarbageTruck::Complete)
        .op("Fail", &GarbageTruck::Fail);
}

void GarbageTruck::pickUpGarbage() {
    // Hanging the can under the hooks makes it follow their movement during the lift.
    trashCan->transform().setParent(&hooks->transform());
    required<Animator>(gameObject()).setBool("isPick", true);
    invoke("dropGarbage", kAnimationTime);
}

void GarbageTruck::dropGarbage() {
    required<Animator>(gameObject()).setBool("isDrop", true);
    invoke("startFade", kAnimationTime);
}

void GarbageTruck::startFade() {
    gpm->startFadeToBlack(1.5f);
    invoke("returnToGame", kFadeTime);
}

void GarbageTruck::returnToGame() {
    // Undoes the move to the hooks, so the can is a child of this object again before it is
    // hidden.
    trashCan->transform().setParent(&transform());
    trashCan->setActive(false);
    garbage->setActive(false);
    gpm->mainCam->setActive(true);
    gpm->mainCanvas->setActive(true);
    // A kinematic body doesn't answer to forces, so the vehicle can't be driven until this is
    // cleared.
    required<RigidBody>(*gpm->player).isKinematic = false;
    if (G::activeLevel == 1) invoke("Complete", kCompleteDelay);
    // On level 5, say, the first drop finds the flag false, shows the second stage and sets the
    // flag; the second drop finds it true and completes the level 1.5 s later.
    if (G::activeLevel >= 4) {
        if (G::firstObjectiveCleared) {
            invoke("Complete", kCompleteDelay);
        } else {
            nextDestination->setActive(true);
            G::firstObjectiveCleared = true;
        }
    }
    gpm->traffic->setActive(true);
}

void GarbageTruck::onCollisionEnter(Collision& collision) {
    log().info("test");
    if (!collision.gameObject().compareTag("Enemy")) return;
    gpm->time->timeLeft -= kTimePenalty;
    gpm->timeImg->setActive(true);
    invoke("hidetimeImg", 1);
}

void GarbageTruck::hidetimeImg() { gpm->timeImg->setActive(false); }

// Sets the walker's direction first and lets it go half a second later. The civilian disappears
// 0.5 + 4.5 = 5 s after this call.
void GarbageTruck::CivilianReturn() {
    Animator& animator = required<Animator>(*civilian);
    animator.setBool("isIdle", true);
    animator.setBool("isWalking", true);
    required<MyWayPoint>(*civilian).reverse = true;
    invoke("CivilianReturn2", 0.5f);
}

void GarbageTruck::CivilianReturn2() {
    required<MyWayPoint>(*civilian).go = true;
    invoke("CivilianReturn3", 4.5f);
}

void GarbageTruck::CivilianReturn3() { civilian->setActive(false); }

void GarbageTruck::Complete() { gpm->LevelComplete(); }

void GarbageTruck::Fail() { gpm->GameOver(); }

}  // namespace rr
