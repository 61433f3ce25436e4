/*
 * Hides one health icon per call, chosen by the shared hitCount, which it only reads.
 */
#include "game/play/UserHealth.h"

#include "game/play/GamePlayManager.h"
#include "game/state/GameConstants.h"
#include "platform/engine/Engine.h"

namespace rr {

void UserHealth::reflect(Reflect<UserHealth>& r) {
    r.field("gpm", &UserHealth::gpm)
        .field("health1", &UserHealth::health1)
        .field("health2", &UserHealth::health2)
        .field("health3", &UserHealth::health3)
        .field("health4", &UserHealth::health4)
        .field("health5", &UserHealth::health5)
        .op("changeHealth", &UserHealth::changeHealth);
}

void UserHealth::changeHealth() {
    // The first hit takes the last icon, the fifth the first.
    Ref<GameObject>* const byHit[] = {&health5, &health4, &health3, &health2, &health1};
    // The count must already include the new hit: at 2 the call hides health4. Icons of earlier
    // hits are not touched, so each hit needs its own call, and counts outside 1 to 5 change
    // nothing.
    const int hit = GameConstants::hitCount;
    if (hit >= 1 && hit <= 5) (*byHit[hit - 1])->setActive(false);
}

}  // namespace rr
