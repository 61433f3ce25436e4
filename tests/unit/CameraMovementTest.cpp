// The free camera and the circling camera.
#include <set>

#include "tests/unit/CameraFixture.h"

namespace rr::test {
namespace {

class CameraMovementTest : public CameraTest {
protected:
    // The camera is placed facing +x so that moves along its own axes can be told from moves along
    // the world's.
    GameObject& cam = place("FreeCam", {0, 0, 0}, {0, 90, 0});
    CameraMovement& move = attach<CameraMovement>(cam);

    // Key changes are queued for the engine, so a frame has to run before they show. A key stays
    // down until it is queued as up.
    void hold(const std::set<std::string>& keys, bool down) {
        for (const std::string& k : keys) engine.input().queueKey(k, down);
    }
};

TEST_F(CameraMovementTest, TheWheelMovesUpAndForwardByEqualAmounts) {
    // World axes whatever the camera faces, and no frame time: each frame of wheel 0.5 moves 1 and 1.
    engine.input().setAxis("Mouse ScrollWheel", 0.5f);
    run(1, 0.1);
    expectNear(cam.transform().position(), {0, 1, 1});
    // The axis keeps its value between frames, so the wheel moves the camera again without being
    // set, and by the same 0.5 x 2 = 1 although this frame is five times as long.
    run(1, 0.5);
    expectNear(cam.transform().position(), {0, 2, 2});
    engine.input().setAxis("Mouse ScrollWheel", -0.25f);
    run(1, 0.1);
    expectNear(cam.transform().position(), {0, 1.5f, 1.5f});
}

// A single key moves 2 x 0.5 = 1. Two keys at right angles each give their full 1, so a diagonal
// covers about 1.41, and opposite keys cancel.
TEST_F(CameraMovementTest, ArrowKeysMoveAlongWorldDirections) {
    struct Case {
        std::set<std::string> keys;
        Vec3 moved;  // in 0.5 s at speed 2
    };
    const Case cases[] = {
        {{"RightArrow"}, {1, 0, 0}},
        {{"LeftArrow"}, {-1, 0, 0}},
        {{"UpArrow"}, {0, 0, 1}},
        {{"DownArrow"}, {0, 0, -1}},
        {{"RightArrow", "UpArrow"}, {1, 0, 1}},
        {{"RightArrow", "LeftArrow"}, {0, 0, 0}},
        {{"RightArrow", "LeftArrow", "UpArrow", "DownArrow"}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size());
        cam.transform().setPosition({0, 0, 0});
        hold(c.keys, true);
        run(1, 0.5);
        expectNear(cam.transform().position(), c.moved);
        hold(c.keys, false);
        // A frame with the keys up must leave the position alone: the camera stops at once,
        // without gliding on.
        run(1, 0.5);
        expectNear(cam.transform().position(), c.moved);
    }
}

TEST_F(CameraMovementTest, DraggingTurnsOnlyWhileThePointerIsHeld) {
    drag(1, 1);
    run(1, 0.1);
    expectAngles(cam.transform().localEulerAngles(), {0, 90, 0});
    // A drag without the pointer held is dropped, not saved up for the moment it is pressed.
    EXPECT_EQ(move.rotationX, 0);

    engine.input().queueKey("Mouse0", true);
    run(1, 0.1);
    EXPECT_FLOAT_EQ(move.rotationX, 10);
    EXPECT_FLOAT_EQ(move.rotationY, 10);
    // Once dragged, the yaw is the component's own angle: 10, not the placed 90 plus 10. Dragging
    // up tilts up, a pitch of -10 that reads as 350.
    expectAngles(cam.transform().localEulerAngles(), {350, 10, 0});
}

TEST_F(CameraMovementTest, PitchStopsAtItsLimitsAndYawNever) {
    engine.input().queueKey("Mouse0", true);
    struct Case {
        float axisY;
        float pitch;
    };
    for (const Case& c : {Case{1, 45}, Case{-1, -45}}) {
        SCOPED_TRACE(c.axisY);
        // The pointer stays held through both cases, so only the angles need to go back to 0.
        move.rotationX = move.rotationY = 0;
        drag(1, c.axisY);
        run(50, 0.1);  // 500 degrees of drag each way
        EXPECT_FLOAT_EQ(move.rotationY, c.pitch);
        // The yaw field is neither clamped nor wrapped: 50 frames of 10 make 500, which the
        // transform shows as 500 - 360 = 140.
        EXPECT_NEAR(move.rotationX, 500, 1e-3f);
        expectAngles(cam.transform().localEulerAngles(), {-c.pitch, 140, 0});
    }
}

TEST_F(CameraMovementTest, RefusesPitchLimitsThatCross) {
    EXPECT_EQ(move.validate(), "");
    move.minY = 50;
    EXPECT_EQ(move.validate(), "minY (50) is above maxY (45)");
}

class RotateAroundTest : public CameraTest {
protected:
    GameObject& target = place("Target", {0, 0, 5});
    GameObject& cam = place("Circler");
    RotateAround& circle = attach<RotateAround>(cam);
    // The target is assigned after the component is attached but before any frame runs, in time
    // for its start.
    RotateAroundTest() { circle.target = &target; }
};

TEST_F(RotateAroundTest, OneCircleTakesOnePointEightSeconds) {
    struct Case {
        int frames;  // of 0.01 s, at 200 degrees a second
        Vec3 position;
        float yaw;  // facing the centre all the way round
    };
    // Each case goes on from where the last one ended. 45 frames turn 200 x 0.45 = 90 degrees, so
    // four of them close the circle of radius 5 around {0, 0, 5}.
    const Case cases[] = {{45, {-5, 0, 5}, 90}, {45, {0, 0, 10}, 180}, {45, {5, 0, 5}, 270}, {45, {0, 0, 0}, 0}};
    for (const Case& c : cases) {
        run(c.frames, 0.01);
        SCOPED_TRACE(c.yaw);
        expectNear(cam.transform().position(), c.position);
        expectAngles(cam.transform().eulerAngles(), {0, c.yaw, 0});
        expectNear(circle.point, {0, 0, 5});
    }
}

TEST_F(RotateAroundTest, KeepsTheCentreWhereTheTargetStartedAndScalesBySpeedMod) {
    circle.speedMod = 5;  // 100 degrees a second
    run(1, 0.1);
    // The centre was taken in the first frame, so moving the target now changes nothing. The nine
    // frames together turn 100 x 0.9 = 90 degrees.
    target.transform().setPosition({100, 0, 100});
    run(8, 0.1);
    expectNear(circle.point, {0, 0, 5});
    expectNear(cam.transform().position(), {-5, 0, 5});
}

// The missing target is logged by field and method, but the circling goes on around {0, 0, 0}. A
// quarter turn takes {0, 0, 5} to {5, 0, 0} and adds 90 to the placed yaw of 0; facing the origin
// from there would be 270.
TEST_F(RotateAroundTest, WithoutATargetItCirclesTheOriginAsPlaced) {
    GameObject& o = place("Lost", {0, 0, 5});
    attach<RotateAround>(o);
    run(45, 0.01);
    EXPECT_NE(errorText().find("RotateAround.target"), std::string::npos) << errorText();
    EXPECT_NE(errorText().find("used in RotateAround.start"), std::string::npos) << errorText();
    expectNear(o.transform().position(), {5, 0, 0});
    expectAngles(o.transform().eulerAngles(), {0, 90, 0});  // never turned to face the origin
}

}  // namespace
}  // namespace rr::test
