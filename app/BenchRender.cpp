/*
 * Times the drawing of each level while the player bot plays it, and prints one table row per
 * level. runBenchRender starts a child process for each level; there benchLevel builds a game in a
 * temporary folder, hands the off-screen view to a FrameTimer module and lets playBot drive the
 * engine. The timer collects its figures as the engine runs its frames, and benchLevel reads them
 * once play is over. Without window support the same entry point only prints an error and returns
 * 1.
 */
#include "app/BenchRender.h"

#include <fmt/format.h>

#include <iostream>

#ifdef RR_HAS_WINDOW

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include "app/DataFolder.h"
#include "app/DrawSettings.h"
#include "app/Autoplay.h"
#include "app/HeadlessPlay.h"
#include "app/LevelReport.h"
#include "app/bot/PlayerBot.h"
#include "app/ScriptRuns.h"
#include "game/GameComponents.h"
#include "game/frontend/SceneNames.h"
#include "game/state/GameConstants.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/SdkModule.h"
#include "platform/window/SdlOffscreen.h"

namespace rr::app {

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kDrawEvery = 4;  // engine frames per drawn frame: 15 pictures a second of play
constexpr int kLastLevel = 10;
// Drawn, untimed, before the first timed frame: the first draws upload the meshes.
constexpr int kWarmUpDraws = 3;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reads what is shown after every engine frame (so the view follows the camera enabled last)
// and draws and times every kDrawEvery-th frame.
class FrameTimer : public EngineModule {
public:
    // A limit of 0 or less means no limit.
    FrameTimer(std::unique_ptr<window::OffscreenView> view, int limit) : view_(std::move(view)), limit_(limit) {}

    // Reading and drawing are timed apart. The scene is read on every frame, even past the limit,
    // but the read time is kept only for frames that are drawn.
    void frame() override {
        const Clock::time_point readStart = Clock::now();
        const render::RenderScene scene = view_->read(kWidth, kHeight);
        const double read = millisecondsSince(readStart);
        // Frames 0, 4, 8 and so on are drawn. The limit counts timed draws, not engine frames: a
        // limit of 10 is reached after frame 36.
        if (frame_++ % kDrawEvery != 0 || (limit_ > 0 && static_cast<int>(drawMs.size()) >= limit_)) return;
        // The counter has already moved on, so 1 here means the very first frame.
        if (frame_ == 1)
            for (int i = 0; i < kWarmUpDraws; ++i) view_->draw(scene);
        const Clock::time_point drawStart = Clock::now();
        view_->draw(scene);
        drawMs.push_back(millisecondsSince(drawStart));
        readMs.push_back(read);
        drawCalls.push_back(view_->lastDrawCalls());
    }

    window::OffscreenView& view() { return *view_; }

