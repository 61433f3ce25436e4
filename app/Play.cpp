/*
 * Runs the game in a window from the command's options. Conflicting options are turned down first,
 * before a folder, window or engine is opened. Then the data folder is chosen, the platform,
 * preferences and engine are built on it in that order, and the options are copied into the
 * window's settings, with callbacks for shadows and autoplay. The window's run gives the exit
 * code; a build without a window gets a stand-alone function that only reports the lack.
 */
#include <fmt/format.h>

#include <iostream>
#include <optional>

#include "app/Commands.h"
#include "app/DataFolder.h"
#include "game/GameComponents.h"
#include "game/state/GameConstants.h"
#include "game/frontend/SceneNames.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"

#ifdef RR_HAS_WINDOW
#include "app/bot/PlayerBot.h"
#include "game/play/LevelTable.h"
#include "platform/render/RenderScene.h"
#include "platform/window/GameWindow.h"
#include "platform/window/SdlPlatform.h"
#endif

namespace rr::app {

#ifdef RR_HAS_WINDOW

int runPlay(const PlayOptions& options) {
    std::vector<window::ScriptedTap> taps;
    for (const std::string& text : options.taps) {
        window::ScriptedTap tap;
        // Parsing stops at the first bad tap, so one error is printed and nothing has been started
        // yet.
        if (const std::string error = window::parseTap(text, tap); !error.empty()) {
            std::cerr << "error: " << error << "\n";
            return 1;
        }
        taps.push_back(tap);
    }
    if (!taps.empty() && options.screenshot.empty()) {
        std::cerr << "error: --tap plays on the way to a --screenshot\n";
        return 1;
    }
    if (options.autoplay && !options.input.empty()) {
        std::cerr << "error: --autoplay plays alone, without --input\n";
        return 1;
    }
    if (!options.input.empty() && options.screenshot.empty()) {
        std::cerr << "error: --input plays on the way to a --screenshot\n";
        return 1;
    }
    // A picture of a moment starts from a fresh player, so it is the same on every run.
    std::optional<TemporaryFolder> fresh;
    if (!options.screenshot.empty() && options.dataDir.empty()) fresh.emplace("shot");
    // An explicit data folder wins even for a screenshot, since fresh is filled only when none was
    // given; the default folder serves ordinary play.
    const std::filesystem::path dataDir =
        fresh ? fresh->path() : options.dataDir.empty() ? PreferenceStore::defaultDataDir() : options.dataDir;
    // The code is kept outside the block so that the engine, store and platform are destroyed
    // before the function returns, while fresh, declared earlier still, outlives them and the path
    // they were given.
    int code = 1;
    {
        window::SdlPlatform platform;
        const std::unique_ptr<PreferenceStore> store = openPreferences(dataDir, durabilityIn(fresh));
        PreferenceStore& prefs = *store;
        Engine engine({options.contentDir, &prefs, &platform, dataDir, options.networkSettings});
        engine.log().setEcho(options.verbose);
        setUpGame(engine);
        window::WindowOptions w;
        // Level 0 or below leaves firstScene as it is, so play begins at the window's default
        // scene.
        if (options.level > 0) {
            // As level selection hands a level to play.
            GameConstants::activeLevel = options.level;
            w.firstScene = scenes::kGamePlayOri;
        }
        w.fullscreen = options.fullscreen;
        w.showFps = options.fps;
        w.gles = options.gles;
        w.screenshot = options.screenshot;
        w.screenshotAt = options.at;
        w.taps = taps;
        w.materials = options.contentDir / "settings" / "materials.json";
        w.input = options.input;
        w.controls = options.controls.empty() ? options.contentDir / "settings" / "controls.json" : options.controls;
        // The preference is read anew at each call, with shadows on when it was never stored. The
        // captured reference holds because the store outlives w.
        w.shadowsWanted = [&prefs] { return prefs.getInt(GameConstants::isShadowActive, 1) == 1; };
        // Declared outside the condition because the autoplay callback keeps a reference to it and
        // is used during runGame.
        std::optional<PlayerBot> bot;
        if (options.autoplay) {
            // From the start-up screen the whole campaign; from a level, that level alone.
            const int first = options.level > 0 ? options.level : 1, last = options.level > 0 ? options.level : kLastLevel;
            // With level 5, first and last are both 5 and inLevel is true; with none, the range is
            // 1 to kLastLevel.
            bot.emplace(engine, BotPlan{.first = first, .last = last, .lose = false, .inLevel = options.level > 0});
            w.autoplay = [&bot](long frame, const render::RenderScene& shown) { return bot->inputsFor(frame, shown); };
        }
        code = window::runGame(engine, w);
    }
    return code;
}

#else

int runPlay(const PlayOptions&) {
    std::cerr << "error: this build has no window (SDL2, libepoxy and stb were missing when it was configured)\n";
    return 1;
}

#endif

}  // namespace rr::app
