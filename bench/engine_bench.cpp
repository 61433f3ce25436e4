// Engine costs that bound every frame of the game: dispatching frame updates, named delayed
// calls, and loading a scene file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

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

std::unique_ptr<rr::Engine> makeEngine(const std::filesystem::path& content = {}) {
    rr::EngineConfig config;
    config.contentDir = content;
    auto engine = std::make_unique<rr::Engine>(config);
    engine->log().setEcho(false);
    rr::registerPlatformComponents(engine->types());
    engine->types().add<Spinner>("Spinner");
    return engine;
}

// 10,000 components with a trivial update over 2,000 objects; the figure is per component.
void BM_FrameDispatch(benchmark::State& state) {
    auto engine = makeEngine();
    for (int o = 0; o < 2000; ++o) {
        rr::GameObject* obj = engine->createObject("Object");
        for (int c = 0; c < 5; ++c) obj->addComponent<Spinner>();
    }
    engine->frame(1.0 / 60);  // runs the starts
    for (auto _ : state) engine->frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameDispatch)->Unit(benchmark::kMicrosecond);

// 100,000 pending calls scheduled by name and run; the figure is per call.
void BM_DelayedCalls(benchmark::State& state) {
    auto engine = makeEngine();
    std::vector<Spinner*> targets;
    for (int o = 0; o < 1000; ++o) targets.push_back(engine->createObject("Object")->addComponent<Spinner>());
    constexpr int kCalls = 100000;
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) targets[i % targets.size()]->invoke("tick", 0.001f * static_cast<float>(i % 997));
        engine->frame(2.0);
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_DelayedCalls)->Unit(benchmark::kMillisecond);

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
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
