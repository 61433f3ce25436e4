// Rigid bodies: gravity, collisions as both sides hear them, kinematic bodies that follow their
// transform, frozen rotation, forces, and the same run giving the same result.

#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/unit/PhysicsFixture.h"

namespace rr::test {
namespace {

// A 20 m square floor whose top is at y = 0.
class BodyTest : public PhysicsTest {
protected:
    // The box is 1 m high and centred at -0.5, which puts its top at zero. The floor gets no rigid
    // body, so it stays static unless a test adds one.
    BodyTest() : floor(make("Floor", {0, -0.5f, 0})) {
        box(floor, {20, 1, 20});
        floorLog = &contacts(floor);
    }
    // A dynamic body with the default box, 1 m on each side: at rest on the floor its centre is at
    // y = 0.5, the height the tests look for.
    GameObject& crate(const std::string& name, Vec3 at) {
        GameObject& o = make(name, at);
        body(o);
        box(o);
        return o;
    }

    GameObject& floor;
    ContactLog* floorLog;
};

TEST_F(BodyTest, ACrateFallsLandsAndRestsOnTheFloorAndBothHearTheCollision) {
    GameObject& c = crate("Crate", {0, 3, 0});
    ContactLog& log = contacts(c);
    run(10);
    EXPECT_LT(c.transform().position().y, 3.0f);
    EXPECT_LT(c.getComponent<RigidBody>()->velocity.y, 0.0f);
    // The drop of 2.5 m takes about 0.7 s, so 2 s in all leave time to settle. The single event
    // checked below also shows that resting is not reported as new collisions.
    run(90);
    EXPECT_NEAR(c.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(c.getComponent<RigidBody>()->velocity.y, 0.0f, 0.05f);
    EXPECT_EQ(log.events, (Events{"collisionEnter Floor"}));
    EXPECT_EQ(floorLog->events, (Events{"collisionEnter Crate"}));
    ASSERT_FALSE(log.last.contacts.empty());
    EXPECT_NEAR(log.last.contacts[0].normal.y, 1.0f, 1e-3f) << "from the floor towards the crate";
    EXPECT_NEAR(floorLog->last.contacts[0].normal.y, -1.0f, 1e-3f);
    // Each side is told of the other's body: the crate hears null, as the floor has none.
    EXPECT_EQ(log.last.rigidBody, nullptr);
    EXPECT_EQ(floorLog->last.rigidBody, c.getComponent<RigidBody>());
    EXPECT_LT(floorLog->last.relativeVelocity.y, -1.0f) << "the crate came down on the floor";
    // Lifted off by the game: the contact ends.
    c.transform().setPosition({0, 5, 0});
    run();
    EXPECT_EQ(log.events, (Events{"collisionEnter Floor", "collisionExit Floor"}));
}

// A collider without a body that stays put rests, out of Bullet's step; moved by the game, it
// must be met where it now is.
TEST_F(BodyTest, AFloorAtRestThatTheGameMovesIsMetWhereItNowIs) {
    GameObject& c = crate("Crate", {0, 1, 0});
    ContactLog& log = contacts(c);
    run(100);
    ASSERT_NEAR(c.transform().position().y, 0.5f, 0.05f);
    floor.transform().setPosition({0, -3.5f, 0});
    run(100);
    // The floor's top is now at -3, so the crate's centre comes to rest half a metre above it. The
    // crate had settled, so it must also be set moving again when its support leaves.
    EXPECT_NEAR(c.transform().position().y, -2.5f, 0.05f) << "fell onto the floor's new place";
    EXPECT_EQ(log.events, (Events{"collisionEnter Floor", "collisionExit Floor", "collisionEnter Floor"}));
    // At z = 40 the floor covers z from 30 to 50, far from the crate. One second of free fall from
    // -2.5 is nearly 5 m, well past the bound.
    floor.transform().setPosition({0, -0.5f, 40});
    run(50);
    EXPECT_LT(c.transform().position().y, -5.0f) << "nothing under it once the floor went away";
}

// A resting collider is left out of the per-step work until it changes: every kind of change
// must still reach the next step, the crate resting on the floor falling through it.
struct FloorChange {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::function<void(GameObject& floor, BoxCollider& box)> change;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const FloorChange& c, std::ostream* os) { *os << c.name; }

class FloorAtRestTest : public BodyTest, public ::testing::WithParamInterface<FloorChange> {};

// The parent at the origin leaves the floor in place and gives the ParentMoved case something to
// move. The crate stands at x = 1, covering 0.5 to 1.5, because a floor shrunk about its centre to
// 0.1 m would still hold up a crate at x = 0.
TEST_P(FloorAtRestTest, ChangedItNoLongerHoldsTheCrateUp) {
    GameObject& ground = make("Ground");
    floor.transform().setParent(&ground.transform());
    GameObject& c = crate("Crate", {1, 1, 0});
    run(100);
    ASSERT_NEAR(c.transform().position().y, 0.5f, 0.05f) << "rests on the floor";
    GetParam().change(floor, *floor.getComponent<BoxCollider>());
    run(50);
    EXPECT_LT(c.transform().position().y, -1.0f) << "nothing holds it up any more";
}

// Each change must take the support away by itself: the floor gets too small, moves 40 m off,
// stops being solid, is hidden, or falls along with the crate once it has a body of its own.
INSTANTIATE_TEST_SUITE_P(
    EveryChange, FloorAtRestTest,
    ::testing::Values(
        FloorChange{"Shrunk", [](GameObject&, BoxCollider& b) { b.size = {0.1f, 1, 0.1f}; }},
        FloorChange{"CentreMoved", [](GameObject&, BoxCollider& b) { b.center = {0, 0, 40}; }},
        FloorChange{"MadeATrigger", [](GameObject&, BoxCollider& b) { b.isTrigger = true; }},
        FloorChange{"ParentMoved", [](GameObject& f, BoxCollider&) { f.transform().parent()->setPosition({0, 0, 40}); }},
        FloorChange{"ScaledDown", [](GameObject& f, BoxCollider&) { f.transform().setLocalScale({0.001f, 1, 0.001f}); }},
        FloorChange{"Hidden", [](GameObject& f, BoxCollider&) { f.setActive(false); }},
        FloorChange{"GivenABody", [](GameObject& f, BoxCollider&) { f.addComponent<RigidBody>(); }}),
    [](const ::testing::TestParamInfo<FloorChange>& info) { return std::string(info.param.name); });

TEST_F(BodyTest, OnlyANonKinematicBodyCollides) {
    struct Case {
        const char* what;
        bool firstHasBody, firstKinematic, secondHasBody, secondKinematic;
        bool collide;
    };
    const std::vector<Case> cases = {
        {"static and static", false, false, false, false, false},
        {"kinematic and static", true, true, false, false, false},
        {"kinematic and kinematic", true, true, true, true, false},
        {"dynamic and kinematic", true, false, true, true, true},
        {"dynamic and static", true, false, false, false, true},
    };
    // The pairs start beyond the floor's edge at x = 10 and stand 10 m apart, so a pair can touch
    // nothing but itself.
    float x = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& a = make("A", {x, 10, 0});
        GameObject& b = make("B", {x + 0.8f, 10, 0});  // overlapping
        for (auto [o, has, kinematic] : {std::tuple{&a, c.firstHasBody, c.firstKinematic},
                                        std::tuple{&b, c.secondHasBody, c.secondKinematic}}) {
            box(*o);
            // Without gravity a dynamic body stays in its overlap for the step. The kinematic flag
            // counts only where there is a body.
            if (has) body(*o, kinematic).useGravity = false;
        }
        ContactLog& log = contacts(a);
        run();
        EXPECT_EQ(log.events.size(), c.collide ? 1u : 0u);
        x += 10;
    }
}

TEST_F(BodyTest, AKinematicBodyFollowsItsTransformAndPushesWhatItMeets) {
    GameObject& lift = make("Lift", {0, 0.5f, 0});
    body(lift, true);
    box(lift, {4, 1, 4});
    // The lift's top is at y = 1 and the crate's underside at 1.05, so it drops 5 cm and settles
    // before the ride begins.
    GameObject& c = crate("Crate", {0, 1.55f, 0});
    run(20);
    for (int i = 1; i <= 50; ++i) {
        lift.transform().setPosition({0, 0.5f + 0.04f * i, 0});  // 2 m/s up
        run();
    }
    EXPECT_NEAR(lift.transform().position().y, 2.5f, 1e-5f) << "the physics never moves a kinematic body";
    EXPECT_NEAR(c.transform().position().y, 3.5f, 0.1f) << "carried up on top of the lift";
    // The test only sets positions, so this velocity is worked out from the movement: 0.04 m in a
    // step of 0.02 s.
    EXPECT_NEAR(lift.getComponent<RigidBody>()->velocity.y, 2.0f, 0.01f);
    RaycastHit hit;
    // The ray runs at the lift's final height and meets its side at x = 2, half its width, so
    // queries see the moved collider too.
    ASSERT_TRUE(physics().raycast({3, 2.5f, 0}, {-1, 0, 0}, 10, hit));
    EXPECT_EQ(&hit.gameObject(), &lift);
    EXPECT_NEAR(hit.point.x, 2.0f, 1e-3f);
}

TEST_F(BodyTest, AColliderMovedOnItsBodyMovesWithinIt) {
    GameObject& arm = make("Arm", {0, 3, 0});
    body(arm, true);
    GameObject& hand = make("Hand", {0, 3, 0}, &arm);
    box(hand);
    for (float x : {0.0f, 2.0f, -1.5f}) {
        hand.transform().setLocalPosition({x, 0, 0});
        run();
        RaycastHit hit;
        // The places are at least 2 m apart and the box is 1 m wide, so a ray at the new x would
        // miss a collider left at the old one. The hit names the child that holds the collider,
        // not the body's object.
        ASSERT_TRUE(physics().raycast({x, 10, 0}, {0, -1, 0}, 20, hit));
        EXPECT_EQ(&hit.gameObject(), &hand);
        EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    }
}

TEST_F(BodyTest, MadeKinematicABodyStopsWhereItIsAndMadeDynamicAgainItFalls) {
    GameObject& c = crate("Crate", {0, 5, 0});
    RigidBody& rb = *c.getComponent<RigidBody>();
    run(20);
    rb.isKinematic = true;
    run();
    // Read after the step that takes in the change, so later steps are measured against the place
    // where the body really stopped.
    const float held = c.transform().position().y;
    run(30);
    EXPECT_FLOAT_EQ(c.transform().position().y, held);
    EXPECT_EQ(rb.velocity, Vec3(0));
    rb.isKinematic = false;
    run(10);
    EXPECT_LT(c.transform().position().y, held - 0.1f);
}

TEST_F(BodyTest, FrozenRotationKeepsTheBodyUprightWhateverSpinsIt) {
    GameObject& a = crate("Free", {0, 5, 0});
    GameObject& b = crate("Frozen", {5, 5, 0});
    b.getComponent<RigidBody>()->freezeRotation = true;
    for (GameObject* o : {&a, &b}) {
        o->getComponent<RigidBody>()->useGravity = false;
        o->getComponent<RigidBody>()->angularVelocity = {0, 2, 0};
    }
    run(10);
    // 2 rad/s for 0.2 s is about 23 degrees. The frozen crate is given the same spin and must not
    // turn at all.
    EXPECT_GT(a.transform().eulerAngles().y, 10.0f);
    EXPECT_EQ(b.transform().rotation(), Quat(1, 0, 0, 0));
}

TEST_F(BodyTest, ForcesImpulsesAndMovesActAtTheNextStep) {
    GameObject& c = crate("Crate", {0, 5, 0});
    RigidBody& rb = *c.getComponent<RigidBody>();
    rb.useGravity = false;
    rb.mass = 2;
    rb.addForce({4, 0, 0}, ForceMode::Impulse);
    // The impulse changes the velocity at once, 4 N·s on 2 kg giving 2 m/s, so the mass has to be
    // set first. The motion follows with the step.
    EXPECT_EQ(rb.velocity, Vec3(2, 0, 0));
    run();
    EXPECT_NEAR(rb.velocity.x, 2.0f, 1e-4f);
    rb.addForce({100, 0, 0});  // one step of 100 N on 2 kg: +1 m/s
    run();
    EXPECT_NEAR(rb.velocity.x, 3.0f, 1e-3f);
    rb.movePosition({-5, 5, 0});
    run();
    // The move is applied first and the same step then carries the body on at 3 m/s for 0.02 s, so
    // it ends 0.06 m past the target.
    EXPECT_NEAR(c.transform().position().x, -5.0f + 3.0f * 0.02f, 1e-3f);
}

TEST_F(BodyTest, WithoutGravityABodyKeepsItsVelocity) {
    GameObject& c = crate("Crate", {0, 5, 0});
    RigidBody& rb = *c.getComponent<RigidBody>();
    rb.useGravity = false;
    rb.velocity = {0, 0, 1};
    run(50);
    // 1 m/s for one second gives the full metre, so no damping may slow the body.
    EXPECT_NEAR(c.transform().position().z, 1.0f, 1e-3f);
    EXPECT_NEAR(c.transform().position().y, 5.0f, 1e-5f);
}

TEST_F(BodyTest, ABodyRestsOnAStaticMesh) {
    // The floor's top is also at y = 0 and would hold the ball up even if the mesh did not.
    floor.setActive(false);
    GameObject& ground = make("Ground");
    MeshCollider& mesh = add<MeshCollider>(ground);
    mesh.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Both triangles are wound so that the cross product of their edges points up. They share the
    // diagonal x = z, and the ball comes down right on that seam.
    mesh.triangles = {0, 2, 1, 0, 3, 2};
    GameObject& ball = make("Ball", {1, 2, 1});
    body(ball);
    add<SphereCollider>(ball).radius = 0.5f;
    run(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(errors().empty());
}

TEST_F(BodyTest, AMeshUnderABodyIsLeftOutWithOneWarning) {
    GameObject& c = crate("Crate", {0, 5, 0});
    MeshCollider& mesh = add<MeshCollider>(make("Shell", {0, 5, 0}, &c));
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh.triangles = {0, 1, 2};
    run(3);
    // Three steps and one message: the warning is not repeated at each step. The crate's own box
    // is not affected.
    EXPECT_EQ(errors(), (Events{"MeshCollider on \"Crate/Shell\" is left out: a mesh cannot move with a rigid body"}));
}

TEST_F(BodyTest, TheSameSceneRunsTheSameWay) {
    const auto play = [] {
        Engine e(EngineConfig{});
        registerPlatformComponents(e.types());
        addPhysicsModules(e);
        e.log().setEcho(false);
        GameObject* f = e.createObject("Floor");
        f->transform().setPosition({0, -0.5f, 0});
        f->addComponent<BoxCollider>()->size = {20, 1, 20};
        std::vector<GameObject*> crates;
        for (int i = 0; i < 6; ++i) {
            GameObject* o = e.createObject("Crate");
            // Tilted and set off to the side, the crates knock into each other as they fall, so a
            // small difference in order or rounding would grow within the 3 s. The positions are
            // compared exactly, without tolerance.
            o->transform().setPosition({0.3f * i, 1.0f + 1.1f * i, 0.2f * i});
            o->transform().setEulerAngles({10.0f * i, 5.0f * i, 0});
            o->addComponent<RigidBody>();
            o->addComponent<BoxCollider>();
            crates.push_back(o);
        }
        for (int i = 0; i < 150; ++i) e.frame(kStep);
        std::vector<float> out;
        for (GameObject* o : crates) {
            const Vec3 p = o->transform().position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    EXPECT_EQ(play(), play());
}

}  // namespace
}  // namespace rr::test
