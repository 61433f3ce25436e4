// How many of the robot's hearts the HUD keeps at a given health.

#include <gtest/gtest.h>

#include <limits>

#include "game/play/RobotHearts.h"

namespace rr {
namespace {

TEST(RobotHearts, AHeartGoesOnlyWithItsWholeShareAndTheLastStaysWhileAnyHealthIsLeft) {
    struct Case {
        float health, maxHealth;
        int shown;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {100, 100, 5}, {90, 100, 5}, {80, 100, 4}, {79.9f, 100, 4}, {20, 100, 1}, {0.5f, 100, 1},
        {0, 100, 0},   {150, 100, 5}, {-5, 100, 0}, {50, 0, 0},     {nan, 100, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(heartsShown(c.health, c.maxHealth, 5), c.shown) << c.health << " of " << c.maxHealth;
}

}  // namespace
}  // namespace rr
