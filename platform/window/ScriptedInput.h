#pragma once
// The hands of an input file: its events and the --tap taps, played at their frames through a
// player's hands (PlayerInput), so a run plays as a person's hands would; the same with a
// window and headless. Events may also be added as a run goes (the player bot's).

#include <map>
#include <vector>

#include "platform/render/RenderScene.h"
#include "platform/window/GameWindow.h"
#include "platform/window/InputBindings.h"
#include "platform/window/InputScript.h"

namespace rr::window {

class PlayerInput;

class ScriptedInput {
public:
    ScriptedInput(std::vector<ScriptedEvent> events, const std::vector<ScriptedTap>& taps, int width, int height);
    // Events that come at or after the frame to be played next, in the order they play.
    void add(const std::vector<ScriptedEvent>& events);
    // Plays the events of frame `frame` (from 0), on what the player saw before it.
    void play(long frame, PlayerInput& input, const render::RenderScene& shown);
    // Whether every event has played.
    bool done() const { return next_ >= events_.size(); }

private:
    std::vector<ScriptedEvent> events_;  // in the order they play
    size_t next_ = 0;
    int width_, height_;
    std::map<int, std::pair<float, float>> fingers_;  // where each finger down is
    float mouseX_ = 0, mouseY_ = 0;
};

// The frame (from 0, at 60 a second) at which an event that many seconds into play comes.
long frameOf(double seconds);

// The controls file and the input file that the options name; false after writing their errors
// to standard error, before anything plays.
bool loadInputFiles(const WindowOptions& options, InputBindings& bindings, std::vector<ScriptedEvent>& events);

}  // namespace rr::window
