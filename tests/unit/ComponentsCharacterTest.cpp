// The third-person characters: death types and the death behaviours the game's reports plug
// into, the enemy's walk and strike, and the player's gun defeating an enemy.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/ai/EnemyAI.h"
#include "platform/characters/CharacterInput.h"
#include "platform/characters/DeathBehaviour.h"
#include "platform/characters/PlayerShooter.h"
#include "platform/characters/ThirdPersonCharacter.h"
#include "platform/components/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "tests/unit/PhysicsFixture.h"

namespace rr::test {
namespace {

// A report as the game adds one: after the controller's own steps, it notes what it saw.
class EnemyReport : public AIDeath {
public:
    // Runs the base behaviour first, so the note holds the state AIDeath::die leaves behind.
    // Swapping the two steps would record the animator as it was before. An object with no
    // Animator is noted as "false" rather than dereferenced.
    void die(ThirdPersonCharacter& character) override {
        AIDeath::die(character);
        const Animator* a = getComponent<Animator>();
        seen.push_back(fmt::format("{} {}", static_cast<int>(character.deathType), a && a->animateAlways));
    }
    std::vector<std::string> seen;
};

// Counts how often the player's death behaviour runs, so a test can tell one death from a repeated
// one.
class PlayerReport : public PlayerDeath {
public:
    void die(ThirdPersonCharacter& character) override {
        PlayerDeath::die(character);
        ++deaths;
    }
    int deaths = 0;
};

class CharacterTest : public PhysicsTest {
protected:
    // Registers both report types before a test adds them. The floor box is 1 m high and centred
    // at -0.5, which puts its top at y = 0, where the characters stand.
    CharacterTest() {
        engine.types().add<EnemyReport>("EnemyReport");
        engine.types().add<PlayerReport>("PlayerReport");
        box(make("Floor", {0, -0.5f, 0}), {100, 1, 100});
    }
    // A character standing at `at` with a capsule, an animator and two kinematic bones.
    GameObject& character(const std::string& name, Vec3 at) {
        GameObject& o = make(name, at);
        add<ThirdPersonCharacter>(o);
        add<Animator>(o);
        CapsuleCollider& c = add<CapsuleCollider>(o);
        c.center = {0, 1, 0};
        // The bones are direct children with bodies of their own, which is what bonesFree() walks
        // over. They start kinematic, so a bone found free later was released by the death.
        for (const char* bone : {"Spine", "Head"}) body(make(bone, at + Vec3(0, 1, 0), &o), true).useGravity = false;
        return o;
    }
    ThirdPersonCharacter& of(GameObject& o) { return *o.getComponent<ThirdPersonCharacter>(); }
    // True only when no direct child is kinematic. The body is dereferenced unchecked, so each
    // child must have a RigidBody: use it on a character with just its bones beneath it, not on
    // one given a muzzle.
    bool bonesFree(GameObject& o) {
        for (Transform* bone : o.transform().children())
            if (bone->gameObject().getComponent<RigidBody>()->isKinematic) return false;
        return true;
    }
};

TEST_F(CharacterTest, EachDeathTypeRunsTheDeathBehaviourOnceAndTreatsTheBodyItsWay) {
    struct Case {
        DeathType type;
        bool freeAtOnce, freeLater;
    };
    // The two flags are what bonesFree() should return straight after the fatal hit, and again
    // once the ragdoll delay has passed.
    const std::vector<Case> cases = {
        {DeathType::Animation, false, false},
        {DeathType::AnimationWithRagdoll, false, true},
        {DeathType::Ragdoll, true, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Earlier enemies stay in the scene, so each new one stands 5 m further along, at x = 5,
        // 10 and 15.
        GameObject& enemy = character("Enemy", {x += 5, 0, 0});
        EnemyReport& report = add<EnemyReport>(enemy);
        ThirdPersonCharacter& ch = of(enemy);
        ch.deathType = c.type;
        run();
        // From 100 health the first hit leaves 40. The second would give -20, but health stops at
        // 0 and the character dies.
        ch.takeDamage(60);
        EXPECT_FALSE(ch.isDead());
        EXPECT_FLOAT_EQ(ch.health, 40);
        ch.takeDamage(60);
        EXPECT_TRUE(ch.isDead());
        EXPECT_FLOAT_EQ(ch.health, 0);
        EXPECT_EQ(report.seen, (std::vector<std::string>{fmt::format("{} true", static_cast<int>(c.type))}))
            << "the report runs after the controller made the animator animate always";
        // No step has run since the fatal hit, so only a release made inside takeDamage() itself
        // counts here.
        EXPECT_EQ(bonesFree(enemy), c.freeAtOnce);
        run(60);  // past the ragdoll delay of 1 s
        EXPECT_EQ(bonesFree(enemy), c.freeLater);
        // The animator is on exactly while the bones are still kinematic. Left on with freed
        // bones, it would be expected to work against the ragdoll.
        EXPECT_EQ(enemy.getComponent<Animator>()->enabled(), !c.freeLater);
        // Both ways of dying are tried on the dead character, and neither may call the behaviour
        // again.
        ch.takeDamage(10);
        ch.kill();
        EXPECT_EQ(report.seen.size(), 1u) << "a character dies once";
    }
}

TEST_F(CharacterTest, TheEnemyWalksToThePlayerAndStrikesWithinRange) {
    GameObject& player = character("Player", {0, 0, 0});
    player.setTag("Player");
    PlayerReport& report = add<PlayerReport>(player);
    add<CharacterInput>(player);
    GameObject& enemy = character("Enemy", {10, 0, 0});
    EnemyAI& ai = add<EnemyAI>(enemy);
    ai.attackDamage = 30;
    // A single step is enough for the enemy to look up its target.
    run();
    EXPECT_EQ(ai.target.get(), &player.transform()) << "found by its tag";
    run(50);  // 1 s at 3 m/s
    EXPECT_NEAR(enemy.transform().position().x, 7.0f, 0.1f);
    // A yaw of 90 faces +X, so an enemy walking towards the origin from +X faces 270.
    EXPECT_NEAR(enemy.transform().eulerAngles().y, 270.0f, 0.5f) << "facing the player";
    EXPECT_TRUE(enemy.getComponent<Animator>()->getBool("isWalking"));
    // The remaining 5 m take about 1.7 s of these 3 s, which leaves time for at least one strike.
    run(150);
    EXPECT_NEAR(enemy.transform().position().x, 2.0f, 0.1f) << "it stops at its attack range";
    EXPECT_TRUE(enemy.getComponent<Animator>()->getBool("isAttacking"));
    EXPECT_GE(ai.strikes(), 1);
    // Three strikes of 30 leave 10 health and the fourth ends it. Six seconds cover the 4.5 s
    // between the first and the fourth.
    run(300);  // strikes every 1.5 s: 100 health goes in four
    EXPECT_TRUE(of(player).isDead());
    EXPECT_EQ(report.deaths, 1);
    EXPECT_FALSE(player.getComponent<CharacterInput>()->enabled()) << "a dead player takes no input";
    EXPECT_TRUE(player.getComponent<Animator>()->animateAlways);
}

TEST_F(CharacterTest, ThePlayerShootsAnEnemyDownAndShotsPassItsOwnBody) {
    GameObject& player = character("Player", {0, 0, 0});
    PlayerShooter& gun = add<PlayerShooter>(player);
    // The muzzle sits at the centre of the player's own capsule, so each shot starts inside it and
    // must ignore it to reach the enemy.
    GameObject& muzzle = make("Muzzle", {0, 1, 0}, &player);
    gun.muzzle = &muzzle.transform();
    GameObject& enemy = character("Enemy", {0, 0, 20});
    EnemyReport& report = add<EnemyReport>(enemy);
    run();
    gun.aimAt({0, 1, 20});
    // Each round lasts 15 steps, 0.3 s, long enough for the gun to be ready again. Of the six
    // calls three fire, and 25 health per hit leaves 25.
    for (int i = 0; i < 3; ++i) {
        gun.shoot();
        gun.shoot();  // within the fire interval: no second shot
        run(15);
    }
    EXPECT_EQ(gun.shotsFired(), 3);
    EXPECT_EQ(gun.hits(), 3);
    EXPECT_FLOAT_EQ(of(enemy).health, 25);
    // One more hit uses up the last 25 health. The button stays held for the rest of the 0.6 s,
    // which shows that shots at the body are not counted.
    gun.setFiring(true);  // the fire button held
    run(30);
    EXPECT_TRUE(of(enemy).isDead());
    EXPECT_EQ(report.seen.size(), 1u);
    EXPECT_EQ(gun.hits(), 4) << "a dead enemy takes no more hits";
    // aim() takes a direction, where aimAt() above takes a point.
    gun.aim({1, 0, 0});  // nothing that way
    const int before = gun.hits();
    gun.setFiring(false);
    // Lets the fire interval run out, so the last shot is a real miss and not a call the gun
    // refused.
    run(20);
    gun.shoot();
    EXPECT_EQ(gun.hits(), before);
}

TEST_F(CharacterTest, TheLookAxesTurnThePlayerOntoAnEnemyAndTiltItsAim) {
    GameObject& player = character("Player", {0, 0, 0});
    CharacterInput& input = add<CharacterInput>(player);
    input.lookSpeed = 100;
    PlayerShooter& gun = add<PlayerShooter>(player);
    gun.muzzle = &make("Muzzle", {0, 1, 0.5f}, &player).transform();
    GameObject& enemy = character("Enemy", {20, 0, 0});  // off to the right
    run();
    // The key is never released, so the gun keeps firing through the whole test and only the aim
    // decides whether the hit count grows.
    engine.input().queueKey("Fire1", true);
    run(10);
    EXPECT_GT(gun.shotsFired(), 0);
    EXPECT_EQ(gun.hits(), 0) << "shooting straight ahead, past it";
    engine.input().setAxis("Mouse X", 1);
    // 45 steps are 0.9 s, and 0.9 s at 100 degrees a second is 90 degrees.
    run(45);  // a quarter turn at 100 degrees a second
    engine.input().setAxis("Mouse X", 0);
    EXPECT_NEAR(player.transform().eulerAngles().y, 90.0f, 0.5f);
    EXPECT_EQ(player.transform().position(), Vec3(0, 0, 0)) << "turning on the spot";
    run(15);  // longer than the fire interval
    const int hits = gun.hits();
    EXPECT_GT(hits, 0) << "the held fire key hits it now";
    engine.input().setAxis("Mouse Y", 1);
    // Half a second at 100 degrees a second would be 50 degrees, so the pitch is stopped by its
    // limit. The 0.3 s downwards later take off 30 and must end level.
    run(25);
    engine.input().setAxis("Mouse Y", 0);
    EXPECT_FLOAT_EQ(input.aimPitch(), input.maxAimPitch);
    run(25);
    EXPECT_EQ(gun.hits(), hits) << "aimed up over its head";
    engine.input().setAxis("Mouse Y", -1);
    run(15);
    engine.input().setAxis("Mouse Y", 0);
    EXPECT_NEAR(input.aimPitch(), 0.0f, 1e-4f);
    run(25);
    EXPECT_GT(gun.hits(), hits) << "level again";
    EXPECT_LT(of(enemy).health, 100.0f);
}

TEST_F(CharacterTest, ACharacterWithABodyWalksByItsVelocityAndKeepsFalling) {
    GameObject& robot = character("Robot", {0, 0.2f, 0});
    RigidBody& rb = body(robot);
    rb.freezeRotation = true;
    CharacterInput& input = add<CharacterInput>(robot);
    GameObject& view = make("View");
    // The downward tilt must not slow the walk. Following the view's forward unflattened would
    // give 3 * cos 30, about 2.6 m/s along X, instead of the full 3.
    view.transform().setEulerAngles({30, 90, 0});  // looking along +X, and down
    input.view = &view.transform();
    engine.input().setAxis("Vertical", 1);
    run(50);
    EXPECT_NEAR(rb.velocity.x, 3.0f, 1e-3f);
    EXPECT_NEAR(rb.velocity.z, 0.0f, 1e-3f);
    EXPECT_GT(robot.transform().position().x, 2.5f);
    // Starting 0.2 m up shows that walking sets only the horizontal velocity. If it also overwrote
    // the vertical part, the fall would be lost.
    EXPECT_NEAR(robot.transform().position().y, 0.0f, 0.05f) << "it fell onto the floor";
}

}  // namespace
}  // namespace rr::test
