// Engine costs that bound every frame of the game: dispatching frame updates (against a naive
// loop of virtual calls), named delayed calls (against a multimap of names), world placements at
// any depth, unloading a parent with many children, and loading a scene file. The naive versions
// run in the same program, so each pair is compared in one run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <utility>

#include "platform/components/PlatformComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace {

class Spinner : public rr::Component {
public:
    static void reflect(rr::Reflect<Spinner>& r) { r.field("turns", &Spinner::turns).op("tick", &Spinner::tick); }
    void update() override { ++turns; }
    void tick() { ++ticks; }
    int turns = 0;
    int ticks = 0;
};

// Five kinds of component that differ only in name, so an object can hold five different types as
// a game object does.
template <int K>
class Part : public rr::Component {
public:
    void update() override { turns += K; }
    int turns = 0;
};

std::unique_ptr<rr::Engine> makeEngine(const std::filesystem::path& content = {}) {
    rr::EngineConfig config;
    config.contentDir = content;
    auto engine = std::make_unique<rr::Engine>(config);
    engine->log().setEcho(false);
    rr::registerPlatformComponents(engine->types());
    engine->types().add<Spinner>("Spinner");
    engine->types().add<Part<1>>("Part1");
    engine->types().add<Part<2>>("Part2");
    engine->types().add<Part<3>>("Part3");
    engine->types().add<Part<4>>("Part4");
    engine->types().add<Part<5>>("Part5");
    return engine;
}

constexpr int kObjects = 2000, kPerObject = 5;

// 10,000 components with a trivial update over 2,000 objects; the figure is per component.
std::vector<Spinner*> makeSpinners(rr::Engine& engine) {
    std::vector<Spinner*> spinners;
    for (int o = 0; o < kObjects; ++o) {
        rr::GameObject* obj = engine.createObject("Object");
        for (int c = 0; c < kPerObject; ++c) spinners.push_back(obj->addComponent<Spinner>());
    }
    engine.frame(1.0 / 60);  // runs the starts
    return spinners;
}

// The same count, each object holding one component of each of five types, so no two components
// next in creation order share a type.
std::vector<rr::Component*> makeParts(rr::Engine& engine) {
    std::vector<rr::Component*> parts;
    for (int o = 0; o < kObjects; ++o) {
        rr::GameObject* obj = engine.createObject("Object");
        parts.push_back(obj->addComponent<Part<1>>());
        parts.push_back(obj->addComponent<Part<2>>());
        parts.push_back(obj->addComponent<Part<3>>());
        parts.push_back(obj->addComponent<Part<4>>());
        parts.push_back(obj->addComponent<Part<5>>());
    }
    engine.frame(1.0 / 60);
    return parts;
}

std::vector<rr::Component*> makeComponents(rr::Engine& engine, bool mixed) {
    if (mixed) return makeParts(engine);
    std::vector<rr::Component*> list;
    for (Spinner* s : makeSpinners(engine)) list.push_back(s);
    return list;
}

// range(0): 0, five of one type on each object; 1, five types on each object.
void BM_FrameDispatch(benchmark::State& state) {
    auto engine = makeEngine();
    makeComponents(*engine, state.range(0) == 1);
    for (auto _ : state) engine->frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kObjects * kPerObject);
}
BENCHMARK(BM_FrameDispatch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same components, called as a naive engine would: a virtual call through each pointer of a
// list in no particular order.
void BM_NaiveDispatchOverShuffledPointers(benchmark::State& state) {
    auto engine = makeEngine();
    std::vector<rr::Component*> list = makeComponents(*engine, state.range(0) == 1);
    std::shuffle(list.begin(), list.end(), std::mt19937(7));
    for (auto _ : state) {
        for (rr::Component* c : list) c->update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects * kPerObject);
}
BENCHMARK(BM_NaiveDispatchOverShuffledPointers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// getComponent on an object of five components, for a type it holds last and for one it lacks,
// after each component's type has been asked about a dozen types (as a UI pass asks: a button? a
// text? an image? ...); the naive version asks each component with a dynamic_cast.
template <int... K>
void askAbout(const rr::GameObject& o, std::integer_sequence<int, K...>) {
    (benchmark::DoNotOptimize(o.getComponent<Part<K + 6>>()), ...);
}

void BM_GetComponent(benchmark::State& state) {
    auto engine = makeEngine();
    std::vector<rr::Component*> parts = makeParts(*engine);
    const rr::GameObject& o = parts.front()->gameObject();
    askAbout(o, std::make_integer_sequence<int, 12>{});
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.getComponent<Part<5>>());
        benchmark::DoNotOptimize(o.getComponent<Part<6>>());
    }
}
BENCHMARK(BM_GetComponent);

