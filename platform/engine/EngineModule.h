#pragma once
// A subsystem that plugs into the frame: physics, particles, the simulated SDKs.

namespace rr {

class GameObject;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Once a frame, after the starts and before the fixed steps and updates: for input that the
    // module answers before any component reads it. Modules hear it in the order they were added.
    virtual void beforeUpdates() {}
    virtual void fixedStep(float /*dt*/) {}
    virtual void frame() {}  // once a frame, after the updates and before late update
    virtual void objectDeactivated(GameObject&) {}
    virtual void objectDestroyed(GameObject&) {}
    virtual void applicationPaused(bool /*paused*/) {}  // see Engine::setApplicationPaused
};

}  // namespace rr
