/*
 * Plays levels through a script of coroutines advanced one frame at a time. Each call of inputsFor
 * hands the script the latest screen, runs it to its next co_yield and returns the inputs gathered
 * meanwhile in hands_. The campaign awaits smaller steps, which wait by counting frames and report
 * a timeout through trouble_; once that is set, the run ends. A full-screen ad holds the script
 * still, so its waits do not run down behind the ad.
 */
#include "app/bot/PlayerBot.h"

#include <fmt/format.h>

#include "app/bot/Screen.h"
#include "game/frontend/SceneNames.h"
#include "game/play/GamePlayManager.h"
#include "game/state/GameConstants.h"
#include "platform/engine/Engine.h"
#include "platform/window/FrameClock.h"

namespace rr::app {

namespace {

constexpr double kLevelSeconds = 600;  // longer than any countdown and its outcome

// Waits are counted in script steps, not by a clock; a part of a frame is cut off.
long framesIn(double seconds) { return static_cast<long>(seconds / window::FrameClock::kFrame); }

bool shown(const Ref<GameObject>& o) { return o.get() && o->activeInHierarchy(); }

bool outcomeShown(const GamePlayManager& gpm) {
    return shown(gpm.levelCompletePanel) || shown(gpm.levelFailPanel) || shown(gpm.hitCivilianPanel);
}

}  // namespace

PlayerBot::PlayerBot(Engine& engine, BotPlan plan) : engine_(engine), plan_(plan), script_(campaign()) {}

std::vector<window::ScriptedEvent> PlayerBot::inputsFor(long frame, const render::RenderScene& shown) {
    hands_.beginFrame(frame);
    // Set before the script is stepped, since its steps read the screen through this pointer; it
    // is null until the first call.
    shown_ = &shown;
    // A full-screen ad covers everything: close it first, as a player must.
    if (const auto close = adClosePoint(shown)) {
        if (!adTapped_) hands_.tap(close->x, close->y);
        adTapped_ = !adTapped_;  // a tap takes two frames; then look again
        return hands_.take();
    }
    adTapped_ = false;
    // Trouble met in an earlier step ends the run here, before the script can act again.
    if (!trouble_.empty()) finished_ = true;
    if (!finished_ && !script_.step()) finished_ = true;
    return hands_.take();
}

void PlayerBot::fail(const std::string& why) {
    // The first reason is kept, so a later wait that fails because of it does not hide the cause.
    if (trouble_.empty()) trouble_ = why;
}

Frames PlayerBot::pause(double seconds) {
    for (long i = framesIn(seconds); i > 0; --i) co_yield kNextFrame;
}

Frames PlayerBot::waitForScene(std::string scene, double seconds) {
    for (long i = framesIn(seconds); i > 0 && engine_.sceneName() != scene; --i) co_yield kNextFrame;
    if (engine_.sceneName() != scene) fail(fmt::format("\"{}\" did not come (still at \"{}\")", scene, engine_.sceneName()));
}

Frames PlayerBot::waitForNewLevel(const GamePlayManager* old, double seconds) {
    for (long i = framesIn(seconds); i > 0; --i) {
        const GamePlayManager* now = engine_.sceneName() == scenes::kGamePlayOri ? engine_.findObjectOfType<GamePlayManager>() : nullptr;
        // With `old` null, as from level selection, any manager will do; after a win the finished
        // level's manager may still be found and must not pass for the new one.
        if (now && now != old) co_return;
        co_yield kNextFrame;
    }
    fail("the next level did not load");
}

Frames PlayerBot::tapButton(std::string operation, std::string argument, double seconds) {
    for (long i = framesIn(seconds); i > 0; --i) {
        if (const auto p = buttonPoint(*shown_, operation, argument)) {
            hands_.tap(p->x, p->y);
            co_yield kNextFrame;
            co_yield kNextFrame;  // the finger lifts
            co_return;
        }
        co_yield kNextFrame;
    }
    fail(fmt::format("no button for {} {} on \"{}\"", operation, argument, engine_.sceneName()));
}

Frames PlayerBot::enterLevel(int level) {
    co_await waitForScene(scenes::kMainMenu, 60);
    co_await pause(0.5);  // the menu settles a moment before the player taps Play
    co_await tapButton("toLevelSelection", "", 5);
    co_await waitForScene(scenes::kLevelSelection, 10);
    co_await pause(0.5);
    const std::string number = std::to_string(level);
    // The level's button is on one of the three pages: page on until it shows.
    for (int page = 0; page < 3 && !buttonPoint(*shown_, "selectLevel", number); ++page) {
        co_await tapButton("nextLevels", "", 2);
        co_await pause(0.2);
    }
    co_await tapButton("selectLevel", number, 2);
    co_await waitForNewLevel(nullptr, 10);
}

Frames PlayerBot::playLevel(int level) {
    pilot_.emplace(engine_, hands_, level, plan_.lose);
    const Ref<GamePlayManager> gpm(engine_.findObjectOfType<GamePlayManager>());
    // A lost manager ends the loop as an outcome does; it is tested first because outcomeShown is
    // given what it points to.
    for (long i = framesIn(kLevelSeconds); i > 0 && gpm.get() && !outcomeShown(*gpm); --i) {
        pilot_->step(*shown_);
        co_yield kNextFrame;
    }
    hands_.letGo();
    pilot_.reset();
    if (!gpm.get() || !outcomeShown(*gpm)) fail(fmt::format("level {} came to no end", level));
    // This frame's inputs, with whatever letGo released, go out before the next step can tap.
    co_yield kNextFrame;
}

Frames PlayerBot::goOn(int from, int to) {
    // Taken before the tap, so that waitForNewLevel can tell the next level's manager from this
    // one.
    const GamePlayManager* old = engine_.findObjectOfType<GamePlayManager>();
    co_await pause(1);  // the player reads the panel
    if (buttonPoint(*shown_, "toggleRatePanel", "false")) co_await tapButton("toggleRatePanel", "false", 1);
    // The win panel's Next leads on when the next level is the one wanted.
    if (to == from + 1 && GameConstants::activeLevel == to && buttonPoint(*shown_, "toGamePlay", "")) {
        co_await tapButton("toGamePlay", "", 1);
        co_await waitForNewLevel(old, 10);
        co_return;
    }
    co_await tapButton("toMainMenu", "", 2);
    co_await enterLevel(to);
}

Frames PlayerBot::campaign() {
    if (!plan_.inLevel) co_await enterLevel(plan_.first);
    for (int level = plan_.first; level <= plan_.last && trouble_.empty(); ++level) {
        co_await playLevel(level);
        // The last level is left on its outcome panel, with no tap to go on.
        if (level == plan_.last || !trouble_.empty()) break;
        co_await goOn(level, level + 1);
    }
}

}  // namespace rr::app
