// Trigger zones: what enters and leaves them, as both sides hear it, including objects that are
// hidden or destroyed while inside.

#include <gtest/gtest.h>

#include "tests/unit/PhysicsFixture.h"

namespace rr::test {
namespace {

// A static zone at the origin and a kinematic car, with a collider on a child, parked outside.
class TriggerTest : public PhysicsTest {
protected:
    // The hull needs the car as its parent, so car must stay declared before hull. The zone
    // reaches to x = 2 and the hull starts at 9.5, so the closing step finds no contact and the
    // logs start empty.
    TriggerTest() : zone(make("Zone")), car(make("Car", {10, 0, 0})), hull(make("Hull", {10, 0, 0}, &car)) {
        box(zone, {4, 4, 4}, true);
        body(car, true);
        box(hull);
        zoneLog = &contacts(zone);
        carLog = &contacts(car);
        hullLog = &contacts(hull);
        run();
    }
    // Moving the car carries its child colliders along. The step is needed because contacts are
    // worked out there, not when the position is set.
    void driveTo(Vec3 p) {
        car.transform().setPosition(p);
        run();
    }

public:  // the case tables reach in
    GameObject& zone;
    GameObject& car;
    GameObject& hull;
    ContactLog* zoneLog;
    ContactLog* carLog;
    ContactLog* hullLog;
};

// At x = 1 the 1 m hull covers 0.5 to 1.5, well inside the zone. The zone hears the name of the
// object with the collider, while both that object and the one with the body hear of the zone.
TEST_F(TriggerTest, EnterAndExitReachBothSidesAndTheBodyOfAChildCollider) {
    EXPECT_TRUE(zoneLog->events.empty());
    driveTo({1, 0, 0});
    EXPECT_EQ(zoneLog->events, (Events{"triggerEnter Car/Hull"}));
    EXPECT_EQ(hullLog->events, (Events{"triggerEnter Zone"}));
    EXPECT_EQ(carLog->events, (Events{"triggerEnter Zone"}));
    EXPECT_TRUE(physics().touching(car, zone));
    driveTo({1.5f, 0, 0});  // still inside: nothing new
    EXPECT_EQ(zoneLog->events.size(), 1u);
    driveTo({10, 0, 0});
    EXPECT_EQ(zoneLog->events, (Events{"triggerEnter Car/Hull", "triggerExit Car/Hull"}));
    EXPECT_EQ(carLog->events, (Events{"triggerEnter Zone", "triggerExit Zone"}));
    EXPECT_FALSE(physics().touching(car, zone));
    EXPECT_TRUE(errors().empty());
}

TEST_F(TriggerTest, TheEnteringColliderIsThePartInsideAndBelongsToTheFirstBodyAbove) {
    // The wing keeps its 6 m offset: with the car at 0 it covers 5.5 to 6.5, outside the zone, and
    // with the car at -6 it is centred on the origin.
    GameObject& wing = make("Wing", {16, 0, 0}, &car);  // 6 m beside the hull
    box(wing);
    run();
    driveTo({0, 0, 0});
    ASSERT_EQ(zoneLog->entered, hull.getComponent<BoxCollider>());
    EXPECT_EQ(zoneLog->entered->attachedRigidBody(), car.getComponent<RigidBody>());
    EXPECT_EQ(hull.getComponentInParent<RigidBody>(), car.getComponent<RigidBody>());
    EXPECT_EQ(zoneLog->events, (Events{"triggerEnter Car/Hull"}));
    // Both changes fall in the same step, and the expected list fixes their order: the exit comes
    // before the entry.
    driveTo({-6, 0, 0});  // now the wing is inside, the hull out
    EXPECT_EQ(zoneLog->events, (Events{"triggerEnter Car/Hull", "triggerExit Car/Hull", "triggerEnter Car/Wing"}));
}

// The wall overlaps the zone completely for three steps, so silence here comes from the missing
// body and not from distance.
TEST_F(TriggerTest, ColliderWithoutABodyNeverTriggersAStaticZone) {
    GameObject& wall = make("Wall", {0, 0, 0});
    box(wall);
    ContactLog& wallLog = contacts(wall);
    run(3);
    EXPECT_TRUE(wallLog.events.empty());
    EXPECT_TRUE(zoneLog->events.empty());
}

TEST_F(TriggerTest, AHiddenObjectLeavesItsZonesAndOnlyTheSurvivorHearsOfIt) {
    struct Case {
        const char* what;
        std::function<void(TriggerTest&)> leave;
        std::function<void(TriggerTest&)> comeBack;
    };
    const std::vector<Case> cases = {
        {"hiding the car", [](TriggerTest& t) { t.car.setActive(false); }, [](TriggerTest& t) { t.car.setActive(true); }},
        {"hiding only the hull", [](TriggerTest& t) { t.hull.setActive(false); }, [](TriggerTest& t) { t.hull.setActive(true); }},
        {"disabling the collider", [](TriggerTest& t) { t.hull.getComponent<BoxCollider>()->setEnabled(false); },
         [](TriggerTest& t) { t.hull.getComponent<BoxCollider>()->setEnabled(true); }},
    };
    // The cases share one scene, so each pass must put back what it hid and drive the car out
    // again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driveTo({0, 0, 0});
        // Driving in has just logged an entry on both sides; clearing it leaves what the hiding
        // causes.
        zoneLog->events.clear();
        carLog->events.clear();
        c.leave(*this);
        EXPECT_TRUE(zoneLog->events.empty()) << "not before the next step";
        run();
        EXPECT_EQ(zoneLog->events, (Events{"triggerExit Car/Hull"}));
        // The car hears nothing even in the cases where it stays active itself and just the hull
        // or its collider is switched off.
        EXPECT_TRUE(carLog->events.empty());
        // Further steps must not repeat the exit.
        run(2);
        EXPECT_EQ(zoneLog->events.size(), 1u);
        // The car has not moved, so coming back inside the zone counts as a new entry.
        c.comeBack(*this);
        run();
        EXPECT_EQ(zoneLog->events, (Events{"triggerExit Car/Hull", "triggerEnter Car/Hull"}));
        driveTo({10, 0, 0});
        zoneLog->events.clear();
    }
    EXPECT_TRUE(errors().empty());
}

// The same rule seen from the other side: the hidden zone's own log stops at the entry.
TEST_F(TriggerTest, AHiddenZoneLetsWhatWasInsideLeave) {
    driveTo({0, 0, 0});
    zone.setActive(false);
    run();
    EXPECT_EQ(carLog->events, (Events{"triggerEnter Zone", "triggerExit Zone"}));
    EXPECT_EQ(zoneLog->events, (Events{"triggerEnter Car/Hull"}));
}

TEST_F(TriggerTest, ADestroyedObjectLeavesWhileItStillExistsAndNothingCallsItLater) {
    driveTo({0, 0, 0});
    // After the next run car, hull and their logs are gone, so the checks below use the zone's log
    // and the engine alone.
    engine.destroy(&car);
    run();  // destroyed at the end of this frame
    // The exit still carries the full path Car/Hull, which shows that it was sent before the
    // objects were removed.
    EXPECT_EQ(zoneLog->events, (Events{"triggerEnter Car/Hull", "triggerExit Car/Hull"}));
    EXPECT_EQ(engine.findByPath("Car"), nullptr);
    run(3);
    EXPECT_EQ(zoneLog->events.size(), 2u);
    EXPECT_EQ(physics().contactCount(), 0u);
    EXPECT_TRUE(errors().empty());
}

TEST_F(TriggerTest, ADestroyedZoneTellsTheCarWhichStillExists) {
    driveTo({0, 0, 0});
    engine.destroy(&zone);
    // The zone and its log are gone after this step, so just the car's log is read.
    run();
    EXPECT_EQ(carLog->events, (Events{"triggerEnter Zone", "triggerExit Zone"}));
}

// The zone goes inactive in the middle of the entry's delivery. The car must still get its half of
// that entry, and the exit waits for the next step.
TEST_F(TriggerTest, AZoneThatHidesItselfOnEntryStillLetsTheCarHearTheEntryThenTheExit) {
    // As a destination does: it hides its own object on arrival.
    zoneLog->then = [this](ContactLog&, const std::string& what) {
        if (what == "triggerEnter") zone.setActive(false);
    };
    driveTo({0, 0, 0});
    EXPECT_EQ(zoneLog->events, (Events{"triggerEnter Car/Hull"}));
    EXPECT_EQ(carLog->events, (Events{"triggerEnter Zone"}));
    run();
    EXPECT_EQ(carLog->events, (Events{"triggerEnter Zone", "triggerExit Zone"}));
    EXPECT_EQ(zoneLog->events, (Events{"triggerEnter Car/Hull"}));
}

TEST_F(TriggerTest, AFallingBodyEntersAZoneBelowIt) {
    GameObject& crate = make("Crate", {0, 8, 0});
    body(crate);
    box(crate);
    // The crate's underside meets the zone's top at y = 2 when its centre is at 2.5, after 5.5 m
    // of falling. The last check uses the same 2.5.
    run(60);  // 1.2 s: 7 m down, into the zone's top
    EXPECT_EQ(zoneLog->events, (Events{"triggerEnter Crate"}));
    EXPECT_LT(crate.transform().position().y, 2.5f);
}

TEST_F(TriggerTest, ATriggerOnABodyDoesNotTouchItsOwnBody) {
    // The 3 m sensor encloses the hull, so the two overlap from the start, but both belong to the
    // car's body.
    GameObject& sensor = make("Sensor", {10, 0, 0}, &car);
    box(sensor, {3, 3, 3}, true);
    ContactLog& sensorLog = contacts(sensor);
    run(2);
    EXPECT_TRUE(sensorLog.events.empty());
    // Carried by its body into the zone: two zones meet, and one of them has a body.
    driveTo({0, 0, 0});
    EXPECT_EQ(sensorLog.events, (Events{"triggerEnter Zone"}));
}

}  // namespace
}  // namespace rr::test
