#pragma once
// The player bot's hands: a gamepad's sticks and buttons and one finger's taps, written as the
// events of an input file, stamped with the frame they come in. A stick or a button is sent
// only when it changes, as a pad reports it.

#include <map>
#include <utility>
#include <string>
#include <vector>

#include "platform/window/InputScript.h"

namespace rr::app {

class BotHands {
public:
    void beginFrame(long frame);
    // A finger's tap on a point of the screen: down now, up at the next frame.
    void tap(float x, float y);
    // A stick or trigger by SDL's name ("leftx", "righty"), from -1 to 1, y down.
    void stick(const std::string& axis, float value);
    // A gamepad button by SDL's name ("x", "rightshoulder"), held down or let go.
    void button(const std::string& name, bool down);
    // Every stick back to rest and every button let go.
    void letGo();
    // The events of this frame, in the order they were made.
    std::vector<window::ScriptedEvent> take();

private:
    double at() const;

    long frame_ = 0;
    int taps_ = 0;  // this frame's: each takes a finger of its own
    std::vector<window::ScriptedEvent> events_;
    std::map<std::string, float> sticks_;
    std::map<std::string, bool> buttons_;
};

}  // namespace rr::app
