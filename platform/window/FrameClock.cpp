#include "platform/window/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace rr::window {

int FrameClock::framesFor(double elapsedSeconds) {
    if (!focused_ || !(elapsedSeconds > 0)) return 0;
    accumulator_ += std::min(elapsedSeconds, kLongestFrame);
    const int frames = static_cast<int>(std::floor(accumulator_ / kFrame));
    accumulator_ -= frames * kFrame;
    return frames;
}

void FrameClock::setFocused(bool focused) {
    // Time spent away is not owed to the game when it returns.
    if (focused != focused_) accumulator_ = 0;
    focused_ = focused;
}

}  // namespace rr::window
