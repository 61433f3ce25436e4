/*
 * Drives the game as a player would, through buttons and frames. Every wait goes through runUntil,
 * which steps the engine by way of frame, so consent forms and ads are dealt with during any wait.
 * Callers reach the main menu first and enter a level from there; both report failure by returning
 * false.
 */
#include "app/PlayerBot.h"

#include "game/frontend/SceneNames.h"
#include "platform/components/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/PrimaryAds.h"
#include "platform/sdk/SdkModule.h"
#include "platform/sdk/SecondaryAds.h"

namespace rr::app {

void PlayerBot::frame() {
    // A consent form or a full-screen ad covers the game: the player consents, or closes the
    // ad, before anything else.
    if (sdks_) {
        // One overlay at most is handled per frame, the consent form first; others wait for later
        // frames. Without an SDK module this is skipped.
        if (sdks_->primary().consent().isFormShown()) sdks_->primary().consent().answerForm(sdk::ConsentAnswer::Consent);
        else if (sdks_->primary().shownAd()) sdks_->primary().closeShownAd();
        else if (sdks_->secondary().shownPlacement()) sdks_->secondary().closeShownAd();
    }
    engine_.frame(kFrameTime);
}

bool PlayerBot::runUntil(const std::function<bool()>& done, double seconds) {
    // Time is counted in fixed frames, not by the clock: 10 seconds is about 600 frames.
    const int frames = static_cast<int>(seconds / kFrameTime);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        if (engine_.hasQuit()) return false;
        frame();
    }
    // Tests once more, since the last frame may have met the condition.
    return done();
}

void PlayerBot::wait(double seconds) {
    runUntil([] { return false; }, seconds);
}

Button* PlayerBot::findButton(const std::string& operation, const std::string& argument) const {
    for (const auto& o : engine_.objects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        Button* b = o->getComponent<Button>();
        if (!b || !b->isActiveAndEnabled() || !b->interactable || b->operation != operation) continue;
        // An empty argument accepts the first button bound to the operation. Otherwise the match
        // is exact, so "1" does not find level 10.
        if (argument.empty() || b->argument == argument) return b;
    }
    return nullptr;
}

// True means that a button was found and clicked, not that the click had its effect; callers wait
// for the scene to change.
bool PlayerBot::press(const std::string& operation, const std::string& argument) {
    Button* b = findButton(operation, argument);
    if (!b) return false;
    engine_.guarded(b, "click", [b] { b->click(); });
    return true;
}

bool PlayerBot::reachMainMenu() {
    if (!engine_.loadSceneNow("Startup")) return false;
    return runUntil([this] { return engine_.sceneName() == scenes::kMainMenu; }, 60);
}

bool PlayerBot::enterLevel(int level) {
    if (engine_.sceneName() != scenes::kMainMenu) return false;
    // The menu settles a moment before the player taps Play.
    wait(0.5);
    if (!press("toLevelSelection")) return false;
    if (!runUntil([this] { return engine_.sceneName() == scenes::kLevelSelection; }, 10)) return false;
    wait(0.5);
    const std::string number = std::to_string(level);
    // The level's button is on one of the three pages: page on until it shows.
    for (int page = 0; page < 3 && !findButton("selectLevel", number); ++page) {
        press("nextLevels");
        frame();
    }
    if (!press("selectLevel", number)) return false;
    return runUntil([this] { return engine_.sceneName() == scenes::kGamePlayOri; }, 10);
}

}  // namespace rr::app
