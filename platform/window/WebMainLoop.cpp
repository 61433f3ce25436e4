#include "platform/window/WebMainLoop.h"

#include <emscripten.h>

#include <memory>

namespace rr::window {

namespace {

struct Loop {
    std::function<bool()> step;
    std::function<void()> ended;
};

void animationFrame(void* data) {
    auto* loop = static_cast<Loop*>(data);
    if (loop->step()) return;
    emscripten_cancel_main_loop();
    const std::function<void()> ended = std::move(loop->ended);
    delete loop;
    if (ended) ended();
}

}  // namespace

void runEachAnimationFrame(std::function<bool()> step, std::function<void()> ended) {
    auto loop = std::make_unique<Loop>(Loop{std::move(step), std::move(ended)});
    // 0 frames a second: the browser's requestAnimationFrame, at the display's rate. No
    // simulated endless loop, so the caller returns and its stack is not kept.
    emscripten_set_main_loop_arg(&animationFrame, loop.release(), 0, false);
}

}  // namespace rr::window
