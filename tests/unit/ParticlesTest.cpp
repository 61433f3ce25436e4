// Particle systems: emission over time and its limits, flight, and collisions reported on both
// sides once per step, from the same seed the same particles.

#include <gtest/gtest.h>

#include "platform/components/ParticleSystem.h"
#include "platform/particles/ParticleModule.h"
#include "platform/physics/SphereCollider.h"
#include "tests/unit/PhysicsFixture.h"

namespace rr::test {
namespace {

// Sprays particles in a bare physics scene and checks how many are born, how far they fly and whom
// they hit, with counts worked out by hand. The tests get a system from jet(), change its public
// fields, step the engine with run() and then read the counters and the live particles. A run of
// 50 steps is one second, so rates and lifetimes turn straight into numbers. The last test builds
// its own engines, because it compares two separate runs.
class ParticlesTest : public PhysicsTest {
protected:
    // A system at the origin that sprays along +Z (its forward axis).
    ParticleSystem& jet(const std::string& name = "Jet", float rate = 10, float lifetime = 5) {
        ParticleSystem& ps = add<ParticleSystem>(make(name));
        ps.rateOverTime = rate;
        ps.lifetime = lifetime;
        // With no angle and no radius the particles leave exactly on the axis, so a test can
        // predict each position. Tests that need a spread set the cone themselves.
        ps.coneAngle = 0;
        ps.coneRadius = 0;
        return ps;
    }
};

TEST_F(ParticlesTest, EmissionFollowsTheRateUntilStoppedAndParticlesLiveTheirLifetime) {
    ParticleSystem& ps = jet("Jet", 10, 1.5f);
    run(50);  // 1 s
    EXPECT_EQ(ps.emittedCount(), 10);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.rateOverTime = 25;  // the rate is read at every step
    run(50);
    EXPECT_EQ(ps.emittedCount(), 35);
    // Of the 35 emitted, the 5 born in the first half second are over 1.5 s old at the 2 s mark,
    // which leaves 30.
    EXPECT_EQ(ps.particleCount(), 30) << "the first second's particles lived 1.5 s";
    ps.stop();
    run(50);
    EXPECT_EQ(ps.emittedCount(), 35);
    // At 3 s only particles born after 1.5 s still live: half a second at 25 a second is 12.5, and
    // the whole particle on the edge makes it 13.
    EXPECT_EQ(ps.particleCount(), 13) << "those of the last 0.5 s of emission";
    run(50);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(engine.module<ParticleModule>()->liveParticles(), 0u);
}

TEST_F(ParticlesTest, LimitsOnWhatIsEmitted) {
    struct Case {
        const char* what;
        float rate;
        int maxParticles;
        bool playing;
        int expected;  // live after 1 s
    };
    // jet() gives a lifetime of 5 s, so nothing dies within the second and the live count equals
    // what was emitted. At 2.5 a second one step earns only 0.05 of a particle, so dropping the
    // fraction at each step would give 0 and not 2.
    const std::vector<Case> cases = {
        {"the cap", 100, 20, true, 20},
        {"a rate of zero", 0, 100, true, 0},
        {"a rate below zero", -3, 100, true, 0},
        {"not playing", 100, 100, false, 0},
        {"a fraction carried over", 2.5f, 100, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem& ps = jet(c.what, c.rate);
        ps.maxParticles = c.maxParticles;
        if (!c.playing) ps.stop();
        run(50);
        EXPECT_EQ(ps.particleCount(), c.expected);
        ps.gameObject().setActive(false);
    }
}

TEST_F(ParticlesTest, ParticlesFlyFromTheConeAlongTheObjectsForwardAndFall) {
    ParticleSystem& ps = jet();
    ps.gameObject().transform().setEulerAngles({0, 90, 0});  // forward is now +X
    ps.startSpeed = 4;
    ps.emit(1);
    run(25);  // 0.5 s
    // The one emitted by hand, plus 10 a second for half a second. It was born first, so it is at
    // index 0, and 4 m/s for 0.5 s puts it at x = 2.
    ASSERT_EQ(ps.particleCount(), 1 + 5);
    const Particle& first = ps.particles()[0];
    EXPECT_NEAR(first.position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(first.position.y, 0.0f, 1e-4f);
    ps.gravityModifier = 1;
    run(25);
    // The particle is looked up again because steps that add particles may move the storage. Half
    // a second of fall at 9.81 m/s² is about 1.2 m, past the bound of 1.
    EXPECT_LT(ps.particles()[0].position.y, -1.0f);

    ParticleSystem& wide = jet("Wide");
    wide.coneAngle = 30;
    wide.coneRadius = 2;
    // No step runs before the checks, so each position is still the point of birth. The object is
    // not turned, so the disc lies in the plane z = 0 and the z of the unit velocity is the cosine
    // of the angle to the axis.
    wide.emit(200);
    for (const Particle& p : wide.particles()) {
        EXPECT_LE(glm::length(Vec3(p.position.x, p.position.y, 0)), 2.0f + 1e-4f) << "on the disc";
        EXPECT_NEAR(p.position.z, 0.0f, 1e-4f);
        const float angle = glm::degrees(std::acos(glm::normalize(p.velocity).z));
        EXPECT_LE(angle, 30.0f + 1e-3f) << "within the cone";
    }
}

TEST_F(ParticlesTest, AHitIsReportedOnBothSidesOncePerStepAndEndsTheParticle) {
    ParticleSystem& ps = jet("Hose", 50, 5);
    ps.collision = true;
    ps.startSpeed = 10;
    add<SphereCollider>(ps.gameObject());  // the hose's own collider is never hit
    ContactLog& hoseLog = contacts(ps.gameObject());
    GameObject& fire = make("Fire", {0, 0, 5});
    box(fire, {4, 4, 1});
    box(make("FireCore", {0, 0, 5.2f}, &fire), {1, 1, 1});  // a second collider of the same fire
    ContactLog& fireLog = contacts(fire);
    run(75);  // the first particles reach the fire after 0.45 s
    EXPECT_GT(ps.collisionCount(), 0);
    // The run lasts 1.5 s and a particle lives 5, so a hit is the only way to leave the live set,
    // and the two counts must add up to all that was emitted.
    EXPECT_EQ(ps.particleCount() + ps.collisionCount(), ps.emittedCount());
    for (const Particle& p : ps.particles()) EXPECT_LT(p.position.z, 4.6f) << "nothing passes the fire";
    ASSERT_FALSE(hoseLog.events.empty());
    EXPECT_EQ(hoseLog.events.front(), "particles Fire");
    EXPECT_EQ(fireLog.events.front(), "particles Hose");
    // One particle a step, so after the first hit every step brings one, and one callback.
    EXPECT_EQ(hoseLog.events.size(), fireLog.events.size());
    EXPECT_EQ(static_cast<long>(hoseLog.events.size()), ps.collisionCount());
    // The near face is at z = 4.5, reached after about 23 of the 75 steps. Some 52 steps with a
    // hit remain, and 45 leaves room for rounding.
    EXPECT_GE(hoseLog.events.size(), 45u);
}

TEST_F(ParticlesTest, TriggersAreHitOnlyWhenTheSystemAsks) {
    for (bool ask : {false, true}) {
        SCOPED_TRACE(ask ? "asked" : "not asked");
        ParticleSystem& ps = jet(ask ? "Asking" : "Plain", 50, 2);
        ps.collision = true;
        ps.collideWithTriggers = ask;
        GameObject& zone = make("Zone", {0, 0, 3});
        box(zone, {2, 2, 1}, true);
        run(50);
        EXPECT_EQ(ps.collisionCount() > 0, ask);
        // Both rounds put their zone in the same place, so the first must be gone before the
        // second system sprays.
        zone.setActive(false);
        ps.gameObject().setActive(false);
        EXPECT_EQ(ps.particleCount(), 0) << "a hidden system's particles vanish";
    }
}

TEST_F(ParticlesTest, TheSameSystemInTheSameSceneMakesTheSameParticles) {
    const auto spray = [](const std::string& name, int seed) {
        // Each call builds a fresh engine, so nothing can carry over from one spray to the next.
        // The cone keeps its defaults, unlike in jet(), since particles without spread would give
        // the seed little to change.
        Engine e(EngineConfig{});
        registerPlatformComponents(e.types());
        addPhysicsModules(e);
        ParticleSystem* ps = e.createObject(name)->addComponent<ParticleSystem>();
        ps->seed = seed;
        ps->rateOverTime = 40;
        for (int i = 0; i < 50; ++i) e.frame(kStep);
        std::vector<float> out;
        for (const Particle& p : ps->particles()) out.insert(out.end(), {p.position.x, p.position.y, p.position.z});
        return out;
    };
    EXPECT_EQ(spray("Jet", 0), spray("Jet", 0));
    // The seed is 0 both times, so the object's name must also feed the random numbers.
    EXPECT_NE(spray("Jet", 0), spray("OtherJet", 0));
    EXPECT_NE(spray("Jet", 0), spray("Jet", 7));
}

}  // namespace
}  // namespace rr::test
