#pragma once
// A player's hands on the engine's input, whatever device they use, as the controls file
// (InputBindings) binds them: keyboard keys by SDL's names, and the bound engine keys and axes,
// from the keyboard, one gamepad and the tilt sensors of a phone or a gamepad. Pointer button 0
// is the left mouse button or any finger; each finger takes what it lands on: a shown,
// interactable button (a press and a release on it click it), the close button of a full-screen
// ad, the on-screen joystick, steering wheel or slider under it, else it drags the look axes "Mouse X"
// and "Mouse Y". The focus moves between the shown buttons and presses the focused one, for a
// player with no touch screen. "Mouse ScrollWheel" comes from the mouse wheel. While a consent
// form of the primary network is up, it takes every tap and focus move and the back key (which
// closes a privacy options form), and the game gets no key presses.
//
// Free of SDL: the window's SdlInput turns SDL's events into these calls, and an input file
// (ScriptedInput) plays its events through them, with a window or headless, so a file plays the
// same in both.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/components/Button.h"
#include "platform/components/Joystick.h"
#include "platform/components/Slider.h"
#include "platform/components/SteeringWheel.h"
#include "platform/engine/Ref.h"
#include "platform/render/RenderScene.h"
#include "platform/window/ButtonFocus.h"
#include "platform/window/ConsentFormFocus.h"
#include "platform/window/InputBindings.h"

namespace rr {
class Engine;
}

namespace rr::window {

// A gamepad's sticks and triggers, as SDL's game controller has them.
enum class PadStick { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

class PlayerInput {
public:
    static constexpr long long kMouse = -1;  // the mouse's pointer, among the fingers' ids

    PlayerInput(Engine& engine, InputBindings bindings);

    // `scene` is what the player saw when the event came: the widgets and ads taps land on.
    // A keyboard key by SDL's name: held as itself, and as the source the bindings name.
    void keyboardKey(const std::string& name, bool down, const render::RenderScene& scene);
    // A gamepad button by its source's name ("Pad A", "Pad Down").
    void padButton(const std::string& source, bool down, const render::RenderScene& scene);
    // A stick from -1 to 1 with y down, as SDL has it, or a trigger from 0 to 1.
    void padStick(PadStick stick, float value, const render::RenderScene& scene);
    // The gamepad went away: whatever it held lets go, as a pad that is put down would.
    void padRemoved(const render::RenderScene& scene);
    // A tilt sensor's reading ("Accelerometer", "Pad Tilt"), -1 to 1, right side down positive.
    void tilt(const std::string& source, float value) { analog_[source] = value; }
    // Fingers and the mouse (kMouse), at points of the window in pixels, y down.
    void pointerDown(long long id, float x, float y, const render::RenderScene& scene, int height);
    void pointerMove(long long id, float x, float y, float dx, float dy, int height);
    void pointerUp(long long id, float x, float y, const render::RenderScene& scene);
    void wheel(float delta) { wheel_ += delta; }

    // Publishes the axes gathered since the last frame; call once before each engine frame.
    void publishAxes();
    // The object of the focused button, for the renderer to mark; null when none is.
    const GameObject* focusedObject(const render::RenderScene& scene);
    // The buttons held down now, by a finger, the mouse or the focus, for the renderer to press.
    std::vector<const GameObject*> pressedObjects() const;
    // The consent form's focused button, for the renderer to mark; -1 when none is.
    int consentFocus(const render::RenderScene& scene) { return formFocus_.focused(scene.consentForm); }

private:
    // What a finger, or the mouse, took when it went down.
    struct Grip {
        Ref<Button> button;
        bool adClose = false;
        bool onForm = false;  // landed on a consent form, on its button formButton (-1: none)
        int formButton = -1;
        Ref<Joystick> joystick;
        Ref<SteeringWheel> wheel;
        Ref<Slider> slider;  // set by where along sliderBox the finger is
        render::ScreenRect sliderBox;
    };

    void source(const std::string& name, bool down, const render::RenderScene& scene);
    void holdKey(const std::string& key, bool down);
    void press(const std::string& source, bool down, const render::RenderScene& scene);
    // What a source does while a consent form is up: its focus moves and the back key.
    void onConsentForm(const std::string& name, const render::ConsentFormBox& form);
    void answerForm(sdk::ConsentAnswer answer);

    Engine& engine_;
    InputBindings bindings_;
    std::set<std::string> held_;            // sources held down: keys and gamepad buttons
    std::map<std::string, int> keyHolds_;   // engine keys, by how many sources hold them
    std::map<std::string, float> analog_;   // sticks, triggers and tilts
    std::set<std::string> axesWritten_;     // bound axes that were off rest at the last frame
    std::map<long long, Grip> grips_;
    std::map<std::string, Ref<Button>> focusHolds_;  // focused buttons held, by the source pressing them
    ButtonFocus focus_;
    ConsentFormFocus formFocus_;
    float dragX_ = 0, dragY_ = 0, wheel_ = 0;
};

// The stick or trigger of SDL's game controller name ("leftx", "righttrigger"), if it is one.
std::optional<PadStick> padStickOf(const std::string& sdlAxisName);

// A gamepad button's source name ("Pad A") for SDL's game controller name ("a"), or "" for one
// the controls cannot bind ("guide").
std::string padSourceOf(const std::string& sdlButtonName);

}  // namespace rr::window
