// Finding components and objects: by class or base class, the body a collider belongs to, and
// objects by tag. Each answer is kept or indexed between changes, so each case changes the scene
// after a first answer and asks again.

#include <gtest/gtest.h>

#include "platform/components/Camera.h"
#include "platform/physics/SphereCollider.h"
#include "tests/unit/PhysicsFixture.h"

namespace rr::test {
namespace {

using LookupTest = PhysicsTest;

TEST_F(LookupTest, ComponentsAreFoundByTheirClassOrABaseClassInOrder) {
    GameObject& o = make("Thing");
    // The order of these three adds decides the answers below: the body is the first component,
    // then the box, then the sphere.
    RigidBody& rb = body(o);
    BoxCollider& first = box(o);
    SphereCollider& second = add<SphereCollider>(o);
    // The second round asks when the answers may already be kept, including the null for Camera,
    // and must get the same ones.
    for (int ask = 0; ask < 2; ++ask) {
        SCOPED_TRACE(ask ? "asked again" : "asked first");
        EXPECT_EQ(o.getComponent<RigidBody>(), &rb);
        EXPECT_EQ(o.getComponent<Collider>(), &first) << "the first collider of any kind";
        EXPECT_EQ(o.getComponent<SphereCollider>(), &second);
        EXPECT_EQ(o.getComponents<Collider>(), (std::vector<Collider*>{&first, &second}));
        EXPECT_EQ(o.getComponent<Component>(), &rb);
        EXPECT_EQ(o.getComponent<Camera>(), nullptr);
        EXPECT_EQ(engine.findObjectOfType<Collider>(), &first);
    }
    // A second engine has registries of its own: the same questions, the same answers.
    Engine other{EngineConfig{}};
    registerPlatformComponents(other.types());
    GameObject& there = *other.createObject("There");
    SphereCollider& sphere = *there.addComponent<SphereCollider>();
    EXPECT_EQ(there.getComponent<Collider>(), &sphere);
    // The first engine found a BoxCollider for this question, so an answer shared between engines
    // would show here.
    EXPECT_EQ(there.getComponent<BoxCollider>(), nullptr);
}

TEST_F(LookupTest, AColliderBelongsToTheNearestBodyAboveItAsTheSceneChanges) {
    GameObject& truck = make("Truck");
    GameObject& cab = make("Cab", {0, 0, 0}, &truck);
    GameObject& elsewhere = make("Elsewhere");
    BoxCollider& part = box(cab);
    // Asked once with no body above, so that a kept "none" must be given up when the truck gets
    // its body.
    EXPECT_EQ(part.attachedRigidBody(), nullptr);
    RigidBody& truckBody = body(truck);
    EXPECT_EQ(part.attachedRigidBody(), &truckBody) << "a body added above it";
    RigidBody& cabBody = body(cab);
    EXPECT_EQ(part.attachedRigidBody(), &cabBody) << "a nearer body added";
    cab.transform().setParent(&elsewhere.transform());
    // The cab carries its own body, so moving it away from the truck changes nothing for its
    // collider.
    EXPECT_EQ(part.attachedRigidBody(), &cabBody);
    // Loose has no body of its own. Its collider's answer depends on the parent alone and has to
    // follow both moves.
    GameObject& loose = make("Loose", {0, 0, 0}, &truck);
    BoxCollider& loosePart = box(loose);
    EXPECT_EQ(loosePart.attachedRigidBody(), &truckBody);
    loose.transform().setParent(&elsewhere.transform());
    EXPECT_EQ(loosePart.attachedRigidBody(), nullptr) << "moved out from under the truck";
    loose.transform().setParent(&truck.transform());
    EXPECT_EQ(loosePart.attachedRigidBody(), &truckBody);
    engine.destroy(&truck);
    run();
    // Loose is back under the truck and goes with it, so only the cab's collider is asked here.
    EXPECT_EQ(part.attachedRigidBody(), &cabBody) << "the cab left the truck before it went";
}

TEST_F(LookupTest, ObjectsAreFoundByTagInTheOrderTheyWereMade) {
    GameObject& a = make("A");
    GameObject& b = make("B");
    GameObject& c = make("C");
    c.setTag("Player");
    EXPECT_EQ(engine.findWithTag("Player"), &c);
    a.setTag("Player");
    // The order of making decides, not the order of tagging: A got the tag after C and still comes
    // first.
    EXPECT_EQ(engine.findWithTag("Player"), &a) << "made first, tagged last";
    a.setTag("Enemy");
    EXPECT_EQ(engine.findWithTag("Player"), &c) << "a new tag is no longer the old one";
    EXPECT_EQ(engine.findWithTag("Enemy"), &a);
    c.setActive(false);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr) << "hidden";
    b.setTag("Player");
    EXPECT_EQ(engine.findWithTag("Player"), &b);
    // A, B and C have all been given tags by now. D, made further down without one, is then found
    // under this name.
    EXPECT_EQ(engine.findWithTag("Untagged"), nullptr) << "every object has a tag now";
    engine.destroy(&b);
    // No frame has run since the destroy was asked for, so B still exists and must be passed over.
    // C has the same tag but is hidden.
    EXPECT_EQ(engine.findWithTag("Player"), nullptr) << "waiting for its destroy";
    run();
    c.setActive(true);
    // C kept its tag while hidden and is found again once shown.
    EXPECT_EQ(engine.findWithTag("Player"), &c);
    GameObject& d = make("D");
    EXPECT_EQ(engine.findWithTag("Untagged"), &d);
    EXPECT_EQ(engine.findWithTag("Nobody"), nullptr);
}

}  // namespace
}  // namespace rr::test
