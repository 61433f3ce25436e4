/*
 * Turns the bot's moves into input events stamped with the current frame's time. beginFrame sets
 * the frame, the calls after it add events, and take() hands them over and leaves the list empty.
 * The last stick and button values outlive the frame, as they decide whether a new value makes an
 * event.
 */
#include "app/bot/BotHands.h"

#include <cmath>

#include "platform/window/FrameClock.h"

namespace rr::app {

using Kind = window::ScriptedEvent::Kind;

void BotHands::beginFrame(long frame) {
    frame_ = frame;
    taps_ = 0;
}

double BotHands::at() const { return static_cast<double>(frame_) * window::FrameClock::kFrame; }

void BotHands::tap(float x, float y) {
    window::ScriptedEvent e;
    e.finger = taps_++;
    e.x = std::round(x);
    e.y = std::round(y);
    e.at = at();
    e.kind = Kind::FingerDown;
    events_.push_back(e);
    // Both events are queued now, so two taps in one frame give down, up, down, up: the order
    // made, not the order of their times.
    e.at = at() + window::FrameClock::kFrame;
    e.kind = Kind::FingerUp;
    events_.push_back(e);
}

void BotHands::stick(const std::string& axis, float value) {
    // Steps finer than a pad's are not worth an event.
    const float v = std::round(value * 1000.0f) / 1000.0f;
    const auto it = sticks_.find(axis);
    // An axis not sent before counts as at rest, so a first 0 adds nothing. After rounding, 0.1231
    // and then 0.1234 are both 0.123 and make one event.
    if ((it == sticks_.end() && v == 0) || (it != sticks_.end() && it->second == v)) return;
    sticks_[axis] = v;
    window::ScriptedEvent e;
    e.kind = Kind::PadAxis;
    e.name = axis;
    e.value = v;
    e.at = at();
    events_.push_back(e);
}

void BotHands::button(const std::string& name, bool down) {
    const auto it = buttons_.find(name);
    if ((it == buttons_.end() && !down) || (it != buttons_.end() && it->second == down)) return;
    buttons_[name] = down;
    window::ScriptedEvent e;
    e.kind = down ? Kind::PadDown : Kind::PadUp;
    e.name = name;
    e.at = at();
    events_.push_back(e);
}

void BotHands::letGo() {
    // The loops walk copies because stick() and button() write to the maps.
    for (auto& [axis, value] : std::map<std::string, float>(sticks_)) stick(axis, 0);
    for (auto& [name, down] : std::map<std::string, bool>(buttons_)) button(name, false);
}

std::vector<window::ScriptedEvent> BotHands::take() { return std::exchange(events_, {}); }

}  // namespace rr::app
