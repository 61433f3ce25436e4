#pragma once
// The windowed game's clock: real time goes into an accumulator that the engine drains in
// frames of one fixed length, so a slow machine plays the same frames as a fast one, only
// fewer of them drawn. A long stall (a debugger, a dragged window) counts as at most
// kLongestFrame, so play does not jump. Without focus nothing accumulates: the game's clocks
// stand still until the window is back, as a phone app does in the background.

namespace rr::window {

class FrameClock {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kLongestFrame = 0.25;

    // How many engine frames the real time since the last call owes.
    int framesFor(double elapsedSeconds);
    void setFocused(bool focused);
    bool focused() const { return focused_; }

private:
    double accumulator_ = 0;
    bool focused_ = true;
};

}  // namespace rr::window
