#include <gtest/gtest.h>

#include "game/cameras/CameraMath.h"

namespace rr {
namespace {

TEST(CameraMathTest, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {-370, -360, 360, -10},  // below -360 gains one turn
        {370, -360, 360, 10},    // above 360 loses one turn
        {-370, -20, 80, -10},    // wrapped first, then inside the limits
        {370, -20, 80, 10},
        {-360, -20, 80, -20},  // -360 itself is not wrapped
        {360, -20, 80, 80},    // nor 360
        {800, -360, 360, 360},   // only one turn comes off
        {100, -20, 80, 80},
        {-30, -20, 80, -20},
        {45, -20, 80, 45},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle << " in [" << c.min << ", " << c.max << "]";
}

TEST(CameraMathTest, InterpolationClampsItsFactor) {
    struct Case {
        float a, b, t, expected;
    };
    const Case cases[] = {{0, 10, 0.25f, 2.5f}, {0, 10, 1.5f, 10}, {0, 10, -1, 0}, {4, -4, 0.5f, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(lerpClamped(c.a, c.b, c.t), c.expected) << c.a << " to " << c.b << " by " << c.t;
}

TEST(CameraMathTest, AngleInterpolationTakesTheShorterWay) {
    struct Case {
        float a, b, t, expected;
    };
    const Case cases[] = {
        {350, 10, 0.5f, 360},  // forward across 0
        {10, 350, 0.5f, 0},    // backward across 0
        {0, 90, 0.3f, 27},
        {0, 270, 0.5f, -45},  // 270 is 90 the other way
        {0, 90, 2, 90},       // the factor stops at 1
        {720, 30, 1, 750},    // whole turns between the two cost nothing
    };
    for (const Case& c : cases)
        EXPECT_NEAR(lerpAngleClamped(c.a, c.b, c.t), c.expected, 1e-4f) << c.a << " to " << c.b << " by " << c.t;
}

TEST(CameraMathTest, SignedAngles) {
    const std::pair<float, float> cases[] = {{350, -10}, {10, 10}, {180, 180}, {190, -170}, {-30, -30}, {720, 0}};
    for (const auto& [in, out] : cases) EXPECT_FLOAT_EQ(signedAngle(in), out) << in;
}

TEST(CameraMathTest, LimitsThatCrossAreNamed) {
    EXPECT_EQ(checkLimits("minY", -45, "maxY", 45), "");
    EXPECT_EQ(checkLimits("minY", 5, "maxY", 5), "");
    EXPECT_EQ(checkLimits("minY", 50, "maxY", 45), "minY (50) is above maxY (45)");
}

}  // namespace
}  // namespace rr
