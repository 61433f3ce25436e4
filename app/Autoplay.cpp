/*
 * Runs the player bot through the game without a display and turns the level results into an exit
 * code. runAutoplay checks the options, opens the record and builds the game with enough levels
 * open; playBot then loops, frame by frame, until the bot finishes or the engine quits. The report
 * gathers a line per level on the way, and these lines decide the result. Bad options, an
 * unwritable record or faulty controls give 2; a start-up scene that does not load, or results
 * short of the goal, give 1.
 */
#include "app/Autoplay.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>

#include "app/HeadlessGame.h"
#include "app/HeadlessPlay.h"
#include "app/LevelReport.h"
#include "app/bot/PlayerBot.h"
#include "game/frontend/SceneNames.h"
#include "game/play/LevelTable.h"
#include "platform/engine/Engine.h"
#include "platform/window/KeyNames.h"

namespace rr::app {

namespace {

constexpr float kSpareShare = 0.2f;

// Writes each input as a line of the record and hands on the event read back from that line, so
// the run plays exactly what a replay of the record will.
class Recorder {
public:
    // With a null stream nothing is written, but pass still formats and reads back each event, so
    // play is the same with or without a record.
    explicit Recorder(std::ostream* out) : out_(out) {}

    std::vector<window::ScriptedEvent> pass(const std::vector<window::ScriptedEvent>& events) {
        std::vector<window::ScriptedEvent> read;
        for (const window::ScriptedEvent& e : events) {
            const std::string line = window::formatScriptedEvent(e);
            if (out_) *out_ << line << "\n";
            std::vector<std::string> errors;
            for (const window::ScriptedEvent& back : window::parseInputScript(line, "record", errors, window::isKeyName))
                read.push_back(back);
            // An event that does not survive the round trip stops the run, since a replay would
            // otherwise drift from it unnoticed.
            if (!errors.empty()) throw std::logic_error("a recorded input does not read back: " + errors.front());
        }
        return read;
    }

private:
    std::ostream* out_;
};

}  // namespace

void playBot(Engine& engine, HeadlessPlay& play, PlayerBot& bot, LevelReport& report, std::ostream* record) {
    Recorder recorder(record);
    while (!engine.hasQuit() && !bot.finished()) {
        // The bot decides from what the previous frame showed, so its inputs must be added before
        // frame() plays them; the report looks only afterwards, at the state they led to.
        play.add(recorder.pass(bot.inputsFor(play.frameIndex(), play.shown())));
        play.frame();
        report.watch(engine);
    }
    report.finish(engine);
}

// Level 4 gives 4 either way; level 0, the whole campaign, gives 1 when winning, as each win opens
// the next level, and kLastLevel when losing.
int levelsOpenedFor(int level, bool lose) {
    // Losing opens nothing, so a lost campaign starts with every level open.
    if (lose) return level ? level : kLastLevel;
    return std::max(level, 1);
}

int runAutoplay(const AutoplayOptions& options) {
    if (options.level < 0 || options.level > kLastLevel) {
        std::cerr << fmt::format("error: --level takes a level from 1 to {}, not {}\n", kLastLevel, options.level);
        return 2;
    }
    std::ofstream record;
    if (!options.record.empty()) {
        record.open(options.record);
        if (!record) {
            std::cerr << fmt::format("error: {}: cannot be written\n", options.record.string());
            return 2;
        }
    }
    HeadlessGame game(options.contentDir, options.dataDir, levelsOpenedFor(options.level, options.lose), options.verbose);
    std::vector<std::string> errors;
    window::InputBindings controls = game.controls(errors);
    for (const std::string& e : errors) std::cerr << "error: " << e << "\n";
    if (!errors.empty()) return 2;
    Engine& engine = game.engine();
    if (!engine.loadSceneNow("Startup")) return 1;

    const int first = options.level ? options.level : 1;
    const int last = options.level ? options.level : kLastLevel;
    if (record) {
        record << "# The player bot's inputs, frame by frame: rescuerig autoplay";
        if (options.level) record << " --level " << options.level;
        if (options.lose) record << " --lose";
        // The header names the number of open levels because a replay has to start from the same
        // state for the recorded taps to meet the same screens.
        record << fmt::format("\n# Replay: rescuerig replay FILE --open {}\n", levelsOpenedFor(options.level, options.lose));
    }
    HeadlessPlay play(engine, std::move(controls), {});
    PlayerBot bot(engine, BotPlan{.first = first, .last = last, .lose = options.lose, .inLevel = false});
    LevelReport report(std::cout);
    playBot(engine, play, bot, report, record ? &record : nullptr);
    if (!bot.trouble().empty()) std::cout << "autoplay: " << bot.trouble() << "\n";
    const LevelResult wanted = options.lose ? LevelResult::Lost : LevelResult::Won;
    int asWanted = 0;
    bool spare = true;
    for (const LevelLine& l : report.lines()) {
        asWanted += l.result == wanted;
        // A person is slower than the bot: a level counts as winnable with a fifth to spare.
        const LevelInfo* info = levelInfo(l.level);
        if (l.result == LevelResult::Won && info && l.timeLeft < info->countdownSeconds * kSpareShare) {
            spare = false;
            std::cout << fmt::format("autoplay: level {} won with {:.1f} s of its {:.0f} s left, less than a fifth\n",
                                     l.level, l.timeLeft, info->countdownSeconds);
        }
    }
    std::cout << report.summary("autoplay", wanted, static_cast<size_t>(last - first + 1)) << "\n";
    // Level 4 alone needs 4 - 4 + 1 = 1 wanted line. The line count must match as well, so a level
    // lost and then won still fails the run.
    return asWanted == last - first + 1 && static_cast<int>(report.lines().size()) == asWanted && spare ? 0 : 1;
}

}  // namespace rr::app
