#pragma once
// Named axes, keys and the pointer. The simulator and the windowed client feed it; key changes
// apply at the start of the next frame, so "pressed this frame" holds for exactly one frame.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rr {

class Input {
public:
    static constexpr const char* kBackKey = "Escape";
    static constexpr const char* kPointer = "Mouse0";  // pointer button 0

    float getAxis(const std::string& name) const;
    void setAxis(const std::string& name, float value) { axes_[name] = value; }

    bool getKey(const std::string& name) const { return held_.count(name) > 0; }
    bool getKeyDown(const std::string& name) const { return pressed_.count(name) > 0; }
    bool getKeyUp(const std::string& name) const { return released_.count(name) > 0; }
    // Takes this frame's release of a key for one reader: later readers in the frame no longer
    // see it (the back key, which only what is on top of the screen answers). True if released.
    bool takeKeyUp(const std::string& name) { return released_.erase(name) > 0; }
    bool getMouseButton(int button) const { return button == 0 && getKey(kPointer); }
    bool getMouseButtonDown(int button) const { return button == 0 && getKeyDown(kPointer); }
    bool getMouseButtonUp(int button) const { return button == 0 && getKeyUp(kPointer); }

    void queueKey(const std::string& name, bool down) { queued_.push_back({name, down}); }
    // A press and a release that land in two consecutive frames.
    void queueTap(const std::string& name);
    void beginFrame();

private:
    struct KeyEvent {
        std::string name;
        bool down;
    };
    std::unordered_map<std::string, float> axes_;
    std::unordered_set<std::string> held_, pressed_, released_;
    std::vector<KeyEvent> queued_, nextFrame_;
};

}  // namespace rr
