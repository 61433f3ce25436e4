#pragma once
// Turns SDL's events into a player's hands on the engine (PlayerInput): keys by SDL's key names,
// one gamepad (SDL's game controller), the mouse and fingers, and the tilt sensors of a phone or
// a gamepad.
#include <SDL.h>

#include "platform/window/PlayerInput.h"

namespace rr::window {

class SdlInput {
public:
    SdlInput(Engine& engine, InputBindings bindings);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // `scene` is what the player saw when the event came: the widgets and ads taps land on.
    void handle(const SDL_Event& event, const render::RenderScene& scene, int width, int height);
    // The hands the events go to, which an input file plays through too.
    PlayerInput& player() { return player_; }
    void publishAxes() { player_.publishAxes(); }
    const GameObject* focusedObject(const render::RenderScene& scene) { return player_.focusedObject(scene); }
    std::vector<const GameObject*> pressedObjects() const { return player_.pressedObjects(); }
    int consentFocus(const render::RenderScene& scene) { return player_.consentFocus(scene); }

private:
    void openPad(int index);
    void closePad();

    PlayerInput player_;
    SDL_GameController* pad_ = nullptr;
    SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace rr::window
