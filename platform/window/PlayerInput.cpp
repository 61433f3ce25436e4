/*
 * Turns key, gamepad, tilt and pointer events into engine key presses, axis values and calls on
 * the on-screen controls. Keys, pad buttons and triggers meet in source(), which remembers what is
 * held and follows the bindings to engine keys and focus moves. A pointer records in a Grip what
 * it landed on, and its later moves and its lift go to that target. Key changes are queued as
 * events come, while sticks, drags and the wheel gather until publishAxes() hands them over.
 */
#include "platform/window/PlayerInput.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/sdk/SdkModule.h"

namespace rr::window {

namespace {

constexpr float kDragToAxis = 0.1f;  // pixels of drag per unit of "Mouse X" / "Mouse Y"
constexpr float kStickDeadZone = 0.15f;
// Two thresholds keep a trigger that trembles around one of them from pressing again and again:
// 0.55 presses, 0.4 after that still holds, 0.25 lets go.
constexpr float kTriggerDown = 0.5f, kTriggerUp = 0.3f;  // a trigger counts as a button past half way

// Readings inside the dead zone become 0 and the rest pass unscaled: 0.1 gives 0, 0.2 gives 0.2.
float stick(float raw) {
    const float v = std::clamp(raw, -1.0f, 1.0f);
    return std::fabs(v) < kStickDeadZone ? 0.0f : v;
}

const render::AdBox* fullScreenAd(const render::RenderScene& scene) {
    for (const render::AdBox& ad : scene.ads)
        if (ad.fullScreen) return &ad;
    return nullptr;
}

void closeShownAd(Engine& engine) {
    if (auto* sdks = engine.module<sdk::SdkModule>()) sdks->closeShownAd();
}

const std::pair<const char*, const char*> kPadButtons[] = {
    {"a", "Pad A"},         {"b", "Pad B"},          {"x", "Pad X"},           {"y", "Pad Y"},
    {"back", "Pad Back"},   {"start", "Pad Start"},  {"leftshoulder", "Pad LB"}, {"rightshoulder", "Pad RB"},
    {"leftstick", "Pad L3"}, {"rightstick", "Pad R3"}, {"dpup", "Pad Up"},       {"dpdown", "Pad Down"},
    {"dpleft", "Pad Left"}, {"dpright", "Pad Right"}};

const std::pair<const char*, PadStick> kPadSticks[] = {
    {"leftx", PadStick::LeftX},   {"lefty", PadStick::LeftY},          {"rightx", PadStick::RightX},
    {"righty", PadStick::RightY}, {"lefttrigger", PadStick::LeftTrigger}, {"righttrigger", PadStick::RightTrigger}};

}  // namespace

std::optional<PadStick> padStickOf(const std::string& sdlAxisName) {
    for (const auto& [sdl, stick] : kPadSticks)
        if (sdlAxisName == sdl) return stick;
    return std::nullopt;
}

std::string padSourceOf(const std::string& sdlButtonName) {
    for (const auto& [sdl, source] : kPadButtons)
        if (sdlButtonName == sdl) return source;
    return {};
}

PlayerInput::PlayerInput(Engine& engine, InputBindings bindings) : engine_(engine), bindings_(std::move(bindings)) {}

void PlayerInput::keyboardKey(const std::string& name, bool down, const render::RenderScene& scene) {
    // Stops repeats of a held key. Without this holdKey() would count a repeat as one more source,
    // and the key would stay down after its release.
    if (down == (held_.count(name) > 0)) return;
    holdKey(name, down);  // every key also as itself, by SDL's name
    source(name, down, scene);
}

void PlayerInput::padButton(const std::string& name, bool down, const render::RenderScene& scene) {
    source(name, down, scene);
}

void PlayerInput::padStick(PadStick axis, float value, const render::RenderScene& scene) {
    switch (axis) {
        case PadStick::LeftX: analog_["Pad Left X"] = stick(value); break;
        // The sign is turned so that a stick pushed up, raw -1, is stored as 1.
        case PadStick::LeftY: analog_["Pad Left Y"] = -stick(value); break;
        case PadStick::RightX: analog_["Pad Right X"] = stick(value); break;
        case PadStick::RightY: analog_["Pad Right Y"] = -stick(value); break;
        case PadStick::LeftTrigger:
        case PadStick::RightTrigger: {
            const std::string name = axis == PadStick::LeftTrigger ? "Pad LT" : "Pad RT";
            const float v = std::clamp(value, 0.0f, 1.0f);
            analog_[name] = v;
            const bool held = held_.count(name) > 0;
            if (!held && v > kTriggerDown) source(name, true, scene);
            if (held && v < kTriggerUp) source(name, false, scene);
            break;
        }
    }
}

void PlayerInput::padRemoved(const render::RenderScene& scene) {
    for (const char* axis : {"Pad Left X", "Pad Left Y", "Pad Right X", "Pad Right Y", "Pad Tilt"}) analog_[axis] = 0;
    for (const auto& [sdl, source] : kPadButtons) padButton(source, false, scene);
    // Zero lies under the release threshold, so this clears the analog value and also lets go a
    // trigger that was held.
    padStick(PadStick::LeftTrigger, 0, scene);
    padStick(PadStick::RightTrigger, 0, scene);
}

void PlayerInput::source(const std::string& name, bool down, const render::RenderScene& scene) {
    if (down == (held_.count(name) > 0)) return;
    // held_ changes before the consent form is looked at, so a press that the form swallows is
    // still known when its release comes.
    if (down) held_.insert(name);
    else held_.erase(name);
    // The form takes presses, not releases, so a key held since before the form appeared is still
    // let go.
    if (down && scene.consentForm) return onConsentForm(name, *scene.consentForm);
    for (const std::string& key : bindings_.keysOf(name)) holdKey(key, down);
    for (FocusMove move : bindings_.focusMovesOf(name)) {
        if (move == FocusMove::Press) press(name, down, scene);
        else if (down) focus_.move(move, scene.widgets);
    }
}

// The back key is whichever source is bound to the engine key "Escape". On a form other than
// privacy options it falls through to the focus moves. The first move that yields an answer ends
// the loop, so one press gives at most one answer.
void PlayerInput::onConsentForm(const std::string& name, const render::ConsentFormBox& form) {
    for (const std::string& key : bindings_.keysOf(name))
        if (key == "Escape" && form.form == sdk::ConsentForm::PrivacyOptions) return answerForm(sdk::ConsentAnswer::Dismiss);
    for (FocusMove move : bindings_.focusMovesOf(name))
        if (const std::optional<sdk::ConsentAnswer> answer = formFocus_.move(move, form)) return answerForm(*answer);
}

void PlayerInput::answerForm(sdk::ConsentAnswer answer) {
    if (auto* sdks = engine_.module<sdk::SdkModule>()) sdks->primary().consent().answerForm(answer);
}

// Press and click both happen on the way down here, unlike a tap, whose click waits for the lift.
// The button is remembered by its source, so the release reaches the button that was pressed even
// if the focus has moved on since.
void PlayerInput::press(const std::string& source, bool down, const render::RenderScene& scene) {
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

void PlayerInput::holdKey(const std::string& key, bool down) {
    // Two sources of one key (Space and the trigger for "Fire1") hold it until both let go.
    int& holds = keyHolds_[key];
    const int before = holds;
    // The first source takes the count from 0 to 1 and queues the press; a second makes it 2, and
    // the first to let go makes it 1, with nothing queued; the last makes it 0 and queues the
    // release. The floor at 0 is for a release whose press a consent form took before it was
    // counted.
    holds = std::max(0, holds + (down ? 1 : -1));
    if ((before == 0) != (holds == 0)) engine_.input().queueKey(key, down);
}

void PlayerInput::pointerDown(long long id, float x, float y, const render::RenderScene& scene, int height) {
    if (grips_.count(id)) return;
    // The pointer key goes down with the first pointer and comes up with the last, in pointerUp().
    // The test has to come before grips_[id], which adds the entry.
    if (grips_.empty()) engine_.input().queueKey(Input::kPointer, true);
    Grip& grip = grips_[id];
    if (scene.consentForm) {
        // The form takes every tap; only its buttons do anything.
        grip.onForm = true;
        grip.formButton = render::consentButtonAt(*scene.consentForm, x, y);
        return;
    }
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
    // The point has its y turned upwards: in a window 720 high, y 100 becomes 620. Widgets are
    // searched from the last back, so where boxes overlap the later one is tried first.
    for (auto it = scene.widgets.rbegin(); it != scene.widgets.rend(); ++it) {
        if (!it->object || !it->rect.contains(x, y)) continue;
        if (Joystick* j = it->object->getComponent<Joystick>(); j && j->isActiveAndEnabled()) {
            grip.joystick = j;
            engine_.guarded(j, "pointerDown", [&] { j->pointerDown(point); });
            return;
        }
        // The width check keeps the division here and the one in pointerMove() off zero. In a box
        // that starts at x 100 and is 200 wide, a finger at 150 sets 0.25.
        if (Slider* sl = it->object->getComponent<Slider>(); sl && sl->isActiveAndEnabled() && it->rect.w > 0) {
            grip.slider = sl;
            grip.sliderBox = it->rect;
            engine_.guarded(sl, "setValue", [&] { sl->setValue((x - it->rect.x) / it->rect.w); });
            return;
        }
        if (SteeringWheel* w = it->object->getComponent<SteeringWheel>(); w && w->isActiveAndEnabled()) {
            grip.wheel = w;
            const Vec3 centre(it->rect.x + it->rect.w / 2, height - (it->rect.y + it->rect.h / 2), 0);
            engine_.guarded(w, "pointerDown", [&] { w->pointerDown(point, centre); });
            return;
        }
    }
    // A joystick that has a widget in the scene does not take a press that missed it. The grip
    // then stays empty, and pointerMove() reads its drags as look movement.
    Joystick* j = engine_.findObjectOfType<Joystick>();
    const bool placed = j && std::any_of(scene.widgets.begin(), scene.widgets.end(),
                                         [&](const render::WidgetBox& w) { return w.object == &j->gameObject(); });
    if (j && !placed) {
        grip.joystick = j;
        engine_.guarded(j, "pointerDown", [&] { j->pointerDown(point); });
    }
}

void PlayerInput::pointerMove(long long id, float x, float y, float dx, float dy, int height) {
    const auto it = grips_.find(id);
    if (it == grips_.end()) return;
    const Grip& grip = it->second;
    const Vec3 point(x, height - y, 0);
    if (Joystick* j = grip.joystick.get()) engine_.guarded(j, "drag", [&] { j->drag(point); });
    else if (SteeringWheel* w = grip.wheel.get()) engine_.guarded(w, "drag", [&] { w->drag(point); });
    else if (Slider* sl = grip.slider.get())
        engine_.guarded(sl, "setValue", [&] { sl->setValue((x - grip.sliderBox.x) / grip.sliderBox.w); });
    else if (!grip.button && !grip.adClose && !grip.onForm && !grip.slider) {
        // Drags add up until the next publishAxes(). Window y grows downwards, so 30 pixels up is
        // a dy of -30 and adds 30, which becomes 3 on "Mouse Y".
        dragX_ += dx;
        dragY_ -= dy;
    }
}

void PlayerInput::pointerUp(long long id, float x, float y, const render::RenderScene& scene) {
    const auto it = grips_.find(id);
    if (it == grips_.end()) return;
    // Copied, since the erase destroys the entry. The entry goes first so that this pointer no
    // longer counts as held while the controls below are called.
    const Grip grip = it->second;
    grips_.erase(it);
    if (grips_.empty()) engine_.input().queueKey(Input::kPointer, false);
    // An answer needs the lift on the same button as the landing, with a form still up, so sliding
    // off the button gives none.
    if (grip.onForm && grip.formButton >= 0 && scene.consentForm &&
        render::consentButtonAt(*scene.consentForm, x, y) == grip.formButton)
        answerForm(scene.consentForm->buttons[grip.formButton].answer);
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

void PlayerInput::publishAxes() {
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
        // Drag is added to what the bindings give, so it reaches the engine through a binding of
        // that axis: 25 pixels add 2.5.
        if (axis.axis == "Mouse X") v += dragX_ * kDragToAxis;
        if (axis.axis == "Mouse Y") v += dragY_ * kDragToAxis;
        // An axis is shared with the on-screen stick and wheel: written only while these controls
        // move it, and once more to bring it back to rest.
        const bool moving = v != 0;
        // A stick at 0.8 writes 0.8 and the axis is noted; the next frame at rest writes 0 and
        // drops the note; after that the axis is left alone.
        if (moving || axesWritten_.count(axis.axis)) in.setAxis(axis.axis, v);
        if (moving) axesWritten_.insert(axis.axis);
        else axesWritten_.erase(axis.axis);
    }
    // Cleared after the loop, so that bindings sharing a look axis see the same drag.
    dragX_ = dragY_ = 0;
}

const GameObject* PlayerInput::focusedObject(const render::RenderScene& scene) {
    const Button* b = focus_.focused(scene.widgets);
    return b ? &b->gameObject() : nullptr;
}

// A button held twice at once, say by a finger and by the focus, is listed twice.
std::vector<const GameObject*> PlayerInput::pressedObjects() const {
    std::vector<const GameObject*> out;
    for (const auto& [id, grip] : grips_)
        if (grip.button) out.push_back(&grip.button->gameObject());
    for (const auto& [source, button] : focusHolds_)
        if (button) out.push_back(&button->gameObject());
    return out;
}

}  // namespace rr::window
