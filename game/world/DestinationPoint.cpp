#include "game/world/DestinationPoint.h"

#include <stdexcept>

#include "game/cameras/MyLookAt.h"
#include "game/play/DialogScript.h"
#include "game/play/GamePlayManager.h"
#include "game/play/LevelManager.h"
#include "game/play/Required.h"
#include "game/play/UserHealth.h"
#include "game/state/GameConstants.h"
#include "game/world/HoseController.h"
#include "platform/components/Animator.h"
#include "platform/components/ParticleSystem.h"
#include "platform/components/RigidBody.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace rr {

namespace {
using G = GameConstants;

constexpr float kSceneDelay = 1.3f;  // the fade covers the cut to the mission scene
constexpr float kWalkDelay = 1;
constexpr float kWalkFadeDelay = 5.5f;

// The level rules: the arrows lead to emergencies and to the ends of the missions, never to a
// stop on the way (the stretcher), which would lead away from the site the briefing names.
bool isArrowTarget(const GameObject& o) { return o.compareTag("last") || o.compareTag("fire") || o.compareTag("Start"); }

RigidBody& vehicleOf(Collider& collider) {
    if (RigidBody* body = collider.attachedRigidBody()) return *body;
    throw std::runtime_error("\"" + collider.gameObject().path() + "\" reached a destination without a RigidBody");
}
}  // namespace

void DestinationPoint::reflect(Reflect<DestinationPoint>& r) {
    r.field("gpm", &DestinationPoint::gpm)
        .field("nextDestination", &DestinationPoint::nextDestination)
        .field("objHide", &DestinationPoint::objHide)
        .field("smoothSpeed", &DestinationPoint::smoothSpeed)
        .field("oneTimeCheck", &DestinationPoint::oneTimeCheck)
        .field("twoTimeCheck", &DestinationPoint::twoTimeCheck)
        .field("rate", &DestinationPoint::rate)
        .op("startFade", &DestinationPoint::startFade)
        .op("showEmergency", &DestinationPoint::showEmergency)
        .op("fireScene", &DestinationPoint::fireScene)
        .op("startStretcherScene", &DestinationPoint::startStretcherScene)
        .op("startWalk", &DestinationPoint::startWalk)
        .op("starHeliWalk", &DestinationPoint::starHeliWalk)
        .op("returnToGame", &DestinationPoint::returnToGame)
        .op("startLastScene", &DestinationPoint::startLastScene)
        .op("Complete", &DestinationPoint::Complete)
        .op("Complete2", &DestinationPoint::Complete2)
        .op("Fail", &DestinationPoint::Fail)
        .op("test", &DestinationPoint::test);
}

void DestinationPoint::start() {
    // A destination that starts hidden claims the arrows when the stage before it shows it.
    if (!isArrowTarget(gameObject())) return;
    for (const Ref<GameObject>& arrow : gpm->arrows) required<MyLookAt>(*arrow).target = &transform();
}

void DestinationPoint::onTriggerEnter(Collider& other) {
    // Every rule is about the player: nothing else that enters changes anything.
    if (!other.gameObject().compareTag("Player")) return;
    const GameObject& self = gameObject();
    if (self.compareTag("Start") && !twoTimeCheck) {
        arrive(vehicleOf(other), &DestinationPoint::startFade, "showEmergency");
    } else if (self.compareTag("fire") && !twoTimeCheck) {
        arrive(vehicleOf(other), &DestinationPoint::fadeInShort, "fireScene");
    } else if (self.compareTag(kStretcherTag) && !twoTimeCheck) {
        // The rescue walk of the flying truck differs: the flag says which one arrived.
        RigidBody& vehicle = vehicleOf(other);
        G::isHeliActive = gpm->flyingFireTruck.get() == &vehicle.gameObject();
        arrive(vehicle, &DestinationPoint::fadeInShort, "startStretcherScene");
    } else if (self.compareTag("Water")) {
        gpm->GameOver();
    } else if (self.compareTag("civil")) {
        gpm->GameOverCivilian();
    }
}

void DestinationPoint::arrive(RigidBody& vehicle, void (DestinationPoint::*fade)(), const char* scene) {
    vehicle.isKinematic = true;
    (this->*fade)();
    invoke(scene, kSceneDelay);
    gpm->traffic->setActive(false);
    gameObject().setActive(false);
    twoTimeCheck = true;
}

