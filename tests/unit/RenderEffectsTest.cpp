// The quads of fire and water, made from what the scene reader found.

#include <gtest/gtest.h>

#include "platform/render/Effects.h"

namespace rr::render {
namespace {

const Vec3 kRight(1, 0, 0), kUp(0, 1, 0);

EmitterView fireAt(Vec3 at, float strength) {
    EmitterView e;
    e.origin = at;
    e.forward = {0, 1, 0};
    e.strength = strength;
    return e;
}

// How high above its root the fire's flames reach.
float flameTop(const std::vector<EffectQuad>& quads) {
    float top = 0;
    for (const EffectQuad& q : quads)
        if (q.shape == QuadShape::Flame) top = std::max(top, q.centre.y + glm::length(q.halfV));
    return top;
}

TEST(EffectsTest, AFiresFlamesStandAsTallAsItIsStrong) {
    RenderScene scene;
    scene.time = 3.2;
    float last = 0;
    for (float s : {0.2f, 0.6f, 1.0f}) {
        scene.emitters = {fireAt({0, 0, 0}, s)};
        const float top = flameTop(makeEffects(scene, kRight, kUp));
        EXPECT_GT(top, last) << s;
        EXPECT_LE(top, flameHeight(s, 1) * 1.6f) << s;
        last = top;
    }
    EXPECT_GT(flameHeight(1, 1), 3 * flameHeight(0.1f, 1) / 2);
    // A fire put out shows no flames, smoke or glow.
    scene.emitters = {fireAt({0, 0, 0}, 0)};
    EXPECT_TRUE(makeEffects(scene, kRight, kUp).empty());
    // Smoke rises above the flames, blended rather than added.
    scene.emitters = {fireAt({0, 0, 0}, 1)};
    const auto quads = makeEffects(scene, kRight, kUp);
    EXPECT_TRUE(std::any_of(quads.begin(), quads.end(),
                            [&](const EffectQuad& q) { return !q.additive && q.centre.y > flameHeight(1, 1); }));
}

TEST(EffectsTest, WaterIsAStreakPerParticleWithSplashesAndSteamOverABurningFire) {
    EmitterView jet;
    jet.look = EmitterLook::Water;
    jet.lifetime = 3;
    for (int i = 0; i < 10; ++i) jet.particles.push_back({Vec3(0, 2, static_cast<float>(i)), Vec3(0, 0, 25), 0.1f * i});
    RenderScene scene;
    scene.emitters = {jet};
    const auto dry = makeEffects(scene, kRight, kUp);
    EXPECT_GE(dry.size(), 10u);
    EXPECT_TRUE(std::none_of(dry.begin(), dry.end(), [](const EffectQuad& q) { return q.additive; })) << "water is laid over";
    // A streak lies along the particle's flight.
    EXPECT_GT(std::abs(glm::normalize(dry.front().halfV).z), 0.99f);

    jet.splashes = {Vec3(0, 1, 30)};
    scene.emitters = {jet};
    EXPECT_GT(makeEffects(scene, kRight, kUp).size(), dry.size()) << "a splash where it lands";
    const auto count = [&](const RenderScene& s) { return makeEffects(s, kRight, kUp).size(); };
    RenderScene onFire = scene, onDeadFire = scene, farFire = scene;
    onFire.emitters.push_back(fireAt({0, 0, 30}, 1));
    onDeadFire.emitters.push_back(fireAt({0, 0, 30}, 0));
    farFire.emitters.push_back(fireAt({0, 0, 60}, 1));
    // Steam over the fire the jet lands on: more quads than the same fire away from the water.
    EXPECT_GT(count(onFire), count(farFire));
    EXPECT_EQ(count(onDeadFire), count(scene));
}

}  // namespace
}  // namespace rr::render
