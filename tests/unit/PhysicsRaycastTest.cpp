// Rays: the nearest collider, the part of a body that was hit, triggers passed through unless
// asked for, and the caster's own body left out.

#include <gtest/gtest.h>

#include "platform/physics/SphereCollider.h"
#include "tests/unit/PhysicsFixture.h"

namespace rr::test {
namespace {

// Along +X from the origin: a zone at 3, a robot body (arm at 6, torso at 8), a wall at 12.
class RaycastTest : public PhysicsTest {
protected:
    RaycastTest()
        : zone(make("Zone", {3, 0, 0})), robot(make("Robot", {8, 0, 0})), arm(make("Arm", {6, 0, 0}, &robot)),
          wall(make("Wall", {12, 0, 0})) {
        box(zone, {1, 4, 4}, true);
        body(robot, true);
        box(robot);
        add<SphereCollider>(arm).radius = 0.5f;
        box(wall, {1, 10, 10});
        run();
    }
    bool cast(RaycastHit& hit, RaycastOptions options = {}, Vec3 from = {0, 0, 0}) {
        return physics().raycast(from, {1, 0, 0}, 100, hit, options);
    }

    GameObject& zone;
    GameObject& robot;
    GameObject& arm;
    GameObject& wall;
};

TEST_F(RaycastTest, TheNearestSolidColliderIsHitAndNamesItsPartAndBody) {
    RaycastHit hit;
    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(&hit.gameObject(), &arm);
    EXPECT_EQ(hit.collider, arm.getComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidBody, robot.getComponent<RigidBody>());
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

TEST_F(RaycastTest, OptionsDecideWhatTheRaySees) {
    struct Case {
        const char* what;
        RaycastOptions options;
        Vec3 from;
        const char* expected;  // null: no hit
    };
    const std::vector<Case> cases = {
        {"triggers when asked", {true, nullptr}, {0, 0, 0}, "Zone"},
        {"not its own body", {false, &robot}, {0, 0, 0}, "Wall"},
        {"not from a part of its own body", {false, &arm}, {0, 0, 0}, "Wall"},
        {"past the wall, nothing", {}, {13, 0, 0}, nullptr},
        {"above the robot, the wall", {}, {0, 3, 0}, "Wall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool got = cast(hit, c.options, c.from);
        ASSERT_EQ(got, c.expected != nullptr);
        if (got) {
            EXPECT_EQ(hit.gameObject().name(), c.expected);
        }
    }
}

TEST_F(RaycastTest, AMovedOrHiddenColliderCountsFromTheNextStepOrASync) {
    wall.transform().setPosition({1, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(&hit.gameObject(), &arm) << "the world is as the last step left it";
    physics().syncTransforms();
    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(&hit.gameObject(), &wall);
    wall.setActive(false);
    arm.setActive(false);
    ASSERT_TRUE(cast(hit));
    EXPECT_EQ(&hit.gameObject(), &robot) << "a hidden collider is gone at once";
}

}  // namespace
}  // namespace rr::test
