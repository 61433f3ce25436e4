/*
 * Recomputes the read-out's colour and size every frame from the timer's timeLeft, so the pulse
 * keeps no clock of its own and returns to the look saved in start.
 */
#include "game/play/CountdownPulse.h"

#include <cmath>
#include <numbers>

#include "game/play/Timer.h"
#include "platform/engine/Engine.h"

namespace rr {

void CountdownPulse::reflect(Reflect<CountdownPulse>& r) {
    r.field("timer", &CountdownPulse::timer)
        .field("text", &CountdownPulse::text)
        .field("warnAt", &CountdownPulse::warnAt)
        .field("warning", &CountdownPulse::warning);
}

void CountdownPulse::start() {
    calm_ = text->color;
    calmSize_ = text->fontSize;
}

void CountdownPulse::update() {
    const float left = timer->timeLeft;
    if (left > warnAt || timer->stop) {
        // A clock stopped inside the warning span holds a steady warning colour at the normal
        // size.
        text->color = timer->stop && left <= warnAt ? warning : calm_;
        text->fontSize = calmSize_;
        return;
    }
    // One beat a second, strongest as each second begins.
    const float beat = 0.5f + 0.5f * std::cos(2 * std::numbers::pi_v<float> * (warnAt - left));
    // The share of the warning colour swings between 0.6 and 1, while alpha stays the calm one.
    text->color = {calm_.r + (warning.r - calm_.r) * (0.6f + 0.4f * beat),
                   calm_.g + (warning.g - calm_.g) * (0.6f + 0.4f * beat),
                   calm_.b + (warning.b - calm_.b) * (0.6f + 0.4f * beat), calm_.a};
    // A font size of 40 peaks at 46 and is back to 40 half a second later.
    text->fontSize = static_cast<int>(std::lround(calmSize_ * (1 + 0.15f * beat)));
}

}  // namespace rr
