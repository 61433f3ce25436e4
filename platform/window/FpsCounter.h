#pragma once
// The frames-a-second counter the window shows behind F3 (and from the start with --fps): the
// frames drawn in each half second of real time, and the time a frame took on average.

#include <string>

namespace rr::window {

class FpsCounter {
public:
    // A frame drawn, `seconds` after the one before.
    void frame(double seconds);
    // "60 fps  16.7 ms", or "-- fps" before the first half second is over.
    std::string text() const;

private:
    static constexpr double kWindow = 0.5;
    double spent_ = 0;
    int frames_ = 0;
    double fps_ = -1, ms_ = 0;
};

}  // namespace rr::window
