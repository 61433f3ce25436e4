// The small rules of the world's components that read best as tables: the lamp's ping-pong,
// the hose nozzle's angle limits and the robot's sideways aim factor per level.

#include <gtest/gtest.h>

#include "game/world/HoseController.h"
#include "game/world/LightFlicker.h"

namespace rr {
namespace {

TEST(WorldMathTest, PingPongRisesAndFallsOncePerTwoLengths) {
    struct Case {
        float t, length, expected;
    };
    const Case cases[] = {
        {0, 1, 0}, {0.25f, 1, 0.25f}, {1, 1, 1}, {1.5f, 1, 0.5f}, {2, 1, 0}, {3, 1, 1}, {4.5f, 1, 0.5f},
        {-0.5f, 1, 0.5f},  // before the start it mirrors
        {3, 2, 1},         // a longer length: up to 2 and back in 4
        {1, 0, 0},         // no length, no swing
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LightFlicker::pingPong(c.t, c.length), c.expected, 1e-6f) << c.t << " over " << c.length;
}

TEST(WorldMathTest, HoseClampAngleKeepsThePitchBetween25UpAnd50Down) {
    struct Case {
        float angle, from, to, expected;
    };
    const Case cases[] = {
        {0, -25, 50, 0},
        {30, -25, 50, 30},
        {50, -25, 50, 50},
        {60, -25, 50, 50},    // too far down
        {180, -25, 50, 50},   // 180 still counts as down
        {340, -25, 50, 340},  // 20 up
        {335, -25, 50, 335},  // 25 up
        {300, -25, 50, 335},  // too far up
        {181, -25, 50, 335},
        {-10, -25, 50, 350},  // a negative reading gains a turn first
        {-40, -25, 50, 335},
        // The yaw with (-180, 180) is never changed.
        {0, -180, 180, 0},
        {90, -180, 180, 90},
        {180, -180, 180, 180},
        {270, -180, 180, 270},
        {359.5f, -180, 180, 359.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(HoseController::ClampAngle(c.angle, c.from, c.to), c.expected)
            << c.angle << " in (" << c.from << ", " << c.to << ")";
}

TEST(WorldMathTest, RobotAimRunsRightAtFourInLevels2To3And7AndLeftAtThreeElsewhere) {
    for (int level = -1; level <= 11; ++level) {
        const bool forward = level == 2 || level == 3 || level == 7;
        EXPECT_FLOAT_EQ(HoseController::robotAimFactor(level), forward ? 4.0f : -3.0f) << "level " << level;
    }
}

}  // namespace
}  // namespace rr
