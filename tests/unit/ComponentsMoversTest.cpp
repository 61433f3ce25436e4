// The ready-made movers and inputs: the path mover with its pauses, the constant move-and-turn,
// the on-screen joystick's axes, and the animator's inverse-kinematics pass.

#include <gtest/gtest.h>

#include "platform/components/Animator.h"
#include "platform/components/Joystick.h"
#include "platform/components/MoveAndRotate.h"
#include "platform/components/PathMover.h"
#include "platform/components/WaypointPath.h"
#include "tests/unit/PhysicsFixture.h"

namespace rr::test {
namespace {

// A square path of 10 m sides, points as children, walked at 5 m/s.
class PathMoverTest : public PhysicsTest {
protected:
    PathMoverTest() : road(make("Road")), car(make("Car")) {
        for (Vec3 p : {Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 0, 10), Vec3(0, 0, 10)}) make("Point", p, &road);
        path = &add<WaypointPath>(road);
        mover = &add<PathMover>(car);
        mover->path = path;
        mover->speed = 5;
    }
    Vec3 at() { return car.transform().position(); }

    GameObject& road;
    GameObject& car;
    WaypointPath* path;
    PathMover* mover;
};

TEST_F(PathMoverTest, FollowsThePointsInOrderFacingTheWayAndLoops) {
    run(50);  // 1 s: it sets off in the first frame, 5 m towards the second point
    EXPECT_NEAR(at().x, 5.0f, 1e-3f);
    EXPECT_NEAR(car.transform().eulerAngles().y, 90.0f, 1e-3f) << "facing +X";
    run(100);  // 15 m: past the corner
    EXPECT_NEAR(at().x, 10.0f, 1e-3f);
    EXPECT_NEAR(at().z, 5.0f, 1e-3f);
    EXPECT_EQ(mover->targetPoint(), 2);
    run(250);  // 40 m: round the square to the start, heading on again
    EXPECT_NEAR(glm::length(at() - Vec3(0, 0, 0)), 0.0f, 1e-2f);
    EXPECT_TRUE(mover->isMoving());
}

TEST_F(PathMoverTest, WithoutLoopItStopsAtTheLastPoint) {
    mover->loop = false;
    run(500);
    EXPECT_NEAR(glm::length(at() - Vec3(0, 0, 10)), 0.0f, 1e-3f);
    EXPECT_FALSE(mover->isMoving());
}

TEST_F(PathMoverTest, APauseOfNoTimeLastsUntilResumedAndATimedOneEndsByItself) {
    run(26);
    mover->pause(0);
    const Vec3 held = at();
    run(1000);  // 20 s
    EXPECT_EQ(at(), held);
    EXPECT_TRUE(mover->isPaused());
    mover->resume();
    run(25);
    EXPECT_NEAR(at().x, held.x + 2.5f, 1e-3f);
    mover->resume();  // resuming a moving mover changes nothing
    EXPECT_TRUE(mover->isMoving());
    mover->pause(2);
    run(99);
    EXPECT_TRUE(mover->isPaused());
    run(2);
    EXPECT_FALSE(mover->isPaused());
}

TEST_F(PathMoverTest, GameTimeHoldsItAndAnExplicitPointListWins) {
    engine.time().setTimeScale(0);
    const Vec3 held = at();
    run(50);
    EXPECT_EQ(at(), held);
    engine.time().setTimeScale(1);
    GameObject& far = make("Far", {0, 0, -20});
    path->points = {&far.transform()};
    mover->startMove();
    EXPECT_EQ(path->pointCount(), 1u);
    run(50);
    EXPECT_LT(at().z, held.z - 4.9f);
}

TEST_F(PhysicsTest, MoveAndRotateTurnsAndMovesAtItsRatesInItsSpace) {
    GameObject& wheel = make("Wheel");
    wheel.transform().setEulerAngles({0, 90, 0});
    MoveAndRotate& m = add<MoveAndRotate>(wheel);
    m.moveUnitsPerSecond = {0, 0, 2};  // forward in its own axes: along +X
    m.rotateDegreesPerSecond = {0, 45, 0};
    m.rotateSpace = Space::World;
    run();  // its start
    const Vec3 from = wheel.transform().position();
    engine.frame(0.5);
    EXPECT_NEAR(wheel.transform().position().x - from.x, 1.0f, 1e-3f);
    EXPECT_NEAR(wheel.transform().eulerAngles().y, 90.0f + 0.02f * 45 + 22.5f, 1e-3f);
    m.setEnabled(false);
    engine.frame(0.5);
    EXPECT_NEAR(wheel.transform().eulerAngles().y, 90.0f + 0.02f * 45 + 22.5f, 1e-3f);
    m.setEnabled(true);
    m.ignoreTimeScale = true;
    engine.time().setTimeScale(0);
    engine.frame(1.0);
    EXPECT_NEAR(wheel.transform().eulerAngles().y, 90.0f + 0.02f * 45 + 67.5f, 1e-3f);
}

// A wheel only turns: its place on a car that drives and turns stays what the car's prefab says,
// to the bit, rather than drifting as a move by nothing through the world and back rounded it.
TEST_F(PhysicsTest, MoveAndRotateThatOnlyTurnsKeepsItsObjectsPlaceExactly) {
    GameObject& car = make("Car", {3.3f, 0.1f, -7.7f});
    car.transform().setEulerAngles({0, 33, 0});
    car.transform().setLocalScale({1.1f, 1.1f, 1.1f});
    GameObject& wheel = make("Wheel", {}, &car);
    wheel.transform().setLocalPosition({0.7f, 0.4f, 1.4f});
    add<MoveAndRotate>(wheel).rotateDegreesPerSecond = {360, 0, 0};
    run();
    const Vec3 place = wheel.transform().localPosition();
    for (int i = 0; i < 60; ++i) {
        car.transform().rotate({0, 1.5f, 0}, Space::World);
        engine.frame(1.0 / 60);
    }
    EXPECT_EQ(wheel.transform().localPosition(), place);
    EXPECT_GT(wheel.transform().localEulerAngles().x, 0.0f);
}

TEST_F(PhysicsTest, TheJoystickPublishesItsOffsetAsTheMouseAxesAndZeroWhenLetGo) {
    GameObject& stick = make("Stick");
    GameObject& knob = make("Knob", {0, 0, 0}, &stick);
    Joystick& j = add<Joystick>(stick);
    j.handle = &knob.transform();
    const Input& input = engine.input();
    struct Case {
        Vec3 drag;
        float x, y;
    };
    j.pointerDown({300, 200, 0});
    for (const Case& c : std::vector<Case>{{{350, 200, 0}, 0.5f, 0}, {{300, 100, 0}, 0, -1}, {{600, 600, 0}, 0.6f, 0.8f}}) {
        j.drag(c.drag);
        EXPECT_NEAR(input.getAxis("Mouse X"), c.x, 1e-4f);
        EXPECT_NEAR(input.getAxis("Mouse Y"), c.y, 1e-4f);
    }
    EXPECT_NEAR(knob.transform().localPosition().x, 60.0f, 1e-3f) << "the knob stops at the rim";
    j.pointerUp();
    EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(knob.transform().localPosition(), Vec3(0));
    // Between moves it writes nothing: an axis set by someone else stays.
    engine.input().setAxis("Mouse X", 0.25f);
    run(3);
    EXPECT_EQ(input.getAxis("Mouse X"), 0.25f);
    j.axesToUse = Joystick::Axes::OnlyVertical;
    j.pointerDown({0, 0, 0});
    j.drag({100, 50, 0});
    EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
    EXPECT_NEAR(input.getAxis("Mouse Y"), 0.5f, 1e-4f);
    stick.setActive(false);
    EXPECT_EQ(input.getAxis("Mouse Y"), 0.0f) << "a hidden stick is at rest";
}

class HandReach : public Component {
public:
    void onAnimatorIK(int layer) override {
        Animator& a = *getComponent<Animator>();
        a.setIKPositionWeight(AvatarIKGoal::RightHand, weight);
        a.setIKPosition(AvatarIKGoal::RightHand, {1, 2, 3});
        layers.push_back(layer);
    }
    float weight = 1;
    std::vector<int> layers;
};

TEST_F(PhysicsTest, TheAnimatorRunsTheIKPassOnItsObjectEachFrameWhenAsked) {
    engine.types().add<HandReach>("HandReach");
    GameObject& kid = make("Kid");
    Animator& a = add<Animator>(kid);
    HandReach& hand = add<HandReach>(kid);
    run(3);
    EXPECT_TRUE(hand.layers.empty()) << "no IK pass unless the animator has one";
    a.ikPass = true;
    run(3);
    EXPECT_EQ(hand.layers, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(a.getIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_EQ(a.getIKPosition(AvatarIKGoal::RightHand), Vec3(1, 2, 3));
    EXPECT_EQ(a.getIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
}

}  // namespace
}  // namespace rr::test
