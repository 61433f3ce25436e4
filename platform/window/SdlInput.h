#pragma once
// Turns SDL's events into the engine's input: keys by SDL's key names ("Escape" and the phone's
// back key as the back key), pointer button 0 from the left mouse button or a finger, taps on
// the shown buttons and on the close button of a full-screen ad, a press away from them on the
// on-screen joystick, the axes "Horizontal" and "Vertical" (WASD, the arrow keys, a gamepad's
// left stick), "Mouse X" and "Mouse Y" (a drag, a gamepad's right stick) and "Mouse ScrollWheel".

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "platform/components/Button.h"
#include "platform/components/Joystick.h"
#include "platform/engine/Ref.h"
#include "platform/render/RenderScene.h"

namespace rr {
class Engine;
}

namespace rr::window {

class SdlInput {
public:
    explicit SdlInput(Engine& engine) : engine_(engine) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // `scene` is what the player saw when the event came: the widgets and ads taps land on.
    void handle(const SDL_Event& event, const render::RenderScene& scene, int width, int height);
    // Publishes the axes gathered since the last frame; call once before each engine frame.
    void publishAxes();

private:
    void pointerDown(float x, float y, const render::RenderScene& scene, int height);
    void pointerMove(float x, float y, float dx, float dy, int height);
    void pointerUp(float x, float y, const render::RenderScene& scene);
    void key(const std::string& name, bool down);
    float held(std::initializer_list<const char*> names) const;

    Engine& engine_;
    std::set<std::string> keysDown_;
    Ref<Button> pressedButton_;
    bool pressedAdClose_ = false;
    Ref<Joystick> joystick_;
    bool pointerHeld_ = false;
    float dragX_ = 0, dragY_ = 0, wheel_ = 0;
    bool lookWritten_ = false;
    float leftX_ = 0, leftY_ = 0, rightX_ = 0, rightY_ = 0;
    SDL_GameController* pad_ = nullptr;
};

}  // namespace rr::window
