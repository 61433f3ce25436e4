// Rays: the nearest collider, the part of a body that was hit, triggers passed through unless
// asked for, and the caster's own body left out.

#include <gtest/gtest.h>

#include "platform/components/RigidBody.h"
#include "platform/physics/PhysicsWorld.h"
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

// Rays batched in a box (a particle system's flights) must meet exactly what lone rays meet,
// ties between equally near faces included: two floor tiles share an edge and a step's top.
TEST_F(RaycastTest, RaysGatheredInABoxMeetWhatLoneRaysMeet) {
    GameObject& tileA = make("TileA", {-2, -1, 0});
    GameObject& tileB = make("TileB", {2, -1, 0});
    GameObject& step = make("Step", {2, -0.25f, 0});
    box(tileA, {4, 2, 8});
    box(tileB, {4, 2, 8});
    box(step, {2, 0.5f, 2});
    run();
    uint64_t seed = 12345;
    const auto unit = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(seed >> 40) / static_cast<float>(1u << 24);
    };
    const Vec3 lo(-4, -3, -4), hi(14, 3, 4);
    const struct {
        const char* what;
        RaycastOptions options;
    } cases[] = {
        {"plain", {}},
        {"with triggers", {.hitTriggers = true}},
        {"passing over the robot", {.ignore = &robot}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RayBatch batch;
        physics().gatherRays(lo, hi, c.options, batch);
        int hits = 0;
        for (int i = 0; i < 2000; ++i) {
            const Vec3 from = lo + (hi - lo) * Vec3(unit(), unit(), unit());
            const Vec3 to = glm::clamp(from + Vec3(unit() - 0.5f, unit() - 0.9f, unit() - 0.5f) * 6.0f, lo, hi);
            const Vec3 d = to - from;
            RaycastHit lone, batched;
            const bool got = physics().raycast(from, d, glm::length(d), lone, c.options);
            ASSERT_EQ(physics().raycast(batch, from, d, glm::length(d), batched), got) << i;
            if (!got) continue;
            ++hits;
            EXPECT_EQ(batched.collider, lone.collider) << i;
            EXPECT_EQ(batched.rigidBody, lone.rigidBody) << i;
            EXPECT_EQ(batched.point, lone.point) << i;
            EXPECT_EQ(batched.normal, lone.normal) << i;
            EXPECT_EQ(batched.distance, lone.distance) << i;
        }
        EXPECT_GT(hits, 200) << "the rays meet things";
    }
}

// A vehicle's wheel rays, exact, among the leaves gathered in a box must meet what exact rays
// walking the broadphase's trees meet, also where a collider moved since the bounds were last
// worked out: its leaf still holds the old bounds, which decide whether a ray tests it.
TEST_F(RaycastTest, ExactRaysAmongGatheredLeavesMeetWhatExactRaysWalkingTheTreesMeet) {
    physics::World world(engine.log());
    for (const auto& o : engine.objects())
        for (const auto& c : o->components()) {
            if (auto* collider = dynamic_cast<Collider*>(c.get())) world.addCollider(*collider);
            if (auto* body = dynamic_cast<RigidBody*>(c.get())) world.addBody(*body);
        }
    world.sync(engine.structureVersion());
    world.refreshBounds();
    wall.transform().setPosition({10, 0, 0});
    world.sync(engine.structureVersion());
    uint64_t seed = 987;
    const auto unit = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(seed >> 40) / static_cast<float>(1u << 24);
    };
    const Vec3 lo(-1, -3, -3), hi(14, 3, 3);
    for (const RaycastOptions& options : {RaycastOptions{}, RaycastOptions{.ignore = &robot}}) {
        physics::RayCandidates among;
        world.gatherRayCandidates(lo, hi, options, among);
        int hits = 0, wallHits = 0;
        for (int i = 0; i < 2000; ++i) {
            const Vec3 from = lo + (hi - lo) * Vec3(unit(), unit(), unit());
            const Vec3 to = glm::clamp(from + Vec3(unit() * 8, unit() - 0.5f, unit() - 0.5f), lo, hi);
            RaycastHit walking, gathered;
            const bool got = world.raycast(from, to, options, walking, true);
            ASSERT_EQ(world.raycastExact(from, to, among, gathered), got) << i;
            if (!got) continue;
            ++hits;
            if (walking.collider == wall.getComponent<BoxCollider>()) ++wallHits;
            EXPECT_EQ(gathered.collider, walking.collider) << i;
            EXPECT_EQ(gathered.point, walking.point) << i;
            EXPECT_EQ(gathered.normal, walking.normal) << i;
            EXPECT_EQ(gathered.distance, walking.distance) << i;
        }
        EXPECT_GT(hits, 200) << "the rays meet things";
        EXPECT_GT(wallHits, 20) << "some meet the moved wall";
    }
}

}  // namespace
}  // namespace rr::test
