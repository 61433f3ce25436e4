// The walkers' random choice, the upright keepers of the traffic, and the faults of scene
// content that the world's components name: lists too short, limits the wrong way round,
// a path without points.

#include <gtest/gtest.h>

#include <set>

#include "game/world/BackLightsEffect.h"
#include "game/world/DirectionArrowAnim.h"
#include "game/world/HoseController.h"
#include "game/world/MyWayPoint.h"
#include "game/world/SirenScript.h"
#include "game/world/StraightTraffic.h"
#include "game/world/StraightTram.h"
#include "platform/components/Light.h"
#include "tests/unit/EngineFixture.h"

namespace rr::test {
namespace {

// Runs the world's walkers, traffic and sirens in a test engine and checks where they go, which
// angles they keep and which faults they report. The fixture registers the component types, the
// tests build small scenes from them, and run() advances the frames between changes and checks.
// Tests that go through several cases destroy their objects and run once more before the next
// case. The content checks call validate() directly on components that belong to no object.
class WorldTest : public EngineTest {
protected:
    // googletest builds a new fixture for each test, so the types are registered before any test
    // body adds a component.
    WorldTest() {
        engine.types().add<MyWayPoint>("MyWayPoint");
        engine.types().add<StraightTraffic>("StraightTraffic");
        engine.types().add<StraightTram>("StraightTram");
        engine.types().add<SirenScript>("SirenScript");
        engine.types().add<DirectionArrowAnim>("DirectionArrowAnim");
        engine.types().add<BackLightsEffect>("BackLightsEffect");
        engine.types().add<HoseController>("HoseController");
    }

