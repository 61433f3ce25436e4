#pragma once
// The hands of a screenshot run: the input file's events and the --tap taps, turned into SDL's
// own events at their frames and fed to SdlInput, so the run plays as a person's hands would.

#include <map>
#include <vector>

#include "platform/render/RenderScene.h"
#include "platform/window/GameWindow.h"
#include "platform/window/InputBindings.h"
#include "platform/window/InputScript.h"

namespace rr::window {

class SdlInput;

class ScriptedInput {
public:
    ScriptedInput(std::vector<ScriptedEvent> events, const std::vector<ScriptedTap>& taps, int width, int height);
    // Feeds the events of frame `frame` (from 0), on what the player saw before it.
    void play(long frame, SdlInput& input, const render::RenderScene& shown);

private:
    std::vector<ScriptedEvent> events_;  // in the order they play
    size_t next_ = 0;
    int width_, height_;
    std::map<int, std::pair<float, float>> fingers_;  // where each finger down is
    float mouseX_ = 0, mouseY_ = 0;
};

// The controls file and the input file that the options name; false after writing their errors
// to standard error, before anything plays.
bool loadInputFiles(const WindowOptions& options, InputBindings& bindings, std::vector<ScriptedEvent>& events);

}  // namespace rr::window
