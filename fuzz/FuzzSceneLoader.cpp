// The scene and prefab loader on any bytes: each input is both a scene file and a prefab file
// (so it may include itself), next to the shipped prefabs, loaded with every game component.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/GameComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"
#include "fuzz/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

fs::path makeContent() {
    const fs::path content = rr::fuzz::scratchFolder("content");
    fs::create_directories(content / "scenes");
    fs::create_directories(content / "prefabs");
    // The shipped prefabs by link: the input's own prefab file is written beside them, never
    // into the source tree.
    for (const auto& entry : fs::directory_iterator(fs::path(RR_CONTENT_DIR) / "prefabs"))
        fs::create_symlink(entry.path(), content / "prefabs" / entry.path().filename());
    return content;
}

struct World {
    fs::path content = makeContent();
    rr::Engine engine{rr::EngineConfig{content, nullptr, nullptr, {}, {}}};
    World() {
        engine.log().setEcho(false);
        rr::setUpGame(engine);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(world.content / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc) << text;
    std::ofstream(world.content / "prefabs" / "Fuzz.json", std::ios::binary | std::ios::trunc) << text;
    rr::SceneLoader::Result result = world.engine.sceneLoader().build("Fuzz");
    world.engine.discardStaged(result.roots);
    return 0;
}
