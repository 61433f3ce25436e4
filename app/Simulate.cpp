#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Commands.h"
#include "app/GameSimCommands.h"
#include "app/PlayQueries.h"
#include "game/GameComponents.h"
#include "game/state/GameStateFields.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/SdkModule.h"
#include "platform/sim/EngineCommands.h"
#include "platform/sim/SdkCommands.h"
#include "platform/sim/Simulator.h"

namespace rr::app {

namespace {

std::filesystem::path makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rescuerig-sim-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// Plays one script in this process; the caller gives it a fresh process.
sim::Totals playScript(const SimOptions& options, const std::string& script) {
    std::ifstream in(script);
    std::stringstream text;
    text << in.rdbuf();
    const sim::ParsedScript parsed = sim::parseScript(std::filesystem::path(script).filename().string(), text.str());

    const bool temporary = options.dataDir.empty();
    const std::filesystem::path dataDir = temporary ? makeTempDir() : options.dataDir;
    sim::Totals totals;
    if (const std::string error = sim::playEarlierRun(parsed, options.contentDir, dataDir); !error.empty()) {
        std::cout << error << "\n";
        totals.failed += 1;
    }
    {
        HeadlessPlatform platform;
        PreferenceStore prefs(dataDir / "prefs.db", [](const std::string& e) { std::cerr << e << "\n"; });
        EngineConfig config;
        config.contentDir = options.contentDir;
        config.prefs = &prefs;
        config.platform = &platform;
        config.dataDir = dataDir;
        Engine engine(config);
        engine.log().setEcho(options.verbose);
        setUpGame(engine);
        sim::Simulator simulator(engine, platform, std::cout);
        simulator.readState = readGameState;
        simulator.writeState = writeGameState;
        sim::addEngineCommands(simulator);
        if (auto* sdks = engine.module<sdk::SdkModule>()) sim::addSdkCommands(simulator, *sdks);
        addGameSimCommands(simulator);
        addPlayQueries(simulator);
        totals = simulator.run(parsed);
    }
    if (temporary) std::filesystem::remove_all(dataDir);
    return totals;
}

}  // namespace

int runSimulator(const SimOptions& options) {
    sim::Totals all;
    for (const std::string& script : options.scripts) {
        // Each script runs in a child process, so it starts from the game's initial state.
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return 2;
        std::cout.flush();
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeFds[0]);
            sim::Totals t;
            try {
                t = playScript(options, script);
            } catch (const std::exception& e) {
                std::cout << fmt::format("{}: {}\n", script, e.what());
                t.failed += 1;
            }
            std::cout.flush();
            const int counts[2] = {t.passed, t.failed};
            if (write(pipeFds[1], counts, sizeof counts) != sizeof counts) _exit(3);
            _exit(0);
        }
        close(pipeFds[1]);
        int counts[2] = {0, 0};
        const bool got = read(pipeFds[0], counts, sizeof counts) == sizeof counts;
        close(pipeFds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!got) {
            std::cout << fmt::format("{}: the script's run ended abnormally\n", script);
            counts[1] += 1;
        }
        all.passed += counts[0];
        all.failed += counts[1];
    }
    std::cout << fmt::format("{} passed, {} failed\n", all.passed, all.failed);
    return all.failed == 0 ? 0 : 1;
}

}  // namespace rr::app
