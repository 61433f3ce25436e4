#pragma once
// The autoplay's hands: it presses shown buttons by their bound operations, closes full-screen
// ads as a player would, and steps the engine frame by frame. It never calls a component's
// operation itself nor writes game state.

#include <functional>
#include <string>

namespace rr {
class Engine;
class Button;
namespace sdk {
class SdkModule;
}
}  // namespace rr

namespace rr::app {

class PlayerBot {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    PlayerBot(Engine& engine, sdk::SdkModule* sdks) : engine_(engine), sdks_(sdks) {}

    Engine& engine() { return engine_; }
    // One frame, after closing any full-screen ad that is on screen.
    void frame();
    // Runs frames until `done` holds or `seconds` of frames have passed; true when it held.
    bool runUntil(const std::function<bool()>& done, double seconds);
    void wait(double seconds);

    // The shown, interactable button bound to `operation` (and `argument`, unless empty).
    Button* findButton(const std::string& operation, const std::string& argument = "") const;
    bool press(const std::string& operation, const std::string& argument = "");

    // Main menu → level selection → the level's button; true once the gameplay scene is loaded.
    bool enterLevel(int level);
    // From the start-up screen through consent and the app-open ad to the main menu.
    bool reachMainMenu();

private:
    Engine& engine_;
    sdk::SdkModule* sdks_;
};

}  // namespace rr::app
