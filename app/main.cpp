// rescuerig: the game's executable. With no subcommand it opens the game's window (with
// --screenshot it writes a picture of a moment of play instead); `rescuerig sim` plays scripts
// headless, `rescuerig autoplay` plays the campaign with a player bot, `rescuerig validate`
// checks the content, `rescuerig analytics` reports the local analytics event log,
// `rescuerig bench-render` times the renderer on each level. What draws runs in the windowed
// program, rescuerig-window (app/WindowProgram.h).

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <string>

#include "app/Autoplay.h"
#include "app/BenchRender.h"
#include "app/Commands.h"
#include "app/Replay.h"
#include "app/WindowProgram.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// A data folder that is not there yet is made; a file in its place cannot be one.
const CLI::Validator kDataFolder(
    [](std::string& path) -> std::string {
        // The error_code forms report a failed lookup without throwing. A path that cannot be
        // looked up counts as not there and passes this check.
        std::error_code error;
        if (std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error))
            return "Data folder " + path + " is a file, not a folder";
        // An empty string is how a CLI11 validator accepts a value; other text is the error shown
        // to the user.
        return {};
    },
    "FOLDER");

}  // namespace

// Declares the command line, parses it, hands over to the windowed program if something must be
// drawn, then runs the one chosen command and returns its result as the exit code. The options are
// bound by reference to locals of this function, so they keep their defaults until the parse and
// must outlive it.
int main(int argc, char** argv) {
    // No clock time in log lines: two runs of one script print the same.
    spdlog::set_pattern("[%l] %v");
    CLI::App cli{"Rescue Rig: a fire-fighting rescue game"};
    cli.set_version_flag("--version", std::string("rescuerig ") + RR_VERSION, "Print the game's version and exit");
    // At most one subcommand may be named; with none, the game itself is played.
    cli.require_subcommand(0, 1);
    // One string serves the --content option of the game and of the subcommands that have it. It
    // is copied into the chosen command's options after the parse, so the built-in folder holds
    // wherever the option is not given.
    std::string contentDir = RR_CONTENT_DIR;

    rr::app::SimOptions sim;
    // The folder is parsed as text and assigned to the options later; it stays empty when
    // --data-dir is not given.
    std::string dataDir;
    CLI::App* simCmd = cli.add_subcommand("sim", "Play simulator scripts headless and check their expectations");
    // At least one script must be named, and each must exist, or the parse fails before anything
    // runs.
    simCmd->add_option("scripts", sim.scripts, "Script files")->required()->check(CLI::ExistingFile);
    simCmd->add_option("--content", contentDir, "Content folder")->check(CLI::ExistingDirectory);
    // Checked with kDataFolder and not ExistingDirectory, because a folder that does not exist yet
    // is a valid choice here.
    simCmd->add_option("--data-dir", dataDir, "Preference folder to use instead of a fresh temporary one")
        ->check(kDataFolder);
    simCmd->add_flag("--verbose,-v", sim.verbose, "Echo the game's log");
    simCmd->add_option("--network-settings", sim.networkSettings, "Settings file of the simulated ad networks")
        ->check(CLI::ExistingFile);

    CLI::App* validateCmd = cli.add_subcommand("validate", "Load every scene file and list every error");
    validateCmd->add_option("--content", contentDir, "Content folder")->check(CLI::ExistingDirectory);

    std::string analyticsDir;
    CLI::App* analyticsCmd =
        cli.add_subcommand("analytics", "Print events per identifier and the level funnel of the analytics event log");
    // Unlike the folders to play on, this one must exist already, since the report reads a log
    // from it.
    analyticsCmd->add_option("--data-dir", analyticsDir, "Data folder of the game, instead of the player's own")
        ->check(CLI::ExistingDirectory);

    rr::app::AutoplayOptions autoplay;
    CLI::App* autoplayCmd =
        cli.add_subcommand("autoplay", "A player bot plays the campaign headless from the start-up screen");
    autoplayCmd->add_option("--level", autoplay.level, "Play this level alone (1 to 10)")->check(CLI::Range(1, 10));
    autoplayCmd->add_flag("--lose", autoplay.lose, "Lose each level instead of winning it");
    autoplayCmd->add_option("--data-dir", autoplay.dataDir, "Preference folder to use instead of a fresh temporary one")
        ->check(kDataFolder);
    autoplayCmd->add_option("--content", contentDir, "Content folder")->check(CLI::ExistingDirectory);
    autoplayCmd->add_flag("--verbose,-v", autoplay.verbose, "Echo the game's log");
    autoplayCmd->add_option("--record", autoplay.record, "Write the bot's inputs, frame by frame, to this input file");

    rr::app::ReplayOptions replay;
    CLI::App* replayCmd = cli.add_subcommand(
        "replay", "Play an input file headless from the start-up screen on a fresh store and print the level lines");
    replayCmd->add_option("file", replay.file, "Input file (as autoplay --record writes it)")
        ->required()
        ->check(CLI::ExistingFile);
    replayCmd->add_option("--data-dir", replay.dataDir, "Preference folder to use instead of a fresh temporary one");
    replayCmd->add_option("--open", replay.openLevels, "Levels open before the start (1 to 10), as the recording had them")
        ->check(CLI::Range(1, 10));
    replayCmd->add_option("--content", contentDir, "Content folder")->check(CLI::ExistingDirectory);
    replayCmd->add_flag("--verbose,-v", replay.verbose, "Echo the game's log");

    rr::app::BenchRenderOptions bench;
    CLI::App* benchCmd = cli.add_subcommand(
        "bench-render", "Frame times and draw calls of each level drawn off screen at 1280 x 720 (needs a display)");
    benchCmd->add_option("--level", bench.level, "Draw this level alone (1 to 10)")->check(CLI::Range(1, 10));
    benchCmd->add_option("--frames", bench.frames, "Draw at most this many frames a level")
        ->check(CLI::Range(1, 1000000));
    benchCmd->add_flag("--gles", bench.gles, "Draw with OpenGL ES 3.0, as on a phone");
    benchCmd->add_option("--world-scale", bench.worldScale, "Draw the world at this share of the size (0.1 to 1)")
        ->check(CLI::Range(0.1, 1.0));
    benchCmd->add_option("--content", contentDir, "Content folder")->check(CLI::ExistingDirectory);

    rr::app::PlayOptions play;
    // Kept apart from the sim command's dataDir: a --data-dir written before the subcommand's name
    // belongs to the game's own options and does not reach the subcommand.
    std::string screenshot, playDataDir;
    // From here on the options belong to the program itself, not to a subcommand, and fill `play`,
    // which is used when no subcommand was named.
    cli.add_option("--screenshot", screenshot, "Play headless and write a PNG of the screen at --at seconds");
    cli.add_option("--at", play.at, "Seconds of play before the screenshot")->check(CLI::NonNegativeNumber);
    cli.add_option("--tap", play.taps, "A finger's tap on the way to the screenshot: X,Y,SECONDS (repeatable)");
    std::string playInput, playControls;
    cli.add_option("--input", playInput, "A file of timed keys, gamepad and finger events on the way to the screenshot")
        ->check(CLI::ExistingFile);
    cli.add_option("--controls", playControls, "The controls file to play with instead of settings/controls.json")
        ->check(CLI::ExistingFile);
    cli.add_option("--level", play.level, "Start in this level instead of the start-up screen")
        ->check(CLI::Range(1, 10));
    cli.add_flag("--fullscreen", play.fullscreen, "Open the window full screen (F11 switches)");
    cli.add_flag("--fps", play.fps, "Show the frames-a-second counter (F3 shows and hides it)");
    cli.add_flag("--autoplay", play.autoplay, "The player bot plays, where a person can watch (with --level, that level)");
    cli.add_flag("--gles", play.gles, "Draw with OpenGL ES 3.0, as on a phone");
    cli.add_option("--content", contentDir, "Content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--data-dir", playDataDir, "Data folder to play on instead of the player's own")->check(kDataFolder);
    cli.add_flag("--verbose,-v", play.verbose, "Echo the game's log");
    std::string playNetworks;
    cli.add_option("--network-settings", playNetworks, "Settings file of the simulated ad networks")
        ->check(CLI::ExistingFile);

    // This macro returns from main on a bad command line, and also after --help or --version, with
    // the matching exit code. Nothing below runs in those cases, and no option may be read above
    // it.
    CLI11_PARSE(cli, argc, argv);
    // Playing in the window, a picture, the render benchmark and scripts that take pictures draw:
    // they run in the windowed program.
    const bool headless = autoplayCmd->parsed() || replayCmd->parsed() || validateCmd->parsed() || analyticsCmd->parsed() ||
                          (simCmd->parsed() && !rr::app::scriptsTakePictures(sim.scripts));
    // Playing and bench-render always come through here, as does sim when its scripts take
    // pictures; `rescuerig validate` goes straight on. The script check needs the parsed file
    // names, so it cannot be made earlier. If the handover fails, the program ends with 1 before
    // any command has started.
    if (!headless && !rr::app::handOverToWindowProgram(argv)) return 1;
    // No more than one of these tests can hold, so their order does not matter; each branch
    // completes its options with the shared strings and returns.
    if (autoplayCmd->parsed()) {
        autoplay.contentDir = contentDir;
        return rr::app::runAutoplay(autoplay);
    }
    if (replayCmd->parsed()) {
        replay.contentDir = contentDir;
        return rr::app::runReplay(replay);
    }
    if (simCmd->parsed()) {
        sim.contentDir = contentDir;
        // Still empty without --data-dir, which stands for the fresh temporary folder the option's
        // help speaks of.
        sim.dataDir = dataDir;
        return rr::app::runSimulator(sim);
    }
    if (benchCmd->parsed()) {
        bench.contentDir = contentDir;
        return rr::app::runBenchRender(bench);
    }
    if (validateCmd->parsed()) return rr::app::runValidate(contentDir);
    // Without --data-dir the report is on the player's own data folder, which is looked up only in
    // that case.
    if (analyticsCmd->parsed())
        return rr::app::runAnalyticsReport(analyticsDir.empty() ? rr::PreferenceStore::defaultDataDir()
                                                                : std::filesystem::path(analyticsDir));
    // No subcommand was named, so the game is played. The paths were parsed into plain strings and
    // are copied here; one left empty means its option was not given.
    play.contentDir = contentDir;
    play.dataDir = playDataDir;
    play.screenshot = screenshot;
    play.input = playInput;
    play.controls = playControls;
    play.networkSettings = playNetworks;
    return rr::app::runPlay(play);
}
