#include "platform/window/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/sdk/SdkModule.h"

namespace rr::window {

namespace {

constexpr Sint64 kMouse = -1;        // the mouse's grip, among the fingers' ids
constexpr float kDragToAxis = 0.1f;  // pixels of drag per unit of "Mouse X" / "Mouse Y"
constexpr float kStickDeadZone = 0.15f;
constexpr float kTriggerDown = 0.5f, kTriggerUp = 0.3f;  // a trigger counts as a button past half way
constexpr float kGravity = 9.80665f;
constexpr float kFullTilt = 0.5f;   // sine of the tilt that steers fully: 30 degrees
constexpr float kTiltDeadZone = 0.05f;

float stick(Sint16 raw) {
    const float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    return std::fabs(v) < kStickDeadZone ? 0.0f : v;
}

float tilt(float sideways) {
    const float v = std::clamp(sideways / (kGravity * kFullTilt), -1.0f, 1.0f);
    return std::fabs(v) < kTiltDeadZone ? 0.0f : v;
}

const char* padButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "Pad A";
        case SDL_CONTROLLER_BUTTON_B: return "Pad B";
        case SDL_CONTROLLER_BUTTON_X: return "Pad X";
        case SDL_CONTROLLER_BUTTON_Y: return "Pad Y";
        case SDL_CONTROLLER_BUTTON_BACK: return "Pad Back";
        case SDL_CONTROLLER_BUTTON_START: return "Pad Start";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Pad LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Pad RB";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "Pad L3";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "Pad R3";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Pad Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Pad Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Pad Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Pad Right";
        default: return nullptr;
    }
}

const render::AdBox* fullScreenAd(const render::RenderScene& scene) {
    for (const render::AdBox& ad : scene.ads)
        if (ad.fullScreen) return &ad;
    return nullptr;
}

void closeShownAd(Engine& engine) {
    if (auto* sdks = engine.module<sdk::SdkModule>()) sdks->primary().closeShownAd();
}

}  // namespace

SdlInput::SdlInput(Engine& engine, InputBindings bindings) : engine_(engine), bindings_(std::move(bindings)) {
    // A phone's accelerometer, where SDL has one (none on a desktop: the keys stand in for it).
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0)
        for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
}

SdlInput::~SdlInput() {
    closePad();
    if (accelerometer_) SDL_SensorClose(accelerometer_);
}

bool SdlInput::isKeyName(const std::string& name) { return SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN; }

void SdlInput::openPad(int index) {
    if (pad_) return;
    pad_ = SDL_GameControllerOpen(index);
    if (pad_ && SDL_GameControllerHasSensor(pad_, SDL_SENSOR_ACCEL))
        SDL_GameControllerSetSensorEnabled(pad_, SDL_SENSOR_ACCEL, SDL_TRUE);
}

void SdlInput::closePad() {
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
}

void SdlInput::handle(const SDL_Event& e, const render::RenderScene& scene, int width, int height) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const std::string name = SDL_GetKeyName(e.key.keysym.sym);
            if (name.empty()) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (down == (held_.count(name) > 0)) break;
            holdKey(name, down);  // every key also as itself, by SDL's name
            source(name, down, scene);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                pointerDown(kMouse, static_cast<float>(e.button.x), static_cast<float>(e.button.y), scene, height);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                pointerUp(kMouse, static_cast<float>(e.button.x), static_cast<float>(e.button.y), scene);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                pointerMove(kMouse, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                            static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel), height);
            break;
        case SDL_MOUSEWHEEL: wheel_ += e.wheel.preciseY; break;
        // Fingers come in as shares of the window.
        case SDL_FINGERDOWN:
            pointerDown(e.tfinger.fingerId, e.tfinger.x * width, e.tfinger.y * height, scene, height);
            break;
        case SDL_FINGERUP: pointerUp(e.tfinger.fingerId, e.tfinger.x * width, e.tfinger.y * height, scene); break;
        case SDL_FINGERMOTION:
            pointerMove(e.tfinger.fingerId, e.tfinger.x * width, e.tfinger.y * height, e.tfinger.dx * width,
                        e.tfinger.dy * height, height);
            break;
        case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
                closePad();
                // Whatever it held lets go, as a pad that is put down would.
                for (const char* axis : {"Pad Left X", "Pad Left Y", "Pad Right X", "Pad Right Y", "Pad Tilt"})
                    analog_[axis] = 0;
                for (Uint8 b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
                    if (const char* name = padButtonName(b)) source(name, false, scene);
                padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, scene);
                padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, scene);
            }
            break;
        case SDL_CONTROLLERAXISMOTION: padAxis(e.caxis.axis, e.caxis.value, scene); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = padButtonName(e.cbutton.button))
                source(name, e.type == SDL_CONTROLLERBUTTONDOWN, scene);
            break;
        case SDL_CONTROLLERSENSORUPDATE:
            // The pad rolled right (its right side down) feels gravity towards its left.
            if (e.csensor.sensor == SDL_SENSOR_ACCEL) analog_["Pad Tilt"] = tilt(-e.csensor.data[0]);
            break;
        case SDL_SENSORUPDATE:
            // A phone in landscape, its top to the left: turning it clockwise tips gravity
            // towards its top, its own y axis.
            if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_))
                analog_["Accelerometer"] = tilt(e.sensor.data[1]);
            break;
        default: break;
    }
}

