/*
 * Runs the hose view: it puts a hose rig in place of the vehicle's camera and controls, aims it
 * from the mouse axes at each physics step, and can give control back after enough targets.
 * showHose picks robot or truck from the shared isRobot flag and keeps the choice in its own
 * isRobot, which then selects the aiming method. After handBack, fixedUpdate leaves the rig alone.
 */
#include "game/world/HoseController.h"

#include <algorithm>

#include "game/play/DialogScript.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Required.h"
#include "game/state/GameConstants.h"
#include "platform/components/RigidBody.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {
using G = GameConstants;

constexpr float kAimDepth = 60;  // the robot's aim point stays this far ahead of the rig
constexpr float kAimUpFactor = 3;

// Within [low, high], as the scene's limits have it; limits the wrong way round give `low`.
float limit(float v, float low, float high) { return v < low ? low : (v > high ? high : v); }
}  // namespace

void HoseController::reflect(Reflect<HoseController>& r) {
    r.field("gpm", &HoseController::gpm)
        .field("fireTruck", &HoseController::fireTruck)
        .field("robot", &HoseController::robot)
        .field("waterHose", &HoseController::waterHose)
        .field("robotHose", &HoseController::robotHose)
        .field("truckModel", &HoseController::truckModel)
        .field("flyingModel", &HoseController::flyingModel)
        .field("smoothAmount", &HoseController::smoothAmount)
        .field("a", &HoseController::a)
        .field("b", &HoseController::b)
        .field("c", &HoseController::c)
        .field("d", &HoseController::d)
        .field("isRobot", &HoseController::isRobot)
        .field("water", &HoseController::water)
        .field("returnAfter", &HoseController::returnAfter)
        .field("returnMessage", &HoseController::returnMessage)
        .op("showHose", &HoseController::showHose);
}

// showHose uses gpm, which start() looks up only later, so the field must already be set when the
// object wakes.
void HoseController::awake() { showHose(); }

void HoseController::start() { gpm = engine().findObjectOfType<GamePlayManager>(); }

// Equal limits pass and pin that axis to a single value.
std::string HoseController::validate() const {
    if (a > b) return "the robot's x limits are the wrong way round: a > b";
    if (c > d) return "the robot's y limits are the wrong way round: c > d";
    return {};
}

// Only sets fixed states, so a second call, such as the one from DestinationPoint::showEmergency,
// gives the same result.
void HoseController::showHose() {
    if (G::isRobot) {
        robot->setActive(true);
        gpm->robotCam->setActive(false);
        gpm->robotControls->setActive(false);
        isRobot = true;
    } else {
        fireTruck->setActive(true);
        // The flying model is optional; without one, the truck model is left as it is.
        if (flyingModel) {
            const bool flying = gpm->player == gpm->flyingFireTruck;
            flyingModel->setActive(flying);
            if (truckModel) truckModel->setActive(!flying);
        }
        gpm->fireTruckCam->setActive(false);
        gpm->fireTruckControls->setActive(false);
        gpm->heliControls->setActive(false);
        gpm->heliCam->setActive(false);
        isRobot = false;
    }
    gpm->hoseControls->setActive(true);
}

void HoseController::fixedUpdate() {
    // A returnAfter of 0 or less turns the hand-back off. The count is shared by put-out fires and
    // enemy deaths, and >= still catches it if it jumps past the target between two steps.
    if (returnAfter > 0 && !handedBack_ && G::enemyDeadCount >= returnAfter) handBack();
    // Without this return, a later isWaterOn would switch the jets of the retired rig on again.
    if (handedBack_) return;
    for (const Ref<GameObject>& jet : water) jet->setActive(G::isWaterOn);
    const Input& input = engine().input();
    const float mouseX = input.getAxis("Mouse X");
    const float mouseY = input.getAxis("Mouse Y");
    const float dt = engine().time().fixedDeltaTime();
    if (isRobot)
        aimRobot(mouseX, mouseY, dt);
    else
        aimTruck(mouseX, mouseY, dt);
}

void HoseController::handBack() {
    handedBack_ = true;
    G::isWaterOn = false;
    for (const Ref<GameObject>& jet : water) jet->setActive(false);
    fireTruck->setActive(false);
    robot->setActive(false);
    gpm->hoseControls->setActive(false);
    GameObject& player = *gpm->player;
    // Only the form the player is using now gets its camera and controls back; the other two are
    // skipped.
    for (PlayerForm form : {PlayerForm::FireTruck, PlayerForm::FlyingFireTruck, PlayerForm::Robot}) {
        const GamePlayManager::FormParts parts = gpm->partsOf(form);
        if (parts.object.get() != &player) continue;
        parts.camera->setActive(true);
        parts.controls->setActive(true);
    }
    player.setActive(true);
    required<RigidBody>(player).isKinematic = false;
    gpm->traffic->setActive(true);
    if (!returnMessage.empty()) gpm->dialogScript->scaleUp(returnMessage);
}

// The sign sets which way the aim moves: with mouseX 1 and a step of 0.02 s it shifts by 0.08 on
// level 2 and by -0.06 on level 1.
float HoseController::robotAimFactor(int level) { return level == 2 || level == 3 || level == 7 ? 4.0f : -3.0f; }

void HoseController::aimRobot(float mouseX, float mouseY, float dt) {
    Transform& aim = robotHose->transform();
    aim.translate(Vec3(mouseX * robotAimFactor(G::activeLevel) * dt, mouseY * kAimUpFactor * dt, 0), Space::World);
    const Vec3 p = aim.localPosition();
    // The move is made in world space but the limits apply to the local position, so a to d are
    // measured relative to the parent. Depth is set again at each step.
    aim.setLocalPosition(Vec3(limit(p.x, a, b), limit(p.y, c, d), kAimDepth));
}

void HoseController::aimTruck(float mouseX, float mouseY, float dt) {
    Transform& nozzle = waterHose->transform();
    // Stick up lowers the pitch, which raises the nozzle.
    nozzle.rotate(Vec3(-mouseY * smoothAmount * dt, mouseX * smoothAmount * dt, 0), Space::Self);
    // Turning about the nozzle's own axes builds up roll, so the angles are read back and roll is
    // set to 0.
    const Vec3 e = nozzle.eulerAngles();
    nozzle.setEulerAngles(Vec3(ClampAngle(e.x, -25, 50), ClampAngle(e.y, -180, 180), 0));
}

// Works on angles from 0 to 360, where the upper half stands for negative ones. With limits -25
// and 50, 300 becomes 335 (that is -25), 350 stays, and 60 becomes 50. The limits -180 and 180
// leave the yaw free.
float HoseController::ClampAngle(float angle, float from, float to) {
    if (angle < 0) angle += 360;
    if (angle > 180) return std::max(angle, from + 360);
    return std::min(angle, to);
}

}  // namespace rr
