#pragma once
// The engine's clocks. Game time stops while the time scale is 0; real time never does.

namespace rr {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    double time() const { return time_; }                 // game seconds since start
    double realtimeSinceStartup() const { return realTime_; }
    // Inside a fixed step this is the fixed step, as physics code expects.
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    long frameCount() const { return frameCount_; }

private:
    friend class Engine;
    double time_ = 0;
    double realTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace rr
