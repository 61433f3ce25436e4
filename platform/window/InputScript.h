#pragma once
// An input file for a screenshot run: timed events of a player's hands, played through the same
// input as a person's, so a run plays exactly as a person would. One event a line, `#` starts a
// comment:
//   SECONDS key down|up|press NAME       a keyboard key by SDL's name ("W", "Left Ctrl", "Tab")
//   SECONDS pad down|up|press BUTTON     a gamepad button by SDL's name (a, b, x, y, back, start,
//                                        leftshoulder, rightshoulder, dpup, dpdown, dpleft, ...)
//   SECONDS pad axis AXIS VALUE          a stick or trigger (leftx, lefty, rightx, righty,
//                                        lefttrigger, righttrigger) from -1 to 1, as SDL has it:
//                                        y is down, so lefty -1 pushes the left stick up
//   SECONDS finger down|move ID X Y      a finger (ID from 0 to 999) at a point of the window, in pixels
//   SECONDS finger up ID                 it lifts where it last was
//   SECONDS mouse down|move|up X Y       the left mouse button and the mouse, in pixels
// SECONDS counts from the start of play. A press holds for 0.1 s. Events at one moment play in
// the order of the file.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace rr::window {

struct ScriptedEvent {
    enum class Kind { KeyDown, KeyUp, PadDown, PadUp, PadAxis, FingerDown, FingerMove, FingerUp, MouseDown, MouseMove, MouseUp };
    double at = 0;
    Kind kind = Kind::KeyDown;
    std::string name;  // the key, button or axis
    int finger = 0;
    float x = 0, y = 0;
    float value = 0;
    bool placed = true;  // false for a finger that lifts where it last was
};

// The events in the order they play. Each fault is an error "FILE:LINE:COLUMN: ...", the column
// that of the word at fault; `knownKey` tells
// keyboard key names apart from typing errors.
std::vector<ScriptedEvent> parseInputScript(const std::string& text, const std::string& fileName,
                                            std::vector<std::string>& errors,
                                            const std::function<bool(const std::string&)>& knownKey);
// The event as a line of an input file (without its newline), which reads back as the same event.
std::string formatScriptedEvent(const ScriptedEvent& event);

std::vector<ScriptedEvent> loadInputScript(const std::filesystem::path& file, std::vector<std::string>& errors,
                                           const std::function<bool(const std::string&)>& knownKey);

}  // namespace rr::window