void SdlInput::padAxis(Uint8 axis, Sint16 raw, const render::RenderScene& scene) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: analog_["Pad Left X"] = stick(raw); break;
        case SDL_CONTROLLER_AXIS_LEFTY: analog_["Pad Left Y"] = -stick(raw); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: analog_["Pad Right X"] = stick(raw); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: analog_["Pad Right Y"] = -stick(raw); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            const std::string name = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? "Pad LT" : "Pad RT";
            const float v = std::clamp(raw / 32767.0f, 0.0f, 1.0f);
            analog_[name] = v;
            const bool held = held_.count(name) > 0;
            if (!held && v > kTriggerDown) source(name, true, scene);
            if (held && v < kTriggerUp) source(name, false, scene);
            break;
        }
        default: break;
    }
}

void SdlInput::source(const std::string& name, bool down, const render::RenderScene& scene) {
    if (down == (held_.count(name) > 0)) return;
    if (down) held_.insert(name);
    else held_.erase(name);
    for (const std::string& key : bindings_.keysOf(name)) holdKey(key, down);
    for (FocusMove move : bindings_.focusMovesOf(name)) {
        if (move == FocusMove::Press) press(name, down, scene);
        else if (down) focus_.move(move, scene.widgets);
    }
}

void SdlInput::press(const std::string& source, bool down, const render::RenderScene& scene) {
    if (!down) {
        // The focused button held by this source lets go, as a lifted finger would.
        const auto held = focusHolds_.find(source);
        if (held == focusHolds_.end()) return;
        if (Button* b = held->second.get()) engine_.guarded(b, "release", [b] { b->release(); });
        focusHolds_.erase(held);
        return;
    }
    // Over a full-screen ad the press is its close button's, as a tap could only be.
    if (fullScreenAd(scene)) {
        closeShownAd(engine_);
        return;
    }
    if (Button* b = focus_.move(FocusMove::Press, scene.widgets)) {
        focusHolds_[source] = b;
        engine_.guarded(b, "press", [b] { b->press(); });
        engine_.guarded(b, "click", [b] { b->click(); });
    }
}

void SdlInput::holdKey(const std::string& key, bool down) {
    // Two sources of one key (Space and the trigger for "Fire1") hold it until both let go.
    int& holds = keyHolds_[key];
    const int before = holds;
    holds = std::max(0, holds + (down ? 1 : -1));
    if ((before == 0) != (holds == 0)) engine_.input().queueKey(key, down);
}

