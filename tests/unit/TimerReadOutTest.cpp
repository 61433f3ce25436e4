// The countdown's read-out text, from the minutes and (already capped) seconds it shows.

#include <gtest/gtest.h>

#include "game/play/Timer.h"

namespace rr {
namespace {

TEST(TimerReadOut, RoundsEachPartToTheNearestWholeNumberWithTwoDigitSeconds) {
    struct Case {
        float minutes, seconds;
        const char* text;
    };
    const Case cases[] = {
        {2, 39.983f, "2:40"}, {1, 58.6f, "1:59"}, {1, 59.0f, "1:59"}, {0, 0.4f, "0:00"},
        {0, 0.5f, "0:01"},    {4, 9.5f, "4:10"},  {12, 5.0f, "12:05"}, {0, 0, "0:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Timer::readOut(c.minutes, c.seconds), c.text) << c.minutes << " " << c.seconds;
}

}  // namespace
}  // namespace rr