void BM_GetComponentByDynamicCast(benchmark::State& state) {
    auto engine = makeEngine();
    std::vector<rr::Component*> parts = makeParts(*engine);
    const rr::GameObject& o = parts.front()->gameObject();
    const auto find = [&o]<class T>() -> T* {
        for (const auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(find.template operator()<Part<5>>());
        benchmark::DoNotOptimize(find.template operator()<Part<6>>());
    }
}
BENCHMARK(BM_GetComponentByDynamicCast);

constexpr int kCalls = 100000;

// The 1,000 objects the delayed-call benchmarks spread their calls over.
std::vector<Spinner*> delayedCallTargets(rr::Engine& engine) {
    std::vector<Spinner*> targets;
    for (int o = 0; o < 1000; ++o) targets.push_back(engine.createObject("Object")->addComponent<Spinner>());
    return targets;
}

// 100,000 pending calls scheduled by name and run; the figure is per call.
void BM_DelayedCalls(benchmark::State& state) {
    auto engine = makeEngine();
    const std::vector<Spinner*> targets = delayedCallTargets(*engine);
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) targets[i % targets.size()]->invoke("tick", 0.001f * static_cast<float>(i % 997));
        engine->frame(2.0);
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_DelayedCalls)->Unit(benchmark::kMillisecond);

// The same calls kept as a naive engine would: a multimap from due time to target and name, the
// operation looked up by its name when it runs.
void BM_DelayedCallsInAMultimapOfNames(benchmark::State& state) {
    auto engine = makeEngine();
    const std::vector<Spinner*> targets = delayedCallTargets(*engine);
    std::multimap<double, std::pair<rr::Component*, std::string>> pending;
    double now = 0;
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i)
            pending.emplace(now + 0.001 * (i % 997), std::make_pair(targets[i % targets.size()], std::string("tick")));
        now += 2.0;
        while (!pending.empty() && pending.begin()->first <= now) {
            auto [target, name] = std::move(pending.begin()->second);
            pending.erase(pending.begin());
            if (const rr::OpInfo* op = target->typeInfo().op(name)) op->call(*target, rr::OpArg{});
        }
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_DelayedCallsInAMultimapOfNames)->Unit(benchmark::kMillisecond);

// With 100,000 calls pending on 1,000 targets, asking whether one target has a call pending and
// cancelling its calls by name (the figure is per question and cancel).
void BM_IsInvokingAndCancelWith100000Pending(benchmark::State& state) {
    auto engine = makeEngine();
    const std::vector<Spinner*> targets = delayedCallTargets(*engine);
    for (int i = 0; i < kCalls; ++i) targets[i % targets.size()]->invoke("tick", 1000.0f + static_cast<float>(i % 997));
    size_t next = 0;
    for (auto _ : state) {
        Spinner* t = targets[next++ % targets.size()];
        benchmark::DoNotOptimize(t->isInvoking("tick"));
        t->cancelInvoke("tick");
        state.PauseTiming();
        t->invoke("tick", 1000.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IsInvokingAndCancelWith100000Pending)->Unit(benchmark::kMicrosecond);

// The world position of the deepest of a chain of transforms, read after its own local position
// changed (as a mover's does every frame): flat in the depth.
void BM_WorldPositionAtDepth(benchmark::State& state) {
    auto engine = makeEngine();
    rr::GameObject* at = nullptr;
    for (int d = 0; d < state.range(0); ++d) {
        at = engine->createObject("Link", at);
        at->transform().setLocalPosition({1, 0.5f, 2});
        at->transform().setLocalEulerAngles({10, 30, 5});
    }
    rr::Transform& leaf = at->transform();
    float x = 0;
    for (auto _ : state) {
        leaf.setLocalPosition({x += 0.001f, 0.5f, 2});
        benchmark::DoNotOptimize(leaf.position());
    }
}
BENCHMARK(BM_WorldPositionAtDepth)->DenseRange(1, 8);

// Destroying an object with `k` children and ending the frame: linear in k.
void BM_DestroyAParentOfChildren(benchmark::State& state) {
    auto engine = makeEngine();
    const int children = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        rr::GameObject* parent = engine->createObject("Parent");
        for (int i = 0; i < children; ++i) engine->createObject("Child", parent)->addComponent<Spinner>();
        state.ResumeTiming();
        engine->destroy(parent);
        engine->frame(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * children);
}
BENCHMARK(BM_DestroyAParentOfChildren)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// A scene file of 2,000 objects, each with a transform, a tag and two components.
void BM_LoadScene(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rescuerig-bench-content";
    std::filesystem::create_directories(dir / "scenes");
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 200; ++i) {
        nlohmann::json root = {{"name", "Block" + std::to_string(i)}, {"position", {i, 0, 0}}, {"children", nlohmann::json::array()}};
        for (int k = 0; k < 9; ++k)
            root["children"].push_back({{"name", "Part" + std::to_string(k)},
                                        {"tag", "traffic"},
                                        {"position", {0, k, 0}},
                                        {"rotation", {0, 90, 0}},
                                        {"components",
                                         {{{"type", "MeshRenderer"}, {"materials", {"red", "glass"}}},
                                          {{"type", "Spinner"}, {"turns", k}}}}});
        objects.push_back(root);
    }
    std::ofstream(dir / "scenes" / "Big.json") << nlohmann::json{{"objects", objects}}.dump(2);
    auto engine = makeEngine(dir);
    for (auto _ : state) {
        if (!engine->loadSceneNow("Big")) state.SkipWithError("the scene did not load");
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