void SdlInput::pointerDown(Sint64 id, float x, float y, const render::RenderScene& scene, int height) {
    if (grips_.count(id)) return;
    if (grips_.empty()) engine_.input().queueKey(Input::kPointer, true);
    Grip& grip = grips_[id];
    if (const render::AdBox* ad = fullScreenAd(scene)) {
        // A full-screen ad takes every tap; only its close button does anything.
        grip.adClose = ad->close.contains(x, y);
        return;
    }
    if (Button* b = render::WidgetLayout::buttonAt(scene.widgets, x, y)) {
        grip.button = b;
        engine_.guarded(b, "press", [b] { b->press(); });
        return;
    }
    // The stick or wheel under the finger; a stick that has no place on screen takes any press.
    const Vec3 point(x, height - y, 0);
    for (auto it = scene.widgets.rbegin(); it != scene.widgets.rend(); ++it) {
        if (!it->object || !it->rect.contains(x, y)) continue;
        if (Joystick* j = it->object->getComponent<Joystick>(); j && j->isActiveAndEnabled()) {
            grip.joystick = j;
            engine_.guarded(j, "pointerDown", [&] { j->pointerDown(point); });
            return;
        }
        if (SteeringWheel* w = it->object->getComponent<SteeringWheel>(); w && w->isActiveAndEnabled()) {
            grip.wheel = w;
            const Vec3 centre(it->rect.x + it->rect.w / 2, height - (it->rect.y + it->rect.h / 2), 0);
            engine_.guarded(w, "pointerDown", [&] { w->pointerDown(point, centre); });
            return;
        }
    }
    Joystick* j = engine_.findObjectOfType<Joystick>();
    const bool placed = j && std::any_of(scene.widgets.begin(), scene.widgets.end(),
                                         [&](const render::WidgetBox& w) { return w.object == &j->gameObject(); });
    if (j && !placed) {
        grip.joystick = j;
        engine_.guarded(j, "pointerDown", [&] { j->pointerDown(point); });
    }
}

void SdlInput::pointerMove(Sint64 id, float x, float y, float dx, float dy, int height) {
    const auto it = grips_.find(id);
    if (it == grips_.end()) return;
    const Grip& grip = it->second;
    const Vec3 point(x, height - y, 0);
    if (Joystick* j = grip.joystick.get()) engine_.guarded(j, "drag", [&] { j->drag(point); });
    else if (SteeringWheel* w = grip.wheel.get()) engine_.guarded(w, "drag", [&] { w->drag(point); });
    else if (!grip.button && !grip.adClose) {
        dragX_ += dx;
        dragY_ -= dy;
    }
}

void SdlInput::pointerUp(Sint64 id, float x, float y, const render::RenderScene& scene) {
    const auto it = grips_.find(id);
    if (it == grips_.end()) return;
    const Grip grip = it->second;
    grips_.erase(it);
    if (grips_.empty()) engine_.input().queueKey(Input::kPointer, false);
    if (grip.adClose) {
        const render::AdBox* ad = fullScreenAd(scene);
        if (ad && ad->close.contains(x, y)) closeShownAd(engine_);
    }
    // A tap is a press and a release on the same button; a hold ends wherever the finger lifts.
    if (Button* b = grip.button.get()) {
        engine_.guarded(b, "release", [b] { b->release(); });
        if (render::WidgetLayout::buttonAt(scene.widgets, x, y) == b) engine_.guarded(b, "click", [b] { b->click(); });
    }
    if (Joystick* j = grip.joystick.get()) engine_.guarded(j, "pointerUp", [j] { j->pointerUp(); });
    if (SteeringWheel* w = grip.wheel.get()) engine_.guarded(w, "pointerUp", [w] { w->pointerUp(); });
}

void SdlInput::publishAxes() {
    Input& in = engine_.input();
    in.setAxis("Mouse ScrollWheel", wheel_);
    wheel_ = 0;
    const auto held = [this](const std::string& s) { return held_.count(s) > 0; };
    const auto analog = [this](const std::string& s) {
        const auto it = analog_.find(s);
        return it == analog_.end() ? 0.0f : it->second;
    };
    for (const AxisBinding& axis : bindings_.axes()) {
        float v = bindings_.axisValue(axis, held, analog);
        if (axis.axis == "Mouse X") v += dragX_ * kDragToAxis;
        if (axis.axis == "Mouse Y") v += dragY_ * kDragToAxis;
        // An axis is shared with the on-screen stick and wheel: written only while these controls
        // move it, and once more to bring it back to rest.
        const bool moving = v != 0;
        if (moving || axesWritten_.count(axis.axis)) in.setAxis(axis.axis, v);
        if (moving) axesWritten_.insert(axis.axis);
        else axesWritten_.erase(axis.axis);
    }
    dragX_ = dragY_ = 0;
}

const GameObject* SdlInput::focusedObject(const render::RenderScene& scene) {
    const Button* b = focus_.focused(scene.widgets);
    return b ? &b->gameObject() : nullptr;
}

std::vector<const GameObject*> SdlInput::pressedObjects() const {
    std::vector<const GameObject*> out;
    for (const auto& [id, grip] : grips_)
        if (grip.button) out.push_back(&grip.button->gameObject());
    for (const auto& [source, button] : focusHolds_)
        if (button) out.push_back(&button->gameObject());
    return out;
}

}  // namespace rr::window
