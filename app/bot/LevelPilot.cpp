#include "app/bot/LevelPilot.h"

#include <algorithm>
#include <cmath>

#include "app/bot/BotHands.h"
#include "app/bot/Screen.h"
#include "game/cameras/MyLookAt.h"
#include "game/play/GamePlayManager.h"
#include "game/state/GameConstants.h"
#include "game/world/DestinationPoint.h"
#include "game/world/FireScript.h"
#include "game/world/HoseController.h"
#include "game/world/MyWayPoint.h"
#include "platform/characters/CharacterInput.h"
#include "platform/characters/PlayerShooter.h"
#include "platform/characters/ThirdPersonCharacter.h"
#include "platform/components/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/FlyingController.h"

namespace rr::app {

namespace {

constexpr float kTruckMargin = 2.6f;   // half the truck's width and some room
constexpr float kRobotMargin = 1.4f;
constexpr float kHazardMargin = 3.0f;  // kept from water and civilians besides
constexpr float kGroundBand = 0.3f, kTruckHeight = 3.0f;
constexpr double kFireGiveUpSeconds = 6;
constexpr float kStickDeadZone = 0.15f;  // the pad's, in the controls

bool shown(const GameObject* o) { return o && !o->isDestroyed() && o->activeInHierarchy(); }
bool shown(const Ref<GameObject>& o) { return shown(o.get()); }

bool under(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// A stick push the pad passes on: below its dead zone a small push is made just big enough.
float push(float v) {
    const float a = std::fabs(v);
    if (a < kStickDeadZone * 0.5f) return 0;
    if (a <= kStickDeadZone) return std::copysign(kStickDeadZone + 0.01f, v);
    return std::clamp(v, -1.0f, 1.0f);
}

// The centre of an object's collider, or its position when it has none.
Vec3 centre(const GameObject& o) {
    const Collider* c = o.getComponent<Collider>();
    return c ? o.transform().transformPoint(c->center) : o.transform().position();
}

Vec2 headingOf(const GameObject& o) {
    const Vec2 f = flat(o.transform().forward());
    return glm::length(f) > 1e-4f ? glm::normalize(f) : Vec2(0, 1);
}

float wrapDegrees(float d) {
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}

template <class T, class F>
void eachUnder(const Engine& engine, const GameObject* root, F&& visit) {
    for (const auto& o : engine.objects()) {
        if (!shown(o.get()) || !under(o.get(), root)) continue;
        if (T* c = o->getComponent<T>()) visit(*o, *c);
    }
}

}  // namespace

LevelPilot::LevelPilot(Engine& engine, BotHands& hands, int level, bool lose)
    : engine_(engine), hands_(hands), level_(level), lose_(lose), roads_(RoadMap::ofStreets(engine, "City/Streets")) {
    gpm_ = engine.findObjectOfType<GamePlayManager>();
    root_ = engine.findByPath("Levels/Level" + std::to_string(level));
}

LevelPilot::Form LevelPilot::form() const {
    GameObject* p = gpm_->player.get();
    if (!shown(p) || !shown(gpm_->mainCanvas)) return Form::None;
    if (p == gpm_->fireTruck.get() && shown(gpm_->fireTruckControls)) return Form::Truck;
    if (p == gpm_->flyingFireTruck.get() && shown(gpm_->heliControls)) return Form::Flying;
    if (p == gpm_->playerRobot.get() && shown(gpm_->robotControls)) return Form::Robot;
    // Levels 9 and 10 play the scene's truck, whose pedals may be hidden by the hose rig.
    if (p == gpm_->fireTruck.get() && !shown(gpm_->hoseControls)) return Form::Truck;
    return Form::None;
}

void LevelPilot::stillHands() {
    hands_.stick("leftx", 0);
    hands_.stick("lefty", 0);
    hands_.stick("rightx", 0);
    hands_.stick("righty", 0);
    hands_.button("rightshoulder", false);
    hands_.stick("lefttrigger", 0);
    hands_.button("x", false);
    firing_ = false;
}

void LevelPilot::step(const render::RenderScene& shownScreen) {
    if (!gpm_ || !root_) return;
    // Paused (the window went to the background and came back): play on.
    if (const auto resume = buttonPoint(shownScreen, "resumeGame")) {
        stillHands();
        hands_.tap(resume->x, resume->y);
        return;
    }
    if (tapMissionButton(shownScreen)) return;
    HoseController* rig = nullptr;
    eachUnder<HoseController>(engine_, root_, [&](GameObject&, HoseController& h) { rig = rig ? rig : &h; });
    if (rig && shown(gpm_->hoseControls)) {
        if (!lose_ && fightFires(*rig, shownScreen)) return;
        aim(0, 0);
        return;
    }
    const Form f = form();
    if (f == Form::None) {
        stillHands();
        return;
    }
    GameObject& player = *gpm_->player;
    GameObject* goal = lose_ ? hazardToLose() : destination();
    if (lose_ && !goal) {
        stillHands();  // the countdown will end it
        return;
    }
    if (f == Form::Robot && !lose_ && fightEnemies(player)) return;
    if (!goal) {
        stillHands();
        return;
    }
    const Vec3 target = centre(*goal);
    switch (f) {
        case Form::Truck: drive(player, target); break;
        case Form::Flying: fly(player, target); break;
        case Form::Robot: walk(player, target); break;
        case Form::None: break;
    }
}

bool LevelPilot::tapMissionButton(const render::RenderScene& shownScreen) {
    // A mission's own buttons live under its level; each shows only when its time has come.
    const auto point = buttonPoint(shownScreen, [&](const Button& b) { return under(&b.gameObject(), root_); });
    if (!point) return false;
    hands_.tap(point->x, point->y);
    return true;
}

GameObject* LevelPilot::destination() const {
    // The arrows point at the current stage, as they do for the player.
    for (const Ref<GameObject>& arrow : gpm_->arrows) {
        const MyLookAt* look = arrow.get() ? arrow->getComponent<MyLookAt>() : nullptr;
        GameObject* target = look && look->target.get() ? &look->target->gameObject() : nullptr;
        if (shown(target) && under(target, root_)) return target;
    }
    return nullptr;
}

GameObject* LevelPilot::hazardToLose() const {
    // Water loses a level at once, a civilian too; the nearest of the first kind there is.
    const Vec3 from = gpm_->player->transform().position();
    for (const char* tag : {"Water", "civil"}) {
        GameObject* best = nullptr;
        float bestDistance = 0;
        eachUnder<DestinationPoint>(engine_, root_, [&](GameObject& o, DestinationPoint&) {
            if (!o.compareTag(tag)) return;
            const float d = glm::length(o.transform().position() - from);
            if (!best || d < bestDistance) best = &o, bestDistance = d;
        });
        if (best) return best;
    }
    return nullptr;
}

Obstacles LevelPilot::obstacles() const {
    Obstacles all = standingSolids(engine_, kGroundBand, kTruckHeight, gpm_->player->parent());
    // Water and civilians, kept a little further off, unless one of them is where it goes.
    const GameObject* goal = lose_ ? hazardToLose() : nullptr;
    eachUnder<DestinationPoint>(engine_, root_, [&](GameObject& o, DestinationPoint&) {
        if ((!o.compareTag("Water") && !o.compareTag("civil")) || &o == goal) return;
        if (const Collider* c = o.getComponent<Collider>()) {
            Footprint f = footprintOf(*c);
            f.half += Vec2(kHazardMargin);
            all.add(f);
        }
    });
    return all;
}

void LevelPilot::planRoute(Vec2 from, Vec2 to, float margin) {
    path_.follow(roads_.route(from, to, obstacles(), margin));
    pathGoal_ = to;

}

std::optional<float> LevelPilot::brakeFor(const GameObject& self, Vec2 at, Vec2 heading, float speed) const {
    // Cars, walkers and civilians in the lane ahead: slow down to stop short of them, but for
    // the one it means to hit.
    const GameObject* target = lose_ ? hazardToLose() : nullptr;
    const float reach = 6 + speed * speed / 8;
    std::optional<float> limit;
    const auto consider = [&](const GameObject& o) {
        if (&o == &self || &o == target || !shown(&o)) return;
        const Vec2 d = flat(o.transform().position()) - at;
        const float ahead = glm::dot(d, heading);
        const float side = std::fabs(heading.x * d.y - heading.y * d.x);
        if (ahead < 0 || ahead > reach || side > 3.2f) return;
        const float v = std::max(0.0f, (ahead - 6) * 0.8f);
        limit = limit ? std::min(*limit, v) : v;
    };
    for (const auto& o : engine_.objects()) {
        if (!shown(o.get())) continue;
        if (o->compareTag("traffic") || o->compareTag("civil") || o->getComponent<MyWayPoint>()) consider(*o);
    }
    return limit;
}

void LevelPilot::drive(GameObject& truck, const Vec3& goal3) {
    CarController* car = truck.getComponent<CarController>();
    if (!car) return;
    const double now = engine_.time().time();
    const Vec2 at = flat(truck.transform().position()), heading = headingOf(truck), goal = flat(goal3);
    if (glm::length(goal - pathGoal_) > 1) planRoute(at, goal, kTruckMargin);
    const float speed = car->speed();
    if (now < reverseUntil_) {
        hands_.stick("lefty", 1);  // the stick pulled back: reverse
        hands_.stick("leftx", reverseSteer_);
        return;
    }
    const float ahead = std::clamp(4 + 0.6f * std::fabs(speed), 5.0f, 14.0f);
    const Vec2 look = path_.lookahead(at, ahead);
    const float angle = angleTo(heading, at, look);
    const float wheelbase = car->frontWheel.z - car->rearWheel.z;
    const float fast = std::clamp(std::fabs(speed) / std::max(car->maxSpeed, 1e-3f), 0.0f, 1.0f);
    const float limit = car->maxSteerAngle + (car->topSpeedSteerAngle - car->maxSteerAngle) * fast;
    float steer = pursuitSteerDegrees(angle, glm::length(look - at), wheelbase) / std::max(limit, 1e-3f);
    // Facing away, pure pursuit turns too little: full lock, slowly.
    if (std::fabs(angle) > glm::radians(90.0f)) steer = angle >= 0 ? 1 : -1;
    const float remaining = path_.remaining(at);
    const float bend = std::min(std::fabs(angle), 1.2f) / 1.2f;
    float wanted = std::min({car->maxSpeed * 0.8f, std::sqrt(2 * 4 * remaining) + 4, 14 * (1 - bend) + 4});
    if (const auto brake = brakeFor(truck, at, heading, speed)) wanted = std::min(wanted, *brake);
    const float throttle = std::clamp((wanted - speed) / 2.5f, -1.0f, 1.0f);
    // Stuck against something: back off with the wheels the other way, then find a new way.
    if (throttle > 0.3f && std::fabs(speed) < 0.4f && wanted > 1) {
        if (stuckSince_ < 0) stuckSince_ = now;
        else if (now - stuckSince_ > 1.5) {
            reverseUntil_ = now + 1.5;
            reverseSteer_ = steer >= 0 ? -1.0f : 1.0f;
            stuckSince_ = -1;
            pathGoal_ = Vec2(1e9f);
        }
    } else {
        stuckSince_ = -1;
    }
    hands_.stick("leftx", push(steer));
    hands_.stick("lefty", push(-throttle));
}

void LevelPilot::fly(GameObject& flyer, const Vec3& goal) {
    FlyingController* wings = flyer.getComponent<FlyingController>();
    if (!wings) return;
    const Vec3 at = flyer.transform().position();
    // The flight level: just above the destination's floor.
    const float level = std::clamp(goal.y - 1.5f, wings->minAltitude, wings->maxAltitude);
    const float climb = level - at.y;
    hands_.button("rightshoulder", climb > 0.15f);
    hands_.stick("lefttrigger", climb < -0.15f ? std::clamp(-climb / 2, 0.6f, 1.0f) : 0.0f);
    const Vec2 to = flat(goal) - flat(at);
    const float distance = glm::length(to);
    const float angle = angleTo(headingOf(flyer), flat(at), flat(goal));
    const float turn = std::clamp(glm::degrees(angle) / 25.0f, -1.0f, 1.0f);
    // Climb before flying on where the way up is long; fly slower while turning and near.
    const bool high = std::fabs(climb) < 3 || climb < 0;
    const float pace = high ? std::clamp(distance / 12.0f, 0.3f, 1.0f) * (1 - std::min(std::fabs(turn), 1.0f) * 0.8f) : 0;
    hands_.stick("leftx", push(turn));
    hands_.stick("lefty", push(-pace));
}

void LevelPilot::walk(GameObject& robot, const Vec3& goal3) {
    const Vec2 at = flat(robot.transform().position()), goal = flat(goal3);
    if (glm::length(goal - pathGoal_) > 1) planRoute(at, goal, kRobotMargin);
    const Vec2 look = path_.lookahead(at, 3);
    Vec2 d = look - at;
    if (glm::length(d) < 1e-3f) d = goal - at;
    if (glm::length(d) < 1e-3f) return;
    d = glm::normalize(d);
    // The stick walks it along the robot camera's heading.
    Vec2 forward(0, 1);
    if (const CharacterInput* input = robot.getComponent<CharacterInput>(); input && input->view)
        forward = headingOf(input->view->gameObject());
    const Vec2 right(forward.y, -forward.x);
    hands_.stick("leftx", push(glm::dot(d, right)));
    hands_.stick("lefty", push(-glm::dot(d, forward)));
}

bool LevelPilot::fightEnemies(GameObject& robot) {
    PlayerShooter* gun = robot.getComponentInChildren<PlayerShooter>();
    if (!gun) return false;
    const Vec3 from = robot.transform().position();
    GameObject* enemy = nullptr;
    float nearest = 0;
    eachUnder<ThirdPersonCharacter>(engine_, root_, [&](GameObject& o, ThirdPersonCharacter& c) {
        if (!o.compareTag("Enemy") || c.isDead()) return;
        const float d = glm::length(flat(o.transform().position()) - flat(from));
        if (!enemy || d < nearest) enemy = &o, nearest = d;
    });
    // Only those that come for it: an enemy sees about 15 m.
    if (!enemy || nearest > 18) {
        if (firing_) hands_.button("x", false);
        firing_ = false;
        return false;
    }
    hands_.stick("leftx", 0);
    hands_.stick("lefty", 0);
    const float angle = glm::degrees(angleTo(headingOf(robot), flat(from), flat(centre(*enemy))));
    hands_.stick("rightx", push(std::clamp(angle / 20.0f, -1.0f, 1.0f)));
    hands_.stick("righty", 0);
    const bool onTarget = std::fabs(angle) < 4;
    hands_.button("x", onTarget);
    firing_ = onTarget;
    return true;
}

FireScript* LevelPilot::pickFire(const HoseController& rig) {
    FireScript* best = nullptr;
    float bestDistance = 0;
    const Vec3 from = rig.transform().position();
    eachUnder<FireScript>(engine_, root_, [&](GameObject& o, FireScript& f) {
        if (!o.compareTag("fire") || f.oneTimeCheck) return;
        if (std::find(skipped_.begin(), skipped_.end(), &f) != skipped_.end()) return;
        const float d = glm::length(o.transform().position() - from);
        if (!best || d < bestDistance) best = &f, bestDistance = d;
    });
    return best;
}

bool LevelPilot::fightFires(HoseController& rig, const render::RenderScene& shownScreen) {
    const double now = engine_.time().time();
    hands_.stick("leftx", 0);
    hands_.stick("lefty", 0);
    if (!GameConstants::isWaterOn) {
        if (const auto p = buttonPoint(shownScreen, "setWater", "true")) hands_.tap(p->x, p->y);
    }
    FireScript* fire = fire_.get();
    if (!fire || fire->oneTimeCheck || !shown(&fire->gameObject())) {
        fire = pickFire(rig);
        if (!fire && !skipped_.empty()) {
            // Every fire was given up on once: try them all again.
            skipped_.clear();
            fire = pickFire(rig);
        }
        fire_ = fire;
        fireSince_ = now;
        fireRate_ = fire ? fire->rate : 0;
    }
    if (!fire) return false;
    if (fire->rate < fireRate_) {
        fireRate_ = fire->rate;
        fireSince_ = now;
    } else if (now - fireSince_ > kFireGiveUpSeconds) {
        // Out of the hose's reach from here.
        skipped_.push_back(fire_);
        fire_ = nullptr;
        return true;
    }
    const Vec3 target = centre(fire->gameObject());
    if (rig.isRobot) aimRobot(rig, target);
    else aimNozzle(rig, target);
    return true;
}

void LevelPilot::aim(float x, float y) {
    // The right stick is the look axes; the pad has y down.
    hands_.stick("rightx", push(x));
    hands_.stick("righty", push(-y));
}

void LevelPilot::aimRobot(HoseController& rig, const Vec3& target) {
    Transform& aimPoint = rig.robotHose->transform();
    const float dt = static_cast<float>(engine_.time().deltaTime());
    // Learn from the last frame how the stick moves the aim, as a player gets the feel of it.
    const Vec3 moved = aimPoint.position() - lastAim_;
    if (std::fabs(axisX_) > 0.2f && std::fabs(moved.x) > 1e-3f && dt > 0) gainX_ = moved.x / (axisX_ * dt);
    if (std::fabs(axisY_) > 0.2f && std::fabs(moved.y) > 1e-3f && dt > 0) gainY_ = moved.y / (axisY_ * dt);
    // The jet leaves its mount towards the aim point: aim where that line meets the fire.
    const Transform* frame = aimPoint.parent();
    Vec3 mount = aimPoint.position();
    for (const Ref<GameObject>& jet : rig.water)
        if (jet.get() && under(jet.get(), rig.robot.get())) mount = jet->transform().position();
    const Vec3 m = frame ? frame->inverseTransformPoint(mount) : mount;
    const Vec3 t = frame ? frame->inverseTransformPoint(target) : target;
    const Vec3 a = aimPoint.localPosition();
    Vec3 wanted = a;
    if (t.z - m.z > 1e-3f) wanted = m + (t - m) * ((a.z - m.z) / (t.z - m.z));
    const Vec3 error = (frame ? frame->transformPoint(wanted) : wanted) - aimPoint.position();
    const auto stickFor = [](float e, float gain) {
        if (std::fabs(e) < 0.05f || std::fabs(gain) < 1e-3f) return 0.0f;
        return std::clamp(e / (gain * 0.15f), -1.0f, 1.0f);
    };
    axisX_ = push(stickFor(error.x, gainX_));
    axisY_ = push(stickFor(error.y, gainY_));
    lastAim_ = aimPoint.position();
    aim(axisX_, axisY_);
}

void LevelPilot::aimNozzle(HoseController& rig, const Vec3& target) {
    const Transform& nozzle = rig.waterHose->transform();
    const Vec3 d = target - nozzle.position();
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
    const Vec3 now = nozzle.eulerAngles();
    const float yawError = wrapDegrees(yaw - now.y);
    const float pitchError = wrapDegrees(pitch - now.x);
    const auto stickFor = [&](float e) {
        if (std::fabs(e) < 0.3f) return 0.0f;
        return std::clamp(e / (rig.smoothAmount * 0.15f), -1.0f, 1.0f);
    };
    // Stick right turns the nozzle right; stick up raises it (a negative pitch).
    aim(stickFor(yawError), -stickFor(pitchError));
}

}  // namespace rr::app
