#pragma once
// The browser's loop: a page may not loop for ever, so the game is handed to the browser and
// played from its animation frames, one step a frame at the display's own rate (the session's
// frame clock turns that into fixed engine frames). For the web build only.

#include <functional>

namespace rr::window {

// Calls `step` at every animation frame until it returns false, then drops it (and whatever it
// owns) and calls `ended`. Returns at once.
void runEachAnimationFrame(std::function<bool()> step, std::function<void()> ended);

}  // namespace rr::window
