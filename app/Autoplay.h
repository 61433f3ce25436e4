#pragma once
// `rescuerig autoplay`: a player bot that starts the game at the start-up screen and plays the
// campaign through the real screens, buttons and physics, printing one line per level.

#include <filesystem>

namespace rr::app {

struct AutoplayOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;  // empty: a fresh temporary folder
    int level = 0;                  // 0: the whole campaign, else that level alone
    bool lose = false;              // lose each level instead of winning it
    bool verbose = false;           // echo the game's log
};

// 0 when every level played ended as the run expects.
int runAutoplay(const AutoplayOptions& options);

}  // namespace rr::app
