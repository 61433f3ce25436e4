/*
 * Lists the bus scene's object and path lists to the reflection under their field names; no method
 * here reads them or acts on them.
 */
#include "game/world/KidsAnimations.h"

#include "platform/components/WaypointPath.h"
#include "platform/engine/Reflection.h"

namespace rr {

void KidsAnimations::reflect(Reflect<KidsAnimations>& r) {
    r.field("startingPoints", &KidsAnimations::startingPoints)
        .field("kidsGoingInBus", &KidsAnimations::kidsGoingInBus)
        .field("kidsComingOutOfBus", &KidsAnimations::kidsComingOutOfBus)
        .field("paths", &KidsAnimations::paths)
        .field("busCam", &KidsAnimations::busCam);
}

}  // namespace rr
