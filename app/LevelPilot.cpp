#include "app/LevelPilot.h"

#include <algorithm>
#include <cmath>

#include "app/PlayerBot.h"
#include "game/cameras/MyLookAt.h"
#include "game/play/CutScenes.h"
#include "game/play/GamePlayManager.h"
#include "game/state/GameConstants.h"
#include "game/world/DestinationPoint.h"
#include "game/world/HoseController.h"
#include "platform/characters/PlayerShooter.h"
#include "platform/components/Button.h"
#include "platform/components/RigidBody.h"
#include "platform/characters/ThirdPersonCharacter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace rr::app {

namespace {

constexpr float kStepLength = 0.2f;     // metres per frame: 12 m/s, a brisk drive
constexpr float kHazardMargin = 3.0f;   // kept between the vehicle's centre and a hazard's edge
constexpr double kLevelSeconds = 480;   // longer than any countdown and its outcome
constexpr double kFormSwitchSeconds = 4.5;
constexpr double kFireGiveUpSeconds = 6;

bool shown(const GameObject* o) { return o && !o->isDestroyed() && o->activeInHierarchy(); }

bool under(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The centre of an object's collider, or its position when it has none.
Vec3 centre(const GameObject& o) {
    const Collider* c = o.getComponent<Collider>();
    return c ? o.transform().transformPoint(c->center) : o.transform().position();
}

// Whether `at` comes within `margin` of the object's collider (a point object: of the object).
bool near(const GameObject& o, const Vec3& at, float margin) {
    const Collider* c = o.getComponent<Collider>();
    if (!c) return glm::length(o.transform().position() - at) < margin;
    const ColliderShape s = c->shape();
    const Vec3 scale = glm::abs(o.transform().lossyScale());
    const Vec3 local = (o.transform().inverseTransformPoint(at) - c->center) * scale;
    Vec3 half = s.size * 0.5f;
    if (s.kind == ColliderShape::Kind::Sphere) half = Vec3(s.radius);
    if (s.kind == ColliderShape::Kind::Capsule) {
        half = Vec3(s.radius);
        half[s.direction] = s.height * 0.5f;
    }
    if (s.kind == ColliderShape::Kind::Mesh) half = Vec3(1);
    const Vec3 extent = half * scale + Vec3(margin);
    return std::fabs(local.x) < extent.x && std::fabs(local.y) < extent.y && std::fabs(local.z) < extent.z;
}

float wrapDegrees(float d) {
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}

float stick(float error, float gain) {
    // Full stick far off, gentler close by, so the aim settles instead of swinging past.
    if (std::fabs(gain) < 1e-3f) return 0;
    return std::clamp(error / (gain * 0.15f), -1.0f, 1.0f);
}

template <class T, class F>
void eachUnder(Engine& engine, const GameObject* root, F&& visit) {
    for (const auto& o : engine.objects()) {
        if (!shown(o.get()) || !under(o.get(), root)) continue;
        if (T* c = o->getComponent<T>()) visit(*o, *c);
    }
}

}  // namespace

LevelOutcome LevelPilot::play() {
    Engine& engine = bot_.engine();
    const double start = engine.time().time();
    gpm_ = engine.findObjectOfType<GamePlayManager>();
    if (!gpm_) return {};
    root_ = engine.findByPath("Levels/Level" + std::to_string(level_));
    LevelOutcome outcome;
    const bool ended = bot_.runUntil(
        [&] {
            if (shown(gpm_->levelCompletePanel.get())) outcome.result = LevelResult::Won;
            else if (shown(gpm_->levelFailPanel.get()) || shown(gpm_->hitCivilianPanel.get()))
                outcome.result = LevelResult::Lost;
            if (outcome.result != LevelResult::Unfinished) return true;
            step();
            return false;
        },
        kLevelSeconds);
    engine.input().setAxis("Mouse X", 0);
    engine.input().setAxis("Mouse Y", 0);
    if (firing_) engine.input().queueKey("Fire1", false);
    firing_ = false;
    if (!ended) outcome.result = LevelResult::Unfinished;
    outcome.gameTime = engine.time().time() - start;
    return outcome;
}

void LevelPilot::step() {
    Engine& engine = bot_.engine();
    if (!root_ || engine.time().time() < busyUntil_) return;
    HoseController* rig = nullptr;
    eachUnder<HoseController>(engine, root_, [&](GameObject&, HoseController& h) { rig = rig ? rig : &h; });
    if (rig && !lose_ && fightFires(*rig)) return;

    GameObject* player = gpm_->player.get();
    if (!shown(player)) {
        // A level without an opening cut scene waits for the player to tap its own start button.
        if (!hasCutScene()) pressLevelButton();
        // Cut scenes, mission scenes and form switches hide the player: nothing to steer.
        return;
    }
    if (lose_) {
        if (GameObject* water = nearestHazard("Water", player->transform().position()))
            moveTowards(*player, centre(*water), false);
        return;
    }

    GameObject* enemy = nearestEnemy(player->transform().position());
    PlayerShooter* gun = player->getComponentInChildren<PlayerShooter>();
    if (enemy && gun) {
        const Vec3 at = centre(*enemy);
        Vec3 flat = at - player->transform().position();
        flat.y = 0;
        if (glm::length(flat) < gun->range * 0.8f) {
            // Face the enemy (the gun points where the robot looks) and hold the fire key.
            player->transform().lookAt(player->transform().position() + flat);
            if (!firing_) engine.input().queueKey(gun->fireKey, true);
            firing_ = true;
            return;
        }
    }
    if (firing_) engine.input().queueKey(gun ? gun->fireKey : "Fire1", false);
    firing_ = false;

    GameObject* goal = destination();
    if (!goal && enemy) goal = enemy;
    if (!goal) return;
    const Vec3 target = centre(*goal);
    if (needsToFly(target)) {
        if (bot_.press("transformFromTruckToFlyingTruck") || bot_.press("transformFromRobotToFlyingTruck"))
            busyUntil_ = engine.time().time() + kFormSwitchSeconds;
        return;
    }
    moveTowards(*player, target, true);
}

bool LevelPilot::needsToFly(const Vec3& target) const {
    // A destination well above the street (a rooftop, the tower's helipad) is reached in the air.
    return gpm_->player.get() != gpm_->flyingFireTruck.get() &&
           target.y > gpm_->player->transform().position().y + 4.0f;
}

GameObject* LevelPilot::destination() const {
    // The arrows point at the current stage, as they do for the player.
    for (const Ref<GameObject>& arrow : gpm_->arrows) {
        const MyLookAt* look = arrow.get() ? arrow->getComponent<MyLookAt>() : nullptr;
        GameObject* target = look && look->target.get() ? &look->target->gameObject() : nullptr;
        if (shown(target) && under(target, root_)) return target;
    }
    // Otherwise the nearest destination of the level that is on show.
    GameObject* best = nullptr;
    float bestDistance = 0;
    const Vec3 from = gpm_->player->transform().position();
    eachUnder<DestinationPoint>(bot_.engine(), root_, [&](GameObject& o, DestinationPoint&) {
        if (!o.compareTag("Start") && !o.compareTag("fire") && !o.compareTag("last") && !o.compareTag("stretcher"))
            return;
        const float d = glm::length(o.transform().position() - from);
        if (!best || d < bestDistance) best = &o, bestDistance = d;
    });
    return best;
}

GameObject* LevelPilot::nearestEnemy(const Vec3& from) const {
    GameObject* best = nullptr;
    float bestDistance = 0;
    eachUnder<ThirdPersonCharacter>(bot_.engine(), root_, [&](GameObject& o, ThirdPersonCharacter& c) {
        if (!o.compareTag("Enemy") || c.isDead()) return;
        const float d = glm::length(o.transform().position() - from);
        if (!best || d < bestDistance) best = &o, bestDistance = d;
    });
    return best;
}

GameObject* LevelPilot::nearestHazard(const std::string& tag, const Vec3& from) const {
    GameObject* best = nullptr;
    float bestDistance = 0;
    eachUnder<DestinationPoint>(bot_.engine(), root_, [&](GameObject& o, DestinationPoint&) {
        if (!o.compareTag(tag)) return;
        const float d = glm::length(o.transform().position() - from);
        if (!best || d < bestDistance) best = &o, bestDistance = d;
    });
    return best;
}

bool LevelPilot::blocked(const Vec3& at) const {
    bool hit = false;
    eachUnder<DestinationPoint>(bot_.engine(), root_, [&](GameObject& o, DestinationPoint&) {
        if ((o.compareTag("Water") || o.compareTag("civil")) && near(o, at, kHazardMargin)) hit = true;
    });
    return hit;
}

void LevelPilot::moveTowards(GameObject& player, const Vec3& target, bool avoidHazards) {
    const Vec3 from = player.transform().position();
    const bool flying = &player == gpm_->flyingFireTruck.get();
    Vec3 delta = target - from;
    if (!flying) delta.y = 0;
    const float distance = glm::length(delta);
    if (distance < 1e-3f) return;
    Vec3 next = from + delta * (std::min(kStepLength, distance) / distance);
    if (avoidHazards) {
        // Round a water or civilian zone in its way: turn the step a little at a time, left first.
        for (int turn = 1; turn <= 12 && blocked(next); ++turn) {
            const float degrees = 15.0f * static_cast<float>((turn + 1) / 2) * (turn % 2 ? 1.0f : -1.0f);
            const Vec3 dir = glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)) * (delta / distance);
            next = from + dir * kStepLength;
        }
        // Hemmed in: better to wait where it is safe than to drive into the zone.
        if (blocked(next) && !blocked(from)) return;
    }
    player.transform().setPosition(next);
    // Put down at rest, as every placement is.
    if (RigidBody* body = player.getComponent<RigidBody>()) body->stop();
}

