// The window's frame counter: frames drawn in each half second of real time.

#include <gtest/gtest.h>

#include <limits>

#include "platform/window/FpsCounter.h"

namespace rr::window {
namespace {

TEST(FpsCounterTest, CountsTheFramesOfEachHalfSecond) {
    FpsCounter fps;
    EXPECT_EQ(fps.text(), "-- fps");
    for (int i = 0; i < 29; ++i) fps.frame(1.0 / 60);
    EXPECT_EQ(fps.text(), "-- fps") << "not yet half a second";
    fps.frame(1.0 / 60);
    EXPECT_EQ(fps.text(), "60 fps  16.7 ms");
    // A slow half second: 10 frames of 50 ms.
    for (int i = 0; i < 10; ++i) fps.frame(0.05);
    EXPECT_EQ(fps.text(), "20 fps  50.0 ms");
    // Nonsense from a clock is left out.
    fps.frame(-1);
    fps.frame(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(fps.text(), "20 fps  50.0 ms");
}

}  // namespace
}  // namespace rr::window
