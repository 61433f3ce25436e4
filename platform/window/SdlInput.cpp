#include "platform/window/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/sdk/SdkModule.h"

namespace rr::window {

namespace {

constexpr float kDragToAxis = 0.1f;  // pixels of drag per unit of "Mouse X" / "Mouse Y"
constexpr float kStickDeadZone = 0.15f;

float stick(Sint16 raw) {
    const float v = raw / 32767.0f;
    return std::fabs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

std::string keyName(SDL_Keycode sym) {
    if (sym == SDLK_AC_BACK) return Input::kBackKey;  // the phone's back key
    return SDL_GetKeyName(sym);
}

const char* padButtonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "Space";
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: return Input::kBackKey;
        case SDL_CONTROLLER_BUTTON_X: return "Q";
        case SDL_CONTROLLER_BUTTON_Y: return "E";
        case SDL_CONTROLLER_BUTTON_START: return "Return";
        default: return nullptr;
    }
}

}  // namespace

SdlInput::~SdlInput() {
    if (pad_) SDL_GameControllerClose(pad_);
}

void SdlInput::handle(const SDL_Event& e, const render::RenderScene& scene, int width, int height) {
    switch (e.type) {
        case SDL_KEYDOWN:
            if (!e.key.repeat) key(keyName(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP: key(keyName(e.key.keysym.sym), false); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                pointerDown(static_cast<float>(e.button.x), static_cast<float>(e.button.y), scene, height);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                pointerUp(static_cast<float>(e.button.x), static_cast<float>(e.button.y), scene);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                pointerMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                            static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel), height);
            break;
        case SDL_MOUSEWHEEL: wheel_ += e.wheel.preciseY; break;
        // Fingers come in as shares of the window; one finger is the pointer.
        case SDL_FINGERDOWN: pointerDown(e.tfinger.x * width, e.tfinger.y * height, scene, height); break;
        case SDL_FINGERUP: pointerUp(e.tfinger.x * width, e.tfinger.y * height, scene); break;
        case SDL_FINGERMOTION:
            pointerMove(e.tfinger.x * width, e.tfinger.y * height, e.tfinger.dx * width, e.tfinger.dy * height, height);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                leftX_ = leftY_ = rightX_ = rightY_ = 0;
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: leftX_ = stick(e.caxis.value); break;
                case SDL_CONTROLLER_AXIS_LEFTY: leftY_ = -stick(e.caxis.value); break;
                case SDL_CONTROLLER_AXIS_RIGHTX: rightX_ = stick(e.caxis.value); break;
                case SDL_CONTROLLER_AXIS_RIGHTY: rightY_ = -stick(e.caxis.value); break;
                default: break;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* k = padButtonKey(e.cbutton.button)) key(k, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default: break;
    }
}

void SdlInput::key(const std::string& name, bool down) {
    if (down)
        keysDown_.insert(name);
    else
        keysDown_.erase(name);
    engine_.input().queueKey(name, down);
}

float SdlInput::held(std::initializer_list<const char*> names) const {
    for (const char* n : names)
        if (keysDown_.count(n)) return 1;
    return 0;
}

void SdlInput::pointerDown(float x, float y, const render::RenderScene& scene, int height) {
    pointerHeld_ = true;
    engine_.input().queueKey(Input::kPointer, true);
    for (const render::AdBox& ad : scene.ads)
        if (ad.fullScreen) {
            // A full-screen ad takes every tap; only its close button does anything.
            pressedAdClose_ = ad.close.contains(x, y);
            return;
        }
    if (Button* b = render::WidgetLayout::buttonAt(scene.widgets, x, y)) {
        pressedButton_ = b;
        return;
    }
    // A press away from the buttons takes the on-screen stick, in screen points with y up.
    if (Joystick* j = engine_.findObjectOfType<Joystick>()) {
        joystick_ = j;
        engine_.guarded(j, "pointerDown", [&] { j->pointerDown(Vec3(x, height - y, 0)); });
    }
}

void SdlInput::pointerMove(float x, float y, float dx, float dy, int height) {
    if (!pointerHeld_) return;
    if (Joystick* j = joystick_.get()) {
        engine_.guarded(j, "drag", [&] { j->drag(Vec3(x, height - y, 0)); });
        return;
    }
    dragX_ += dx;
    dragY_ -= dy;
}

void SdlInput::pointerUp(float x, float y, const render::RenderScene& scene) {
    if (!pointerHeld_) return;
    pointerHeld_ = false;
    engine_.input().queueKey(Input::kPointer, false);
    if (pressedAdClose_) {
        pressedAdClose_ = false;
        for (const render::AdBox& ad : scene.ads)
            if (ad.fullScreen && ad.close.contains(x, y))
                if (auto* sdks = engine_.module<sdk::SdkModule>()) sdks->primary().closeShownAd();
    }
    // A tap is a press and a release on the same button.
    if (Button* b = pressedButton_.get(); b && render::WidgetLayout::buttonAt(scene.widgets, x, y) == b)
        engine_.guarded(b, "click", [b] { b->click(); });
    pressedButton_ = nullptr;
    if (Joystick* j = joystick_.get()) engine_.guarded(j, "pointerUp", [j] { j->pointerUp(); });
    joystick_ = nullptr;
}

void SdlInput::publishAxes() {
    Input& in = engine_.input();
    const float h = held({"D", "Right"}) - held({"A", "Left"}) + leftX_;
    const float v = held({"W", "Up"}) - held({"S", "Down"}) + leftY_;
    in.setAxis("Horizontal", std::clamp(h, -1.0f, 1.0f));
    in.setAxis("Vertical", std::clamp(v, -1.0f, 1.0f));
    in.setAxis("Mouse ScrollWheel", wheel_);
    wheel_ = 0;
    // The look axes are shared with the on-screen stick: written only while a drag or the right
    // stick moves them, and once more to bring them back to rest.
    const float lx = dragX_ * kDragToAxis + rightX_, ly = dragY_ * kDragToAxis + rightY_;
    dragX_ = dragY_ = 0;
    const bool moving = lx != 0 || ly != 0;
    if (moving || lookWritten_) {
        in.setAxis("Mouse X", lx);
        in.setAxis("Mouse Y", ly);
    }
    lookWritten_ = moving;
}

}  // namespace rr::window
