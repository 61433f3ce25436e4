// The cost of one fixed step of physics and particles at the size of a busy level: 200 rigid
// bodies (100 resting in piles, 100 falling onto them) and 300 water particles that test their
// flight against the colliders; and the same bodies with the fire truck driving round on its
// four wheels beside them. Then a city of 1,000 still colliders around 200 bodies, the same city
// with only the truck in it, and 3,000 live particles meeting walls.

#include <benchmark/benchmark.h>

#include "platform/components/ParticleSystem.h"
#include "platform/components/PlatformComponents.h"
#include "platform/components/RigidBody.h"
#include "platform/engine/Engine.h"
#include "platform/particles/ParticleModule.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSetup.h"
#include "platform/physics/SphereCollider.h"
#include "platform/vehicles/CarController.h"

namespace {

constexpr double kStep = 0.02;

std::unique_ptr<rr::Engine> makeWorld(int bodies, int jets) {
    auto engine = std::make_unique<rr::Engine>(rr::EngineConfig{});
    engine->log().setEcho(false);
    rr::registerPlatformComponents(engine->types());
    rr::addPhysicsModules(*engine);
    rr::GameObject* floor = engine->createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<rr::BoxCollider>()->size = {200, 1, 200};
    for (int i = 0; i < bodies; ++i) {
        rr::GameObject* o = engine->createObject("Crate");
        // Ten by ten piles two high, and a second layer of bodies dropping onto them.
        o->transform().setPosition({(i % 10) * 3.0f - 15, 0.5f + (i / 100) * 6.0f, ((i / 10) % 10) * 3.0f - 15});
        o->addComponent<rr::RigidBody>();
        if (i % 2) o->addComponent<rr::BoxCollider>();
        else o->addComponent<rr::SphereCollider>();
    }
    // Jets of 50 particles a second living 2 s, up to 100 alive each, every one tested against
    // the colliders at every step; spread over their cones, some end on the floor.
    for (int j = 0; j < jets; ++j) {
        rr::GameObject* o = engine->createObject("Jet");
        o->transform().setPosition({j * 10.0f - 10, 3, 40});
        o->transform().setEulerAngles({0, 180, 0});
        rr::ParticleSystem* ps = o->addComponent<rr::ParticleSystem>();
        ps->rateOverTime = 50;
        ps->lifetime = 2;
        ps->startSpeed = 6;
        ps->collision = true;
    }
    for (int i = 0; i < 100; ++i) engine->frame(kStep);
    return engine;
}

// One frame of exactly one fixed step: the figure is the step itself.
void fixedStep(benchmark::State& state, int bodies, int jets) {
    auto engine = makeWorld(bodies, jets);
    for (auto _ : state) engine->frame(kStep);
    state.counters["particles"] = static_cast<double>(engine->module<rr::ParticleModule>()->liveParticles());
}

void BM_FixedStep200Bodies300Particles(benchmark::State& state) { fixedStep(state, 200, 3); }
void BM_FixedStep200Bodies(benchmark::State& state) { fixedStep(state, 200, 0); }

// The truck, which circles at speed on full lock the whole time: four wheel rays, springs and
// tyres a step.
rr::GameObject* addTruck(rr::Engine& engine, rr::Vec3 at) {
    rr::GameObject* truck = engine.createObject("Truck");
    truck->transform().setPosition(at);
    truck->addComponent<rr::RigidBody>()->mass = 1500;
    rr::BoxCollider* box = truck->addComponent<rr::BoxCollider>();
    box->size = {2.4f, 2.8f, 7};
    box->center = {0, 1.4f, 0};
    truck->addComponent<rr::CarController>();
    engine.input().setAxis("Vertical", 1);
    engine.input().setAxis("Horizontal", 1);
    return truck;
}

// 1,000 colliders without a body (a city's kerbs, walls and posts, 40 x 25 on a grid, its rows
// `rowGap` apart from `firstRow` on) that nothing moves.
void addPosts(rr::Engine& engine, float firstRow, float rowGap) {
    for (int i = 0; i < 1000; ++i) {
        rr::GameObject* o = engine.createObject("Post");
        o->transform().setPosition({(i % 40) * 5.0f - 100, 1, (i / 40) * rowGap + firstRow});
        o->addComponent<rr::BoxCollider>()->size = {0.5f, 2, 0.5f};
    }
}

void BM_FixedStep200BodiesAndTheTruck(benchmark::State& state) {
    auto engine = makeWorld(200, 0);
    rr::GameObject* truck = addTruck(*engine, {0, 0, 60});
    for (int i = 0; i < 100; ++i) engine->frame(kStep);
    for (auto _ : state) engine->frame(kStep);
    state.counters["speed"] = truck->getComponent<rr::CarController>()->speed();
}
void BM_FixedStep300Particles(benchmark::State& state) { fixedStep(state, 0, 3); }

// The city around the 200 bodies: the still ones should cost next to nothing.
void BM_FixedStep1000StaticColliders200Bodies(benchmark::State& state) {
    auto engine = makeWorld(200, 0);
    addPosts(*engine, -60, 5);
    for (int i = 0; i < 50; ++i) engine->frame(kStep);
    for (auto _ : state) engine->frame(kStep);
    state.counters["colliders"] = 1201;
}

// The city with only the truck driving round beside it, as a level mostly is: what is left is the
// truck's own step and what the still colliders cost each step.
void BM_FixedStep1000StaticCollidersAndTheTruck(benchmark::State& state) {
    auto engine = makeWorld(0, 0);
    addPosts(*engine, -100, 3.2f);  // the half of the floor the truck's circles keep out of
    rr::GameObject* truck = addTruck(*engine, {0, 0, 60});
    for (int i = 0; i < 100; ++i) engine->frame(kStep);
    for (auto _ : state) engine->frame(kStep);
    state.counters["speed"] = truck->getComponent<rr::CarController>()->speed();
}

// Ten hoses of 300 live particles each playing on walls and the floor: 3,000 flights a step.
void BM_FixedStep3000ParticlesColliding(benchmark::State& state) {
    auto engine = makeWorld(0, 0);
    for (int j = 0; j < 10; ++j) {
        rr::GameObject* wall = engine->createObject("Wall");
        wall->transform().setPosition({j * 12.0f - 60, 2, 20});
        wall->addComponent<rr::BoxCollider>()->size = {8, 4, 1};
        rr::GameObject* hose = engine->createObject("Hose");
        hose->transform().setPosition({j * 12.0f - 60, 2, 0});
        rr::ParticleSystem* ps = hose->addComponent<rr::ParticleSystem>();
        ps->rateOverTime = 400;
        ps->lifetime = 3;
        ps->startSpeed = 14;
        ps->maxParticles = 300;
        ps->coneAngle = 10;
        ps->gravityModifier = 0.3f;
        ps->collision = true;
    }
    for (int i = 0; i < 150; ++i) engine->frame(kStep);
    for (auto _ : state) engine->frame(kStep);
    state.counters["particles"] = static_cast<double>(engine->module<rr::ParticleModule>()->liveParticles());
}
BENCHMARK(BM_FixedStep200Bodies300Particles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep200Bodies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep200BodiesAndTheTruck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep300Particles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep1000StaticColliders200Bodies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep1000StaticCollidersAndTheTruck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep3000ParticlesColliding)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
