#include "game/frontend/BgSoundController.h"

#include "platform/engine/Engine.h"

namespace rr {

Ref<BgSoundController> BgSoundController::instance;

void BgSoundController::reflect(Reflect<BgSoundController>&) {}

BgSoundController* BgSoundController::Instance() { return instance.get(); }

void BgSoundController::awake() {
    if (instance && instance.get() != this) {
        engine().destroy(&gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(&gameObject());
}

void BgSoundController::onDestroy() {
    // An engine that shuts down takes the music with it; the next engine starts without one.
    if (instance.get() == this) instance = nullptr;
}

}  // namespace rr
