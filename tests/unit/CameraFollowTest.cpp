// The chase camera and the orbit camera against worked positions and angles.
#include <cmath>

#include "platform/components/RigidBody.h"
#include "tests/unit/CameraFixture.h"

namespace rr::test {
namespace {

// Heading 0 looks along +z and 90 along +x, so the place behind is the target minus (sin h, cos h)
// times the distance. With the target at {3, 1, 4}, heading 90 and distance 10 this gives x = -7,
// z = 4. The y passed in is a world height, not an offset from the target.
Vec3 behind(const Vec3& target, float headingDegrees, float distance, float y) {
    const float h = glm::radians(headingDegrees);
    return {target.x - std::sin(h) * distance, y, target.z - std::cos(h) * distance};
}

class SmoothFollowTest : public CameraTest {
protected:
    // The references are set in the order they are declared, so cam exists before the component is
    // attached to it, and the target is assigned last, once follow is bound.
    SmoothFollowTest() : target(place("Target", {3, 1, 4}, {0, 90, 0})), cam(place("Cam")) {
        follow.target = &target.transform();
    }
    GameObject& target;
    GameObject& cam;
    SmoothFollowCSharp& follow = attach<SmoothFollowCSharp>(cam);
};

TEST_F(SmoothFollowTest, EasesHeadingAndHeightFrameByFrame) {
    // At 0.1 s a frame the heading keeps 0.7 of its gap (3 x 0.1 closed) and the height 0.8.
    for (int n = 1; n <= 5; ++n) {
        run(1, 0.1);
        // The camera starts at heading 0 and height 0, and wants 90 and 6 (the target's 1 plus 5).
        // After one frame it stands at heading 27 and height 1.2, after five at about 74.9 and
        // 4.03.
        const float heading = 90 - 90 * std::pow(0.7f, n);
        const float height = 6 - 6 * std::pow(0.8f, n);
        SCOPED_TRACE(n);
        expectNear(cam.transform().position(), behind({3, 1, 4}, heading, 10, height));
        // Looking at the target: along the heading, tilted down by the height above it.
        const float pitch = glm::degrees(std::atan2(height - 1, 10.0f));
        expectAngles(cam.transform().eulerAngles(), {pitch, heading, 0});
    }
}

// The eased share is rate times frame time, stopped at 1. At 0.5 s the heading's 3 x 0.5 = 1.5 is
// cut to 1 and the height's 2 x 0.5 is just 1, so this is the shortest frame that closes both
// gaps. Without the stop, longer frames would overshoot.
TEST_F(SmoothFollowTest, LongFramesSnapToTheWantedPlace) {
    for (double dt : {0.5, 1.0, 3.0}) {
        SCOPED_TRACE(dt);
        // Each frame time starts again from the same far pose, or the later ones would begin where
        // the camera already wants to be.
        cam.transform().setPosition({0, -20, 0});
        cam.transform().setEulerAngles({0, 200, 0});
        run(1, dt);
        expectNear(cam.transform().position(), {-7, 6, 4});
        expectAngles(cam.transform().eulerAngles(), {glm::degrees(std::atan2(5.0f, 10.0f)), 90, 0});
    }
}

TEST_F(SmoothFollowTest, TurnsTheShorterWayAroundTheCircle) {
    target.transform().setEulerAngles({0, 10, 0});
    cam.transform().setEulerAngles({0, 350, 0});
    // From 350 to 10 is 20 degrees across 0, and 0.3 of that is 6, giving 356. Going the long way
    // round would give 248.
    run(1, 0.1);
    expectAngles({0, cam.transform().eulerAngles().y, 0}, {0, 356, 0});
}

TEST_F(SmoothFollowTest, FollowsATargetThatMoves) {
    run(1, 1.0);
    target.transform().setPosition({20, 3, -5});
    target.transform().setEulerAngles({0, 180, 0});
    run(1, 1.0);
    // Heading 180 looks along -z, so behind is +z: -5 + 10 = 5, with the height at 3 + 5 = 8.
    expectNear(cam.transform().position(), {20, 8, 5});
}

TEST_F(SmoothFollowTest, StaysWhereItIsWithoutATarget) {
    follow.target = nullptr;
    cam.transform().setPosition({1, 2, 3});
    run(3, 0.5);
    expectNear(cam.transform().position(), {1, 2, 3});
    // A destroyed target goes at the end of its frame; from then on the reference reads empty.
    follow.target = &target.transform();
    engine.destroy(&target);
    run(1, 0.5);
    // The target is still there during the frame that removes it, so the camera may have moved; it
    // is put back before the check that it stays put.
    cam.transform().setPosition({1, 2, 3});
    run(3, 0.5);
    expectNear(cam.transform().position(), {1, 2, 3});
    EXPECT_EQ(errorText(), "");
}

class OrbitCamTest : public CameraTest {
protected:
    OrbitCamTest() : target(place("Target")), cam(place("Cam")) { orbit.target = &target.transform(); }
    GameObject& target;
    GameObject& cam;
    OrbitCam& orbit = attach<OrbitCam>(cam);
};

// The camera sits 5 units back along its view, so pitch 30 lifts it by 5 sin 30 = 2.5 and yaw 90
// puts it at -5 on x. Only the placed angles count: the position {50, 50, 50} has no effect on the
// result.
TEST_F(OrbitCamTest, TakesItsStartingAnglesFromThePlacedObject) {
    struct Case {
        Vec3 placed;
        float pitch, yaw;
        Vec3 offset;  // from the target after the first frame, with no input
    };
    const float s10 = std::sin(glm::radians(10.0f)), c10 = std::cos(glm::radians(10.0f));
    const Case cases[] = {
        {{30, 0, 0}, 30, 0, {0, 2.5f, -5 * std::cos(glm::radians(30.0f))}},
        {{0, 90, 0}, 0, 90, {-5, 0, 0}},
        // Placed looking slightly up: the pitch reads as -10, inside the limits.
        {{-10, 0, 0}, -10, 0, {0, -5 * s10, -5 * c10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        GameObject& o = place("Orbiter", {50, 50, 50}, c.placed);
        OrbitCam& cam2 = attach<OrbitCam>(o);
        cam2.target = &target.transform();
        target.transform().setPosition({1, 2, 3});
        run(1, 0.02);
        EXPECT_NEAR(cam2.rotationXAxis, c.pitch, 1e-3f);
        EXPECT_NEAR(cam2.rotationYAxis, c.yaw, 1e-3f);
        expectNear(o.transform().position(), Vec3(1, 2, 3) + c.offset);
        expectAngles(o.transform().eulerAngles(), {c.pitch, c.yaw, 0});
    }
}

// The order within a frame shows here: the drag adds to the momentum, the momentum turns the
// camera, and only then does it decay. At 0.1 s the first frame turns 2.4 and leaves 1.92; the
// second turns to 4.32 and leaves 1.536. The drag's own share does not depend on the frame time.
TEST_F(OrbitCamTest, ASingleDragKeepsTurningAndSlowsDown) {
    // Each frame keeps 1 - 2 x frame time of the momentum, and none from 0.5 s on.
    struct Case {
        double dt;
        float kept;
    };
    const Case cases[] = {{0.02, 0.96f}, {0.1, 0.8f}, {0.25, 0.5f}, {0.5, 0}, {1.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        orbit.rotationYAxis = 0;
        orbit.velocityX = 0;
        drag(1, 0);
        run(1, c.dt);
        EXPECT_NEAR(orbit.rotationYAxis, 2.4f, 1e-4f);  // 120 x 1 x 0.02
        EXPECT_NEAR(orbit.velocityX, 2.4f * c.kept, 1e-4f);
        drag(0, 0);
        run(1, c.dt);
        EXPECT_NEAR(orbit.rotationYAxis, 2.4f + 2.4f * c.kept, 1e-4f);
        EXPECT_NEAR(orbit.velocityX, 2.4f * c.kept * c.kept, 1e-4f);
        const float yaw = glm::radians(orbit.rotationYAxis);
        expectNear(cam.transform().position(), {-5 * std::sin(yaw), 0, -5 * std::cos(yaw)});
    }
}

TEST_F(OrbitCamTest, PitchStaysWithinItsLimits) {
    // Dragging down raises the camera (the pitch grows), dragging up lowers it.
    struct Case {
        float axisY;
        float limit;
    };
    for (const Case& c : {Case{-3, 80}, Case{3, -20}}) {
        SCOPED_TRACE(c.axisY);
        orbit.rotationXAxis = 0;
        orbit.velocityY = 0;
        drag(0, c.axisY);
        // The limits are checked after each frame, so a pitch that overshoots and comes back later
        // would fail too.
        for (int i = 0; i < 40; ++i) {
            run(1, 0.02);
            ASSERT_GE(orbit.rotationXAxis, -20);
            ASSERT_LE(orbit.rotationXAxis, 80);
        }
        EXPECT_FLOAT_EQ(orbit.rotationXAxis, c.limit);
        expectAngles(cam.transform().eulerAngles(), {c.limit, 0, 0});
    }
}

TEST_F(OrbitCamTest, FreezesTheRotationOfItsBody) {
    GameObject& o = place("Orbiter");
    RigidBody& body = attach<RigidBody>(o);
    attach<OrbitCam>(o);
    // Attaching alone does not freeze the body; that has happened by the end of the first frame.
    EXPECT_FALSE(body.freezeRotation);
    run(1, 0.02);
    EXPECT_TRUE(body.freezeRotation);
}

TEST_F(OrbitCamTest, DoesNothingWithoutATarget) {
    orbit.target = nullptr;
    cam.transform().setPosition({7, 7, 7});
    drag(1, 1);
    run(3, 0.1);
    // The drag must not build up momentum while there is no target, or the camera would swing once
    // it got one.
    EXPECT_EQ(orbit.velocityX, 0);
    EXPECT_EQ(orbit.rotationYAxis, 0);
    expectNear(cam.transform().position(), {7, 7, 7});
}

TEST_F(OrbitCamTest, RefusesPitchLimitsThatCross) {
    // An empty text from validate means the settings are accepted; otherwise it names both limits
    // with their values.
    EXPECT_EQ(orbit.validate(), "");
    orbit.yMinLimit = 90;
    EXPECT_EQ(orbit.validate(), "yMinLimit (90) is above yMaxLimit (80)");
}

}  // namespace
}  // namespace rr::test
