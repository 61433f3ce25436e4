#pragma once
// The autoplay's play of one level, from the gameplay scene's start to its outcome panel. It
// reads the level's layout from the loaded scene (the arrows' destination, the destinations,
// fires, hazards and enemies under the level's root) and plays with the player's hands only:
// placement of the player's vehicle in small steps through the physics, the hose's input axes,
// the fire key and the play screen's buttons.

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace rr {
class GameObject;
class GamePlayManager;
class HoseController;
}  // namespace rr
#include "game/world/FireScript.h"

namespace rr::app {

class PlayerBot;

enum class LevelResult { Won, Lost, Unfinished };

struct LevelOutcome {
    LevelResult result = LevelResult::Unfinished;
    double gameTime = 0;  // seconds of game time from the scene's start to the outcome
};

class LevelPilot {
public:
    // `lose`: head for a water hazard, or let the countdown run out, instead of winning.
    LevelPilot(PlayerBot& bot, int level, bool lose) : bot_(bot), level_(level), lose_(lose) {}
    LevelOutcome play();

private:
    void step();
    // False when no fire is left burning for the hose.
    bool fightFires(HoseController& rig);
    bool hasCutScene() const;
    void pressLevelButton();
    void aimRobot(HoseController& rig, const Vec3& target);
    void aimNozzle(HoseController& rig, const Vec3& target);
    FireScript* pickFire(const HoseController& rig);
    GameObject* destination() const;
    GameObject* nearestEnemy(const Vec3& from) const;
    GameObject* nearestHazard(const std::string& tag, const Vec3& from) const;
    bool needsToFly(const Vec3& target) const;
    void moveTowards(GameObject& player, const Vec3& target, bool avoidHazards);
    bool blocked(const Vec3& at) const;

    PlayerBot& bot_;
    int level_;
    bool lose_;
    GamePlayManager* gpm_ = nullptr;
    GameObject* root_ = nullptr;
    double busyUntil_ = 0;  // a form switch in progress
    bool firing_ = false;
    // The hose: the fire in the aim, since when its strength last fell, and fires given up on.
    Ref<FireScript> fire_;
    float fireRate_ = 0;
    double fireSince_ = 0;
    std::vector<Ref<FireScript>> skipped_;
    Vec3 lastAim_{0};
    float axisX_ = 0, axisY_ = 0;
    float gainX_ = 3, gainY_ = 3;  // how far the aim moves per unit of stick per second, as seen
};

}  // namespace rr::app