void DestinationPoint::fadeInShort() { gpm->fadeIn(1.5f); }

void DestinationPoint::onCollisionEnter(Collision& collision) {
    if (!gameObject().compareTag("Player") || !collision.gameObject().compareTag("Enemy") || !G::isHeliInAir) return;
    ++G::hitCount;
    // The flying player's health icons follow the hits.
    if (auto* health = gpm->heliControls->getComponentInChildren<UserHealth>(true)) health->changeHealth();
}

void DestinationPoint::onParticleCollision(GameObject& other) {
    if (!other.compareTag("fire")) return;
    ParticleSystem& emission = required<ParticleSystem>(gameObject());
    rate -= engine().time().deltaTime() * smoothSpeed;
    emission.rateOverTime = rate;
    if (rate <= 0.01f) engine().destroy(&other, 0.2f);
}

void DestinationPoint::startFade() { gpm->startFadeToBlack(2); }

void DestinationPoint::showEmergency() {
    gpm->player->setActive(false);
    nextDestination->setActive(true);
    required<HoseController>(*nextDestination).showHose();
}

void DestinationPoint::fireScene() {
    gpm->mainCanvas->setActive(false);
    gpm->player->setActive(false);
    nextDestination->setActive(true);
    invoke("Complete", 7);
}

void DestinationPoint::startStretcherScene() {
    gpm->mainCanvas->setActive(false);
    objHide->setActive(false);
    if (G::isHeliActive) {
        gpm->heliCam->setActive(false);
        invoke("starHeliWalk", kWalkDelay);
        G::isHeliInAir = false;
    } else {
        gpm->mainCam->setActive(false);
        invoke("startWalk", kWalkDelay);
    }
    invoke("startFade", kWalkFadeDelay);
}

void DestinationPoint::startWalk() { walk(gpm->lm->firstWalker, gpm->lm->secWalker); }

void DestinationPoint::starHeliWalk() { walk(gpm->lm->firstHeliWalker, gpm->lm->secHeliWalker); }

void DestinationPoint::walk(const Ref<GameObject>& first, const Ref<GameObject>& second) {
    required<Animator>(*first).setBool("startWalk", true);
    required<Animator>(*second).setBool("startWalk", true);
}

void DestinationPoint::returnToGame() {
    log().info("returnToGame");
    gpm->mainCanvas->setActive(true);
    gpm->traffic->setActive(true);
    nextDestination->setActive(true);
    if (G::isHeliActive) {
        gpm->heliCam->setActive(true);
        invoke("test", 2);
    } else {
        gpm->mainCam->setActive(true);
        required<RigidBody>(*gpm->player).isKinematic = false;
    }
    gpm->dialogScript->scaleUp("Now Drive to The City Central Hospital");
}

void DestinationPoint::startLastScene() {
    gpm->mainCanvas->setActive(false);
    gpm->mainCam->setActive(false);
    invoke(G::isHeliActive ? "starHeliWalk" : "startWalk", kWalkDelay);
    invoke("Complete", kWalkFadeDelay);
}

void DestinationPoint::Complete() {
    log().info("DP Complete");
    if (oneTimeCheck) return;
    gpm->mainCanvas->setActive(true);
    gpm->LevelComplete();
    oneTimeCheck = true;
}

void DestinationPoint::Complete2() {
    invoke("Complete2", 9);
    // At a site the hose rig stands in for the player's machine, which showing again would park
    // a second truck in the hose view.
    if (gpm->hoseControls && gpm->hoseControls->activeInHierarchy()) return;
    gpm->player->setActive(true);
    gpm->mainCanvas->setActive(true);
    gpm->mainCam->setActive(true);
    // The Go button brings out the fire truck, and a finger needs its pedals and steering to
    // drive it. Only the first time: the repeats every 9 s leave the controls as the hose rig
    // or a form switch has set them since.
    if (!truckControlsShown && gpm->player == gpm->fireTruck && gpm->fireTruckControls) {
        gpm->fireTruckControls->setActive(true);
        truckControlsShown = true;
    }
}

void DestinationPoint::Fail() { gpm->GameOver(); }

void DestinationPoint::test() { G::isHeliInAir = true; }

}  // namespace rr
