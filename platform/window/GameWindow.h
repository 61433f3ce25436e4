#pragma once
// The playable game in a window: SDL2 for the window and input, OpenGL for the picture. The
// caller hands over an engine with the game set up on it; this runs it from a scene until the
// window closes or the game quits. Free of SDL and GL types, so the app includes it as it is.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/InputScript.h"

namespace rr {
class Engine;
namespace render {
struct RenderScene;
}
}  // namespace rr

namespace rr::window {

// A tap of the player's finger, at a point of the window, so many seconds into play.
struct ScriptedTap {
    float x = 0, y = 0;
    double at = 0;
};

// Reads "X,Y,SECONDS"; an error message when the text is not that.
std::string parseTap(const std::string& text, ScriptedTap& tap);

struct WindowOptions {
    std::string firstScene = "Startup";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // The frames-a-second counter shown from the start (F3 shows and hides it at any time).
    bool showFps = false;
    // An OpenGL ES 3.0 context and shaders, as a phone has, instead of OpenGL 3.3 core.
    bool gles = false;
    // Plays to `screenshotAt` seconds in fixed frames, with no window shown, writes the picture
    // there as a PNG and ends.
    std::filesystem::path screenshot;
    double screenshotAt = 0;
    // Taps played on the way to the screenshot, through the same input as a real finger.
    std::vector<ScriptedTap> taps;
    // A file of timed keys, gamepad and finger events played on the way to the screenshot
    // (InputScript.h), through the same input as a person's hands.
    std::filesystem::path input;
    // The player's controls (settings/controls.json, InputBindings.h). Empty: no bindings, each
    // key only as itself.
    std::filesystem::path controls;
    std::filesystem::path materials;  // the look of the content: settings/materials.json
    // A player of the program's own (the player bot): asked before each frame, on what the
    // screen showed after the last one, for the input events of that frame, which go through
    // the same hands as a person's. Empty: the person at the keyboard plays alone.
    std::function<std::vector<ScriptedEvent>(long frame, const render::RenderScene& shown)> autoplay;
    // Whether the player's settings want shadows; asked before each picture. Empty: always.
    std::function<bool()> shadowsWanted;
    // Sound starts at the player's first tap, click or key instead of at once: a browser lets a
    // page play sound only after the player has touched it.
    bool soundAtFirstInput = false;
};

// The game in a window, advanced one display frame at a time by its host: the desktop's loop in
// runGame, or a web page's animation frames. The window going to the background (losing focus,
// hidden, minimised, a page's tab switched away) stops the game's clocks, holds the sound and
// tells the ad network, at once, and coming back undoes it.
class WindowSession {
public:
    // Opens the window and loads the first scene. Throws std::runtime_error saying what is
    // missing or refused.
    WindowSession(Engine& engine, const WindowOptions& options);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Handles the events that came, plays the engine frames that real time owes and draws the
    // picture. False once the game has quit (its store saved).
    bool step();
    // In the background nothing plays: the host may wait for an event instead of stepping.
    bool inBackground() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The exit code of the run: 0, or 1 after an error written to standard error.
int runGame(Engine& engine, const WindowOptions& options);

}  // namespace rr::window
