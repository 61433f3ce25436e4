// The player bot's way finding: footprints of what stands on the ground, routes over a small
// map of roads, pure pursuit's look-ahead and steering, and its routines a frame at a time.

#include <gtest/gtest.h>

#include "app/bot/Frames.h"
#include "app/bot/PathFollow.h"
#include "app/bot/RoadMap.h"

namespace rr::test {
namespace {

using app::Footprint;
using app::Obstacles;
using app::RoadMap;
using app::Street;
using app::Vec2;

Footprint box(Vec2 centre, Vec2 half, float degrees = 0) {
    Footprint f;
    f.centre = centre;
    const float r = glm::radians(degrees);
    f.axis = {std::cos(r), std::sin(r)};
    f.half = half;
    return f;
}

TEST(BotObstaclesTest, AFootprintKeepsItsMarginAlongItsOwnAxes) {
    const Footprint plain = box({0, 0}, {2, 1});
    EXPECT_TRUE(plain.near({2.5f, 0}, 0.6f));
    EXPECT_FALSE(plain.near({2.5f, 0}, 0.4f));
    EXPECT_TRUE(plain.crosses({-10, 0}, {10, 0}, 0));
    EXPECT_FALSE(plain.crosses({-10, 1.5f}, {10, 1.5f}, 0.4f));
    EXPECT_TRUE(plain.crosses({-10, 1.5f}, {10, 1.5f}, 0.6f));
    EXPECT_FALSE(plain.crosses({3, -5}, {3, 5}, 0.5f));  // passes beside its end
    EXPECT_FALSE(plain.crosses({-10, 0}, {-5, 0}, 1));   // stops short of it
    // Turned a quarter round, it is long along z.
    const Footprint turned = box({0, 0}, {2, 1}, 90);
    EXPECT_TRUE(turned.near({0, 1.9f}, 0));
    EXPECT_FALSE(turned.near({1.9f, 0}, 0));
}

TEST(BotRoadMapTest, ARouteGoesStraightWhenClearElseByTheRoads) {
    // Two streets crossing at (0, 0) and a block between the start and the goal.
    const RoadMap roads({Street{{-100, 0}, {100, 0}, 14}, Street{{0, -100}, {0, 100}, 14}});
    Obstacles none;
    EXPECT_EQ(roads.route({-50, 30}, {50, 30}, none, 2).size(), 2u);

    // A long block far from both ends: down to the east-west street, along it and up again.
    Obstacles block;
    block.add(box({0, 30}, {70, 20}));
    const std::vector<Vec2> way = roads.route({-100, 30}, {100, 30}, block, 2);
    ASSERT_GE(way.size(), 4u);
    EXPECT_EQ(way.front(), Vec2(-100, 30));
    EXPECT_EQ(way.back(), Vec2(100, 30));
    for (size_t i = 1; i < way.size(); ++i) EXPECT_TRUE(block.clear(way[i - 1], way[i], 2)) << i;
    EXPECT_NEAR(app::lengthOf(way), 30 + 200 + 30, 1e-3);

    // A palm in the way close by is gone round, not left by the roads.
    Obstacles palm;
    palm.add(box({-50, 45}, {1, 1}));
    const std::vector<Vec2> round = roads.route({-50, 30}, {-50, 60}, palm, 2);
    ASSERT_LE(round.size(), 4u);
    EXPECT_LT(app::lengthOf(round), 33);
    for (size_t i = 1; i < round.size(); ++i) EXPECT_TRUE(palm.clear(round[i - 1], round[i], 2)) << i;

    // No way in at all (the goal walled round): the straight way, for the driver to find its
    // way by backing off.
    Obstacles walled;
    walled.add(box({-50, -30}, {3, 3}));
    EXPECT_EQ(roads.route({-50, 30}, {-50, -30}, walled, 2).size(), 2u);
}

TEST(BotPathFollowTest, TheLookAheadPointRunsAlongTheWayAndNeverBack) {
    app::PathTracker path;
    path.follow({{0, 0}, {0, 10}, {10, 10}});
    EXPECT_EQ(path.lookahead({0, 0}, 5), Vec2(0, 5));
    EXPECT_EQ(path.lookahead({0.5f, 8}, 5), Vec2(3, 10));  // round the corner
    EXPECT_NEAR(path.remaining({0.5f, 8}), 12, 1e-4);
    // Back near the start, the way already taken stays behind.
    EXPECT_EQ(path.lookahead({0, 7}, 1), Vec2(0, 9));
    EXPECT_EQ(path.lookahead({20, 10}, 5), Vec2(10, 10));  // at most its end
}

TEST(BotPathFollowTest, PurePursuitTurnsTowardsThePointAheadByTheArcThatReachesIt) {
    // Heading +z, x to its right.
    EXPECT_NEAR(app::angleTo({0, 1}, {0, 0}, {0, 10}), 0, 1e-6);
    EXPECT_GT(app::angleTo({0, 1}, {0, 0}, {5, 5}), 0);
    EXPECT_LT(app::angleTo({0, 1}, {0, 0}, {-5, 5}), 0);
    EXPECT_NEAR(app::angleTo({0, 1}, {0, 0}, {0, -5}), glm::pi<float>(), 1e-5);
    // A point 45 degrees off, 10 m away, with a 4.8 m wheelbase: atan(2 L sin a / d).
    EXPECT_NEAR(app::pursuitSteerDegrees(glm::radians(45.0f), 10, 4.8f),
                glm::degrees(std::atan(2 * 4.8f * std::sin(glm::radians(45.0f)) / 10)), 1e-4);
    EXPECT_NEAR(app::pursuitSteerDegrees(0, 10, 4.8f), 0, 1e-6);
}

app::Frames countTo(int n, std::vector<int>& seen) {
    for (int i = 1; i <= n; ++i) {
        seen.push_back(i);
        co_yield app::kNextFrame;
    }
}

app::Frames twoCounts(std::vector<int>& seen) {
    co_await countTo(2, seen);
    seen.push_back(0);
    co_await countTo(1, seen);
}

TEST(BotFramesTest, ARoutineRunsAFrameAtATimeAndAwaitedOnesRunInsideIt) {
    std::vector<int> seen;
    app::Frames script = twoCounts(seen);
    EXPECT_TRUE(script.step());
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_TRUE(script.step());
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_TRUE(script.step());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_FALSE(script.step());
    EXPECT_FALSE(script.step());
}

}  // namespace
}  // namespace rr::test
