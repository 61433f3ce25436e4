/*
 * Picks the message when the card is enabled by testing the causes in a fixed order, the first
 * that holds winning. A countdown that ran out is therefore reported even if the machine is also
 * in the water. Water is judged from the player's position against the boxes of active objects
 * tagged Water.
 */
#include "game/play/FailReason.h"

#include <cmath>

#include "game/play/GamePlayManager.h"
#include "game/play/Timer.h"
#include "game/state/GameConstants.h"
#include "platform/characters/ThirdPersonCharacter.h"
#include "platform/components/Text.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"

namespace rr {

namespace {
// The zone's trigger fires as the machine's body touches it, before its centre is inside.
constexpr float kWaterMargin = 4.0f;
}  // namespace

void FailReason::reflect(Reflect<FailReason>& r) {
    r.field("gpm", &FailReason::gpm)
        .field("text", &FailReason::text)
        .field("timeUp", &FailReason::timeUp)
        .field("shotDown", &FailReason::shotDown)
        .field("robotDown", &FailReason::robotDown)
        .field("inWater", &FailReason::inWater)
        .field("otherwise", &FailReason::otherwise);
}

void FailReason::onEnable() {
    // Without this component the knocked-out case is passed over.
    const auto* robot = gpm->playerRobot->getComponent<ThirdPersonCharacter>();
    if (gpm->time->timeUp()) text->text = timeUp;
    else if (GameConstants::hitCount >= GameConstants::kHitsThatFail) text->text = shotDown;
    else if (robot && robot->isDead()) text->text = robotDown;
    else if (playerInWater()) text->text = inWater;
    else text->text = otherwise;
}

bool FailReason::playerInWater() const {
    const Vec3 at = gpm->player->transform().position();
    for (const auto& object : engine().objects()) {
        if (!object->activeInHierarchy() || !object->compareTag("Water")) continue;
        const auto* box = object->getComponent<BoxCollider>();
        if (!box) continue;
        // Working in the zone's own space lets the same test serve turned and scaled boxes.
        const Vec3 local = object->transform().inverseTransformPoint(at) - box->center;
        // The margin is in world units, so it is divided by the scale: a size of 10 at scale 2
        // gives 5 + 2 = 7 local, or 14 in the world.
        const Vec3 half = box->size * 0.5f + Vec3(kWaterMargin) / object->transform().lossyScale();
        // Only the footprint is compared, not the height.
        if (std::abs(local.x) <= half.x && std::abs(local.z) <= half.z) return true;
    }
    return false;
}

}  // namespace rr
