#pragma once
// The player bot: it plays the game as a person does, from what the screen shows and what the
// world holds, with a player's hands only (BotHands: a pad's sticks and buttons, a finger's
// taps), never by setting anything in the game. It starts at the start-up screen, closes
// full-screen ads by their close button, goes through the main menu and level selection by
// their buttons, plays each level of its plan (LevelPilot) and goes on to the next by the win
// panel's Next, or by the menu. The game calls nothing of it: its inputs go into the same queue
// as a person's, frame by frame, so a record of them replays its run exactly.

#include <optional>
#include <string>
#include <vector>

#include "app/bot/BotHands.h"
#include "app/bot/Frames.h"
#include "app/bot/LevelPilot.h"
#include "platform/render/RenderScene.h"
#include "platform/window/InputScript.h"

namespace rr {
class Engine;
class GamePlayManager;
}  // namespace rr

namespace rr::app {

struct BotPlan {
    int first = 1, last = 10;  // the levels, played one after the other
    bool lose = false;         // lose each level instead of winning it
    bool inLevel = false;      // the gameplay scene is loaded on `first` already: no menus
};

class PlayerBot {
public:
    PlayerBot(Engine& engine, BotPlan plan);

    // The inputs of frame `frame`, on what the screen showed after the frame before.
    std::vector<window::ScriptedEvent> inputsFor(long frame, const render::RenderScene& shown);
    // Played its plan to the end, or gave up (trouble() says why).
    bool finished() const { return finished_; }
    const std::string& trouble() const { return trouble_; }

private:
    Frames campaign();
    Frames enterLevel(int level);
    Frames playLevel(int level);
    Frames goOn(int from, int to);
    Frames tapButton(std::string operation, std::string argument, double seconds);
    Frames waitForScene(std::string scene, double seconds);
    Frames waitForNewLevel(const GamePlayManager* old, double seconds);
    Frames pause(double seconds);
    void fail(const std::string& why);

    Engine& engine_;
    BotPlan plan_;
    BotHands hands_;
    const render::RenderScene* shown_ = nullptr;
    Frames script_;
    std::optional<LevelPilot> pilot_;
    bool adTapped_ = false;
    bool finished_ = false;
    std::string trouble_;
};

}  // namespace rr::app
