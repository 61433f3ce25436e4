#include "app/HeadlessPlay.h"

#include "platform/engine/Engine.h"
#include "platform/window/FrameClock.h"

namespace rr::app {

HeadlessPlay::HeadlessPlay(Engine& engine, window::InputBindings bindings, std::vector<window::ScriptedEvent> events)
    : engine_(engine), input_(engine, std::move(bindings)), hands_(std::move(events), {}, kWidth, kHeight) {}

void HeadlessPlay::frame() {
    hands_.play(frame_, input_, shown_);
    input_.publishAxes();
    engine_.frame(window::FrameClock::kFrame);
    shown_ = reader_.readScreen(engine_, kWidth, kHeight);
    // As the window marks the focus each frame: a button gone takes the focus with it.
    shown_.focused = input_.focusedObject(shown_);
    ++frame_;
}

}  // namespace rr::app
