#pragma once
// Watches a run of the game frame by frame and writes one line per level played, when its
// outcome panel shows: the level, won or lost, the game time from the level's start, the
// countdown left, the cash and the highest open level after it:
//   level  3  won  34.12 s  96.2 s left  cash 800  open level 4
// It only reads the game, so the same run gives the same lines whoever plays it (the player bot,
// or a replay of its inputs).

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace rr {
class Engine;
class GamePlayManager;
}  // namespace rr

namespace rr::app {

enum class LevelResult { Won, Lost, Unfinished };

struct LevelLine {
    int level = 0;
    LevelResult result = LevelResult::Unfinished;
    double gameTime = 0;
    float timeLeft = 0;
    float cash = 0;
    int openLevel = 0;
};

class LevelReport {
public:
    explicit LevelReport(std::ostream& out) : out_(out) {}

    // After each frame.
    void watch(Engine& engine);
    // The run is over: a level still in play is written as unfinished.
    void finish(Engine& engine);
    bool levelInPlay() const { return gpm_.get() && !reported_; }
    const std::vector<LevelLine>& lines() const { return lines_; }
    // The summary line, as "WHO: N of M levels won, T s of game time", counting the levels that
    // ended as `counted` out of `planned` (0: those played).
    std::string summary(const std::string& who, LevelResult counted, size_t planned = 0) const;

private:
    void write(Engine& engine, LevelResult result);

    std::ostream& out_;
    Ref<GamePlayManager> gpm_;
    int level_ = 0;
    double startedAt_ = 0;
    bool reported_ = false;
    std::vector<LevelLine> lines_;
};

const char* describe(LevelResult result);
std::string formatLevelLine(const LevelLine& line);

}  // namespace rr::app
