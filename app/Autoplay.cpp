#include "app/Autoplay.h"
#include "app/DataFolder.h"

#include <fmt/format.h>

#include <iostream>
#include <optional>

#include "app/LevelPilot.h"
#include "app/PlayerBot.h"
#include "game/GameComponents.h"
#include "game/frontend/SceneNames.h"
#include "game/play/GamePlayManager.h"
#include "game/state/GameConstants.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Platform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/SdkModule.h"

namespace rr::app {

namespace {

constexpr int kLastLevel = 10;

const char* describe(LevelResult r) {
    switch (r) {
        case LevelResult::Won: return "won";
        case LevelResult::Lost: return "lost";
        case LevelResult::Unfinished: return "unfinished";
    }
    return "?";
}

// The way from one level's outcome panel into the next level: the win panel's next button when
// it leads there, else back through the main menu and level selection.
bool goOn(PlayerBot& bot, int from, int to) {
    Engine& engine = bot.engine();
    bot.press("toggleRatePanel", "false");
    Ref<GamePlayManager> old = engine.findObjectOfType<GamePlayManager>();
    if (to == from + 1 && GameConstants::activeLevel == to && bot.press("toGamePlay"))
        return bot.runUntil([&] { return !old.get() && engine.findObjectOfType<GamePlayManager>(); }, 10);
    if (!bot.press("toMainMenu")) return false;
    if (!bot.runUntil([&] { return engine.sceneName() == scenes::kMainMenu; }, 10)) return false;
    return bot.enterLevel(to);
}


}  // namespace

int runAutoplay(const AutoplayOptions& options) {
    if (options.level < 0 || options.level > kLastLevel) {
        std::cerr << fmt::format("error: --level takes a level from 1 to {}, not {}\n", kLastLevel, options.level);
        return 2;
    }
    std::optional<TemporaryFolder> fresh;
    if (options.dataDir.empty()) fresh.emplace("autoplay");
    const std::filesystem::path dataDir = fresh ? fresh->path() : options.dataDir;

    HeadlessPlatform platform;
    const std::unique_ptr<PreferenceStore> store = openPreferences(dataDir);
    PreferenceStore& prefs = *store;
    const int first = options.level ? options.level : 1;
    const int last = options.level ? options.level : kLastLevel;
    // A level past the first is reached like a player who has opened it; losing every level
    // opens none, so the lost campaign starts with all of them open.
    const int needed = options.lose ? last : first;
    if (prefs.getInt(GameConstants::unlockedLevels, 1) < needed) {
        prefs.setInt(GameConstants::unlockedLevels, needed);
        prefs.save();
    }

    // The content's own settings of the ad networks: the bot meets the ads a player meets.
    Engine engine(EngineConfig{
        .contentDir = options.contentDir, .prefs = &prefs, .platform = &platform, .dataDir = dataDir, .networkSettings = {}});
    engine.log().setEcho(options.verbose);
    setUpGame(engine);
    PlayerBot bot(engine, engine.module<sdk::SdkModule>());

    if (!bot.reachMainMenu() || !bot.enterLevel(first)) {
        std::cout << fmt::format("autoplay: could not reach level {} from the start-up screen (now at \"{}\")\n", first,
                                 engine.sceneName());
        return 1;
    }
    const LevelResult wanted = options.lose ? LevelResult::Lost : LevelResult::Won;
    int asWanted = 0, played = 0;
    double total = 0;
    for (int level = first; level <= last; ++level) {
        const LevelOutcome outcome = LevelPilot(bot, level, options.lose).play();
        ++played;
        total += outcome.gameTime;
        if (outcome.result == wanted) ++asWanted;
        std::cout << fmt::format("level {:2}  {:<10}  {:7.2f} s  cash {:6.0f}  open level {}\n", level,
                                 describe(outcome.result), outcome.gameTime, prefs.getFloat(GameConstants::currency, 0),
                                 prefs.getInt(GameConstants::unlockedLevels, 1));
        std::cout.flush();
        if (level == last) break;
        if (outcome.result == LevelResult::Unfinished || !goOn(bot, level, level + 1)) {
            std::cout << fmt::format("autoplay: could not go on from level {} to level {} (now at \"{}\")\n", level,
                                     level + 1, engine.sceneName());
            break;
        }
    }
    const int levels = last - first + 1;
    std::cout << fmt::format("autoplay: {} of {} levels {}, {:.2f} s of game time\n", asWanted, levels,
                             options.lose ? "lost" : "won", total);
    return asWanted == levels && played == levels ? 0 : 1;
}

}  // namespace rr::app
