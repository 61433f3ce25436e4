
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/Commands.h"
#include "app/DataFolder.h"
#include "app/GameSimCommands.h"
#include "app/PlayQueries.h"
#include "app/ScriptRuns.h"
#include "app/SimScreenshot.h"
#include "app/WorldSimCommands.h"
#include "game/GameComponents.h"
#include "game/state/GameStateFields.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/SdkModule.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/sim/EngineCommands.h"
#include "platform/sim/PhysicsCommands.h"
#include "platform/sim/SdkCommands.h"
#include "platform/sim/Simulator.h"

namespace rr::app {

namespace {

// One run of the game on the data folder: a fresh engine and store, playing `run`.
sim::Totals playRun(const SimOptions& options, const sim::ParsedScript& run, const std::filesystem::path& dataDir,
                    PreferenceStore::Durability durability) {
    HeadlessPlatform platform;
    const std::unique_ptr<PreferenceStore> prefs = openPreferences(dataDir, durability);
    EngineConfig config;
    config.contentDir = options.contentDir;
    config.prefs = prefs.get();
    config.platform = &platform;
    config.dataDir = dataDir;
    config.networkSettings = options.networkSettings;
    Engine engine(config);
    engine.log().setEcho(options.verbose);
    setUpGame(engine);
    sim::Simulator simulator(engine, platform, std::cout);
    simulator.readState = readGameState;
    simulator.writeState = writeGameState;
    sim::addEngineCommands(simulator);
    sim::addPhysicsCommands(simulator);
    if (auto* sdks = engine.module<sdk::SdkModule>()) sim::addSdkCommands(simulator, *sdks);
    addGameSimCommands(simulator);
    addWorldSimCommands(simulator);
    addPlayQueries(simulator);
    addScreenshotCommand(simulator, run, options.contentDir, *prefs);
    return simulator.run(run);
}

// Plays one script in this process; the caller gives it a process that has not run the game.
sim::Totals playScript(const SimOptions& options, const std::string& script) {
    std::ifstream in(script);
    std::stringstream text;
    text << in.rdbuf();
    const sim::ParsedScript parsed = sim::parseScript(std::filesystem::path(script).filename().string(), text.str());

    std::optional<TemporaryFolder> fresh;
    if (options.dataDir.empty()) fresh.emplace("sim");
    const std::filesystem::path dataDir = fresh ? fresh->path() : options.dataDir;
    const auto durability = durabilityIn(fresh);
    sim::Totals totals;
    // Each run but the last plays in a process of its own; the last one plays in this process,
    // which has not run the game yet.
    const std::vector<sim::ParsedScript> runs = splitAtRestarts(parsed);
    for (size_t i = 0; i + 1 < runs.size(); ++i)
        addTotals(totals, playInChildProcess([&] { return playRun(options, runs[i], dataDir, durability); }, script));
    addTotals(totals, playRun(options, runs.back(), dataDir, durability));
    return totals;
}

}  // namespace

int runSimulator(const SimOptions& options) {
    // A script run on a settings file the game would refuse would prove nothing.
    if (!options.networkSettings.empty()) {
        const sdk::SdkSettingsRead settings = sdk::readSdkSettings(options.networkSettings);
        for (const std::string& error : settings.errors) std::cerr << "error: " << error << "\n";
        if (!settings.ok()) return 1;
    }
    sim::Totals all;
    // Each script starts from the game's initial state: all but the last play in a child
    // process, and the last in this one, which has not run the game yet.
    for (size_t i = 0; i < options.scripts.size(); ++i) {
        const std::string& script = options.scripts[i];
        auto play = [&] { return playScript(options, script); };
        addTotals(all, i + 1 < options.scripts.size() ? playInChildProcess(play, script)
                                                        : playInThisProcess(play, script, all));
    }
    std::cout << summaryLine(all);
    return all.failed == 0 ? 0 : 1;
}

}  // namespace rr::app
