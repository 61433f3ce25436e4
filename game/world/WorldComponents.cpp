#include "game/world/WorldComponents.h"

#include "game/world/BackLightsEffect.h"
#include "game/world/DirectionArrowAnim.h"
#include "game/world/LightFlicker.h"
#include "game/world/SirenScript.h"
#include "platform/engine/Reflection.h"

namespace rr {

void registerWorldComponents(TypeRegistry& types) {
    types.add<SirenScript>("SirenScript");
    types.add<BackLightsEffect>("BackLightsEffect");
    types.add<DirectionArrowAnim>("DirectionArrowAnim");
    types.add<LightFlicker>("LightFlicker");
}

}  // namespace rr
