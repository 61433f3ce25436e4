/*
 * Turns a running game into one record per level by polling. Each watch call either latches onto a
 * gameplay manager that has appeared, noting the level and start time, or checks the latched one's
 * panels until an outcome shows. The record is then stored for the summary and printed at once,
 * and further frames add nothing until that manager is gone. Times are therefore as exact as the
 * frame on which watch noticed the change.
 */
#include "app/LevelReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>

#include "game/frontend/SceneNames.h"
#include "game/play/GamePlayManager.h"
#include "game/play/Timer.h"
#include "game/state/GameConstants.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace rr::app {

namespace {
bool shown(const Ref<GameObject>& o) { return o.get() && o->activeInHierarchy(); }
}  // namespace

const char* describe(LevelResult r) {
    switch (r) {
        case LevelResult::Won: return "won";
        case LevelResult::Lost: return "lost";
        case LevelResult::Unfinished: return "unfinished";
    }
    return "?";
}

std::string formatLevelLine(const LevelLine& l) {
    return fmt::format("level {:2}  {}  {:.2f} s  {:.1f} s left  cash {:.0f}  open level {}", l.level, describe(l.result),
                       l.gameTime, l.timeLeft, l.cash, l.openLevel);
}

void LevelReport::watch(Engine& engine) {
    // An empty reference is what starts a new level: while the old manager is still held,
    // reported_ stays set and its panel cannot be written twice.
    if (!gpm_.get()) {
        if (engine.sceneName() != scenes::kGamePlayOri) return;
        gpm_ = engine.findObjectOfType<GamePlayManager>();
        if (!gpm_.get()) return;
        level_ = GameConstants::activeLevel;
        startedAt_ = engine.time().time();
        reported_ = false;
    }
    if (reported_) return;
    GamePlayManager& gpm = *gpm_;
    if (shown(gpm.levelCompletePanel)) write(engine, LevelResult::Won);
    else if (shown(gpm.levelFailPanel) || shown(gpm.hitCivilianPanel)) write(engine, LevelResult::Lost);
}

void LevelReport::finish(Engine& engine) {
    // levelInPlay also proves that gpm_ is held, which write relies on when it reads the
    // countdown.
    if (levelInPlay()) write(engine, LevelResult::Unfinished);
}

void LevelReport::write(Engine& engine, LevelResult result) {
    reported_ = true;
    LevelLine line;
    line.level = level_;
    line.result = result;
    line.gameTime = engine.time().time() - startedAt_;
    // The countdown runs on past zero until the failure panel stops it.
    line.timeLeft = gpm_->time.get() ? std::max(gpm_->time->timeLeft, 0.0f) : 0;
    line.cash = engine.prefs().getFloat(GameConstants::currency, 0);
    line.openLevel = engine.prefs().getInt(GameConstants::unlockedLevels, 1);
    lines_.push_back(line);
    out_ << formatLevelLine(line) << "\n";
    out_.flush();
}

std::string LevelReport::summary(const std::string& who, LevelResult counted, size_t planned) const {
    int count = 0;
    double total = 0;
    for (const LevelLine& l : lines_) {
        // Only matching results are counted, but the time covers every line: a win of 30 s and a
        // loss of 20 s, counting wins with planned 0, give 1 of 2 levels and 50.00 s.
        count += l.result == counted;
        total += l.gameTime;
    }
    return fmt::format("{}: {} of {} levels {}, {:.2f} s of game time", who, count, planned ? planned : lines_.size(),
                       describe(counted), total);
}

}  // namespace rr::app
