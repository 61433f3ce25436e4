#include "game/frontend/Loading.h"

#include "game/ads/WyxAdHandler.h"
#include "game/frontend/SceneNames.h"
#include "platform/engine/Engine.h"

namespace rr {

namespace {
constexpr float kOpenAdDelay = 8.0f;
constexpr float kMainMenuDelay = 10.0f;
}  // namespace

void Loading::reflect(Reflect<Loading>& r) {
    r.op("StartOpenAd", &Loading::StartOpenAd)
        .op("StartWithoutOpenAd", &Loading::StartWithoutOpenAd)
        .op("ShowOpenAd", &Loading::ShowOpenAd)
        .op("ChangeScene", &Loading::ChangeScene);
}

// Both calls may come in one run (offline at launch, online later); each keeps its own schedule,
// so the first one decides when the main menu opens.
void Loading::StartOpenAd() {
    toldToGoOn_ = true;
    invoke("ShowOpenAd", kOpenAdDelay);
    invoke("ChangeScene", kMainMenuDelay);
}

void Loading::StartWithoutOpenAd() {
    toldToGoOn_ = true;
    invoke("ChangeScene", kMainMenuDelay);
}

void Loading::ShowOpenAd() { WyxAdHandler::ShowOpenAd(); }

void Loading::ChangeScene() { engine().loadScene(scenes::kMainMenu); }

}  // namespace rr