    // A square path of 4 m sides at the origin and a random walker standing on its first point.
    MyWayPoint& randomWalker(size_t choices) {
        // The corners are created in order as children of the path, which makes a walker's num
        // comparable with the indices 0 to 3.
        GameObject* path = engine.createObject("Path");
        const Vec3 corners[] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
        std::vector<Ref<GameObject>> points;
        for (const Vec3& c : corners) {
            GameObject* p = engine.createObject("P", path);
            p->transform().setPosition(c);
            points.push_back(p);
        }
        auto* walker = engine.createObject("Walker")->addComponent<MyWayPoint>();
        walker->path = path;
        // Takes the first corners only, so choices must not exceed 4. The path keeps all four
        // points whatever the number, which lets the tests tell a draw among the waypoints from a
        // draw among the path's points.
        walker->waypoints.assign(points.begin(), points.begin() + static_cast<long>(choices));
        walker->minDistance = 0.5f;
        walker->speed = 2;
        walker->rand = true;
        return *walker;
    }
};

TEST_F(WorldTest, ARandomWalkerDrawsOnlyAmongItsWaypointsAndRedrawsUntilItHasSomewhereToGo) {
    struct Case {
        size_t choices;
        std::set<int> visited;  // the points it ever targets
    };
    const Case cases[] = {
        {1, {0}},           // only point 0, where it stands: it draws every frame and never moves
        {2, {0, 1}},        // to and fro between the first two points
        {4, {0, 1, 2, 3}},  // all round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choices);
        MyWayPoint& walker = randomWalker(c.choices);
        std::set<int> seen;
        // The run has to be long enough for every permitted point to come up, since the sets must
        // match exactly. With two choices, a single 2 or 3 fails the case just as a missing 1
        // does.
        for (int frame = 0; frame < 3000; ++frame) {
            run();
            seen.insert(walker.num);
            EXPECT_TRUE(walker.go);
        }
        EXPECT_EQ(seen, c.visited);
        if (c.choices == 1) {
            EXPECT_EQ(walker.transform().position(), Vec3(0, 0, 0));
        }
        // The path is looked up by name, so the old one has to go before the next case creates
        // another "Path".
        engine.destroy(&walker.gameObject());
        engine.destroy(engine.findByPath("Path"));
        run();
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(WorldTest, TwoRunsOfTheSameWalkerDrawTheSamePoints) {
    std::vector<int> first, second;
    // Both walkers live one after the other in the same engine, so the second must not carry on
    // from where the first one's random draws stopped.
    for (std::vector<int>* draws : {&first, &second}) {
        MyWayPoint& walker = randomWalker(4);
        for (int frame = 0; frame < 2000; ++frame) {
            run();
            // Notes a point only when it differs from the last one: targets 0, 0, 3, 3, 1 over
            // five frames are kept as 0, 3, 1.
            if (draws->empty() || draws->back() != walker.num) draws->push_back(walker.num);
        }
        engine.destroy(&walker.gameObject());
        engine.destroy(engine.findByPath("Path"));
        run();
    }
    // Two lists that hardly grew would be equal without proving anything, so the walker must have
    // changed its target several times.
    EXPECT_GT(first.size(), 5u);
    EXPECT_EQ(first, second);
}

TEST_F(WorldTest, TrafficIsKeptUprightAndTramsOnTheirHeading) {
    struct Case {
        Vec3 turned, kept;
        bool tram;
    };
    // A car loses its x and z angles and keeps y, so {10, 45, 5} becomes {0, 45, 0}. A tram's y
    // ends at 90 whether it was turned to 45 or to 270.
    const Case cases[] = {
        {{10, 45, 5}, {0, 45, 0}, false},
        {{0, 300, 20}, {0, 300, 0}, false},
        {{10, 45, 5}, {0, 90, 0}, true},
        {{0, 270, 0}, {0, 90, 0}, true},
    };
    for (const Case& c : cases) {
        GameObject* car = engine.createObject("Car");
        if (c.tram)
            car->addComponent<StraightTram>();
        else
            car->addComponent<StraightTraffic>();
        // The component gets a frame before the object is turned, so the run after the turn shows
        // the correction being made during play and not only at the start.
        run();
        car->transform().setLocalEulerAngles(c.turned);
        run();
        const Vec3 e = car->transform().localEulerAngles();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], c.kept[i], 1e-3f) << (c.tram ? "tram " : "car ") << i;
        engine.destroy(car);
        run();
    }
}

TEST_F(WorldTest, ContentFaultsAreNamed) {
    GameObject* lamp = engine.createObject("Lamp");
    lamp->addComponent<Light>();
    GameObject* path = engine.createObject("Path");
    struct Case {
        // The checks are stored as functions and run one by one in the loop at the end, in table
        // order. That order matters: the last case adds a point to the shared path, which the case
        // before it needs empty.
        std::function<std::string()> check;
        std::string error;
    };
    const Case cases[] = {
        {[&] {
             SirenScript s;
             // The same lamp three times is enough, as the message depends on the number of
             // entries.
             s.siren.assign(3, lamp);
             return s.validate();
         },
         "siren holds 3 objects, needs at least 4"},
        {[&] {
             DirectionArrowAnim a;
             a.Arrows.assign(2, lamp);
             return a.validate();
         },
         "Arrows holds 2 objects, needs at least 3"},
        {[&] {
             BackLightsEffect b;
             b.firstLights.assign(2, lamp->getComponent<Light>());
             b.secondLights.assign(1, lamp->getComponent<Light>());
             return b.validate();
         },
         "secondLights holds 1 lights, fewer than the 2 of firstLights"},
        {[&] {
             HoseController h;
             // Only one limit is changed; the other keeps its default, which is below 1.
             h.a = 1;
             return h.validate();
         },
         "the robot's x limits are the wrong way round: a > b"},
        {[&] {
             HoseController h;
             h.c = 2;
             return h.validate();
         },
         "the robot's y limits are the wrong way round: c > d"},
        {[&] {
             MyWayPoint w;
             w.path = path;
             return w.validate();
         },
         "path \"Path\" has no points"},
        {[&] {
             // Gives the path its single point, so that two waypoints are one too many.
             engine.createObject("P", path);
             MyWayPoint w;
             w.path = path;
             w.rand = true;
             w.waypoints.assign(2, lamp);
             return w.validate();
         },
         "waypoints holds 2 entries, more than the 1 points of the path"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.check(), c.error);
}

TEST_F(WorldTest, ASirenShortOfLampsSaysSoInTheLogAndTheGameRunsOn) {
    auto* siren = engine.createObject("Siren")->addComponent<SirenScript>();
    // Three lamps fill entries 0 to 2, so entry 3 is the first one missing.
    for (int i = 0; i < 3; ++i) siren->siren.push_back(engine.createObject("Lamp"));
    // Three frames with a single error expected: the failed start must not be tried again on each
    // frame.
    run(3);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "Exception in SirenScript.start: SirenScript.siren has no entry 3, it holds 3");
}

}  // namespace
}  // namespace rr::test
