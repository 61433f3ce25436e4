/*
 * Plays timed events into PlayerInput frame by frame, and loads the files they come from. Taps are
 * turned into finger events and merged with the rest into one list sorted by frame. A cursor,
 * next_, splits that list into played and waiting events; play() moves it forward and add() sorts
 * only behind it. Finger and mouse positions are remembered between events, to work out movements
 * and lifts that name no point.
 */
#include "platform/window/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/window/FrameClock.h"
#include "platform/window/KeyNames.h"
#include "platform/window/PlayerInput.h"

namespace rr::window {

namespace {

constexpr int kFirstTapFinger = 1000;  // taps have fingers of their own, clear of the file's

// A stick's value as SDL carries it, in steps of 1/32767.
float padValue(float v) { return static_cast<float>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)) / 32767.0f; }

// Compares frames, not seconds, so events that round to the same frame count as equal and the
// stable sorts keep them in list order.
bool playsFirst(const ScriptedEvent& a, const ScriptedEvent& b) { return frameOf(a.at) < frameOf(b.at); }

}  // namespace

// Rounds to the nearest frame: a time 2.4 frames in gives 2, and 2.6 gives 3.
long frameOf(double seconds) { return std::lround(seconds / FrameClock::kFrame); }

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
        // The lift keeps the same finger and point as the landing, so it ends on the spot where
        // the tap began.
        e.at += FrameClock::kFrame;
        e.kind = ScriptedEvent::Kind::FingerUp;
        events_.push_back(e);
    }
    std::stable_sort(events_.begin(), events_.end(), playsFirst);
}

void ScriptedInput::add(const std::vector<ScriptedEvent>& events) {
    events_.insert(events_.end(), events.begin(), events.end());
    // Sorting from the start could move played events past the cursor. An added event whose time
    // has gone by plays at the next call of play().
    std::stable_sort(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), playsFirst);
}

void ScriptedInput::play(long frame, PlayerInput& input, const render::RenderScene& shown) {
    using Kind = ScriptedEvent::Kind;
    // Takes what is due up to this frame, so events of a skipped frame come late rather than get
    // lost.
    for (; next_ < events_.size() && frameOf(events_[next_].at) <= frame; ++next_) {
        const ScriptedEvent& s = events_[next_];
        switch (s.kind) {
            case Kind::KeyDown:
            case Kind::KeyUp:
                // As SDL spells the key the window gets.
                if (const auto name = canonicalKeyName(s.name)) input.keyboardKey(*name, s.kind == Kind::KeyDown, shown);
                break;
            case Kind::PadDown:
            case Kind::PadUp:
                if (const std::string source = padSourceOf(s.name); !source.empty())
                    input.padButton(source, s.kind == Kind::PadDown, shown);
                break;
            case Kind::PadAxis:
                if (const auto stick = padStickOf(s.name)) input.padStick(*stick, padValue(s.value), shown);
                break;
            case Kind::FingerDown:
            case Kind::FingerMove:
            case Kind::FingerUp: {
                // The finger's last point; a lift with no place of its own uses it, and a move
                // takes its dx and dy from it.
                auto& at = fingers_[s.finger];
                const float x = s.placed ? s.x : at.first, y = s.placed ? s.y : at.second;
                if (s.kind == Kind::FingerDown) input.pointerDown(s.finger, x, y, shown, height_);
                else if (s.kind == Kind::FingerMove) input.pointerMove(s.finger, x, y, x - at.first, y - at.second, height_);
                else input.pointerUp(s.finger, x, y, shown);
                // Has to come before the erase, which leaves the reference dangling.
                at = {x, y};
                if (s.kind == Kind::FingerUp) fingers_.erase(s.finger);
                break;
            }
            case Kind::MouseDown:
            case Kind::MouseUp:
            case Kind::MouseMove: {
                // The mouse comes in whole pixels.
                const float x = std::round(s.x), y = std::round(s.y);
                if (s.kind == Kind::MouseDown) input.pointerDown(PlayerInput::kMouse, x, y, shown, height_);
                else if (s.kind == Kind::MouseUp) input.pointerUp(PlayerInput::kMouse, x, y, shown);
                else input.pointerMove(PlayerInput::kMouse, x, y, std::round(s.x - mouseX_), std::round(s.y - mouseY_), height_);
                // Kept on presses and lifts too, so a drag is measured from where the button went
                // down: a press at 100 and a move to 130 give a dx of 30.
                mouseX_ = s.x, mouseY_ = s.y;
                break;
            }
        }
    }
}

// Both files are read before the result is decided, so one run reports the errors of both. An
// option left empty leaves its output as the caller set it.
bool loadInputFiles(const WindowOptions& o, InputBindings& bindings, std::vector<ScriptedEvent>& events) {
    std::vector<std::string> errors;
    if (!o.controls.empty()) bindings = InputBindings::load(o.controls, errors, isKeyName);
    if (!o.input.empty()) events = loadInputScript(o.input, errors, isKeyName);
    for (const std::string& e : errors) std::cerr << "error: " << e << "\n";
    return errors.empty();
}

}  // namespace rr::window
