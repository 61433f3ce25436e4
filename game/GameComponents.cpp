#include "game/GameComponents.h"

#include "platform/components/PlatformComponents.h"
#include "platform/engine/Engine.h"

namespace rr {

void setUpGame(Engine& engine) {
    registerPlatformComponents(engine.types());
}

}  // namespace rr
