// The simulator's own reporting: what a script author sees when an expectation or a line is wrong.

#include <gtest/gtest.h>

#include <sstream>

#include "game/GameComponents.h"
#include "game/state/GameStateFields.h"
#include "platform/engine/Engine.h"
#include "platform/sim/Simulator.h"

namespace rr::sim {
namespace {

// Plays short scripts through a real engine on a headless platform and checks the pass and fail
// totals together with the text written for each failure. Each script gets its own platform,
// engine and simulator, so nothing carries over from one script to the next. The parser is also
// checked on its own, with no engine behind it.
struct ScriptRun {
    Totals totals;
    std::string output;
};

ScriptRun play(const std::string& script) {
    HeadlessPlatform platform;
    EngineConfig config;
    config.contentDir = RR_CONTENT_DIR;
    config.platform = &platform;
    Engine engine(config);
    engine.log().setEcho(false);
    setUpGame(engine);
    std::ostringstream out;
    Simulator simulator(engine, platform, out);
    // Both hooks are set before run, so that a script's state lines can reach the game's own
    // fields.
    simulator.readState = readGameState;
    simulator.writeState = writeGameState;
    ScriptRun run;
    run.totals = simulator.run(parseScript("t.sim", script));
    run.output = out.str();
    return run;
}

TEST(Simulator, CountsPassesAndNamesEachFailureByLine) {
    const ScriptRun run = play(
        "load Startup\n"
        "expect scene Startup\n"
        "# a comment line\n"
        "expect scene MainMenu\n"
        "expect time ~ 0\n"
        "frames 30\n"
        "expect time ~ 0.5\n");
    EXPECT_EQ(run.totals.passed, 3);
    EXPECT_EQ(run.totals.failed, 1);
    EXPECT_EQ(run.output, "t.sim:4: expect scene: got \"Startup\", expected \"MainMenu\"\n");
}

TEST(Simulator, BadLinesFailWithAReason) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"fly away", "unknown command \"fly\""},
        {"wait soon", "wait takes a number of seconds"},
        {"load ../etc/passwd", "refused"},
        {"load NoSuchScene", "NoSuchScene"},
        {"expect @Nowhere.active true", "no object at \"Nowhere\""},
        {"call NoSuchType go", "no component type \"NoSuchType\""},
        {"state noSuchField 1", "GameConstants has no field \"noSuchField\""},
        {"state activeLevel many", "takes a whole number"},
        {"expect \"unclosed", "a string is not closed"},
    };
    for (const Case& c : cases) {
        const ScriptRun run = play(std::string("load Startup\n") + c.line + "\n");
        EXPECT_EQ(run.totals.failed, 1) << c.line;
        EXPECT_NE(run.output.find("t.sim:2: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.line << " -> " << run.output;
    }
}

TEST(Simulator, ParsesWordsStringsAndEscapes) {
    const ParsedScript s = parseScript("x.sim", "set A:Text.text \"two words \\\"quoted\\\"\\n\" # note\n  \nexpect X [1, 2,3]\n");
    ASSERT_TRUE(s.errors.empty());
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 1);
    // arg leaves out the command word, so arg(1) is words[2].
    EXPECT_EQ(s.commands[0].arg(1), "two words \"quoted\"\n");
    EXPECT_TRUE(s.commands[0].words[2].quoted);
    EXPECT_EQ(s.commands[1].line, 3);
    EXPECT_EQ(s.commands[1].arg(1), "[1, 2,3]");
}

}  // namespace
}  // namespace rr::sim
