#pragma once
// `rescuerig bench-render`: how fast the renderer draws each level. A player bot plays the
// level from the gameplay scene's start to its win panel, as `rescuerig --level N` starts it; the
// camera path is the shown camera of that play (the cut scene's cameras at the site, then the
// player's camera on the way there and the hose view), the same on every run. Every fourth
// frame is drawn off screen at 1280 x 720 and timed on the CPU up to the GPU's finish. A
// benchmark, not a test: it prints figures and judges nothing.

#include <filesystem>

namespace rr::app {

struct BenchRenderOptions {
    std::filesystem::path contentDir;
    int level = 0;   // 0: every level, 1 to 10 in turn
    int frames = 0;  // above 0: at most this many drawn frames a level
    bool gles = false;
    float worldScale = 0;  // above 0: the share of the size the world is drawn at, else the renderer's own
};

// 0 when every level was drawn; 1 after an error (no display, no context).
int runBenchRender(const BenchRenderOptions& options);

}  // namespace rr::app
