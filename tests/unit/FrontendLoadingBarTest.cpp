// The loading bar's share of the start-up: the ad manager's steps fill the first half, the wait
// for the main menu the second.

#include <gtest/gtest.h>

#include "game/frontend/LoadingBar.h"

namespace rr {
namespace {

TEST(LoadingBarTest, StepsFillTheFirstHalfAndTheWaitTheSecond) {
    struct Case {
        int steps;
        double waited, wait;
        float share;
    };
    const Case cases[] = {
        {0, -1, 0, 0.05f},  // nothing done: a sliver, so the bar is seen
        {1, -1, 0, 0.2f},   // the consent information in
        {3, -1, 0, 0.5f},   // the networks asked to start
        {9, -1, 0, 0.5f},   // never past half before the wait
        {3, 0, 10, 0.5f},   // the way to the menu scheduled
        {3, 5, 10, 0.75f},
        {3, 10, 10, 1.0f},
        {3, 12, 10, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LoadingBar::progress(c.steps, c.waited, c.wait), c.share)
            << c.steps << " steps, " << c.waited << " of " << c.wait << " s";
}

}  // namespace
}  // namespace rr
