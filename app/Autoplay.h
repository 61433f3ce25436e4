#pragma once
// `rescuerig autoplay`: the player bot starts the game at the start-up screen and plays the
// campaign through the real screens, buttons and physics with a player's inputs only, printing
// one line per level; `--record FILE` writes those inputs, frame by frame, as an input file that
// `rescuerig replay` plays again.

#include <filesystem>
#include <iosfwd>

namespace rr {
class Engine;
}

namespace rr::app {

class HeadlessPlay;
class LevelReport;
class PlayerBot;

struct AutoplayOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;  // empty: a fresh temporary folder
    std::filesystem::path record;   // empty: the inputs are not written
    int level = 0;                  // 0: the whole campaign, else that level alone
    bool lose = false;              // lose each level instead of winning it
    bool verbose = false;           // echo the game's log
};

// 0 when every level played ended as the run expects.
int runAutoplay(const AutoplayOptions& options);

// Plays the bot's plan to its end, each of its inputs written to `record` when given (and played
// as read back from it, so a replay plays the same), the report watching every frame.
void playBot(Engine& engine, HeadlessPlay& play, PlayerBot& bot, LevelReport& report, std::ostream* record);

// The levels a run opens before it starts, so that its first level can be chosen: a player who
// has got that far.
int levelsOpenedFor(int level, bool lose);

}  // namespace rr::app
