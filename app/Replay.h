#pragma once
// `rescuerig replay FILE`: plays an input file (the window's --input format, as `autoplay
// --record` writes it) headless, from the start-up screen on a fresh store, through the same
// hands as a person's and with no bot, and prints the same per-level lines as the autoplay.

#include <filesystem>

namespace rr::app {

struct ReplayOptions {
    std::filesystem::path contentDir;
    std::filesystem::path file;
    std::filesystem::path dataDir;  // empty: a fresh temporary folder
    int openLevels = 1;             // levels open before the start, as the recording run had them
    bool verbose = false;
};

// 0 when the file was read and played; 2 when it could not be read.
int runReplay(const ReplayOptions& options);

}  // namespace rr::app
