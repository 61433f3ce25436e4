#pragma once
// The player bot's play of one level, a frame at a time, with a player's means only: the pad's
// sticks and buttons as the controls file binds them, and taps on the buttons shown. It reads
// the level off the world (the arrows' destination, the fires, hazards, enemies and traffic
// under the level's root and in the city) and plays it in the form the level gives:
//   the fire truck drives a route over the city's roads (RoadMap) by pure pursuit, through the
//   truck's own physics, braking for traffic, walkers and enemies ahead;
//   the flying truck climbs or sinks to its flight level, turns to the destination and flies;
//   the robot walks there along the camera's heading and shoots the enemies that come near;
//   at an emergency it switches the water on and aims the hose at each fire in turn.
// A mission's own button (take off, loaded, lift, send back, go) is tapped once it shows. When
// asked to lose, it heads for water, else for a civilian, else lets the countdown run out.

#include <optional>
#include <string>
#include <vector>

#include "app/bot/Obstacles.h"
#include "app/bot/PathFollow.h"
#include "app/bot/RoadMap.h"
#include "platform/engine/Ref.h"
#include "platform/render/RenderScene.h"

namespace rr {
class Engine;
class FireScript;
class GamePlayManager;
class HoseController;
}  // namespace rr

namespace rr::app {

class BotHands;

class LevelPilot {
public:
    LevelPilot(Engine& engine, BotHands& hands, int level, bool lose);
    // One frame's play, on what the screen showed after the last frame.
    void step(const render::RenderScene& shown);

private:
    enum class Form { None, Truck, Flying, Robot };

    Form form() const;
    GameObject* destination() const;
    GameObject* hazardToLose() const;
    bool tapMissionButton(const render::RenderScene& shown);

    // Driving, flying, walking, each to `goal` on the ground (its y for the flying truck).
    void drive(GameObject& truck, const Vec3& goal);
    void fly(GameObject& flyer, const Vec3& goal);
    void walk(GameObject& robot, const Vec3& goal);
    bool fightEnemies(GameObject& robot);
    void planRoute(Vec2 from, Vec2 to, float margin);
    Obstacles obstacles() const;
    std::optional<float> brakeFor(const GameObject& self, Vec2 at, Vec2 heading, float speed) const;

    // The hose: false when no fire is left burning for it.
    bool fightFires(HoseController& rig, const render::RenderScene& shown);
    FireScript* pickFire(const HoseController& rig);
    void aimRobot(HoseController& rig, const Vec3& target);
    void aimNozzle(HoseController& rig, const Vec3& target);
    void aim(float x, float y);

    void stillHands();

    Engine& engine_;
    BotHands& hands_;
    int level_;
    bool lose_;
    GamePlayManager* gpm_ = nullptr;
    GameObject* root_ = nullptr;
    RoadMap roads_;

    // The way being followed, to where, and how it goes.
    PathTracker path_;
    Vec2 pathGoal_{1e9f};
    double stuckSince_ = -1, reverseUntil_ = -1;
    float reverseSteer_ = 0;

    // The hose: the fire in the aim, since when its strength last fell, and fires given up on.
    Ref<FireScript> fire_;
    float fireRate_ = 0;
    double fireSince_ = 0;
    std::vector<Ref<FireScript>> skipped_;
    Vec3 lastAim_{0};
    float axisX_ = 0, axisY_ = 0;
    float gainX_ = 3, gainY_ = 3;  // how far the aim moves per unit of stick per second, as seen
    bool firing_ = false;
};

}  // namespace rr::app
