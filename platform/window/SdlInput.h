#pragma once
// Turns SDL's events into the engine's input, as the controls file (InputBindings) binds them:
// keys by SDL's key names, and the bound engine keys and axes, from the keyboard, one gamepad
// (SDL's game controller) and the tilt sensors of a phone or a gamepad. Pointer button 0 is the
// left mouse button or any finger; each finger takes what it lands on: a shown, interactable
// button (a press and a release on it click it), the close button of a full-screen ad, the
// on-screen joystick or steering wheel under it, else it drags the look axes "Mouse X" and
// "Mouse Y". The focus moves between the shown buttons and presses the focused one, for a
// player with no touch screen. "Mouse ScrollWheel" comes from the mouse wheel.
#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/components/Button.h"
#include "platform/components/Joystick.h"
#include "platform/components/SteeringWheel.h"
#include "platform/engine/Ref.h"
#include "platform/render/RenderScene.h"
#include "platform/window/ButtonFocus.h"
#include "platform/window/InputBindings.h"

namespace rr {
class Engine;
}

namespace rr::window {

class SdlInput {
public:
    SdlInput(Engine& engine, InputBindings bindings);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Whether SDL knows a keyboard key by this name, for checking a controls or input file.
    static bool isKeyName(const std::string& name);

    // `scene` is what the player saw when the event came: the widgets and ads taps land on.
    void handle(const SDL_Event& event, const render::RenderScene& scene, int width, int height);
    // Publishes the axes gathered since the last frame; call once before each engine frame.
    void publishAxes();
    // The object of the focused button, for the renderer to mark; null when none is.
    const GameObject* focusedObject(const render::RenderScene& scene);
    // The buttons held down now, by a finger, the mouse or the focus, for the renderer to press.
    std::vector<const GameObject*> pressedObjects() const;

private:
    // What a finger, or the mouse, took when it went down.
    struct Grip {
        Ref<Button> button;
        bool adClose = false;
        Ref<Joystick> joystick;
        Ref<SteeringWheel> wheel;
    };

    void pointerDown(Sint64 id, float x, float y, const render::RenderScene& scene, int height);
    void pointerMove(Sint64 id, float x, float y, float dx, float dy, int height);
    void pointerUp(Sint64 id, float x, float y, const render::RenderScene& scene);
    void source(const std::string& name, bool down, const render::RenderScene& scene);
    void holdKey(const std::string& key, bool down);
    void padAxis(Uint8 axis, Sint16 raw, const render::RenderScene& scene);
    void press(const std::string& source, bool down, const render::RenderScene& scene);
    void openPad(int index);
    void closePad();

    Engine& engine_;
    InputBindings bindings_;
    std::set<std::string> held_;            // sources held down: keys and gamepad buttons
    std::map<std::string, int> keyHolds_;   // engine keys, by how many sources hold them
    std::map<std::string, float> analog_;   // sticks, triggers and tilts
    std::set<std::string> axesWritten_;     // bound axes that were off rest at the last frame
    std::map<Sint64, Grip> grips_;
    std::map<std::string, Ref<Button>> focusHolds_;  // focused buttons held, by the source pressing them
    ButtonFocus focus_;
    float dragX_ = 0, dragY_ = 0, wheel_ = 0;
    SDL_GameController* pad_ = nullptr;
    SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace rr::window
