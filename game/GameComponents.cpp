/*
 * Makes a bare engine ready for the game. Component types go into its registry under fixed names
 * first, then the modules are built and handed over in a set order. The ad handler and the
 * analytics are attached to networks that the SDK module owns, and a start hook leaves the ad
 * handler's own start-up for later.
 */
#include "game/GameComponents.h"

#include "game/ads/AdCalls.h"
#include "game/ads/WyxAdHandler.h"
#include "game/analytics/Analytics.h"
#include "game/cameras/CameraComponents.h"
#include "game/frontend/BgSoundController.h"
#include "game/frontend/Loading.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/PrivacyPolicy.h"
#include "game/frontend/SelectionComponents.h"
#include "game/play/PlayComponents.h"
#include "game/world/WorldComponents.h"
#include "platform/animation/AnimationModule.h"
#include "platform/components/BackKey.h"
#include "platform/components/PlatformComponents.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/sdk/SdkModule.h"

namespace rr {

namespace {
void registerAds(TypeRegistry& types) { types.add<AdCalls>("AdCalls"); }
}  // namespace

void setUpGame(Engine& engine) {
    TypeRegistry& types = engine.types();
    registerPlatformComponents(types);
    registerAds(types);
    registerCameraComponents(types);
    types.add<Loading>("Loading");
    types.add<MainMenu>("MainMenu");
    types.add<BgSoundController>("BgSoundController");
    types.add<PrivacyPolicy>("PrivacyPolicy");
    registerSelectionComponents(types);
    registerPlayComponents(types);
    registerWorldComponents(types);

    addPhysicsModules(engine);
    engine.addModule(std::make_unique<AnimationModule>(engine));
    auto sdks = std::make_unique<sdk::SdkModule>(engine);
    // Both attachments take addresses of parts of the SDK module, so they come before the move
    // empties `sdks`. The move passes on ownership only: the module stays where it is on the heap,
    // and the addresses stay valid.
    WyxAdHandler::attach(&sdks->secondary());
    Analytics::attach(&sdks->analytics());
    engine.addModule(std::move(sdks));
    // After the SDKs: a full-screen ad on screen takes the back key before any popup under it.
    engine.addModule(std::make_unique<BackKeyModule>(engine));
    engine.addStartHook([&engine] { WyxAdHandler::RunOnStart(engine); });
}

}  // namespace rr
