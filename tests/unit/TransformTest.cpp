// Placement: Y up, +Z forward, +X right (left-handed); Euler angles in degrees applied Z, then X,
// then Y. Expected values below are worked out by hand from those rules, not from the engine.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "tests/unit/EngineFixture.h"

namespace rr::test {
namespace {

// Checks placement, parenting and version numbers against hand-worked values, and in one test
// against a second rig put through the same changes. Rotations are mostly compared by the
// directions they give, since different angles or quaternions can describe the same turn. The
// fixture's engine holds the objects; cases that build their own objects destroy them and call run
// before the next case starts.
constexpr float kNear = 2e-4f;  // about 0.01 degree on a unit vector

::testing::AssertionResult near(const Vec3& actual, const Vec3& expected, float tolerance = kNear) {
    // The distance between the two points is measured, not each component by itself. A NaN in
    // either vector makes the comparison false, so it is reported as a failure.
    if (glm::distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

struct Axes {
    Vec3 forward, right, up;
};

// Forward, right and up are where +Z, +X and +Y end up in the world. Together they fix the
// rotation, and unlike a comparison of quaternions they do not mind that q and -q are the same
// turn.
void expectAxes(const Transform& t, const Axes& expected) {
    EXPECT_TRUE(near(t.forward(), expected.forward)) << "forward";
    EXPECT_TRUE(near(t.right(), expected.right)) << "right";
    EXPECT_TRUE(near(t.up(), expected.up)) << "up";
    // Left-handed: right is up x forward.
    EXPECT_TRUE(near(glm::cross(t.up(), t.forward()), t.right())) << "handedness";
}

class TransformTest : public EngineTest {
protected:
    // A null parent makes a root object. The reference belongs to an object held by the engine, so
    // it must not be used once that object has been destroyed.
    Transform& make(const char* name, Transform* parent = nullptr) {
        return engine.createObject(name, parent ? &parent->gameObject() : nullptr)->transform();
    }
};

TEST_F(TransformTest, EulerAnglesTurnZThenXThenY) {
    struct Case {
        Vec3 euler;
        Axes axes;
    };
    // The two-angle cases pin down the order. For {90, 90, 0} the pitch takes forward to -Y and up
    // to +Z, then the yaw leaves -Y alone and swings up to +X. With the yaw first, forward would
    // go to +X and the pitch about X would leave it there.
    const Case cases[] = {
        {{0, 0, 0}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {{0, 90, 0}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},  // yaw turns to the right
        {{90, 0, 0}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},  // pitch looks down
        {{0, 0, 90}, {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},  // roll lifts the right side
        {{90, 90, 0}, {{0, -1, 0}, {0, 0, -1}, {1, 0, 0}}},
        {{0, 90, 90}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{90, 0, 90}, {{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}}},
    };
    Transform& t = make("Body");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        t.setEulerAngles(c.euler);
        expectAxes(t, c.axes);
        // Back to no rotation, so that the local setter cannot pass on what the world setter left
        // behind. The object has no parent, so both setters must give the same axes.
        t.setRotation(glm::identity<Quat>());
        t.setLocalEulerAngles(c.euler);
        expectAxes(t, c.axes);
    }
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360ForTheSameRotation) {
    struct Case {
        Vec3 in;
        std::optional<Vec3> out;  // where the reading is unique
    };
    // Pitch 180 is the same turn as yaw 180 with roll 180, and the reading expected is the one
    // with level pitch. At a pitch of 90 or -90, yaw and roll turn about the same line and only
    // their combination counts, so no single reading is right; close to it, small rounding errors
    // grow into large angle errors. Those cases check just the range and the rotation.
    const Case cases[] = {
        {{30, 45, 60}, Vec3{30, 45, 60}},
        {{10, 200, 350}, Vec3{10, 200, 350}},
        {{0, -45, 0}, Vec3{0, 315, 0}},
        {{0, 370, 0}, Vec3{0, 10, 0}},
        {{-30, -60, -90}, Vec3{330, 300, 270}},
        {{0, 0, -0.001f}, Vec3{0, 0, 359.999f}},
        {{180, 0, 0}, Vec3{0, 180, 180}},
        {{-90, 0, 0}, std::nullopt},
        {{90, 30, 0}, std::nullopt},
        {{89.9f, 20, 10}, std::nullopt},
        {{-89.95f, 0, 30}, std::nullopt},
        {{89.0f, 120, 45}, std::nullopt},
    };
    Transform& t = make("Body");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.in.x << " " << c.in.y << " " << c.in.z);
        t.setEulerAngles(c.in);
        const Vec3 out = t.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            // The bound is strict because adding 360 to a tiny negative float, such as -1e-6,
            // rounds to exactly 360.
            EXPECT_LT(out[i], 360.0f);
        }
        if (c.out) {
            EXPECT_TRUE(near(out, *c.out, 1e-3f));
        }
        // This check holds for every case, also where the angles themselves are left open: turning
        // them back into a rotation must move all three axes as the original does.
        const Quat back = quatFromEuler(out);
        for (const Vec3 axis : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) {
            EXPECT_TRUE(near(back * axis, t.rotation() * axis)) << "the reading turns as the rotation does";
        }
    }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
    // Parent at (1, 2, 3), turned 90 degrees right, scale 2. Child at world (5, 0, 0), rolled 30.
    struct Case {
        const char* what;
        bool underParent;
        bool keepWorld;
        Vec3 world, local;
        float localScale;
    };
    // Kept in the world, the child is (4, -2, -3) from the parent; undoing the turn gives (3, -2,
    // 4), and halving for the scale gives (1.5, -1, 2). Kept in local values, (5, 0, 0) doubles to
    // (10, 0, 0), turns to (0, 0, -10) and lands at (1, 2, -7).
    const Case cases[] = {
        {"kept world placement under the parent", true, true, {5, 0, 0}, {1.5f, -1, 2}, 0.5f},
        {"kept local values under the parent", true, false, {1, 2, -7}, {5, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform& parent = make("Parent");
        parent.setPosition({1, 2, 3});
        parent.setEulerAngles({0, 90, 0});
        parent.setLocalScale({2, 2, 2});
        Transform& child = make("Child");
        child.setPosition({5, 0, 0});
        child.setEulerAngles({0, 0, 30});
        // Taken while the child is still at the root, where local and world axes agree, so it
        // serves as the reference for both branches below.
        const Vec3 right = child.right();

        child.setParent(&parent, c.keepWorld);
        EXPECT_EQ(child.parent(), &parent);
        EXPECT_TRUE(near(child.position(), c.world));
        EXPECT_TRUE(near(child.localPosition(), c.local));
        EXPECT_TRUE(near(child.localScale(), Vec3(c.localScale)));
        if (c.keepWorld) {
            EXPECT_TRUE(near(child.right(), right));
            // The local scale of 0.5 cancels the parent's 2, so the child keeps its size in the
            // world.
            EXPECT_TRUE(near(child.lossyScale(), Vec3(1)));
        } else {
            // The local roll is kept, so the world one adds the parent's turn.
            EXPECT_TRUE(near(child.right(), quatFromEuler({0, 90, 0}) * right));
        }

        // Read before the child is detached, since setParent rewrites the local values that the
        // world placement comes from. At the root, the local position must then equal this one.
        const Vec3 world = child.position();
        const Vec3 worldRight = child.right();
        child.setParent(nullptr, true);
        EXPECT_TRUE(near(child.position(), world)) << "back to the root, still in place";
        EXPECT_TRUE(near(child.localPosition(), world));
        EXPECT_TRUE(near(child.right(), worldRight));
        // The child is at the root again by now, outside the parent's subtree, so each of the two
        // is destroyed by its own call.
        engine.destroy(&parent.gameObject());
        engine.destroy(&child.gameObject());
        run();
    }
}

TEST_F(TransformTest, ParentingFollowsTheParentAndRefusesLoops) {
    Transform& parent = make("Parent");
    Transform& child = make("Child", &parent);
    Transform& grandchild = make("Grandchild", &child);
    child.setLocalPosition({0, 0, 2});
    grandchild.setLocalPosition({0, 0, 1});
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    // The parent moves after the other two were placed, so they have to follow it. Their offsets
    // of 2 and 1 lie along its forward, which the yaw turned to +X: 10 + 2 + 1 = 13.
    EXPECT_TRUE(near(grandchild.position(), {13, 0, 0})) << "3 ahead of a parent that faces +X";
    EXPECT_TRUE(near(grandchild.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(parent.inverseTransformPoint(grandchild.position()), {0, 0, 3}));
    EXPECT_TRUE(near(parent.transformPoint({0, 0, 3}), grandchild.position()));

    parent.setParent(&grandchild);
    EXPECT_EQ(parent.parent(), nullptr) << "a transform cannot become its own ancestor";
    // The refused call leaves the tree as it was, so the full path still leads to the same
    // grandchild.
    EXPECT_EQ(&engine.findByPath("Parent/Child/Grandchild")->transform(), &grandchild);

    parent.gameObject().setActive(false);
    EXPECT_FALSE(grandchild.gameObject().activeInHierarchy());
    Transform& outside = make("Outside");
    // Without a second argument setParent keeps the world placement, as the position below shows.
    // Keeping the local values would put the grandchild at (0, 0, 1) under an untouched root.
    grandchild.setParent(&outside);
    EXPECT_TRUE(grandchild.gameObject().activeInHierarchy()) << "moved out from under the hidden parent";
    EXPECT_TRUE(near(grandchild.position(), {13, 0, 0}));
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    struct Case {
        const char* what;
        Vec3 target;
        Vec3 up;
        Axes axes;
    };
    // In the leaning case the offset is (3, 4, 0) with length 5, so forward is (0.6, 0.8, 0). The
    // part of +Y at right angles to it is (-0.48, 0.36, 0), which at unit length is (-0.8, 0.6,
    // 0). In the last case the given up is +X, so right, which is up x forward, comes out as -Y.
    const Case cases[] = {
        {"ahead", {1, 1, 6}, {0, 1, 0}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {"to the right", {6, 1, 1}, {0, 1, 0}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
        {"to the left", {-2, 1, 1}, {0, 1, 0}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
        {"behind", {1, 1, -1}, {0, 1, 0}, {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}},
        {"up and right: up leans back", {4, 5, 1}, {0, 1, 0}, {{0.6f, 0.8f, 0}, {0, 0, -1}, {-0.8f, 0.6f, 0}}},
        {"ahead with a sideways up", {1, 1, 6}, {1, 0, 0}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From (1, 1, 1), under a turned parent so that world and local differ.
        Transform& parent = make("Parent");
        parent.setEulerAngles({0, 45, 30});
        Transform& eye = make("Eye", &parent);
        eye.setPosition({1, 1, 1});
        eye.lookAt(c.target, c.up);
        expectAxes(eye, c.axes);
        EXPECT_TRUE(near(eye.position(), {1, 1, 1})) << "only the rotation changes";
        engine.destroy(&parent.gameObject());
        run();
    }
}

TEST_F(TransformTest, LookAtStraightUpOrAtItselfStaysAValidRotation) {
    Transform& eye = make("Eye");
    // A yaw other than 0 lets the check below tell "no turn" from a reset to no rotation.
    eye.setEulerAngles({0, 30, 0});
    const Quat before = eye.rotation();
    eye.lookAt(eye.position());
    EXPECT_TRUE(near(eye.forward(), before * Vec3(0, 0, 1))) << "no direction: no turn";

    // The target is straight above, so forward is parallel to the world's up and up x forward is
    // zero, which gives no right axis. How the eye rolls is left open: the checks ask just for the
    // right forward, a right angle, unit length and the left-handed order.
    eye.lookAt(Vec3(0, 5, 0));
    EXPECT_TRUE(near(eye.forward(), {0, 1, 0}));
    EXPECT_NEAR(glm::dot(eye.forward(), eye.up()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(eye.right()), 1.0f, 1e-5f);
    EXPECT_TRUE(near(glm::cross(eye.up(), eye.forward()), eye.right()));
}

TEST_F(TransformTest, RotateAroundMovesAndTurnsTogether) {
    struct Case {
        const char* what;
        Vec3 start, point, axis;
        float degrees;
        Vec3 position;
        Axes axes;
    };
    // The offset from the point is turned and added back: (2, 0, 0) about (1, 0, 0) has offset (1,
    // 0, 0), which half a turn makes (-1, 0, 0), so the object lands at the origin. The axis (0,
    // 0, 3) must turn by the same 90 degrees as a unit axis, and a zero axis must neither move nor
    // turn anything.
    const Case cases[] = {
        {"a quarter turn right about up", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 90, {0, 0, -1},
         {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
        {"half a turn about a point off the origin", {2, 0, 0}, {1, 0, 0}, {0, 1, 0}, 180, {0, 0, 0},
         {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}},
        {"a quarter turn about right", {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, 90, {0, 0, 1},
         {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},
        {"an axis through the object only turns it", {0, 0, 1}, {0, 0, 0}, {0, 0, 3}, 90, {0, 0, 1},
         {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},
        {"no axis: nothing", {1, 2, 3}, {0, 0, 0}, {0, 0, 0}, 90, {1, 2, 3}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
    };
    Transform& t = make("Body");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Position and rotation are both set again, as the case before has changed them on this
        // same object.
        t.setPosition(c.start);
        t.setRotation(glm::identity<Quat>());
        t.rotateAround(c.point, c.axis, c.degrees);
        EXPECT_TRUE(near(t.position(), c.position));
        expectAxes(t, c.axes);
    }
}

TEST_F(TransformTest, MovesAndTurnsInItsOwnAxesOrTheWorlds) {
    // Starting at (1, 0, 0) and facing +X.
    struct Case {
        const char* what;
        std::function<void(Transform&)> act;
        Vec3 position;
        Axes axes;
    };
    // With the object facing +X, its own right is -Z. A pitch about that takes forward down to -Y,
    // while a pitch about the world's +X leaves forward alone and tips up over to +Z.
    const Case cases[] = {
        {"ahead in its own axes", [](Transform& t) { t.translate({0, 0, 1}, Space::Self); }, {2, 0, 0},
         {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
        {"ahead in the world's", [](Transform& t) { t.translate({0, 0, 1}, Space::World); }, {1, 0, 1},
         {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
        {"pitch about its own right", [](Transform& t) { t.rotate({90, 0, 0}, Space::Self); }, {1, 0, 0},
         {{0, -1, 0}, {0, 0, -1}, {1, 0, 0}}},
        {"pitch about the world's right", [](Transform& t) { t.rotate({90, 0, 0}, Space::World); }, {1, 0, 0},
         {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    };
    Transform& t = make("Body");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.setPosition({1, 0, 0});
        t.setEulerAngles({0, 90, 0});
        c.act(t);
        EXPECT_TRUE(near(t.position(), c.position));
        expectAxes(t, c.axes);
    }
}

// World placements are kept between changes: every change above a transform must reach it. The
// reference is a second rig that goes through the same changes without being read in between.
TEST_F(TransformTest, KeptWorldPlacementsFollowEveryChangeAbove) {
    struct Rig {
        std::vector<Transform*> chain;  // eight deep
        Transform* other;
    };
    const auto build = [&] {
        Rig rig;
        // The links are turned and scaled unevenly, and offsets and pitch differ with depth, so a
        // change that is not passed on shows in the leaf's placement.
        for (int i = 0; i < 8; ++i) {
            rig.chain.push_back(&make("Link", i ? rig.chain.back() : nullptr));
            rig.chain.back()->setLocalPosition({1, 0.5f * i, 2});
            rig.chain.back()->setLocalEulerAngles({10.0f * i, 30, 5});
            rig.chain.back()->setLocalScale({1.1f, 0.9f, 1});
        }
        rig.other = &make("Other");
        rig.other->setLocalPosition({-4, 2, 7});
        rig.other->setLocalEulerAngles({0, 45, 0});
        return rig;
    };
    // The changes add up, and their order matters. The leaf is link 7, so once link 6 hangs under
    // the other object, changes to links 0 to 5 no longer reach it; a new change to one of those
    // belongs before that entry. The last change reaches the leaf because link 6 was hung there
    // just before.
    const struct {
        const char* what;
        std::function<void(Rig&)> change;
    } changes[] = {
        {"the root moved", [](Rig& r) { r.chain[0]->setPosition({3, 1, -2}); }},
        {"the root turned", [](Rig& r) { r.chain[0]->setRotation(quatFromEuler({0, 70, 0})); }},
        {"a middle link scaled", [](Rig& r) { r.chain[3]->setLocalScale({2, 2, 2}); }},
        {"a middle link moved in its own axes", [](Rig& r) { r.chain[4]->translate({0, 0, 1}); }},
        {"a middle link turned", [](Rig& r) { r.chain[5]->rotate({0, 15, 0}); }},
        {"a middle link set in world space", [](Rig& r) { r.chain[2]->setPosition({0, 0, 0}); }},
        {"the chain hung under another object", [](Rig& r) { r.chain[0]->setParent(r.other); }},
        {"a middle link hung elsewhere, keeping its place", [](Rig& r) { r.chain[6]->setParent(r.other, true); }},
        {"that object moved", [](Rig& r) { r.other->setLocalPosition({5, 5, 5}); }},
    };
    Rig kept = build();
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(changes[i].what);
        const Transform& leaf = *kept.chain.back();
        (void)leaf.position();  // kept from before the change
        changes[i].change(kept);
        // A new rig is built for each step and given all changes up to this one with no reading by
        // the test in between, while the kept rig had its leaf read before every change.
        Rig fresh = build();
        for (size_t k = 0; k <= i; ++k) changes[k].change(fresh);
        const Transform& reference = *fresh.chain.back();
        // The comparison is exact: both rigs go through the same changes in the same order, so a
        // difference points to a placement that was not renewed.
        EXPECT_EQ(leaf.position(), reference.position());
        EXPECT_EQ(leaf.rotation(), reference.rotation());
        EXPECT_EQ(leaf.lossyScale(), reference.lossyScale());
    }
}

TEST_F(TransformTest, VersionsChangeWithTheWorldPlacementAndOnlyThen) {
    Transform& parent = make("Parent");
    Transform& child = make("Child", &parent);
    Transform& sibling = make("Sibling", &parent);
    const auto versions = [&] { return std::array{parent.version(), child.version(), sibling.version()}; };
    (void)child.position();
    (void)sibling.position();
    // Both children have just been read, so the change that follows meets placements that are
    // already worked out.
    auto before = versions();
    child.setLocalPosition({1, 0, 0});
    // No placement is read between the change and this line, so version() has to show the change
    // by itself.
    auto after = versions();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]) << "moved itself";
    EXPECT_EQ(after[2], before[2]) << "a sibling's move is not its own";

    (void)child.position();
    (void)sibling.position();
    before = versions();
    parent.setEulerAngles({0, 90, 0});
    after = versions();
    EXPECT_NE(after[1], before[1]) << "its parent turned";
    EXPECT_NE(after[2], before[2]) << "its parent turned";

    (void)child.position();
    before = versions();
    (void)child.position();
    (void)parent.rotation();
    EXPECT_EQ(versions(), before) << "reading changes nothing";
}

}  // namespace
}  // namespace rr::test
