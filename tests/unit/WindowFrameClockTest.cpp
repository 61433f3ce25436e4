// The windowed game's fixed frames: owed by real time, capped after a stall, none without focus.

#include <gtest/gtest.h>

#include "platform/window/FrameClock.h"

namespace rr::window {
namespace {

TEST(FrameClockTest, RealTimeIsPaidInFixedFrames) {
    struct Case {
        const char* what;
        std::vector<double> elapsed;
        std::vector<int> frames;
    };
    const double f = FrameClock::kFrame;
    const Case cases[] = {
        {"one frame's time, one frame", {f, f, f}, {1, 1, 1}},
        {"half frames add up", {f / 2, f / 2, f / 2, f / 2}, {0, 1, 0, 1}},
        {"a slow machine plays the frames it missed", {3 * f, 2.5 * f, 0.5 * f}, {3, 2, 1}},
        {"a stall counts as a quarter second at most", {5.0, f}, {15, 1}},
        {"no time or a clock going back, nothing", {0, -1, f}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        FrameClock clock;
        for (size_t i = 0; i < c.elapsed.size(); ++i) EXPECT_EQ(clock.framesFor(c.elapsed[i] + 1e-9), c.frames[i]) << c.what << " #" << i;
    }
}

TEST(FrameClockTest, WithoutFocusTheGameStandsStillAndGoesOnWhereItWas) {
    FrameClock clock;
    EXPECT_EQ(clock.framesFor(FrameClock::kFrame * 0.75), 0);
    clock.setFocused(false);
    EXPECT_EQ(clock.framesFor(10.0), 0);
    EXPECT_EQ(clock.framesFor(FrameClock::kFrame), 0);
    clock.setFocused(true);
    // The part of a frame owed before focus went is not owed any more, nor the time away.
    EXPECT_EQ(clock.framesFor(FrameClock::kFrame * 0.75), 0);
    EXPECT_EQ(clock.framesFor(FrameClock::kFrame * 0.5), 1);
}

}  // namespace
}  // namespace rr::window
