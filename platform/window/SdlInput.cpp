/*
 * Translates SDL events into calls on the PlayerInput it owns, and holds the devices it opens: at
 * most one gamepad and one accelerometer. Presses and releases go on together with the scene last
 * shown, so they can be matched to what was on the screen. Mouse positions arrive in window units
 * and finger positions as shares of the window, and both leave in window units. The open devices
 * need SDL alive, so an SdlInput has to be destroyed before SDL_Quit runs.
 */
#include "platform/window/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "platform/window/KeyNames.h"

namespace rr::window {

namespace {

constexpr float kGravity = 9.80665f;
constexpr float kFullTilt = 0.5f;   // sine of the tilt that steers fully: 30 degrees
// A share of full tilt, not a sine: 0.05 of 0.5 is a sine of 0.025, about 1.4 degrees.
constexpr float kTiltDeadZone = 0.05f;

float tilt(float sideways) {
    const float v = std::clamp(sideways / (kGravity * kFullTilt), -1.0f, 1.0f);
    return std::fabs(v) < kTiltDeadZone ? 0.0f : v;
}

}  // namespace

// When the sensor subsystem does not start or has no accelerometer, accelerometer_ stays null and
// handle ignores sensor events. The first one found is used.
SdlInput::SdlInput(Engine& engine, InputBindings bindings) : player_(engine, std::move(bindings)) {
    // A phone's accelerometer, where SDL has one (none on a desktop: the keys stand in for it).
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0)
        for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
}

SdlInput::~SdlInput() {
    closePad();
    if (accelerometer_) SDL_SensorClose(accelerometer_);
}

// Takes a device index, as SDL's added event carries, not an instance id. While one pad is held,
// others are ignored.
void SdlInput::openPad(int index) {
    if (pad_) return;
    pad_ = SDL_GameControllerOpen(index);
    if (pad_ && SDL_GameControllerHasSensor(pad_, SDL_SENSOR_ACCEL))
        SDL_GameControllerSetSensorEnabled(pad_, SDL_SENSOR_ACCEL, SDL_TRUE);
}

// Clearing the pointer lets openPad accept the next pad and makes a second call harmless.
void SdlInput::closePad() {
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
}

void SdlInput::handle(const SDL_Event& e, const render::RenderScene& scene, int width, int height) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeats; only the real press and release count.
            if (e.key.repeat) break;
            const std::string name = SDL_GetKeyName(e.key.keysym.sym);
            if (name.empty()) break;
            player_.keyboardKey(name, e.type == SDL_KEYDOWN, scene);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // SDL can make mouse events out of touches; skipping those keeps one finger from
            // pressing twice.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                player_.pointerDown(PlayerInput::kMouse, static_cast<float>(e.button.x), static_cast<float>(e.button.y), scene, height);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                player_.pointerUp(PlayerInput::kMouse, static_cast<float>(e.button.x), static_cast<float>(e.button.y), scene);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                player_.pointerMove(PlayerInput::kMouse, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                            static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel), height);
            break;
        case SDL_MOUSEWHEEL: player_.wheel(e.wheel.preciseY); break;
        // Fingers come in as shares of the window.
        case SDL_FINGERDOWN:
            // A finger at 0.25 across a window 1280 wide lands at 320.
            player_.pointerDown(e.tfinger.fingerId, e.tfinger.x * width, e.tfinger.y * height, scene, height);
            break;
        case SDL_FINGERUP: player_.pointerUp(e.tfinger.fingerId, e.tfinger.x * width, e.tfinger.y * height, scene); break;
        case SDL_FINGERMOTION:
            player_.pointerMove(e.tfinger.fingerId, e.tfinger.x * width, e.tfinger.y * height, e.tfinger.dx * width,
                        e.tfinger.dy * height, height);
            break;
        case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // The removed event carries an instance id, so it is compared with the held pad's own;
            // another pad's removal changes nothing here.
            if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
                closePad();
                player_.padRemoved(scene);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The axis number becomes SDL's name for it and then a stick; an axis that padStickOf
            // does not know is dropped.
            if (const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis)))
                if (const auto stick = padStickOf(name)) player_.padStick(*stick, e.caxis.value / 32767.0f, scene);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
                if (const std::string source = padSourceOf(name); !source.empty())
                    player_.padButton(source, e.type == SDL_CONTROLLERBUTTONDOWN, scene);
            break;
        case SDL_CONTROLLERSENSORUPDATE:
            // The pad rolled right (its right side down) feels gravity towards its left.
            if (e.csensor.sensor == SDL_SENSOR_ACCEL) player_.tilt("Pad Tilt", tilt(-e.csensor.data[0]));
            break;
        case SDL_SENSORUPDATE:
            // A phone in landscape, its top to the left: turning it clockwise tips gravity
            // towards its top, its own y axis.
            if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_))
                player_.tilt("Accelerometer", tilt(e.sensor.data[1]));
            break;
        default: break;
    }
}

}  // namespace rr::window
