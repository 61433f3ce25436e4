#include "app/Replay.h"

#include <iostream>

#include "app/HeadlessGame.h"
#include "app/HeadlessPlay.h"
#include "app/LevelReport.h"
#include "platform/engine/Engine.h"
#include "platform/window/FrameClock.h"
#include "platform/window/KeyNames.h"

namespace rr::app {

namespace {
// After the last input the game plays on until no level is in play for a while (a level the
// last input started, or one whose outcome is still to come), but not beyond this.
constexpr double kQuietSeconds = 10, kTailSeconds = 1200;
}  // namespace

int runReplay(const ReplayOptions& options) {
    HeadlessGame game(options.contentDir, options.dataDir, options.openLevels, options.verbose);
    std::vector<std::string> errors;
    window::InputBindings controls = game.controls(errors);
    std::vector<window::ScriptedEvent> events = window::loadInputScript(options.file, errors, window::isKeyName);
    for (const std::string& e : errors) std::cerr << "error: " << e << "\n";
    if (!errors.empty()) return 2;
    Engine& engine = game.engine();
    if (!engine.loadSceneNow("Startup")) return 1;
    HeadlessPlay play(engine, std::move(controls), std::move(events));
    LevelReport report(std::cout);
    const long quiet = static_cast<long>(kQuietSeconds / window::FrameClock::kFrame);
    long after = 0, idle = 0;
    while (!engine.hasQuit()) {
        if (play.inputDone()) {
            ++after;
            idle = report.levelInPlay() ? 0 : idle + 1;
            if (idle > quiet || after * window::FrameClock::kFrame > kTailSeconds) break;
        }
        play.frame();
        report.watch(engine);
    }
    report.finish(engine);
    std::cout << report.summary("replay", LevelResult::Won) << "\n";
    return 0;
}

}  // namespace rr::app
