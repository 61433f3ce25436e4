#include "platform/window/FpsCounter.h"

#include <fmt/format.h>

#include <cmath>

namespace rr::window {

void FpsCounter::frame(double seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) return;
    spent_ += seconds;
    ++frames_;
    if (spent_ < kWindow - 1e-9) return;  // thirty sixtieths add up to a hair under a half
    fps_ = frames_ / spent_;
    ms_ = 1000 * spent_ / frames_;
    spent_ = 0;
    frames_ = 0;
}

std::string FpsCounter::text() const {
    if (fps_ < 0) return "-- fps";
    return fmt::format("{:.0f} fps  {:.1f} ms", fps_, ms_);
}

}  // namespace rr::window