FireScript* LevelPilot::pickFire(const HoseController& rig) {
    FireScript* best = nullptr;
    float bestDistance = 0;
    const Vec3 from = rig.transform().position();
    eachUnder<FireScript>(bot_.engine(), root_, [&](GameObject& o, FireScript& f) {
        if (!o.compareTag("fire") || f.oneTimeCheck) return;
        if (std::find(skipped_.begin(), skipped_.end(), &f) != skipped_.end()) return;
        const float d = glm::length(o.transform().position() - from);
        if (!best || d < bestDistance) best = &f, bestDistance = d;
    });
    return best;
}

bool LevelPilot::fightFires(HoseController& rig) {
    Engine& engine = bot_.engine();
    const double now = engine.time().time();
    if (!GameConstants::isWaterOn) bot_.press("setWater", "true");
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
    if (!fire) {
        engine.input().setAxis("Mouse X", 0);
        engine.input().setAxis("Mouse Y", 0);
        return false;
    }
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

bool LevelPilot::hasCutScene() const { return root_->getComponentInChildren<CutScenes>(true) != nullptr; }

void LevelPilot::pressLevelButton() {
    for (const auto& o : bot_.engine().objects()) {
        Button* b = shown(o.get()) && under(o.get(), root_) ? o->getComponent<Button>() : nullptr;
        if (b && b->isActiveAndEnabled() && b->interactable) {
            bot_.engine().guarded(b, "click", [b] { b->click(); });
            return;
        }
    }
}

void LevelPilot::aimRobot(HoseController& rig, const Vec3& target) {
    Engine& engine = bot_.engine();
    Transform& aim = rig.robotHose->transform();
    const float dt = static_cast<float>(PlayerBot::kFrameTime);
    // Learn from the last frame how the stick moves the aim, as a player gets the feel of it.
    const Vec3 moved = aim.position() - lastAim_;
    if (std::fabs(axisX_) > 0.2f && std::fabs(moved.x) > 1e-3f) gainX_ = moved.x / (axisX_ * dt);
    if (std::fabs(axisY_) > 0.2f && std::fabs(moved.y) > 1e-3f) gainY_ = moved.y / (axisY_ * dt);
    // The jet leaves its mount towards the aim point: aim where that line meets the fire.
    const Transform* frame = aim.parent();
    Vec3 mount = aim.position();
    for (const Ref<GameObject>& jet : rig.water)
        if (jet.get() && under(jet.get(), rig.robot.get())) mount = jet->transform().position();
    const Vec3 m = frame ? frame->inverseTransformPoint(mount) : mount;
    const Vec3 t = frame ? frame->inverseTransformPoint(target) : target;
    const Vec3 a = aim.localPosition();
    Vec3 wanted = a;
    if (t.z - m.z > 1e-3f) wanted = m + (t - m) * ((a.z - m.z) / (t.z - m.z));
    const Vec3 error = (frame ? frame->transformPoint(wanted) : wanted) - aim.position();
    axisX_ = std::fabs(error.x) < 0.05f ? 0 : stick(error.x, gainX_);
    axisY_ = std::fabs(error.y) < 0.05f ? 0 : stick(error.y, gainY_);
    lastAim_ = aim.position();
    engine.input().setAxis("Mouse X", axisX_);
    engine.input().setAxis("Mouse Y", axisY_);
}

void LevelPilot::aimNozzle(HoseController& rig, const Vec3& target) {
    Engine& engine = bot_.engine();
    const Transform& nozzle = rig.waterHose->transform();
    const Vec3 d = target - nozzle.position();
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
    const Vec3 now = nozzle.eulerAngles();
    const float yawError = wrapDegrees(yaw - now.y);
    const float pitchError = wrapDegrees(pitch - now.x);
    // Stick right turns the nozzle right; stick up raises it (a negative pitch).
    engine.input().setAxis("Mouse X", std::fabs(yawError) < 0.1f ? 0 : stick(yawError, rig.smoothAmount));
    engine.input().setAxis("Mouse Y", std::fabs(pitchError) < 0.1f ? 0 : -stick(pitchError, rig.smoothAmount));
}

}  // namespace rr::app
