#pragma once
// The game played headless by a player's hands, as the window plays it: each frame plays the
// input due (an input file's events, and any added on the way) through the same hands as the
// window's (PlayerInput), runs one engine frame of 1/60 s, and reads what the screen shows, on
// a 1280 x 720 screen, for the taps of the next frame.

#include <vector>

#include "platform/render/MaterialTable.h"
#include "platform/render/RenderScene.h"
#include "platform/window/PlayerInput.h"
#include "platform/window/ScriptedInput.h"

namespace rr::app {

class HeadlessPlay {
public:
    static constexpr int kWidth = 1280, kHeight = 720;

    HeadlessPlay(Engine& engine, window::InputBindings bindings, std::vector<window::ScriptedEvent> events);

    // Events to play from this frame on.
    void add(const std::vector<window::ScriptedEvent>& events) { hands_.add(events); }
    void frame();
    // The frame to be played next, from 0.
    long frameIndex() const { return frame_; }
    // What the screen showed after the last frame.
    const render::RenderScene& shown() const { return shown_; }
    bool inputDone() const { return hands_.done(); }

private:
    Engine& engine_;
    window::PlayerInput input_;
    window::ScriptedInput hands_;
    render::MaterialTable materials_;
    render::SceneReader reader_{materials_};
    render::RenderScene shown_;
    long frame_ = 0;
};

}  // namespace rr::app
