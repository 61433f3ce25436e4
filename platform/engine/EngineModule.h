#pragma once
// A subsystem that plugs into the frame: physics, particles, the simulated SDKs.

namespace rr {

class GameObject;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void fixedStep(float /*dt*/) {}
    virtual void frame() {}  // once a frame, after the updates and before late update
    virtual void objectDeactivated(GameObject&) {}
    virtual void objectDestroyed(GameObject&) {}
    virtual void applicationPaused(bool /*paused*/) {}  // see Engine::setApplicationPaused
};

}  // namespace rr
