/*
 * Computes a target share from the start-up state in each update and eases the shown fill towards
 * it. Until the loading screen has its ChangeScene call scheduled, the target comes from counted
 * steps; after that, it follows the clock to that call.
 */
#include "game/frontend/LoadingBar.h"

#include <algorithm>

#include "game/ads/AdCalls.h"
#include "game/frontend/Loading.h"
#include "platform/components/Image.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/SdkModule.h"

namespace rr {

namespace {
constexpr int kSteps = 3;
constexpr float kBeforeWait = 0.5f;
constexpr float kEasePerSecond = 6;

int stepsDone(Engine& engine) {
    int done = 0;
    if (auto* sdks = engine.module<sdk::SdkModule>()) {
        const sdk::PrimaryConsent& consent = sdks->primary().consent();
        // Each condition adds 0 or 1, so the steps count in whatever order they come true.
        done += consent.consentStatus() != sdk::ConsentStatus::Unknown;
        done += consent.canRequestAds();
    }
    done += AdCalls::_isInitialized.has_value();
    return done;
}
}  // namespace

void LoadingBar::reflect(Reflect<LoadingBar>& r) {
    r.field("bar", &LoadingBar::bar).field("loading", &LoadingBar::loading);
}

float LoadingBar::progress(int steps, double waited, double wait) {
    // Steps 0, 1, 2 and 3 give 0.05, 0.2, 0.35 and 0.5, so the bar shows a little even before the
    // first step.
    const float before = kBeforeWait * (0.1f + 0.9f * std::clamp(steps, 0, kSteps) / kSteps);
    if (wait <= 0) return waited < 0 ? before : 1.0f;
    if (waited < 0) return before;
    // A negative waited means no wait has begun. Otherwise 5 seconds of 10 give 0.75, and a late
    // scene change holds at 1.
    return kBeforeWait + (1 - kBeforeWait) * static_cast<float>(std::clamp(waited / wait, 0.0, 1.0));
}

void LoadingBar::update() {
    const double now = engine().time().time();
    // The due time is read once and kept, so the wait's length stays fixed from then on.
    if (waitStart_ < 0)
        if (const std::optional<double> due = engine().invokeDue(*loading, "ChangeScene")) {
            waitStart_ = now;
            waitEnd_ = *due;
        }
    const float target = waitStart_ < 0 ? progress(stepsDone(engine()), -1, 0)
                                        : progress(kSteps, now - waitStart_, waitEnd_ - waitStart_);
    // At 60 frames a second this closes a tenth of the gap per frame; the cap stops a long frame
    // from overshooting the target.
    const float step = std::min(1.0f, engine().time().unscaledDeltaTime() * kEasePerSecond);
    shown_ = std::max(shown_, shown_ + (target - shown_) * step);
    bar->fillAmount = shown_;
}

}  // namespace rr
