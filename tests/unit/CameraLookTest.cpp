// The drag-look camera and the look-at behaviour of the direction arrows.
#include "game/cameras/LookAtMe.h"
#include "game/play/GamePlayManager.h"
#include "platform/components/RigidBody.h"
#include "tests/unit/CameraFixture.h"

namespace rr::test {
namespace {

class SmoothMouseLookTest : public CameraTest {
protected:
    GameObject& eye = place("Eye");
    SmoothMouseLook& look = attach<SmoothMouseLook>(eye);
};

// The drag times 15 gives 30 across and 15 up. An axis that the setting leaves out keeps its angle
// at 0 as well as not turning the object, so nothing is stored up for a later change of setting.
TEST_F(SmoothMouseLookTest, EachAxesSettingTurnsOnlyItsAxes) {
    struct Case {
        RotationAxes axes;
        float rotationX, rotationY;
        Vec3 angles;
    };
    // One frame of drag (2, 1) at the default sensitivity of 15: a tilt up reads as pitch 345.
    const Case cases[] = {
        {RotationAxes::MouseXAndY, 30, 15, {345, 30, 0}},
        {RotationAxes::MouseX, 30, 0, {0, 30, 0}},
        {RotationAxes::MouseY, 0, 15, {345, 0, 0}},  // sideways drags do nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axes));
        // A fresh object for each case keeps the turn of one setting out of the next.
        GameObject& o = place("Looker");
        SmoothMouseLook& l = attach<SmoothMouseLook>(o);
        l.axes = c.axes;
        drag(2, 1);
        run(1, 0.02);
        EXPECT_FLOAT_EQ(l.rotationX, c.rotationX);
        EXPECT_FLOAT_EQ(l.rotationY, c.rotationY);
        expectAngles(o.transform().localEulerAngles(), c.angles);
    }
}

// Tilt stops at ±60, while the turn loses or gains a whole turn once past ±360: 30 x 15 = 450
// becomes 90, but 23 x 15 = 345 stays as it is.
TEST_F(SmoothMouseLookTest, AnglesStayWithinTheirLimits) {
    struct Case {
        float axisX, axisY;
        float rotationX, rotationY;
    };
    const Case cases[] = {
        {0, 10, 0, 60},     // 150 stops at the upper tilt
        {0, -10, 0, -60},   // -150 at the lower
        {30, 0, 90, 0},     // 450 comes back one turn
        {-30, 0, -90, 0},   // -450 likewise
        {23, 0, 345, 0},    // 345 is within the default ±360
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axisX << ", " << c.axisY);
        // Both angles add up from frame to frame, so they go back to 0 before each case.
        look.rotationX = look.rotationY = 0;
        drag(c.axisX, c.axisY);
        run(1, 0.02);
        EXPECT_FLOAT_EQ(look.rotationX, c.rotationX);
        EXPECT_FLOAT_EQ(look.rotationY, c.rotationY);
    }
}

TEST_F(SmoothMouseLookTest, IgnoresTheFrameTime) {
    for (double dt : {0.01, 0.1, 0.5}) {
        SCOPED_TRACE(dt);
        look.rotationX = look.rotationY = 0;
        drag(1, 0);
        run(1, dt);
        // The angle is 1 x 15 at each frame time; scaling by the time would give 0.15 at 0.01 s.
        EXPECT_FLOAT_EQ(look.rotationX, 15);
    }
}

// The drag's 15 is added to the local 90, giving 105, and the base's 45 makes that 150 in the
// world. Starting from the world rotation of 135 instead would give a local 150.
TEST_F(SmoothMouseLookTest, TurnsFromTheLocalRotationItStartedWith) {
    GameObject& base = place("Base", {0, 0, 0}, {0, 45, 0});
    GameObject* head = engine.createObject("Head", &base);
    head->transform().setLocalEulerAngles({0, 90, 0});
    SmoothMouseLook& l = attach<SmoothMouseLook>(*head);
    l.axes = RotationAxes::MouseX;
    drag(1, 0);
    run(1, 0.02);
    expectAngles(head->transform().localEulerAngles(), {0, 105, 0});
    expectAngles(head->transform().eulerAngles(), {0, 150, 0});
}

TEST_F(SmoothMouseLookTest, FreezesTheRotationOfItsBody) {
    GameObject& o = place("Body");
    RigidBody& body = attach<RigidBody>(o);
    attach<SmoothMouseLook>(o);
    run(1, 0.02);
    EXPECT_TRUE(body.freezeRotation);
}

TEST_F(SmoothMouseLookTest, RefusesBadSettings) {
    EXPECT_EQ(look.validate(), "");
    look.maximumY = -70;
    EXPECT_EQ(look.validate(), "minimumY (-60) is above maximumY (-70)");
    // The tilt limits still cross at this point, yet the message is about the axes: that check
    // comes first, and only one problem is reported at a time.
    look.axes = static_cast<RotationAxes>(3);
    EXPECT_EQ(look.validate(), "axes must be 0 (MouseXAndY), 1 (MouseX) or 2 (MouseY), not 3");
}

TEST_F(CameraTest, MyLookAtKeepsFacingItsTarget) {
    GameObject& arrow = place("Arrow", {0, 1, 0});
    GameObject& goal = place("Goal");
    MyLookAt& lookAt = attach<MyLookAt>(arrow);
    run(2, 0.02);
    expectAngles(arrow.transform().eulerAngles(), {0, 0, 0});  // unset: left alone
    EXPECT_EQ(errorText(), "");

    lookAt.target = &goal.transform();
    struct Case {
        Vec3 goal;
        Vec3 angles;
    };
    // From the arrow at {0, 1, 0}, the first goal lies equally far along x and z, so yaw 45. The
    // last is 10 up and 10 behind: yaw 180 and a pitch of -45, read back as 315. One frame is
    // enough for each, as the turn is not eased.
    const Case cases[] = {{{10, 1, 10}, {0, 45, 0}}, {{-10, 1, 0}, {0, 270, 0}}, {{0, 11, -10}, {315, 180, 0}}};
    for (const Case& c : cases) {
        goal.transform().setPosition(c.goal);
        run(1, 0.02);
        expectAngles(arrow.transform().eulerAngles(), c.angles);
    }
}

// The type registers a single reference and none of the three per-frame callbacks, so it does no
// work in a frame. The field's type id is checked as well, since the kind alone would accept a
// reference to another component.
TEST_F(CameraTest, LookAtMeOnlyHoldsTheGameplayManager) {
    const TypeInfo& info = engine.types().info<LookAtMe>();
    ASSERT_EQ(info.fields.size(), 1u);
    EXPECT_EQ(info.fields[0].name, "gpm");
    EXPECT_EQ(info.fields[0].kind, FieldKind::Component);
    EXPECT_EQ(*info.fields[0].refTypeId, typeid(GamePlayManager));
    EXPECT_FALSE(info.update || info.lateUpdate || info.fixedUpdate);
}

}  // namespace
}  // namespace rr::test