    // Filled together, one entry per timed draw, so the same index in all three is the same frame.
    std::vector<double> drawMs, readMs;
    std::vector<int> drawCalls;

private:
    std::unique_ptr<window::OffscreenView> view_;
    int limit_;
    long frame_ = 0;
};

// The nearest-rank percentile `p` (0 to 1) of the values.
double percentile(std::vector<double> values, double p) {
    // For 10 values, p = 0.5 gives rank 5, index 4, and p = 0.95 gives ceil(9.5) = 10, the
    // largest. The clamp keeps p = 0 at the first value instead of index -1.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// One level in a process of its own, so the game state starts at its initial values.
sim::Totals benchLevel(const BenchRenderOptions& options, int level, bool first) {
    // Declared first so that it is destroyed last: the engine and the store go before the folder
    // they keep their files in. The engine holds plain pointers to the store and the platform, so
    // both must also be declared before it.
    const TemporaryFolder data("bench");
    HeadlessPlatform platform;
    const std::unique_ptr<PreferenceStore> prefs = openPreferences(data.path());
    Engine engine(EngineConfig{.contentDir = options.contentDir, .prefs = prefs.get(), .platform = &platform,
                               .dataDir = data.path(), .networkSettings = {}});
    engine.log().setEcho(false);
    setUpGame(engine);
    window::DrawSettings settings = drawSettings(options.contentDir, *prefs);
    settings.gles = options.gles;
    auto view = std::make_unique<window::OffscreenView>(engine, std::move(settings));
    view->open(kWidth, kHeight);
    if (options.worldScale > 0) view->setWorldScale(options.worldScale);
    // The reference is taken before the pointer is moved into the engine, as the figures are read
    // through it after play.
    auto owned = std::make_unique<FrameTimer>(std::move(view), options.frames);
    FrameTimer& timer = *owned;
    engine.addModule(std::move(owned));
    // Each level prints from its own process, so only the first one prints the heading. It comes
    // after open(), when the view can name its renderer.
    if (first)
        std::cout << fmt::format("{} x {} (the world at {:g} of it), {}, {}\n", kWidth, kHeight,
                                 timer.view().worldScale(), timer.view().glRenderer(), timer.view().glVersion())
                  << "level  frames  median ms  95% ms  99% ms  fps at median  draw calls    read ms  play\n";
    // As level selection hands a level over to play.
    GameConstants::activeLevel = level;
    if (!engine.loadSceneNow(scenes::kGamePlayOri)) return {0, 1};
    // The bot closes every full-screen ad at once, as a player in a hurry does.
    std::vector<std::string> errors;
    HeadlessPlay play(engine, window::InputBindings::load(options.contentDir / "settings" / "controls.json", errors), {});
    PlayerBot bot(engine, BotPlan{.first = level, .last = level, .lose = false, .inLevel = true});
    std::ostringstream lines;
    LevelReport report(lines);
    playBot(engine, play, bot, report, nullptr);
    // 120 frames of 1/60 s are two seconds. They pass through the timer too, adding up to 30 timed
    // draws.
    for (int i = 0; i < 120; ++i) play.frame();  // the win panel
    const bool won = !report.lines().empty() && report.lines().front().result == LevelResult::Won;

    const std::vector<double>& ms = timer.drawMs;
    // With no draws both iterators are the end and must not be dereferenced, hence the ms.empty()
    // checks below. The frame rate is derived from the median: 4 ms gives 1000 / 4 = 250.
    const auto [fewest, most] = std::minmax_element(timer.drawCalls.begin(), timer.drawCalls.end());
    const double median = percentile(ms, 0.5);
    std::cout << fmt::format("{:5}  {:6}  {:9.2f}  {:6.2f}  {:6.2f}  {:13.1f}  {:4} to {:<4}  {:9.2f}  {}\n", level,
                             ms.size(), median, percentile(ms, 0.95), percentile(ms, 0.99),
                             median > 0 ? 1000 / median : 0, ms.empty() ? 0 : *fewest, ms.empty() ? 0 : *most,
                             percentile(timer.readMs, 0.5), won ? "won" : "not won");
    std::cout.flush();
    // A level the bot did not win still counts as drawn; only the printed row tells the
    // difference.
    return {1, 0};
}

}  // namespace

int runBenchRender(const BenchRenderOptions& options) {
    // A given level makes a range of one; 0 runs them all.
    const int from = options.level ? options.level : 1, to = options.level ? options.level : kLastLevel;
    std::cout << fmt::format("bench-render: every {}th frame of a player bot's play of each level, drawn off screen\n",
                             kDrawEvery);
    sim::Totals totals;
    for (int level = from; level <= to; ++level)
        addTotals(totals, playInChildProcess([&] { return benchLevel(options, level, level == from); },
                                             fmt::format("level {}", level)));
    return totals.failed == 0 ? 0 : 1;
}

}  // namespace rr::app

#else

namespace rr::app {

int runBenchRender(const BenchRenderOptions&) {
    std::cerr << "error: bench-render needs the windowed build (SDL2, libepoxy and stb were missing when it was "
                 "configured)\n";
    return 1;
}

}  // namespace rr::app

#endif
