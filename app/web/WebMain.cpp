// The game in a web page: the same engine, game and window as the desktop's, drawn with WebGL 2
// (OpenGL ES 3.0) and played from the browser's animation frames. The content is preloaded at
// /content; the player's files (preference store, consent, analytics log) live in /data, which
// the page keeps in the browser's IndexedDB (web/saves.js): it is read back before main runs and
// written out after every save of the store and whenever the page is hidden or left.

#include <emscripten.h>
#include <spdlog/spdlog.h>

#include <exception>
#include <iostream>
#include <memory>

#include "app/DataFolder.h"
#include "game/GameComponents.h"
#include "game/state/GameConstants.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/window/GameWindow.h"
#include "platform/window/SdlPlatform.h"
#include "platform/window/WebMainLoop.h"

namespace {

const std::filesystem::path kContent = "/content";
const std::filesystem::path kData = "/data";

// Everything one run of the page's game owns, for as long as the game plays.
struct WebGame {
    rr::window::SdlPlatform platform;
    std::unique_ptr<rr::PreferenceStore> prefs = rr::app::openPreferences(kData);
    rr::Engine engine{{kContent, prefs.get(), &platform, kData, {}}};
    std::unique_ptr<rr::window::WindowSession> session;

    WebGame() {
        prefs->setOnSaved([] { EM_ASM(Module.saveFilesToBrowser()); });
        rr::setUpGame(engine);
        rr::window::WindowOptions w;
        w.gles = true;  // WebGL 2
        w.soundAtFirstInput = true;
        w.materials = kContent / "settings" / "materials.json";
        w.controls = kContent / "settings" / "controls.json";
        rr::PreferenceStore& store = *prefs;
        w.shadowsWanted = [&store] { return store.getInt(rr::GameConstants::isShadowActive, 1) == 1; };
        session = std::make_unique<rr::window::WindowSession>(engine, w);
    }
};

}  // namespace

int main() {
    spdlog::set_pattern("[%l] %v");  // the browser's console has its own clock
    std::shared_ptr<WebGame> game;
    try {
        game = std::make_shared<WebGame>();
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        EM_ASM({ Module.gameEnded(UTF8ToString($0)); }, e.what());
        return 1;
    }
    rr::window::runEachAnimationFrame([game] { return game->session->step(); },
                                      [] { EM_ASM(Module.gameEnded("")); });
    return 0;
}
