/*
 * Enters the mission and world components into a type registry, each class paired with a text
 * name. The calls are independent lines, and each add() is instantiated with its class, which is
 * why the headers of all these components are included here.
 */
#include "game/world/WorldComponents.h"

#include "game/world/BackLightsEffect.h"
#include "game/world/DestinationPoint.h"
#include "game/world/DirectionArrowAnim.h"
#include "game/world/EnemyDeathReport.h"
#include "game/world/FireScript.h"
#include "game/world/GarbageTruck.h"
#include "game/world/HoseController.h"
#include "game/world/IKHandling.h"
#include "game/world/KidsAnimations.h"
#include "game/world/LightFlicker.h"
#include "game/world/MyWayPoint.h"
#include "game/world/PlayerDeathReport.h"
#include "game/world/SirenScript.h"
#include "game/world/StageButton.h"
#include "game/world/StraightTraffic.h"
#include "game/world/StraightTram.h"
#include "game/world/Traffic.h"
#include "game/world/WorldEdge.h"
#include "platform/engine/Reflection.h"

namespace rr {

// Each text equals its class name but is written by hand, so renaming a class leaves the
// registered name as it was, and whatever looks the type up by text depends on that string. A new
// component of this group needs its include above and a line here, and its name should differ from
// the others in the list.
void registerWorldComponents(TypeRegistry& types) {
    types.add<DestinationPoint>("DestinationPoint");
    types.add<HoseController>("HoseController");
    types.add<FireScript>("FireScript");
    types.add<GarbageTruck>("GarbageTruck");
    types.add<Traffic>("Traffic");
    types.add<MyWayPoint>("MyWayPoint");
    types.add<StraightTraffic>("StraightTraffic");
    types.add<StraightTram>("StraightTram");
    types.add<SirenScript>("SirenScript");
    types.add<BackLightsEffect>("BackLightsEffect");
    types.add<DirectionArrowAnim>("DirectionArrowAnim");
    types.add<LightFlicker>("LightFlicker");
    types.add<IKHandling>("IKHandling");
    types.add<KidsAnimations>("KidsAnimations");
    types.add<EnemyDeathReport>("EnemyDeathReport");
    types.add<PlayerDeathReport>("PlayerDeathReport");
    types.add<StageButton>("StageButton");
    types.add<WorldEdge>("WorldEdge");
}

}  // namespace rr
