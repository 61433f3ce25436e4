/*
 * Replays timed input by building SDL events and handing them straight to SdlInput::handle,
 * without SDL's queue. The constructor merges the given events with a press and a release for each
 * tap and sorts them by frame. play then walks the list with a cursor that only moves forward, so
 * frames have to be played in rising order. The last place of the mouse and of each finger down is
 * kept between events, because moves are sent with a distance.
 */
#include "platform/window/SdlScriptedInput.h"

#include <SDL.h>

#include <cmath>
#include <iostream>

#include "platform/window/FrameClock.h"
#include "platform/window/SdlInput.h"

namespace rr::window {

namespace {

// Tap i gets finger 1000 + i, so the third tap is finger 1002 and taps never share a finger.
constexpr int kFirstTapFinger = 1000;  // taps have fingers of their own, clear of the file's

// Rounds to the nearest frame: at 60 a second, 0.5 s is frame 30 and 0.49 s (29.4) is frame 29.
long frameOf(double seconds) { return std::lround(seconds / FrameClock::kFrame); }

// Clamping first keeps the cast in range. -1 becomes -32767, which handle divides by 32767 to get
// exactly -1 back.
Sint16 axisValue(float v) { return static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)); }

}  // namespace

ScriptedInput::ScriptedInput(std::vector<ScriptedEvent> events, const std::vector<ScriptedTap>& taps, int width,
                             int height)
    : events_(std::move(events)), width_(width), height_(height) {
    // A tap's finger goes down at its frame and lifts at the next.
    for (size_t i = 0; i < taps.size(); ++i) {
        ScriptedEvent e;
        e.finger = kFirstTapFinger + static_cast<int>(i);
        e.x = taps[i].x;
        e.y = taps[i].y;
        e.at = taps[i].at;
        e.kind = ScriptedEvent::Kind::FingerDown;
        events_.push_back(e);
        // One frame's length later: a tap at 15 s goes down at frame 900 and lifts at 901.
        e.at += FrameClock::kFrame;
        e.kind = ScriptedEvent::Kind::FingerUp;
        events_.push_back(e);
    }
    // Sorted by frame, not by seconds, and stable: events that fall on one frame keep their given
    // order, with the taps after the file's.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return frameOf(a.at) < frameOf(b.at); });
}

void ScriptedInput::play(long frame, SdlInput& input, const render::RenderScene& shown) {
    using Kind = ScriptedEvent::Kind;
    // Takes events of earlier frames too, so one whose frame has passed plays late and does not
    // hold up the rest.
    for (; next_ < events_.size() && frameOf(events_[next_].at) <= frame; ++next_) {
        const ScriptedEvent& s = events_[next_];
        // Zeroed, so repeat is 0 and handle does not drop the key as a repeat.
        SDL_Event e{};
        switch (s.kind) {
            case Kind::KeyDown:
            case Kind::KeyUp:
                e.type = s.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
                e.key.keysym.sym = SDL_GetKeyFromName(s.name.c_str());
                e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
                e.key.state = s.kind == Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
                break;
            case Kind::PadDown:
            case Kind::PadUp:
                e.type = s.kind == Kind::PadDown ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
                // handle turns the number back into its name, so the binding is found as for a
                // real pad. No pad needs to be connected, since handle does not check for one
                // here.
                e.cbutton.button = static_cast<Uint8>(SDL_GameControllerGetButtonFromString(s.name.c_str()));
                e.cbutton.state = s.kind == Kind::PadDown ? SDL_PRESSED : SDL_RELEASED;
                break;
            case Kind::PadAxis:
                e.type = SDL_CONTROLLERAXISMOTION;
                e.caxis.axis = static_cast<Uint8>(SDL_GameControllerGetAxisFromString(s.name.c_str()));
                e.caxis.value = axisValue(s.value);
                break;
            case Kind::FingerDown:
            case Kind::FingerMove:
            case Kind::FingerUp: {
                // A finger not seen before gets an entry at 0,0. An event without a place of its
                // own uses the finger's last one.
                auto& at = fingers_[s.finger];
                const float x = s.placed ? s.x : at.first, y = s.placed ? s.y : at.second;
                e.type = s.kind == Kind::FingerDown ? SDL_FINGERDOWN : s.kind == Kind::FingerUp ? SDL_FINGERUP : SDL_FINGERMOTION;
                e.tfinger.fingerId = s.finger;
                // handle expects shares and multiplies by the size again: 320 of 1280 is sent as
                // 0.25.
                e.tfinger.x = x / width_;
                e.tfinger.y = y / height_;
                e.tfinger.dx = s.kind == Kind::FingerMove ? (x - at.first) / width_ : 0;
                e.tfinger.dy = s.kind == Kind::FingerMove ? (y - at.second) / height_ : 0;
                e.tfinger.pressure = 1;
                at = {x, y};
                // Comes last because `at` refers to the entry that is erased.
                if (s.kind == Kind::FingerUp) fingers_.erase(s.finger);
                break;
            }
            case Kind::MouseDown:
            case Kind::MouseUp:
                e.type = s.kind == Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = static_cast<Sint32>(std::lround(s.x));
                e.button.y = static_cast<Sint32>(std::lround(s.y));
                // A press or release moves the starting point as well, so the next move is
                // measured from there.
                mouseX_ = s.x, mouseY_ = s.y;
                break;
            case Kind::MouseMove:
                e.type = SDL_MOUSEMOTION;
                e.motion.x = static_cast<Sint32>(std::lround(s.x));
                e.motion.y = static_cast<Sint32>(std::lround(s.y));
                e.motion.xrel = static_cast<Sint32>(std::lround(s.x - mouseX_));
                e.motion.yrel = static_cast<Sint32>(std::lround(s.y - mouseY_));
                mouseX_ = s.x, mouseY_ = s.y;
                break;
        }
        input.handle(e, shown, width_, height_);
    }
}

// Both files are read even when the first has errors, so one run reports them all. A file that is
// not named leaves its output as the caller passed it.
bool loadInputFiles(const WindowOptions& o, InputBindings& bindings, std::vector<ScriptedEvent>& events) {
    std::vector<std::string> errors;
    if (!o.controls.empty()) bindings = InputBindings::load(o.controls, errors, SdlInput::isKeyName);
    if (!o.input.empty()) events = loadInputScript(o.input, errors, SdlInput::isKeyName);
    for (const std::string& e : errors) std::cerr << "error: " << e << "\n";
    return errors.empty();
}

}  // namespace rr::window
